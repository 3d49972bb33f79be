/*
 * Keeps one seat's discards as a list whose order is also their slot order: a tile's position is
 * worked out from the list length when it is added and is not recalculated later. AddMahjong is
 * the live path with sound, slide and marker, and UpdateMahjongs refills the area from a saved
 * state with none of these. Positions for the marker leave through the static SetBuoyPosition
 * hook, which the areas of all seats share. While enabled, the area also listens to tile selection
 * and to the store to set and clear highlights.
 */
#include "table/MahjongOutArea.h"

#include <algorithm>

#include "core/Store.h"
#include "core/JsonUtil.h"
#include "engine/audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "table/MahjongCreater.h"
#include "table/MahjongView.h"
#include "table/TableLayers.h"

namespace dova {

TableHook<std::optional<Vec3>> MahjongOutArea::SetBuoyPosition;

void MahjongOutArea::Awake() {
    Recompute();
}

void MahjongOutArea::Start() {
    if (Node* e = Effect.Get()) e->SetActive(false);
}

void MahjongOutArea::Recompute() {
    // Half the distance between the first and last column, which centres a full line on the node:
    // 8 columns of 0.028 span 0.196, so offsetX_ is 0.098.
    offsetX_ = CellSize.x * (ColumnLimit - 1) * 0.5f;
    offsetZ_ = CellSize.z * (LineLimit - 1) * 0.5f;
}

void MahjongOutArea::SetLimit(int line, int column) {
    // A limit of zero would make SlotOf divide by zero. Tiles already lying in the area are not
    // moved by a new limit.
    LineLimit = std::max(1, line);
    ColumnLimit = std::max(1, column);
    Recompute();
}

Vec3 MahjongOutArea::SlotOf(int n) const {
    // With 2 lines of 8, discard 19 gives c=3, l=0, f=1: x is 0.098 - 0.084 = 0.014, one tile up,
    // in the line at -z.
    int c = n % ColumnLimit, l = (n / ColumnLimit) % LineLimit, f = n / (ColumnLimit * LineLimit);
    return {offsetX_ - CellSize.x * c, CellSize.y * f, CellSize.z * l - offsetZ_};
}

Vec3 MahjongOutArea::OffsetNext() const {
    // The same grid step as in SlotOf, but measured from the first slot instead of from the centre
    // of the area.
    int n = static_cast<int>(outList_.size());
    int c = n % ColumnLimit, l = (n / ColumnLimit) % LineLimit, f = n / (ColumnLimit * LineLimit);
    return {-CellSize.x * c, CellSize.y * f, CellSize.z * l};
}

bool MahjongOutArea::IsFirstFloor() const {
    return static_cast<int>(outList_.size()) < LineLimit * ColumnLimit;
}

MahjongView* MahjongOutArea::MakeTile(const CardPtr& card) {
    MahjongView* tile = MahjongCreater::CreateMahjongView(card, &GetNode(), MjState::Front);
    if (tile) TableLayers::SetLayerRecursively(tile->GetNode(), Layer);
    return tile;
}

void MahjongOutArea::AddMahjong(const CardPtr& card) {
    if (!card) return;
    // A discard whose id is already listed is dropped, so a repeated message does not lay the tile
    // twice.
    for (MahjongView* t : outList_)
        if (t->Id() == card->Id()) return;
    MahjongView* tile = MakeTile(card);
    if (!tile) return;
    Vec3 slot = SlotOf(static_cast<int>(outList_.size()));
    // Runs before the tile is listed, so IsFirstFloor still sees the count without it: with 16
    // slots to a floor, the sixteenth tile counts 15 and may slide.
    OutAnimation(tile, card, slot);
    outList_.push_back(tile);
}

void MahjongOutArea::OutAnimation(MahjongView* tile, const CardPtr& card, Vec3 slot) {
    Node& node = tile->GetNode();
    AudioManager::Instance().PlayOnce("PlayCard_1");
    // Tiles with an odd id slide in from AnimationOffset while the first floor is filling; the
    // others appear in their slot at once.
    if (card->Id() % 2 == 1 && IsFirstFloor()) {
        node.SetLocalPosition(slot + AnimationOffset);
        // The slide ends 0.28125 s from now, and the tile may be claimed or cleared before that.
        // The token tells the callback whether the captured node reference can still be used.
        auto alive = node.AliveToken();
        Tweens::LocalMove(node, slot, 0.1125f)
            ->SetDelay(0.16875f)
            .OnComplete([&node, alive] {
                if (*alive) SetBuoyPosition(node.Position());
            });
    } else {
        node.SetLocalPosition(slot);
        SetBuoyPosition(node.Position());
    }
}

void MahjongOutArea::UpdateMahjongs(const CardList& cards) {
    for (const CardPtr& card : cards) {
        MahjongView* tile = MakeTile(card);
        if (!tile) continue;
        tile->GetNode().SetLocalPosition(SlotOf(static_cast<int>(outList_.size())));
        outList_.push_back(tile);
    }
}

void MahjongOutArea::Clear() {
    for (MahjongView* t : outList_) Node::Destroy(&t->GetNode());
    outList_.clear();
}

bool MahjongOutArea::RemoveCard(const CardPtr& card) {
    if (!card) return false;
    auto it = std::find_if(outList_.begin(), outList_.end(),
                           [&](MahjongView* t) { return t->Id() == card->Id(); });
    if (it == outList_.end()) return false;
    MahjongView* tile = *it;
    outList_.erase(it);
    Node::Destroy(&tile->GetNode());
    SetBuoyPosition(std::nullopt);
    return true;
}

bool MahjongOutArea::ShowEffect(const CardPtr& card) {
    if (!card) return false;
    auto it = std::find_if(outList_.begin(), outList_.end(),
                           [&](MahjongView* t) { return t->Id() == card->Id(); });
    if (it != outList_.end()) {
        MahjongView* tile = *it;
        outList_.erase(it);  // stays visible while the effect plays
        if (Node* e = Effect.Get()) {
            e->SetActive(false);
            e->SetLocalPosition(tile->GetNode().LocalPosition());
            e->SetActive(true);
            AudioManager::Instance().PlayOnce("Thunder");
        }
        // The tile has left outList_, so Clear and RemoveCard no longer find it and this task is
        // what destroys it. The handle covers the case that the node goes away earlier with its
        // parent.
        NodeHandle handle(&tile->GetNode());
        StartTask([](NodeHandle tileNode) -> Task {
            co_await WaitForSeconds(1.2);
            if (Node* n = tileNode.Get()) Node::Destroy(n);
            SetBuoyPosition(std::nullopt);
        }(handle));
    }
    return std::any_of(outList_.begin(), outList_.end(),
                       [&](MahjongView* t) { return t->Id() == card->Id(); });
}

void MahjongOutArea::SetBuoy() {
    if (outList_.empty() || SetBuoyPosition.Empty()) return;
    SetBuoyPosition(outList_.back()->GetNode().Position());
}

void MahjongOutArea::MarkCard(std::optional<int> id) {
    // Ids that differ in their last digit alone count as equal: 131 and 134 both give 13. Without
    // an id each tile is unmarked.
    for (MahjongView* t : outList_) t->MarkMahjong(id && t->Id() / 10 == *id / 10);
}

void MahjongOutArea::ResetCard() {
    for (MahjongView* t : outList_) t->MarkMahjong(false);
}

void MahjongOutArea::OnEnable() {
    SelectCard::OnSelectedCard.Subscribe(this, [this](std::optional<int> id) { MarkCard(id); });
    SelectCard::OnOutCard.Subscribe(this, [this](const CardPtr&) { ResetCard(); });
    Store::Root().Register(
        this, "board.discarded",
        [this](Store*, ObserverCallbackEventArgs& e) {
            const Value& ctx = e.Context;
            // A discard by seat 0, a missing index or a context that is no object clears the
            // highlights; a discard with index 2 leaves them on.
            if (!ctx.IsObject() || JsonUtil::GetInt(ctx, "index", 0) == 0) ResetCard();
        },
        0);
}

void MahjongOutArea::OnDisable() {
    SelectCard::OnSelectedCard.Unsubscribe(this);
    SelectCard::OnOutCard.Unsubscribe(this);
    Store::Root().Unregister(this);
}

void MahjongOutArea::VisitFields(FieldVisitor& v) {
    v.Field("CellSize", CellSize);
    v.Field("LineLimit", LineLimit);
    v.Field("ColumnLimit", ColumnLimit);
    v.Field("Layer", Layer);
    v.Field("AnimationOffset", AnimationOffset);
    v.Field("Effect", Effect);
    // The offsets are derived from the fields just read and are not stored themselves.
    if (v.IsReading()) Recompute();
}

}  // namespace dova
