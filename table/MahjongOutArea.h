#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/Card.h"
#include "table/SelectCard.h"

namespace dova {

class MahjongView;

/// One seat's discards, face up in lines and floors in front of the seat: each new discard takes
/// the next slot (lines fill from +x to -x, lines from -z to +z, full floors stack one tile
/// higher), reports where the last discard lies for the marker, gives up claimed tiles, plays the
/// win effect on a discard that wins, and highlights the discards equal to the selected tile.
class MahjongOutArea : public Component {
public:
    Vec3 CellSize{0.028f, 0.02f, 0.039f};
    int LineLimit = 2;
    int ColumnLimit = 4;
    int Layer = 8;
    Vec3 AnimationOffset{-0.02f, 0, 0.039f};
    NodeHandle Effect;
    /// Where the last discard lies (world space), or none; the table view listens.
    static TableHook<std::optional<Vec3>> SetBuoyPosition;

    void SetLimit(int line, int column);
    /// The local slot of the n-th discard.
    [[nodiscard]] Vec3 SlotOf(int n) const;
    void AddMahjong(const CardPtr& card);
    void UpdateMahjongs(const CardList& cards);
    void Clear();
    [[nodiscard]] bool RemoveCard(const CardPtr& card);
    /// Starts the win effect on that discard; whether a tile of that id is still listed.
    bool ShowEffect(const CardPtr& card);
    void SetBuoy();
    [[nodiscard]] Vec3 OffsetNext() const;
    [[nodiscard]] bool IsFirstFloor() const;
    void MarkCard(std::optional<int> id);
    void ResetCard();
    [[nodiscard]] const std::vector<MahjongView*>& OutList() const { return outList_; }
    [[nodiscard]] float OffsetXValue() const { return offsetX_; }
    [[nodiscard]] float OffsetZValue() const { return offsetZ_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Recompute();
    MahjongView* MakeTile(const CardPtr& card);
    void OutAnimation(MahjongView* tile, const CardPtr& card, Vec3 slot);

    float offsetX_ = 0, offsetZ_ = 0;
    std::vector<MahjongView*> outList_;
};

}  // namespace dova
