/*
 * Fills the component registry with the table overlay's component types, each under a text name.
 * It is one flat list with no conditions, and it keeps no state of its own: the result lives in
 * the registry passed in.
 */
#include "overlay/OverlayComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "overlay/SignalInfo.h"
#include "overlay/UIEffectController.h"
#include "overlay/UIExcludeButtons.h"
#include "overlay/UIExpressionButton.h"
#include "overlay/UIExpressionController.h"
#include "overlay/UIFlower.h"
#include "overlay/UIGameAward.h"
#include "overlay/UIMahjong.h"
#include "overlay/UIMahjongTable.h"
#include "overlay/UIMeldButtonBoard.h"
#include "overlay/UIPlayerInfo.h"
#include "overlay/UIPlayerInfoWindow.h"
#include "overlay/UIPromptPanel.h"
#include "overlay/UIRoomInfo.h"

namespace dova {

void RegisterOverlayComponents(ComponentRegistry& registry) {
    // The text is what templates refer to and is separate from the C++ type: after renaming a
    // class, keep the old text, or templates that use it no longer match. A new component needs
    // its header above and a line here.
    registry.Register<UIMahjongTable>("UIMahjongTable");
    registry.Register<UIPlayerInfo>("UIPlayerInfo");
    registry.Register<UIMeldButtonBoard>("UIMeldButtonBoard");
    registry.Register<UIMeldButton>("UIMeldButton");
    registry.Register<UIMeldChildrenButton>("UIMeldChildrenButton");
    registry.Register<UIExcludeButtons>("UIExcludeButtons");
    registry.Register<UIMahjong>("UIMahjong");
    registry.Register<UIMahjongList>("UIMahjongList");
    registry.Register<UIEffectController>("UIEffectController");
    registry.Register<UIExpressionController>("UIExpressionController");
    registry.Register<UIExpressionButton>("UIExpressionButton");
    registry.Register<UIPlayerInfoWindow>("UIPlayerInfoWindow");
    registry.Register<UIPromptPanel>("UIPromptPanel");
    registry.Register<UIPromptHu>("UIPromptHu");
    registry.Register<UIFlower>("UIFlower");
    registry.Register<UIRoomInfo>("UIRoomInfo");
    // The suffix belongs to the registered name, so a template has to spell it out in full.
    registry.Register<UIRoomInfoBoard_XLMJ>("UIRoomInfoBoard_XLMJ");
    registry.Register<SignalInfo>("SignalInfo");
    registry.Register<UIGameAwardViewControl>("UIGameAwardViewControl");
    registry.Register<UIPlayGameAward>("UIPlayGameAward");
}

}  // namespace dova
