/*
 * Arranges one player's hand: where the tiles stand, in which order, and how own tiles look and
 * react. The layout calls compute a list of positions, and ApplyPositions sorts the tile list if
 * asked and then moves the tiles at once or by tween. Suit weights are kept apart from that: they
 * are ranked from tile counts or a server order and, for the own seat, published in the Store.
 * SordView wraps a sorted layout in a tilt of the whole hand. Selection needs the listener on the
 * hand node, which is looked up for the own seat alone.
 */
#include "table/MahjongHandContainer.h"

#include <algorithm>

#include "board/BoardInfo.h"
#include "core/Store.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "table/MahjongActionArea.h"
#include "table/MahjongView.h"
#include "table/SelectCard.h"
#include "table/SelectObjectListener.h"
#include "table/TableLayers.h"
#include "table/TableRule.h"
#include "table/TableSprites.h"

namespace dova {

namespace {
bool IsDots(const MahjongView* v) {
    return v->Data() && v->Data()->Type() == CardType::Dots;
}
bool IsWild(const MahjongView* v, int laizi) {
    // A laizi of 0 means there is no wild tile; without this test tiles of code 0 would count as
    // wild.
    return laizi != 0 && v->Code() == laizi;
}
// This is also the starting order of the ranking, before counts move a suit.
const CardType kSuits[] = {CardType::Characters, CardType::Bamboo, CardType::Dots};
}  // namespace

Node* MahjongHandContainer::HandNode() const {
    Node* n = HandArea.Get();
    return n ? n : &GetNode();
}

// A meld counts as three tiles even when it holds four: 11 tiles in hand and one meld make 14.
int MahjongHandContainer::HandMahjongCount() const {
    int melds = ActionArea ? ActionArea->Count() : 0;
    return static_cast<int>(mahjongList_.size()) + 3 * melds;
}

SelectObjectListener* MahjongHandContainer::SelectListener() {
    if (!IsMe) return nullptr;
    // A null result is not final: the next call searches again, so a listener added later is
    // found.
    if (!listenerLooked_ || !selectListener_) {
        listenerLooked_ = true;
        selectListener_ = HandNode()->GetComponent<SelectObjectListener>();
    }
    return selectListener_;
}

MahjongView* MahjongHandContainer::LastGetMahjong() const {
    Node* n = lastGet_.Get();
    return n ? n->GetComponent<MahjongView>() : nullptr;
}

void MahjongHandContainer::SetLastGetMahjong(MahjongView* tile) {
    lastGet_ = NodeHandle(tile ? &tile->GetNode() : nullptr);
}

// Both states put the first tile at -6.5w for their full size, 13 in Combine and 14 in Split, so
// the thirteen stay put when a tile is drawn. In Split the last tile stands 0.4w apart: with 14
// tiles the thirteenth is at 5.5w and the last at 6.9w. Shorter hands are shifted by Offset_X for
// each missing tile. A length of zero or less gives an empty list.
std::vector<Vec3> MahjongHandContainer::GetMahjongsPosition(int length, HandState state) const {
    std::vector<Vec3> out;
    if (length <= 0) return out;
    const float w = CellWidth(), o = Offset_X;
    const float L = static_cast<float>(length);
    float start = state == HandState::Combine ? o * (13 - L) + w * L * 0.5f
                                              : o * (14 - L) + w * (L - 1) * 0.5f;
    out.reserve(length);
    for (int i = 0; i < length - 1; ++i) out.push_back({w * i - start, 0, 0});
    float last = state == HandState::Combine ? w * (L - 1) - start : w * (L - 0.6f) - start;
    out.push_back({last, 0, 0});
    return out;
}

// Has 14 places whatever the hand holds, so a hand that is still growing during the deal keeps its
// tiles in fixed places. The last is at 6.5w in Combine and 6.9w in Split.
std::vector<Vec3> MahjongHandContainer::GetMahjongsPositionOnSend(HandState state) const {
    const float w = CellWidth();
    std::vector<Vec3> out;
    out.reserve(14);
    for (int i = 0; i < 13; ++i) out.push_back({w * i - 6.5f * w, 0, 0});
    out.push_back({(state == HandState::Combine ? 13 : 13.4f) * w - 6.5f * w, 0, 0});
    return out;
}

float MahjongHandContainer::SplitX(int n) const {
    const float w = CellWidth();
    return w * (n - 0.6f) - (w * (n - 1) * 0.5f + Offset_X * (14 - n));
}

void MahjongHandContainer::ApplyPositions(const std::vector<Vec3>& positions, bool animate,
                                          bool isSort) {
    if (positions.empty()) return;
    // The sorted order is stored, so positions and later calls use the same indexes.
    if (isSort) mahjongList_ = SordMahjongs(mahjongList_, LastGetMahjong());
    for (std::size_t i = 0; i < mahjongList_.size(); ++i) {
        MahjongView* tile = mahjongList_[i];
        Node& node = tile->GetNode();
        // Running tweens are stopped even for a tile that gets no new place, or they would go on
        // moving it against this layout.
        MahjongView::StopTweens(&node);
        if (i >= positions.size()) continue;
        if (animate) {
            TweenMjPosition(positions, i);
            continue;
        }
        if (IsMe) {
            // An own tile without SelectCard is left where it is, so AddSelectComponents has to
            // run before the first layout.
            if (!tile->GetComponent<SelectCard>()) continue;
            auto* select = tile->GetComponent<SelectCard>();
            Vec3 p = positions[i];
            // A selected tile is raised; keeping its y moves it sideways without dropping it.
            if (select->IsSelect()) p.y = node.LocalPosition().y;
            node.SetLocalPosition(p);
        } else {
            node.SetLocalPosition(positions[i]);
        }
        // A tween stopped halfway may have left the tile tilted.
        node.SetLocalRotation({});
    }
}

void MahjongHandContainer::RepositionMahjong(bool animate, bool isSort, HandState state) {
    ApplyPositions(GetMahjongsPosition(static_cast<int>(mahjongList_.size()), state), animate,
                   isSort);
}

void MahjongHandContainer::RepositionMahjongOnSend(bool animate, bool isSort, HandState state) {
    if (mahjongList_.empty()) return;
    ApplyPositions(GetMahjongsPositionOnSend(state), animate, isSort);
}

// The tile drawn last is lifted in 0.1, tilted while it slides for 0.3, and then lowered. The
// others wait 0.4, so they start to move when it has reached its x. The selection is cleared at
// the end of each sequence.
void MahjongHandContainer::TweenMjPosition(const std::vector<Vec3>& positions, std::size_t i) {
    if (i >= mahjongList_.size() || i >= positions.size()) return;
    MahjongView* tile = mahjongList_[i];
    Node& node = tile->GetNode();
    Vec3 to = positions[i];
    // The callback runs later and looks the node up again through the handle instead of keeping
    // the tile pointer.
    NodeHandle handle(&node);
    auto clearSelection = [handle] {
        if (Node* n = handle.Get())
            if (auto* s = n->GetComponent<SelectCard>()) s->SetIsSelect(false);
    };
    auto seq = Tweens::CreateSequence();
    seq->SetTarget(&node);
    if (tile == LastGetMahjong()) {
        seq->Append(Tweens::LocalMoveY(node, MahjongHeight, 0.1f));
        seq->Append(Tweens::LocalRotate(node, Vec3{0, 0, 20}, 0.1f));
        seq->Join(Tweens::LocalMoveX(node, to.x, 0.3f));
        seq->Append(Tweens::LocalRotate(node, Vec3{0, 0, 0}, 0.1f));
        seq->Join(Tweens::LocalMove(node, to, 0.1f));
    } else {
        seq->AppendInterval(0.4f);
        seq->Append(Tweens::LocalMove(node, to, 0.2f));
    }
    seq->AppendCallback(clearSelection);
}

// With a full hand the tile drawn last is kept out of the sorting and put at the end, where the
// Split layout sets it apart. With fewer tiles, no such tile, or one with id 0, the whole hand is
// sorted.
std::vector<MahjongView*> MahjongHandContainer::SordMahjongs(
    const std::vector<MahjongView*>& tiles, MahjongView* lastGet) const {
    if (HandMahjongCount() < MaxHandMahjongCount || !lastGet || lastGet->Id() == 0)
        return Sort(tiles);
    std::vector<MahjongView*> rest = tiles;
    auto it = std::find_if(rest.begin(), rest.end(),
                           [&](MahjongView* t) { return t->Id() == lastGet->Id(); });
    if (it != rest.end()) rest.erase(it);
    auto sorted = Sort(rest);
    sorted.push_back(lastGet);
    return sorted;
}

// Compares in four steps: wild tiles first, then higher suit weight, then Dots after the rest,
// then rising id. Dots therefore go last only among equal weights: with Bamboo 3, Dots 2 and
// Characters 1 they stand in the middle. A tile without data, or of a suit not listed, weighs 0.
std::vector<MahjongView*> MahjongHandContainer::Sort(const std::vector<MahjongView*>& tiles,
                                                     const std::map<CardType, int>& weights) {
    const int laizi = TableRule::LaiziCode();
    auto weight = [&](const MahjongView* v) {
        if (!v->Data()) return 0;
        auto it = weights.find(v->Data()->Type());
        return it == weights.end() ? 0 : it->second;
    };
    std::vector<MahjongView*> out = tiles;
    std::stable_sort(out.begin(), out.end(), [&](const MahjongView* a, const MahjongView* b) {
        bool wa = IsWild(a, laizi), wb = IsWild(b, laizi);
        if (wa != wb) return wa;
        int ga = weight(a), gb = weight(b);
        if (ga != gb) return ga > gb;
        bool da = IsDots(a), db = IsDots(b);
        if (da != db) return !da;
        return a->Id() < b->Id();
    });
    return out;
}

// Here Dots are separated before wild tiles are considered, unlike in Sort: a wild Dots tile leads
// the Dots group, not the whole list. The comparison dereferences both cards, so the list must
// hold no null.
CardList MahjongHandContainer::SortCards(const CardList& cards) {
    const int laizi = TableRule::LaiziCode();
    CardList out = cards;
    std::stable_sort(out.begin(), out.end(), [&](const CardPtr& a, const CardPtr& b) {
        bool da = a->Type() == CardType::Dots, db = b->Type() == CardType::Dots;
        if (da != db) return !da;
        bool wa = laizi != 0 && a->Code() == laizi, wb = laizi != 0 && b->Code() == laizi;
        if (wa != wb) return wa;
        return a->Id() < b->Id();
    });
    return out;
}

bool MahjongHandContainer::RankSuits() {
    // One pass of swaps: suits by descending count, the excluded suit last, ties kept.
    const CardType exclude = TableRule::ExcludeType();
    bool swappedFilled = false;
    const std::size_t n = cardTypes_.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            CardType a = cardTypes_[i], b = cardTypes_[j];
            // With counts Characters 2, Bamboo 5, Dots 4 and no excluded suit, the order becomes
            // Bamboo, Characters, Dots and then Bamboo, Dots, Characters. The excluded suit gives
            // way to whatever follows it and is not moved forward, however many tiles it has.
            if ((groupCount_[a] < groupCount_[b] && b != exclude) || a == exclude) {
                std::swap(cardTypes_[i], cardTypes_[j]);
                // Swapping two suits without tiles changes nothing in the hand and is not
                // reported.
                if (groupCount_[a] > 0 || groupCount_[b] > 0) swappedFilled = true;
            }
        }
    return swappedFilled;
}

void MahjongHandContainer::WriteSortWeights() {
    sortWeights_.clear();
    const int n = static_cast<int>(cardTypes_.size());
    // Earlier suits weigh more: three suits get 3, 2 and 1.
    for (int i = 0; i < n; ++i) sortWeights_[cardTypes_[i]] = n - i;
    // The Store has one entry for these weights, so the other seats must not write theirs over it.
    if (!IsMe) return;
    auto table = JsonObject::Create();
    for (auto& [type, weight] : sortWeights_)
        table->Set(std::to_string(static_cast<int>(type)), Value(weight));
    Store::Root().Set("__sortWeights", Value(table));
}

void MahjongHandContainer::InitSortWeights(const CardList& cards, bool byServer) {
    std::map<CardType, int> counts;
    // Counting starts from these three keys, so cards of any other type are ignored below.
    for (CardType t : kSuits) counts[t] = 0;
    for (const CardPtr& c : cards)
        if (c && counts.count(c->Type())) ++counts[c->Type()];
    JsonArrayPtr serverOrder;
    if (byServer) {
        int me = BoardInfo::MySeatIndex();
        serverOrder = Store::Root().GetArray("board.players[" + std::to_string(me) + "].sortWeight");
    }
    if (serverOrder && !serverOrder->Empty()) {
        // Unusable entries are skipped and valid ones move up, leaving Unknown at the end: 3, 0, 1
        // becomes Bamboo, Characters, Unknown with weights 3, 2 and 1.
        cardTypes_.assign(serverOrder->Count(), CardType::Unknown);
        std::size_t k = 0;
        for (const Value& v : *serverOrder) {
            // The number may be stored in either integer width, so both are tried.
            auto* i32 = v.TryGet<std::int32_t>();
            auto* i64 = v.TryGet<std::int64_t>();
            long long x = i32 ? *i32 : i64 ? *i64 : 0;
            if (!i32 && !i64) continue;
            CardType t = x == 1 ? CardType::Characters
                         : x == 2 ? CardType::Dots
                         : x == 3 ? CardType::Bamboo
                                  : CardType::Unknown;
            if (t == CardType::Unknown) continue;
            cardTypes_[k++] = t;
        }
    } else {
        // Without a usable server order the suits are ranked by how many tiles of each are held.
        groupCount_ = counts;
        cardTypes_.assign(std::begin(kSuits), std::end(kSuits));
        RankSuits();
    }
    WriteSortWeights();
}

// Ranks again from the current order, so suits with equal counts do not start over from the
// default one. The first call only sets the order up and returns false; later ones return true
// when a suit that holds tiles changed place.
bool MahjongHandContainer::UpdateSortWeights(const CardList& cards) {
    if (cardTypes_.empty()) {
        InitSortWeights(cards, true);
        return false;
    }
    for (CardType t : kSuits) groupCount_[t] = 0;
    for (const CardPtr& c : cards)
        if (c && groupCount_.count(c->Type())) ++groupCount_[c->Type()];
    bool changed = RankSuits();
    WriteSortWeights();
    return changed;
}

// Tips the hand to 90 degrees, sorts and moves the tiles without animation, then after a delay of
// 0.3 tips it back to 20.
void MahjongHandContainer::SordView(HandState state, bool onSend) {
    AudioManager::Instance().PlayOnce("CardAction");
    Node* hand = HandNode();
    NodeHandle handle(hand);
    // The callback can run after this container or its node is gone, so both are checked before
    // any member is used.
    auto alive = AliveToken();
    Tweens::LocalRotate(*hand, Vec3{90, 180, 0}, 0.05f)
        ->SetEase(Ease::InQuad)
        .OnComplete([this, alive, handle, state, onSend] {
            if (!*alive || !handle) return;
            if (onSend)
                RepositionMahjongOnSend(false, true, state);
            else
                RepositionMahjong(false, true, state);
            Tweens::LocalRotate(*handle.Get(), Vec3{20, 180, 0}, 0.05f)
                ->SetEase(Ease::OutQuad)
                .SetDelay(0.3f);
        });
}

void MahjongHandContainer::SordMahjongsView(HandState state) {
    SordView(state, false);
}

void MahjongHandContainer::SordMahjongsViewOnSend(HandState state) {
    SordView(state, true);
}

void MahjongHandContainer::UpdateCards() {
    SordMahjongsView(IsFull() ? HandState::Split : HandState::Combine);
}

void MahjongHandContainer::UpdateCardsOnSend() {
    SordMahjongsViewOnSend(HandState::Split);
}

void MahjongHandContainer::SetSPCard(MahjongView* mahjong) {
    if (!IsMe || !mahjong) return;
    if (mahjong->Code() != 0) {
        // Wild comes before excluded, so a tile that is both gets the wild tint. Code 0 gets no
        // tint.
        if (TableRule::LaiziCode() != 0 && mahjong->Code() == TableRule::LaiziCode())
            mahjong->SetColor({225 / 255.0f, 228 / 255.0f, 162 / 255.0f, 1});
        else if (mahjong->Data()->Type() == TableRule::ExcludeType() &&
                 TableRule::ExcludeType() != CardType::Unknown)
            mahjong->SetColor({120 / 255.0f, 120 / 255.0f, 120 / 255.0f, 1});
    }
    std::string game = TableRule::GameType();
    if (game != "xlmj" && game != "xzdd") return;
    auto changed = Store::Root().GetArray("board.changeData.changedCards");
    if (!changed) return;
    for (const Value& v : *changed) {
        auto* id = v.TryGet<std::int32_t>();
        // Returns at the first match, so a tile listed twice gets one icon.
        if (id && *id == mahjong->Id()) {
            CreateIcon(mahjong);
            return;
        }
    }
}

// Tiles of other suits are set to white, which also replaces a tint given by SetSPCard.
void MahjongHandContainer::SetEcludeTypeMahjong(CardType type) {
    for (MahjongView* t : mahjongList_) {
        bool excluded = t->Data() && t->Data()->Type() == type;
        t->SetColor(excluded ? Color{120 / 255.0f, 120 / 255.0f, 120 / 255.0f, 1}
                             : Color::White());
    }
}

// Each call adds another icon, without looking for an earlier one. It hangs under the mesh node
// and so moves with the model; a tile without that node gets none and the result is null.
Node* MahjongHandContainer::CreateIcon(MahjongView* mj) {
    if (!mj || !mj->MeshTrans()) return nullptr;
    Node* icon = TableSprites::CreateImage(*mj->MeshTrans(), "TableAtlas", "redPoint", "redPoint",
                                           {0.9f, 0.1f, 0.1f, 1}, 100);
    icon->SetLocalPosition({-0.0148f, 0.0107f, 0.0103f});
    icon->SetLocalScale({0.04f, 0.04f, 0});
    icon->SetLocalRotation({});
    return icon;
}

// Makes a tile selectable: the listener's tag, a collider for picking and the SelectCard that the
// layout relies on. For another seat there is no listener, so the error is logged and the tile
// stays unchanged.
void MahjongHandContainer::AddSelectComponents(MahjongView* mj) {
    SelectObjectListener* listener = SelectListener();
    if (!listener) {
        Log::Error("SelectObjectListener is null!");
        return;
    }
    Node& node = mj->GetNode();
    node.SetTag(listener->TargetTag);
    auto* box = node.AddComponent<BoxCollider>();
    box->size = {MahjongWidth, MahjongHeight, MahjongThickness};
    box->center = {0, 0.01f, 0};
    auto* select = node.AddComponent<SelectCard>();
    select->ViewLayer = Layer;
    // Recursive, because the visible model sits in child nodes that need the layer as well.
    TableLayers::SetLayerRecursively(node, Layer);
}

// Switches tile selection on or off; false means there was no listener to switch, as for every
// seat but the own one.
bool MahjongHandContainer::CheckInput(bool value) {
    SelectObjectListener* listener = SelectListener();
    if (!listener) return false;
    listener->SetEnabled(value);
    return true;
}

void MahjongHandContainer::VisitFields(FieldVisitor& v) {
    v.Field("ID", ID);
    v.Field("HandArea", HandArea);
    v.Field("HuArea", HuArea);
    v.Field("ActionArea", ActionArea);
    v.Field("OutArea", OutArea);
    v.Field("ShowArea", ShowArea);
    v.Field("MahjongWidth", MahjongWidth);
    v.Field("MahjongHeight", MahjongHeight);
    v.Field("MahjongThickness", MahjongThickness);
    v.Field("Mirror", Mirror);
    v.Field("IsMe", IsMe);
    v.Field("Layer", Layer);
    v.Field("Offset_X", Offset_X);
}

}  // namespace dova
