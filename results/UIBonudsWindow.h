#pragma once

#include <array>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class GridLayoutGroup;
class SkeletonAnimation;
class UIImage;
class UIMahjong;

/// The round bonus window ("BonusWindow", opened with the finish context's "players"): for each
/// seated player with bonus tiles, lays them out with a hit or miss effect, turns them face up
/// and shows the number of hits; then asks for the challenge badge count.
class UIBonudsWindow : public Component {
public:
    static constexpr std::size_t kSlots = 8;

    ComponentRef<SkeletonAnimation> Title;
    ComponentRef<SkeletonAnimation> Count;
    ComponentRef<UIImage> CountName;
    std::array<ComponentRef<UIMahjong>, kSlots> Mahjongs;
    std::array<ComponentRef<SkeletonAnimation>, kSlots> Effects;
    ComponentRef<GridLayoutGroup> Container;
    std::string Atlas = "ResultAtlas";

    void SetWindowData(const Value& data);
    /// The hit-count sprite shown last ("" before any).
    [[nodiscard]] const std::string& CountSprite() const { return countSprite_; }
    [[nodiscard]] bool Done() const { return done_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task Show(JsonArrayPtr seats);

    std::string countSprite_;
    bool done_ = false;
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
