#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/Card.h"

namespace dova {

class MahjongView;

/// One side of the wall: face-down tiles in stacks of two (position p in stack p / 2, the bottom
/// tile when p is even), of which `MahjongsCount` stand this round; tiles are taken from the head
/// end (the last standing position downwards) or from the tail end (from `TailIndex` upwards,
/// top before bottom). Taking a tile only hides its node.
class MahjongGrid : public Component {
public:
    NodeHandle Container;
    Vec3 CellSize{0.028f, 0.02f, 0};
    bool Mirror = false;
    int MahjongsCount = 0;
    int TailIndex = 1;
    std::function<void()> onReposition;

    [[nodiscard]] int WidthCount() const { return MahjongsCount / 2 + MahjongsCount % 2; }
    [[nodiscard]] float OffsetX();
    [[nodiscard]] Vec3 GetOffset() const;

    /// Makes tile nodes under `Container` until it holds `count`.
    void EnsureTiles(int count);
    void InitGrid(int count);
    void SetMahjongWallCount(int count) { MahjongsCount = count; }
    void Reposition();
    void SetMahjongsActive(bool isEnable);
    [[nodiscard]] std::vector<Node*> GetChildList(bool includeInactive);
    /// Takes from the head end, `skip` standing tiles spared at the end; what is left of `take`.
    int CatchMahjong(int take, int skip);
    /// Takes from the tail end; what is left of `take`.
    int CatchMahjongFromTail(int take);
    void ResetGrid() { TailIndex = 1; }
    [[nodiscard]] bool OverturnMahjong(const CardPtr& card, int skip);
    void SetRemainMahjong(int) { SetMahjongsActive(true); }
    void ShowMahjongAnimation();
    /// Standing tiles on this side.
    [[nodiscard]] int StandingCount() const;

    void VisitFields(FieldVisitor& visitor) override;

private:
    Node* ContainerNode() const;
    float offsetX_ = 0;
};

}  // namespace dova
