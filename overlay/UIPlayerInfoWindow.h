#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

class Button;
class Text;
class UIExpressionButton;
class UIImage;

/// The window "PlayerInfoWindow" beside a tapped seat: the player's picture and frame,
/// nickname, id and place, and a row of emote buttons filled from "resource.dova.emojiItems"
/// (the items marked "own" on the viewer's own seat, the others aimed at another seat). It
/// closes when its seat empties.
class UIPlayerInfoWindow : public Component {
public:
    ComponentRef<UIImage> Avatar;
    ComponentRef<UIImage> AvatarFrame;
    ComponentRef<Text> Name;
    ComponentRef<Text> UID;
    ComponentRef<Text> Location;
    NodeHandle Container;
    NodeHandle CurrencyContainer;
    /// The viewer's chips in the currency area (optional).
    ComponentRef<Text> CurrencyText;
    /// A tap here closes the window (optional).
    ComponentRef<Button> CloseButton;
    NodeHandle MyEmoji;
    std::vector<ComponentRef<UIExpressionButton>> Buttons;
    NodeHandle OthersEmoji;
    std::vector<ComponentRef<UIExpressionButton>> OthersButtons;

    /// Offsets from the tapped panel to `Container`, by seat index.
    static constexpr std::array<Vec2, 4> offset{{{330, 155}, {-330, -45}, {200, -175}, {330, -45}}};
    static constexpr std::array<Vec2, 4> competitionOffset{{{330, 155}, {-330, -45}, {-350, -95}, {330, -45}}};

    void SetWindowData(const Value& data);
    [[nodiscard]] int Index() const { return index_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Close();
    void WatchSeat();
    Value _data;
    int index_ = -1;
    Event<const Value&>::Id dataId_ = 0;
    std::uint64_t closeId_ = 0;
};

}  // namespace dova
