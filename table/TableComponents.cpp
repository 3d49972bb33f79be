/*
 * Binds type names to the component classes of the table, so that a registry can find a class by
 * the name a scene template uses. It holds no state of its own: the caller passes the registry in,
 * and one call adds the whole set.
 */
#include "table/TableComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "table/ChangeCardsContainer.h"
#include "table/ChangeTableView.h"
#include "table/DiceController.h"
#include "table/HandsOnOutCard.h"
#include "table/MahjongActionArea.h"
#include "table/MahjongCreater.h"
#include "table/MahjongGrid.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongHuArea.h"
#include "table/MahjongOutArea.h"
#include "table/MahjongTableBuilder.h"
#include "table/MahjongTableCenter.h"
#include "table/MahjongTableView.h"
#include "table/MahjongView.h"
#include "table/SceneEffects.h"
#include "table/SelectCard.h"
#include "table/SelectObjectListener.h"
#include "table/GameTableController.h"
#include "table/UIReplayControls.h"
#include "table/UITableLeastOverlay.h"
#include "table/UITouchListener.h"

namespace dova {

// The string is the key that templates refer to, so renaming a class must leave its string alone
// unless the templates change with it.
void RegisterTableComponents(ComponentRegistry& registry) {
    registry.Register<GameTableController>("GameTableController");
    registry.Register<UITouchListener>("UITouchListener");
    registry.Register<UITableLeastOverlay>("UITableLeastOverlay");
    registry.Register<UIReplayControls>("UIReplayControls");
    registry.Register<MahjongTableBuilder>("MahjongTableBuilder");
    registry.Register<MahjongTableView>("MahjongTableView");
    registry.Register<MahjongTableCenter>("MahjongTableCenter");
    registry.Register<MahjongCreater>("MahjongCreater");
    registry.Register<MahjongView>("MahjongView");
    registry.Register<MahjongHandContainer>("MahjongHandContainer");
    registry.Register<MahjongOutArea>("MahjongOutArea");
    registry.Register<MahjongActionArea>("MahjongActionArea");
    // Declared in a header named after another component, as are `HandController`,
    // `HandsModelSetter` and `RenderTextureSetter`.
    registry.Register<MahjongActionContainer>("MahjongActionContainer");
    registry.Register<MahjongHuArea>("MahjongHuArea");
    registry.Register<MahjongGrid>("MahjongGrid");
    registry.Register<ChangeCardsContainer>("ChangeCardsContainer");
    registry.Register<DiceController>("DiceController");
    registry.Register<HandController>("HandController");
    registry.Register<HandsModelSetter>("HandsModelSetter");
    registry.Register<HandsOnOutCard>("HandsOnOutCard");
    registry.Register<ChangeTableView>("ChangeTableView");
    registry.Register<RenderTextureSetter>("RenderTextureSetter");
    registry.Register<SelectCard>("SelectCard");
    registry.Register<SelectObjectListener>("SelectObjectListener");
    // The six entries from here to `TableClock` share the header `SceneEffects.h`.
    registry.Register<ParticleTarget>("ParticleTarget");
    registry.Register<MoveAnimation>("MoveAnimation");
    registry.Register<ObjScaler>("ObjScaler");
    registry.Register<ParallaxEffect>("ParallaxEffect");
    // This is the component that sits on a node, not the engine's animator-state behaviour of the
    // same name.
    registry.Register<ResetParameter>("ResetParameter");
    registry.Register<TableClock>("TableClock");
}

}  // namespace dova
