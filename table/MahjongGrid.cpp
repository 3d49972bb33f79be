/*
 * Runs one side of the wall by hiding and showing a fixed set of tile nodes. InitGrid sets the
 * count, makes the nodes it lacks and lays out those that are active; taking a tile switches its
 * node off, so the active flags are the record of what still stands. The head end is found by
 * counting active tiles, the tail end by TailIndex, which is kept between calls until ResetGrid.
 */
#include "table/MahjongGrid.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "table/MahjongCreater.h"
#include "table/MahjongView.h"

namespace dova {

Node* MahjongGrid::ContainerNode() const {
    Node* c = Container.Get();
    return c ? c : &GetNode();
}

// Half the row's length, which centres it: 30 tiles make 15 stacks and give 0.028 * 14 * 0.5 =
// 0.196. GetOffset has the opposite sign, so stacks run from +0.196 down to -0.196, or the other
// way with Mirror.
float MahjongGrid::OffsetX() {
    offsetX_ = CellSize.x * (WidthCount() - 1) * 0.5f;
    return Mirror ? -offsetX_ : offsetX_;
}

Vec3 MahjongGrid::GetOffset() const {
    Vec3 s{std::max(CellSize.x, 0.0f), std::max(CellSize.y, 0.0f), std::max(CellSize.z, 0.0f)};
    if (!Mirror) s.x = -s.x;
    return s;
}

void MahjongGrid::EnsureTiles(int count) {
    Node* c = ContainerNode();
    while (static_cast<int>(c->ChildCount()) < count) {
        MahjongView* tile = MahjongCreater::CreateMahjongView(
            nullptr, c, MjState::Back, "Wall_" + std::to_string(c->ChildCount()));
        // Without this return a failed creation would loop forever, as the child count would not
        // grow.
        if (!tile) return;
        tile->GetNode().SetActive(false);
    }
}

void MahjongGrid::InitGrid(int count) {
    // The count comes first, because Reposition derives the row's width and the child limit from
    // it.
    SetMahjongWallCount(count);
    EnsureTiles(count);
    Reposition();
    Node* c = ContainerNode();
    for (std::size_t i = 0; i < c->ChildCount(); ++i)
        if (auto* v = c->Child(i)->GetComponent<MahjongView>()) v->SetMahjongState(MjState::Back);
}

void MahjongGrid::Reposition() {
    Vec3 s = GetOffset();
    float x0 = OffsetX();
    int k = 0;
    // k counts active tiles, not child indexes, so hidden ones leave no gap. k = 5 is the upper
    // tile of stack 2.
    for (Node* n : GetChildList(false)) {
        n->SetLocalPosition({x0 + s.x * (k / 2), s.y * (k % 2), s.z});
        ++k;
    }
    if (onReposition) onReposition();
}

void MahjongGrid::SetMahjongsActive(bool isEnable) {
    Node* c = ContainerNode();
    for (std::size_t i = 0; i < c->ChildCount(); ++i)
        c->Child(i)->SetActive(isEnable && static_cast<int>(i) < MahjongsCount);
}

std::vector<Node*> MahjongGrid::GetChildList(bool includeInactive) {
    std::vector<Node*> out;
    Node* c = ContainerNode();
    std::size_t limit = 2 * static_cast<std::size_t>(WidthCount());
    for (std::size_t i = 0; i < c->ChildCount(); ++i) {
        Node* n = c->Child(i);
        // A side effect even for callers that only want the list: children beyond two per stack
        // are switched off. 13 tiles make 7 stacks, a limit of 14.
        if (i >= limit) n->SetActive(false);
        if (includeInactive || n->ActiveSelf()) out.push_back(n);
    }
    return out;
}

int MahjongGrid::StandingCount() const {
    Node* c = ContainerNode();
    int n = 0;
    for (std::size_t i = 0; i < c->ChildCount(); ++i) n += c->Child(i)->ActiveSelf() ? 1 : 0;
    return n;
}

// With 10 standing, take 4 and skip 2 hide list positions 7, 6, 5 and 4 and return 0. A negative
// skip counts as 0.
int MahjongGrid::CatchMahjong(int take, int skip) {
    auto list = GetChildList(false);
    int n = static_cast<int>(list.size());
    if (take <= 0 || skip >= n) return take;
    for (int i = n - 1 - std::max(skip, 0); i >= 0 && take > 0; --i) {
        list[i]->SetActive(false);
        --take;
    }
    return take;
}

int MahjongGrid::CatchMahjongFromTail(int take) {
    Node* c = ContainerNode();
    int count = static_cast<int>(c->ChildCount());
    while (take > 0 && TailIndex >= 0 && TailIndex < count) {
        Node* n = c->Child(TailIndex);
        // From 1 the index goes 0, 3, 2, 5, 4: upper tile, lower tile, next stack. It also moves
        // past tiles already hidden, which do not count as taken.
        TailIndex = TailIndex % 2 == 1 ? TailIndex - 1 : TailIndex + 3;
        if (n->ActiveSelf()) {
            n->SetActive(false);
            --take;
        }
    }
    return take;
}

bool MahjongGrid::OverturnMahjong(const CardPtr& card, int skip) {
    auto list = GetChildList(false);
    int n = static_cast<int>(list.size());
    int index = n - 1 - skip;
    // Also turns away a negative skip, which would point past the end of the list.
    if (n == 0 || index < 0 || index >= n) return false;
    auto* view = list[index]->GetComponent<MahjongView>();
    if (!view) return false;
    view->SetMahjongView(card);
    // Toggles between the two flat poses; in any other state only the tile's data changes, and the
    // result is still true.
    if (view->CurrentViewState() == MjState::Back)
        view->SwitchState(MjState::Front, 0.15f);
    else if (view->CurrentViewState() == MjState::Front)
        view->SwitchState(MjState::Back, 0.15f);
    return true;
}

void MahjongGrid::ShowMahjongAnimation() {
    Node* c = ContainerNode();
    if (c == &GetNode()) return;  // the side itself is placed by the table
    c->SetLocalPosition({0, 0, -0.055f});
    Tweens::LocalMoveZ(*c, 0, 0.5f)->SetEase(Ease::Linear);
}

void MahjongGrid::VisitFields(FieldVisitor& v) {
    v.Field("Container", Container);
    v.Field("CellSize", CellSize);
    v.Field("Mirror", Mirror);
}

}  // namespace dova
