/*
 * Changes one seat's tile row in response to table events: dealing, drawing, discarding, melding,
 * winning, rebuilding from a message and opening the hand. The row is a list of raw tile pointers
 * plus a mark on the drawn tile, and both are updated before a single tile's node is destroyed.
 * Most handlers add or remove tiles first and then lay the row out again, because spacing depends
 * on the tile and meld counts. A rebuild clears the seat, restores discards and melds, then builds
 * either a playing hand or an open one. Handlers also set SelectCard::DontSubmit, a flag shared by
 * all seats.
 */
#include <algorithm>

#include "board/BoardInfo.h"
#include "core/DataUtil.h"
#include "core/Store.h"
#include "core/JsonUtil.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "table/MahjongActionArea.h"
#include "table/MahjongCreater.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongHuArea.h"
#include "table/MahjongOutArea.h"
#include "table/MahjongView.h"
#include "table/SelectCard.h"
#include "table/TableCards.h"
#include "table/TableRule.h"
#include "ui/SoundPlayer.h"

namespace dova {

namespace {
// Reads the seat's entry in the shared store; a missing value falls back to 0 before the cast.
Sex SeatSex(int seat) {
    return static_cast<Sex>(
        Store::Root().GetInt("board.players[" + std::to_string(seat) + "].sex", 0));
}
}  // namespace

// Creates a tile and registers it at the end of the row without placing it, so the caller must
// position it or lay the row out. A failed creation returns null and leaves the list unchanged.
MahjongView* MahjongHandContainer::NewHandTile(const CardPtr& card, MjState state) {
    MahjongView* tile = MahjongCreater::CreateMahjongView(card, HandNode(), state);
    if (!tile) return nullptr;
    SetSPCard(tile);
    mahjongList_.push_back(tile);
    if (IsMe) AddSelectComponents(tile);
    return tile;
}

// Unregisters a tile but leaves its node alive. The drawn mark is dropped too, so it can't go on
// pointing at a tile that has left the row.
void MahjongHandContainer::RemoveTile(MahjongView* tile) {
    if (!tile) return;
    if (tile == LastGetMahjong()) SetLastGetMahjong(nullptr);
    std::erase(mahjongList_, tile);
}

// Accepts null, which lets callers pass a lookup result straight in. It erases from mahjongList_,
// so a loop over that list must stop right after calling it.
void MahjongHandContainer::DestroyTile(MahjongView* tile) {
    if (!tile) return;
    RemoveTile(tile);
    Node::Destroy(&tile->GetNode());
}

void MahjongHandContainer::ClearHandMahjongs() {
    // Nodes are destroyed directly here, since DestroyTile would erase from the list while this
    // loop walks it.
    for (MahjongView* t : mahjongList_) Node::Destroy(&t->GetNode());
    mahjongList_.clear();
    SetLastGetMahjong(nullptr);
}

void MahjongHandContainer::ClearShowMahjongs() {
    for (MahjongView* t : showList_) Node::Destroy(&t->GetNode());
    showList_.clear();
}

void MahjongHandContainer::ClearHandContainer() {
    ClearHandMahjongs();
    ClearShowMahjongs();
    if (HuArea) HuArea->Clear();
    if (OutArea) OutArea->Clear();
    if (ActionArea) ActionArea->Clear();
    // Re-arms ShowHandMahjongs, which runs only once until this is reset.
    HasShowed = false;
    SelectCard::DontSubmit = false;
    if (HuArea) {
        Node& hu = HuArea->GetNode();
        Vec3 p = hu.LocalPosition();
        // Only x depends on the game type; y and z keep their current values.
        hu.SetLocalPosition({TableRule::GameType() == "xzdd" ? -0.25f : 0.0f, p.y, p.z});
    }
}

// Runs as a coroutine that can pause for half a second. The card list is taken by value so that it
// is still valid after the pause.
Task MahjongHandContainer::SendMahjong(int count, MjState state, CardList datas) {
    auto alive = AliveToken();
    auto positions = GetMahjongsPositionOnSend(HandState::Combine);
    bool leftOver = false;
    for (int i = 0; i < count && i < static_cast<int>(datas.size()); ++i) {
        // The row takes 13 tiles here, and a further one is dealt separately below. With 12 in
        // hand and a packet of 2, the first tile makes 13 and the second only sets leftOver.
        if (mahjongList_.size() > 12) {
            leftOver = true;
            continue;
        }
        MahjongView* tile = MahjongCreater::CreateMahjongView(datas[i], HandNode(), MjState::Back);
        if (!tile) continue;
        tile->SwitchState(state, 0.15f);
        SetSPCard(tile);
        mahjongList_.push_back(tile);
        if (IsMe) AddSelectComponents(tile);
    }
    // Places the whole row again, not just the new tiles. Running tweens are stopped first, or
    // they would overwrite the position set here.
    for (std::size_t i = 0; i < mahjongList_.size() && i < positions.size(); ++i) {
        Node& node = mahjongList_[i]->GetNode();
        MahjongView::StopTweens(&node);
        node.SetLocalPosition(positions[i]);
        node.SetLocalRotation({});
    }
    if (!leftOver || datas.empty() || count <= 0) co_return;
    co_await WaitForSeconds(0.5);
    // The component may have been destroyed during the wait, so the token is checked before any
    // member is touched.
    if (!*alive) co_return;
    // Picks the packet's last card, bounded by both count and list size: a count of 4 with 4 cards
    // gives index 3.
    const CardPtr& last = datas[std::min<std::size_t>(count, datas.size()) - 1];
    MahjongView* tile = NewHandTile(last, state);
    if (!tile) co_return;
    int n = static_cast<int>(mahjongList_.size());
    Node& node = tile->GetNode();
    // SplitX gets the count including the new tile. The tile starts one tile height up and tilted,
    // straightens in 0.08 s and lands in 0.2 s.
    node.SetLocalPosition({SplitX(n), MahjongHeight, 0});
    AudioManager::Instance().PlayOnce("PlayCard_1");
    node.SetLocalEulerAngles({0, 0, -30});
    Tweens::LocalRotate(node, Vec3{0, 0, 0}, 0.4f * 0.2f);
    Tweens::LocalMoveY(node, 0, 0.2f);
}

MahjongView* MahjongHandContainer::AddAMahjong(const CardPtr& card, MjState state, bool animate) {
    // Closes up the existing row before the new tile joins, so that the tile is left out of this
    // sort and can be placed apart afterwards.
    RepositionMahjong(false, true, HandState::Combine);
    MahjongView* tile = MahjongCreater::CreateMahjongView(card, HandNode(), state);
    if (!tile) return nullptr;
    SetSPCard(tile);
    SetLastGetMahjong(tile);
    mahjongList_.push_back(tile);
    if (IsMe) AddSelectComponents(tile);
    int n = static_cast<int>(mahjongList_.size());
    float x = SplitX(n);
    Node& node = tile->GetNode();
    if (animate) {
        AudioManager::Instance().PlayOnce("PlayCard_1");
        node.SetLocalPosition({x, MahjongHeight, 0});
        node.SetLocalEulerAngles({0, 0, -30});
        Tweens::LocalRotate(node, Vec3{0, 0, 0}, 0.4f * 0.2f);
        Tweens::LocalMoveY(node, 0, 0.2f);
    } else {
        node.SetLocalPosition({x, 0, 0});
    }
    // Applies only to the viewer's own hand; with a code of 10 or less the flag keeps its earlier
    // value.
    if (IsMe && tile->Code() > 10) SelectCard::DontSubmit = false;
    return tile;
}

// Removes the discarded tile, lays the row out again and passes the card to the discard area. A
// null card can still remove a tile by index, but adds no discard.
void MahjongHandContainer::OutMahjong(const CardPtr& card, int index, bool hasHu) {
    MahjongView* found = nullptr;
    if (card)
        for (MahjongView* t : mahjongList_)
            if (t->Id() == card->Id()) {
                found = t;
                break;
            }
    // Backs carry id 0, so the id search normally misses in a hidden hand and the index decides.
    // With hasHu the drawn tile goes instead, and if there is none, nothing is removed.
    if (!found && index >= 0 && index < static_cast<int>(mahjongList_.size()))
        found = hasHu ? LastGetMahjong() : mahjongList_[index];
    if (found) DestroyTile(found);
    if (IsMe) {
        SelectCard::DontSubmit = true;
        RepositionMahjong(true, true, HandState::Combine);
        if (OutArea && card) OutArea->AddMahjong(card);
        return;
    }
    // DestroyTile has already cleared the mark if the drawn tile was the one discarded, so this
    // applies only when a different tile left. A seat that has won keeps its order.
    if (!CheckHu())
        if (MahjongView* last = LastGetMahjong()) {
            // The drawn tile goes to a random place, so the row does not tell which was drawn.
            std::erase(mahjongList_, last);
            int at = TableRule::RandomIndex(static_cast<int>(mahjongList_.size()) - 1);
            // Keeps the insert position valid even when the drawn tile was the only one: the row
            // is then empty and the range shrinks to 0.
            at = std::clamp(at, 0, static_cast<int>(mahjongList_.size()));
            mahjongList_.insert(mahjongList_.begin() + at, last);
        }
    RepositionMahjong(true, true, HandState::Combine);
    if (OutArea && card) OutArea->AddMahjong(card);
}

// Removes the replaced tile: by id in the viewer's hand, otherwise, or if the id isn't found, the
// drawn tile. The row isn't closed up here; AddAMahjong does that before adding the next tile.
void MahjongHandContainer::Buhua(const CardPtr& card) {
    if (IsMe && card)
        for (MahjongView* t : mahjongList_)
            if (t->Id() == card->Id()) {
                DestroyTile(t);
                return;
            }
    if (MahjongView* last = LastGetMahjong()) DestroyTile(last);
    SetLastGetMahjong(nullptr);
}

// Registers the meld, takes its tiles out of the hand, sets the submit flag, plays the voice and
// lays the row out. Data that isn't an object changes nothing.
void MahjongHandContainer::AddMahjongAction(int seatIndex, const Value& meldData, bool isReplay) {
    if (!meldData.IsObject()) return;
    CardList cards = TableCards::FromArray(JsonUtil::GetArray(meldData, "cards"));
    int origin = JsonUtil::GetInt(meldData, "originIndex", 0);
    int code = JsonUtil::GetInt(meldData, "type", 0);
    int id = JsonUtil::GetInt(meldData, "id", 0);
    Sex sex = SeatSex(seatIndex);
    MahjongActionType kind = DataUtil::GetType(code);
    // Must come before the layout at the end, because IsFull counts 3 for each meld.
    if (ActionArea) ActionArea->AddAction(id, kind, cards, seatIndex, origin);

    using Op = SoundPlayer::MahjongOperation;
    std::optional<Op> voice;
    int removeOthers = 0;
    bool dontSubmit = SelectCard::DontSubmit;
    bool winKind = kind == MahjongActionType::Hu || kind == MahjongActionType::ZiMo;
    switch (kind) {
        case MahjongActionType::Chi: voice = Op::Chi; dontSubmit = false; break;
        case MahjongActionType::Peng: voice = Op::Peng; dontSubmit = false; removeOthers = 2; break;
        case MahjongActionType::Gang:
            voice = Op::Gang;
            dontSubmit = true;
            // Code 307 takes one tile from a hidden hand; other codes of this kind take three.
            removeOthers = code == 307 ? 1 : 3;
            break;
        case MahjongActionType::AnGang: voice = Op::AnGang; dontSubmit = true; removeOthers = 4; break;
        case MahjongActionType::BuGang:
        case MahjongActionType::BuGangDisable:
            voice = Op::Gang;
            dontSubmit = true;
            removeOthers = 1;
            break;
        case MahjongActionType::QiangGang: dontSubmit = false; break;
        default: break;
    }
    // Real tiles are known here, so they are matched by id. A meld card that isn't in the hand,
    // such as one claimed from another seat, matches nothing and is skipped.
    if (IsMe || isReplay) {
        for (const CardPtr& c : cards)
            for (MahjongView* t : mahjongList_)
                if (t->Id() == c->Id()) {
                    DestroyTile(t);
                    break;
                }
        if (!winKind) SelectCard::DontSubmit = dontSubmit;
    } else if (!winKind) {
        // Hidden tiles can't be matched, so only the number matters. The drawn tile goes first;
        // destroying it clears the mark, and the rest come from the front.
        for (int k = 0; k < removeOthers && !mahjongList_.empty(); ++k) {
            MahjongView* t = LastGetMahjong();
            DestroyTile(t ? t : mahjongList_.front());
        }
    }
    if (voice && !winKind) SoundPlayer::ReadOperation(*voice, sex, 0.42f);
    SetLastGetMahjong(nullptr);
    // For example, 13 tiles and a Peng leave 11, and 11 + 3 = 14 splits off the last tile. A
    // three-tile Gang leaves 10, and 10 + 3 = 13 keeps the row together.
    RepositionMahjong(false, true, IsFull() ? HandState::Split : HandState::Combine);
}

Node* MahjongHandContainer::SetInfo(MahjongView* huMj, int index, int originIndex) {
    return MahjongHuArea::SetInfo(huMj, index, originIndex);
}

// Answers from the shared store, not from the tiles on the table, so the result follows the
// store's current state. A missing or empty list counts as not won.
bool MahjongHandContainer::CheckHu() const {
    auto hu = Store::Root().GetArray("board.players[" + std::to_string(ID) + "].huCards");
    return hu && !hu->Empty();
}

// With addHuCard the winning tile goes to the won-tiles area; without it, the win is shown in the
// hand itself. Equal index and originIndex mean that the tile comes from this hand.
void MahjongHandContainer::AddHuMahjong(const CardPtr& card, int index, int originIndex,
                                        int rawScore, bool addHuCard) {
    bool self = index == originIndex;
    if (addHuCard) {
        if (HuArea) HuArea->AddMahjong(card, index, originIndex, rawScore);
        // A tile won from another seat was not in this hand, so nothing has to be removed.
        if (!self) return;
        MahjongView* taken = nullptr;
        if (card)
            for (MahjongView* t : mahjongList_)
                if (t->Id() == card->Id()) {
                    taken = t;
                    break;
                }
        // Hidden hands find no matching id, so the drawn tile stands in, then the first tile. An
        // empty hand leaves null, which DestroyTile accepts.
        if (!taken) taken = LastGetMahjong();
        if (!taken && !mahjongList_.empty()) taken = mahjongList_.front();
        DestroyTile(taken);
        SetLastGetMahjong(nullptr);
        RepositionMahjong(false, true, HandState::Combine);
        return;
    }
    if (IsMe) {
        if (TableRule::GameType() == "xzdd" && !self)
            if (MahjongView* t = AddAMahjong(card, MjState::Stand, true)) SetInfo(t, index, originIndex);
        return;
    }
    // The winning tile is already here as the drawn tile, so it is given its real face instead of
    // a new tile being added.
    if (self) {
        if (MahjongView* last = LastGetMahjong()) {
            last->SetMahjongView(card, MjState::Front);
            SetInfo(last, index, index);
        }
        return;
    }
    if (MahjongView* t = AddAMahjong(card, MjState::Front, false)) SetInfo(t, index, originIndex);
}

void MahjongHandContainer::UpdateHandContainer(const Value& player, int seatIndex, bool isReplay,
                                               bool byServer) {
    // Clearing comes before the check, so a player value that isn't an object leaves an empty
    // seat.
    ClearHandContainer();
    if (!player.IsObject()) return;
    if (auto discards = JsonUtil::GetArray(player, "discards"); discards && OutArea)
        OutArea->UpdateMahjongs(TableCards::FromArray(discards));
    // Melds are restored before the hand, whose split layout depends on their count.
    if (auto melds = JsonUtil::GetArray(player, "melds"); melds && ActionArea)
        ActionArea->UpdateMahjongs(melds, seatIndex);
    ShowCardInfo info;
    auto huCards = JsonUtil::GetArray(player, "huCards");
    info.IsWinner = huCards != nullptr;
    std::string game = TableRule::GameType();
    if (auto cards = JsonUtil::GetArray(player, "cards")) {
        info.Cards = SortCards(TableCards::FromArray(cards));
        auto drawns = JsonUtil::GetArray(player, "drawns");
        if (drawns && !drawns->Empty()) {
            CardPtr drawn = TableCards::FromValue(drawns->At(0));
            auto it = std::find_if(info.Cards.begin(), info.Cards.end(),
                                   [&](const CardPtr& c) { return c->Id() == drawn->Id(); });
            // The drawn card is taken out so that it isn't built twice. With 14 cards, 13 go into
            // the row and AddAMahjong then sets the last one apart.
            if (it != info.Cards.end()) info.Cards.erase(it);
            UpdateHandMahjongs(info, isReplay, byServer);
            MjState pose = isReplay && !IsMe ? MjState::Front : MjState::Stand;
            AddAMahjong(drawn, pose, false);
        } else {
            if (huCards && !huCards->Empty() && game == "dztdh") {
                const Value& first = huCards->At(0);
                info.Index = JsonUtil::GetInt(first, "index", 0);
                info.OriginIndex = JsonUtil::GetInt(first, "originIndex", 0);
                // Appended after sorting on purpose: the code that marks the winning tile looks
                // for it in last place.
                info.Cards.push_back(TableCards::FromValue(JsonUtil::GetObject(first, "card", Value(0))));
            }
            UpdateHandMahjongs(info, isReplay, byServer);
        }
    }
    // In "dztdh" the winning tile stays in the hand, so it isn't repeated in the won-tiles area.
    if (huCards && game != "dztdh" && HuArea) HuArea->UpdateMahjongs(huCards);
}

void MahjongHandContainer::UpdateHandMahjongs(const ShowCardInfo& info, bool isReplay,
                                              bool byServer) {
    int state = BoardInfo::PlayingState();
    // States 20 to 30 inclusive build a playing hand; anything else lays the tiles open.
    if (state < 20 || state > 30) {
        ShowHandMahjongs(info, false);
        return;
    }
    int melds = ActionArea ? ActionArea->Count() : 0;
    // 11 cards and one meld give 11 + 3 = 14, which splits; 10 cards and one meld give 13, which
    // doesn't.
    HandState h = static_cast<int>(info.Cards.size()) + 3 * melds == 14 ? HandState::Split
                                                                       : HandState::Combine;
    if (IsMe) {
        // Weights are set before the tiles are laid out, since the sort relies on them. After a
        // win sorting is off, so a winning card appended last stays there.
        InitSortWeights(info.Cards, byServer);
        ToSendMahjong(info, MjState::Stand, h, !CheckHu());
    } else {
        SendOthersMahjong(info, isReplay, h);
    }
}

void MahjongHandContainer::ToSendMahjong(const ShowCardInfo& info, MjState mjState,
                                         HandState hState, bool isSort) {
    for (const CardPtr& c : info.Cards) NewHandTile(c, mjState);
    RepositionMahjong(false, isSort, hState);
}

// Builds another seat's row, so no selection components are attached. Replay shows faces, a won
// hand lies face down, and otherwise the tiles stand.
void MahjongHandContainer::SendOthersMahjong(const ShowCardInfo& info, bool isReplay,
                                             HandState hState) {
    bool won = CheckHu();
    MjState pose = isReplay ? MjState::Front : won ? MjState::Back : MjState::Stand;
    for (std::size_t i = 0; i < info.Cards.size(); ++i) {
        MahjongView* tile = MahjongCreater::CreateMahjongView(info.Cards[i], HandNode(), pose);
        if (!tile) continue;
        // A nonzero id means that the message revealed the last card, so that tile alone is turned
        // up in a won hand. The win marker also needs both indexes.
        if (won && i + 1 == info.Cards.size() && tile->Id() != 0) {
            tile->SetMahjongState(MjState::Front);
            if (info.Index && info.OriginIndex) SetInfo(tile, *info.Index, *info.OriginIndex);
        }
        SetSPCard(tile);
        mahjongList_.push_back(tile);
    }
    RepositionMahjong(false, true, hState);
}

// Opens the hand once; later calls return until ClearHandContainer resets HasShowed. The viewer
// gets new tiles under ShowArea, while other seats have their existing tiles turned into the real
// cards.
void MahjongHandContainer::ShowHandMahjongs(const ShowCardInfo& info, bool animate) {
    if (HasShowed) return;
    HasShowed = true;
    ClearShowMahjongs();
    std::string game = TableRule::GameType();
    int melds = ActionArea ? ActionArea->Count() : 0;
    (void)melds;
    // IsFull has to be read here, while the old tiles are still in the list; the viewer's branch
    // clears them below.
    HandState h = (info.IsWinner && game == "dztdh") || IsFull() ? HandState::Split
                                                                 : HandState::Combine;
    auto positions = GetMahjongsPosition(static_cast<int>(info.Cards.size()), h);
    bool marker = info.IsWinner && info.Index && info.OriginIndex && game != "xlmj";
    // The animated form turns the tile, moves it 0.015 along z, holds it for 0.3 s and moves it
    // back, 0.7 s in total.
    auto reveal = [animate](MahjongView* t) {
        Node& node = t->GetNode();
        if (!animate) {
            t->SetMahjongState(MjState::Front);
            return;
        }
        AudioManager::Instance().PlayOnce("CardAction");
        if (t->CurrentViewState() != MjState::Front) t->SwitchState(MjState::Front, 0.2f);
        auto seq = Tweens::CreateSequence();
        seq->SetTarget(&node);
        seq->Append(Tweens::LocalMoveZ(node, 0.015f, 0.2f));
        seq->AppendInterval(0.3f);
        seq->Append(Tweens::LocalMoveZ(node, 0, 0.2f));
    };
    if (IsMe && ShowArea) {
        ClearHandMahjongs();
        for (std::size_t i = 0; i < info.Cards.size(); ++i) {
            MahjongView* t = MahjongCreater::CreateMahjongView(info.Cards[i], ShowArea.Get(),
                                                               MjState::Stand);
            if (!t) continue;
            t->GetNode().SetLocalPosition(positions[i]);
            if (marker && i + 1 == info.Cards.size()) SetInfo(t, *info.Index, *info.OriginIndex);
            showList_.push_back(t);
        }
        for (MahjongView* t : showList_) reveal(t);
        return;
    }
    // Moves the drawn tile to the end, so that it pairs with the last card when tiles and cards
    // are matched by index.
    if (MahjongView* last = LastGetMahjong()) {
        std::erase(mahjongList_, last);
        mahjongList_.push_back(last);
    }
    std::vector<MahjongView*> dropped;
    // Runs to the longer of the two lists: missing tiles are created, surplus ones dropped. With
    // 14 tiles and 13 cards, the tile at index 13 goes.
    std::size_t n = std::max(mahjongList_.size(), info.Cards.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i < info.Cards.size()) {
            MahjongView* t = nullptr;
            if (i < mahjongList_.size()) {
                t = mahjongList_[i];
                t->SetMahjongView(info.Cards[i]);
            } else {
                t = MahjongCreater::CreateMahjongView(info.Cards[i], HandNode(), MjState::Front);
                if (!t) continue;
                SetSPCard(t);
                mahjongList_.push_back(t);
            }
            Node& node = t->GetNode();
            // A draw animation may still be running and would move the tile off its new place. The
            // reveal starts after this, so its own tweens aren't stopped.
            MahjongView::StopTweens(&node);
            node.SetLocalPosition(positions[i]);
            if (marker && i + 1 == info.Cards.size()) SetInfo(t, *info.Index, *info.OriginIndex);
            reveal(t);
            if (animate) node.SetLocalRotation({});
        } else {
            Log::Warning("手牌数量出错！" + std::to_string(ID));
            // Destruction waits until the loop is done, because erasing now would shift the
            // indexes still to be visited.
            dropped.push_back(mahjongList_[i]);
        }
    }
    for (MahjongView* t : dropped) DestroyTile(t);
}

void MahjongHandContainer::SetHandMahjongState(MjState state) {
    for (MahjongView* t : mahjongList_) t->SwitchState(state, 0.15f);
}

// Turns the hand face down except for the tile with the given id. With no id, the whole row goes
// face down.
void MahjongHandContainer::SetHandCardsHuState(std::optional<int> excludeId) {
    for (MahjongView* t : mahjongList_)
        t->SwitchState(excludeId && t->Id() == *excludeId ? MjState::Front : MjState::Back, 0.15f);
}

}  // namespace dova
