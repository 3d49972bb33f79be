#pragma once

#include <vector>

#include "json/JsonValue.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/Card.h"

namespace dova {

class MahjongView;

/// The tiles one seat has won with, face up beside its hand from the area's origin towards -x,
/// each with a marker (self-drawn, or an arrow towards the giving seat); a new win plays an
/// effect and a sound.
class MahjongHuArea : public Component {
public:
    Vec3 CellSize{0.028f, 0.02f, 0.039f};
    int LineLimit = 2;
    int ColumnLimit = 4;
    NodeHandle EffectZimo, EffectDianpao, EffectMid;

    [[nodiscard]] Vec3 SlotOf(int n) const;
    void AddMahjong(const CardPtr& card, int index, int originIndex, int rawScore);
    void UpdateMahjongs(const JsonArrayPtr& melds);
    void Clear();
    /// Puts the win marker on a won tile; the marker node, or null.
    static Node* SetInfo(MahjongView* huMj, int index, int originIndex);
    /// The effect node a win plays.
    [[nodiscard]] Node* EffectFor(int rawScore, bool selfDrawn) const;
    [[nodiscard]] const std::vector<MahjongView*>& HuList() const { return huList_; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::vector<MahjongView*> huList_;
};

}  // namespace dova
