#pragma once

#include <optional>
#include <vector>

#include "core/MahjongActionType.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/Card.h"

namespace dova {

class MahjongView;

/// One exposed meld on the table: its tiles laid out by kind, the claimed tile turned (side by
/// side, "xzdd") or an arrow towards the seat that gave it, and the added-kong badge.
class MahjongActionContainer : public Component {
public:
    using ActionType = MahjongActionType;

    int ID = 0;
    ActionType Type = ActionType::Chi;
    bool IsMe = false;
    Vec3 CellSize{0.028f, 0.02f, 0.039f};
    bool Mode_2 = false;
    int ColumnLimit = 3;
    float Offset_Z = 0.0051f;
    float Offset_Z2 = -0.0231f;

    [[nodiscard]] float Width() const { return width_; }
    [[nodiscard]] float DeltaWidth() const { return width_ - 0.094f; }
    [[nodiscard]] const std::vector<MahjongView*>& MjList() const { return mjList_; }
    [[nodiscard]] Node* Arrow() const { return arrow_.Get(); }
    [[nodiscard]] Node* BuIcon() const { return buIcon_.Get(); }

    /// Lays out the meld; `backIndex` is the giving seat relative to the meld's seat.
    void SetData(int id, ActionType type, const CardList& cards, int seatIndex, int backIndex);
    void MarkCard(std::optional<int> id);
    void ResetCard();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceSideBySide(ActionType type, int backIndex, int i, MahjongView* tile);
    void PlacePlain(std::size_t count);

    std::vector<MahjongView*> mjList_;
    NodeHandle arrow_, buIcon_;
    float width_ = 0, lastCellWidth_ = 0, offsetX_ = 0, turnedX_ = 0;
};

}  // namespace dova
