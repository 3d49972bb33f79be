/*
 * Drives the whole 3D table from game events: it builds and breaks the wall, deals, and routes
 * draws, discards, melds and wins to the seat containers. The wall is taken from two ends that
 * share the same four grids: the head moves to lower side numbers, the tail to higher ones. Longer
 * sequences run as tasks guarded by showingWall_ and isSending_, and a deal waits for the wall to
 * finish rising. UpdateTableView sets up a running game from data without the dealing sequence.
 * ResetTable stops the tasks and restores the flags they would have cleared.
 */
#include "table/MahjongTableView.h"

#include <algorithm>

#include "board/BoardInfo.h"
#include "core/Store.h"
#include "core/JsonUtil.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "table/ChangeCardsContainer.h"
#include "table/DiceController.h"
#include "table/MahjongGrid.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongOutArea.h"
#include "table/MahjongTableCenter.h"
#include "table/MahjongView.h"
#include "table/TableCards.h"
#include "table/TableRule.h"
#include "ui/SoundPlayer.h"

namespace dova {

namespace {
constexpr const char* kSeatError = "SeatIndex out of range!";
bool ValidSeat(int i) {
    return i >= 0 && i <= 3;
}
}  // namespace

// ---- Wall ---------------------------------------------------------------------------------

int MahjongTableView::ComputerStartMahjong(int dice, int seatIndex) {
    // Odd sums break the opposite side, sums of 2, 6 and 10 the side after the seat, and 4, 8 and
    // 12 the one before it. For seat 1, a 7 gives side 3, a 6 side 2 and an 8 side 0. A bad sum or
    // seat gives -1.
    if (dice < 2 || dice > 12 || !ValidSeat(seatIndex)) return -1;
    int side = dice % 2 == 1 ? seatIndex + 2 : dice % 4 == 2 ? seatIndex + 1 : seatIndex + 3;
    return side % 4;
}

int MahjongTableView::SideCount(int total, int side) {
    // Keeps each side even, so it divides into stacks of two: 108 tiles give q = 27 and sides of
    // 26, 28, 26 and 28, while 136 give 34 each. The two corrections cancel out over the four
    // sides.
    int q = std::max(total, 0) / 4;
    if (q % 2 == 1) return side % 2 == 0 ? q - 1 : q + 1;
    return q;
}

int MahjongTableView::MahjongTotalCount() {
    return Store::Root().GetInt("board.total", 0);
}

int MahjongTableView::GridRemain() const {
    int n = 0;
    for (auto& g : MahjongGrids)
        if (g) n += g->StandingCount();
    return n;
}

void MahjongTableView::InitMahjongGrids(int total) {
    for (int i = 0; i < 4; ++i)
        if (MahjongGrids[i]) MahjongGrids[i]->InitGrid(SideCount(total, i));
}

void MahjongTableView::SetMahjongsWallState(bool value) {
    for (auto& g : MahjongGrids)
        if (g) g->SetMahjongsActive(value);
}

void MahjongTableView::SetMahjongGridState(int dice, int bankIndex) {
    int start = ComputerStartMahjong(dice, bankIndex);
    SetCurrentCatchIndex(start);
    SetTailCatchIndex(start);
    // The break lies as many stacks into the side as the dice show, at two tiles a stack: a 7
    // leaves 14 tiles standing in front of the head.
    catchMahjongSkip_ = 2 * std::clamp(dice, 0, 12);
    int side = currentCatchIndex_;
    if (!MahjongGrids[side]) return;
    // On a side of 34 tiles a 7 gives 34 - 14 + 1 = 21. On a side of 18 a 12 gives -5, and the
    // loop below turns that into 13 on the previous side.
    int tail = MahjongGrids[side]->MahjongsCount - 2 * std::clamp(dice, 0, 12) + 1;
    // A split below the side's start carries the tail over to the sides before it.
    for (int guard = 0; tail < 0 && guard < 4; ++guard) {
        // Adding 3 and masking steps back one side without going negative: from 0 to 3. The guard
        // ends the loop when the sides are empty.
        side = (side + 3) & 3;
        tail += MahjongGrids[side] ? MahjongGrids[side]->MahjongsCount : 0;
    }
    SetTailCatchIndex(side);
    if (MahjongGrids[side]) MahjongGrids[side]->TailIndex = std::max(tail, 0);
}

// Takes tiles from the head and returns how many it could not get. Five visits instead of four let
// the round come back to the side it began on, where the tiles before the break are the last to
// go.
int MahjongTableView::CatchMahjongs(int take) {
    for (int visits = 0; take > 0 && visits < 5 && GridRemain() > 0; ++visits) {
        MahjongGrid* grid = MahjongGrids[currentCatchIndex_].Get();
        if (grid) {
            int standing = grid->StandingCount();
            take = grid->CatchMahjong(take, catchMahjongSkip_);
            if (take == 0) break;
            // Whatever part of the skip this side could not hold is carried on: a skip of 14 on a
            // side with 10 standing leaves 4, on a side with 34 it leaves 0. Once it is 0, the
            // stacks passed over at the start can be taken on the next visit.
            catchMahjongSkip_ = std::max(0, catchMahjongSkip_ - standing);
        }
        SetCurrentCatchIndex(currentCatchIndex_ - 1);
    }
    return take;
}

// The counterpart for the other end: it moves to higher side numbers and needs no skip, because
// TailIndex already marks where the grid starts.
int MahjongTableView::CatchMahjongsFromTail(int take) {
    for (int visits = 0; take > 0 && visits < 5 && GridRemain() > 0; ++visits) {
        if (MahjongGrid* grid = MahjongGrids[tailCatchIndex_].Get()) {
            take = grid->CatchMahjongFromTail(take);
            if (take == 0) break;
        }
        SetTailCatchIndex(tailCatchIndex_ + 1);
    }
    return take;
}

void MahjongTableView::UpdateMahjongWall(int dice, int seatIndex, int left, int tails) {
    SetMahjongGridState(dice, seatIndex);
    for (auto& g : MahjongGrids)
        if (g) {
            g->SetMahjongsActive(true);
            g->Reposition();
        }
    int start = currentCatchIndex_;
    int fromStart = 0;
    // Tail draws go first, since they may remove tiles from the stretch in front of the head on
    // the starting side. The difference in standing tiles shows how many went from there.
    if (tails > 0) {
        int before = MahjongGrids[start] ? MahjongGrids[start]->StandingCount() : 0;
        CatchMahjongsFromTail(tails);
        fromStart = before - (MahjongGrids[start] ? MahjongGrids[start]->StandingCount() : 0);
    }
    // What is neither left nor drawn from the tail came from the head: 108 in total with 50 left
    // and 2 tails means 56.
    int head = MahjongTotalCount() - left - tails;
    // The skip shrinks by the tiles the tail took from this side. After a 7 and two tail draws
    // there it is 12, not 14; otherwise the head would pass over two tiles too many.
    catchMahjongSkip_ = std::max(0, 2 * std::clamp(dice, 0, 12) - fromStart);
    if (head > 0) CatchMahjongs(head);
}

void MahjongTableView::ShowMahjongsWall(int dice, int seatIndex, int left) {
    if (showingWall_) return;
    StartTask(ShowWallTask(dice, seatIndex, left));
}

Task MahjongTableView::ShowWallTask(int dice, int seatIndex, int left) {
    SetMahjongsWallState(false);
    showingWall_ = true;
    AudioManager::Instance().PlayOnce("CardAppear");
    auto alive = AliveToken();
    if (Node* groove = Groove.Get()) {
        // The wall is laid out while the groove is down, out of sight. No tail draws exist at this
        // point, hence the 0. The token is checked because the view may be gone before the tween
        // ends.
        Tweens::LocalMoveZ(*groove, -0.59f, 0.3f).get()->OnComplete([this, alive, dice, seatIndex, left] {
            if (!*alive) return;
            UpdateMahjongWall(dice, seatIndex, left, 0);
            for (auto& g : MahjongGrids)
                if (g) g->ShowMahjongAnimation();
        });
    } else {
        UpdateMahjongWall(dice, seatIndex, left, 0);
    }
    // Counted from the start of the lowering, so the 0.3 s tween and the rebuild have 0.7 s to
    // spare before the wall rises.
    co_await WaitForSeconds(1.0);
    AudioManager::Instance().PlayOnce("CardRise");
    if (Node* groove = Groove.Get()) {
        // The flag falls when the rise is complete, and that is what SendTask polls for before it
        // deals.
        Tweens::LocalMoveZ(*groove, 0, 0.3f)->SetEase(Ease::InQuint).OnComplete([this, alive] {
            if (*alive) showingWall_ = false;
        });
    } else {
        showingWall_ = false;
    }
}

// ---- Seats ----------------------------------------------------------------------------------

MahjongHandContainer* MahjongTableView::Seat(int seatIndex) const {
    if (!ValidSeat(seatIndex)) {
        Log::Error(kSeatError);
        return nullptr;
    }
    return Players[seatIndex].Get();
}

// Falls back to seat 0 when no container has IsMe set, and can still return null if that handle is
// empty.
MahjongHandContainer* MahjongTableView::Me() const {
    for (auto& p : Players)
        if (p && p->IsMe) return p.Get();
    return Players[0].Get();
}

int MahjongTableView::AddSeat(int seatIndex) {
    int seat = ValidSeat(seatIndex) ? seatIndex : 0;
    // Finds the next occupied seat, where a uid of 0 means empty: with players at 0 and 2, seat 0
    // leads to 2 and 2 back to 0. The fourth step returns to the seat itself, so a lone player
    // follows himself.
    for (int k = 1; k <= 4; ++k) {
        int next = (seat + k) % 4;
        if (Store::Root().GetLong("board.players[" + std::to_string(next) + "].uid", 0) != 0)
            return next;
    }
    return seat;
}

bool MahjongTableView::CheckHu(int seatIndex) {
    auto hu = Store::Root().GetArray("board.players[" + std::to_string(seatIndex) + "].huCards");
    return hu && !hu->Empty();
}

void MahjongTableView::SetOutArea(int i) {
    MahjongHandContainer* seat = ValidSeat(i) ? Players[i].Get() : nullptr;
    if (!seat || !seat->OutArea) return;
    MahjongOutArea* area = seat->OutArea.Get();
    Vec3 p = kOutAreaPositions[i];
    // Two players get three lines of 16 centred on x = 0; otherwise the limits are two lines of 8
    // at the seat's standard position.
    if (BoardInfo::PlayerCount() == 2) {
        area->SetLimit(3, 16);
        p.x = 0;
    } else {
        area->SetLimit(2, 8);
    }
    area->GetNode().SetLocalPosition(p);
}

void MahjongTableView::SetIsSending(bool value) {
    // An unchanged value returns early, so the viewing player's container hears about input at
    // real transitions alone.
    if (value == isSending_) return;
    isSending_ = value;
    if (MahjongHandContainer* me = Me()) (void)me->CheckInput(!value);
}

// ---- Deal -----------------------------------------------------------------------------------

void MahjongTableView::SendMahjongs(int dice, int bankIndex,
                                    const std::vector<std::vector<int>>& datas) {
    if (!ValidSeat(bankIndex)) {
        Log::Error(kSeatError);
        return;
    }
    for (int i = 0; i < 4; ++i) SetOutArea(i);
    StartTask(SendTask(dice, bankIndex, datas));
}

// The tile ids are taken by value because the task keeps running after the caller's vector may be
// gone.
Task MahjongTableView::SendTask(int dice, int bankIndex, std::vector<std::vector<int>> datas) {
    (void)dice;
    if (isSending_) co_return;
    SetIsSending(true);
    while (showingWall_) co_await WaitForFrames(1);
    std::vector<CardList> tiles(4);
    int total = 0;
    for (std::size_t i = 0; i < datas.size() && i < 4; ++i) {
        for (int id : datas[i]) tiles[i].push_back(TableCards::FromId(id));
        total += static_cast<int>(tiles[i].size());
    }
    // The whole final hand is passed in before the first packet arrives, although the container is
    // still empty.
    if (MahjongHandContainer* me = Me()) me->InitSortWeights(tiles[std::clamp(me->ID, 0, 3)], true);
    const int players = std::max(1, BoardInfo::PlayerCount());
    const bool replay = BoardInfo::IsReplay();
    int count = 1, seat = bankIndex, idleRound = 0;
    while (total > 0 && GridRemain() > 0) {
        MahjongHandContainer* container = Players[seat].Get();
        int inHand = container ? static_cast<int>(container->Mahjongs().size()) : 0;
        // The container's current size marks how far its deal has come, so no separate counter is
        // kept. With 13 tiles and a catch count of 4 the packets are 4, 4, 4 and 1.
        int take = container ? std::min(static_cast<int>(tiles[seat].size()) - inHand,
                                        DefaultCatchCount)
                             : 0;
        if (take > 0) {
            idleRound = 0;
            CatchMahjongs(take);
            CardList packet(tiles[seat].begin() + inHand, tiles[seat].begin() + inHand + take);
            MjState pose = replay && !container->IsMe ? MjState::Front : MjState::Stand;
            // The task is started and not awaited, so the seats of one round receive their packets
            // together.
            container->StartTask(container->SendMahjong(take, pose, std::move(packet)));
            total -= take;
        } else if (++idleRound > 4) {
            break;  // no seat can take what is left: the arrays do not match the seats
        }
        // With four players, turns 1 to 3 go straight on to the next seat, and turn 4 plays the
        // sound once and waits for the round.
        if (count % players != 0) {
            seat = AddSeat(seat);
            ++count;
            continue;
        }
        AudioManager::Instance().PlayOnce("MjSendCard");
        co_await WaitForSeconds(CatchDuration);
        seat = AddSeat(seat);
        ++count;
    }
    co_await WaitForSeconds(1.0);
    if (MahjongHandContainer* me = Me()) {
        std::string game = TableRule::GameType();
        // These two game types end in Combine whatever the hand holds; elsewhere a full hand is
        // shown Split.
        bool flag = game == "xlmj" || game == "xzdd" ? false : me->IsFull();
        me->SordMahjongsViewOnSend(flag ? HandState::Split : HandState::Combine);
    }
    co_await WaitForSeconds(0.4);
    if (replay) SetMahjongsWallState(false);
    SetIsSending(false);
}

// ---- Draws, discards, melds, wins -----------------------------------------------------------

void MahjongTableView::AddMahjongs(int seatIndex, const CardPtr& card, bool isTail) {
    // In this game type a player may go on drawing after a win. His hand is then laid face down
    // before the new tile joins it, except at seat 0.
    if (TableRule::GameType() == "xlmj" && seatIndex != 0 && CheckHu(seatIndex))
        if (MahjongHandContainer* c = ValidSeat(seatIndex) ? Players[seatIndex].Get() : nullptr)
            c->SetHandMahjongState(MjState::Back);
    MahjongHandContainer* container = Seat(seatIndex);
    if (!container) return;
    // In a replay the other players' tiles are face up, outside it they stand.
    MjState pose = BoardInfo::IsReplay() && !container->IsMe ? MjState::Front : MjState::Stand;
    container->AddAMahjong(card, pose, true);
    if (isTail)
        CatchMahjongsFromTail(1);
    else
        CatchMahjongs(1);
}

void MahjongTableView::OutMahjongs(int seatIndex, const CardPtr& card) {
    MahjongHandContainer* container = Seat(seatIndex);
    if (!container) return;
    int index = TableRule::RandomIndex(static_cast<int>(container->Mahjongs().size()));
    container->OutMahjong(card, index, CheckHu(seatIndex));
}

void MahjongTableView::AddMahjongAction(int seatIndex, const Value& meldData) {
    MahjongHandContainer* container = Seat(seatIndex);
    if (!container) return;
    int origin = JsonUtil::GetInt(meldData, "originIndex", 0);
    // The claimed tile leaves the discards of the seat that gave it before the meld is laid. The
    // result is dropped because a card that does not lie there simply changes nothing.
    if (ValidSeat(origin) && Players[origin] && Players[origin]->OutArea &&
        JsonUtil::Exists(meldData, "card"))
        (void)Players[origin]->OutArea->RemoveCard(
            TableCards::FromValue(JsonUtil::GetObject(meldData, "card")));
    container->AddMahjongAction(seatIndex, meldData, BoardInfo::IsReplay());
}

void MahjongTableView::OnAddHuCard(int seatIndex, const Value& meldData, bool addHuCard) {
    if (!ValidSeat(seatIndex)) {
        Log::Error(kSeatError);
        return;
    }
    CardPtr card = TableCards::FromValue(JsonUtil::GetObject(meldData, "card", Value(0)));
    int origin = JsonUtil::GetInt(meldData, "originIndex", 0);
    int rawScore = JsonUtil::GetInt(meldData, "rawScore", 0);
    Sex sex = static_cast<Sex>(
        Store::Root().GetInt("board.players[" + std::to_string(seatIndex) + "].sex", 0));
    // Spoken straight away, while the tile itself may follow a second later in HuTask. The winner
    // being his own origin means he drew the tile himself.
    SoundPlayer::ReadOperation(seatIndex == origin ? SoundPlayer::MahjongOperation::Zimo
                                                   : SoundPlayer::MahjongOperation::Hu,
                               sex, 0.57f);
    StartTask(HuTask(seatIndex, origin, card, rawScore, addHuCard));
}

Task MahjongTableView::HuTask(int seatIndex, int origin, CardPtr card, int rawScore,
                              bool addHuCard) {
    // On a win from a discard the effect plays on that tile first and the won tile appears after
    // 1.0 s; ShowEffect removes the discard at 1.2 s. A self-drawn win has no discard and is added
    // without delay.
    if (origin != seatIndex && ValidSeat(origin) && Players[origin] && Players[origin]->OutArea) {
        Players[origin]->OutArea->ShowEffect(card);
        co_await WaitForSeconds(1.0);
    }
    // The index is used unchecked here because OnAddHuCard has already rejected an invalid seat.
    if (MahjongHandContainer* c = Players[seatIndex].Get())
        c->AddHuMahjong(card, seatIndex, origin, rawScore, addHuCard);
}

void MahjongTableView::ShowHandMahjongs(const std::vector<ShowCardInfo>& datas) {
    // Hands are revealed once per game; ResetTable allows it again.
    if (isShowed_) return;
    isShowed_ = true;
    if (datas.empty()) {
        for (int i = 0; i < 4; ++i) Log::Error("Players[" + std::to_string(i) + "]:Cards is null!");
        return;
    }
    for (std::size_t i = 0; i < datas.size() && i < 4; ++i)
        if (Players[i]) Players[i]->ShowHandMahjongs(datas[i], true);
}

// ---- Rebuild and reset -----------------------------------------------------------------------

void MahjongTableView::UpdateTableView(const JsonObjectPtr& data) {
    showingWall_ = false;
    if (!data) return;
    Value board(data);
    // The sides need their sizes before the wall is updated, because the tail position is computed
    // from MahjongsCount.
    InitMahjongGrids(JsonUtil::GetInt(board, "total", MahjongTotalCount()));
    UpdateChangeCards(JsonUtil::GetJsonObject(board, "changeData"));
    auto players = JsonUtil::GetArray(board, "players");
    int banker = JsonUtil::GetInt(board, "bankerIndex", -1);
    bool wall = false;
    if (players && banker >= 0 && banker < static_cast<int>(players->Count())) {
        if (auto dices = JsonUtil::GetArray(players->At(banker), "dices")) {
            int sum = 0;
            // The wall is restored if there is at least one die and each shows 1 to 6: 3 and 4
            // give a sum of 7. Anything else leaves it hidden, since the place of the break would
            // be unknown.
            bool valid = !dices->Empty();
            for (const Value& d : *dices) {
                int v = JsonUtil::ConvertTo<int>(d, 0);
                valid = valid && v >= 1 && v <= 6;
                sum += v;
            }
            if (valid && ValidSeat(banker)) {
                UpdateMahjongWall(sum, banker, JsonUtil::GetInt(board, "remain", 0),
                                  JsonUtil::GetInt(board, "tails", 0));
                wall = true;
            } else {
                Log::Error("Dice out of range: the wall stays hidden");
            }
        }
    }
    if (!wall) SetMahjongsWallState(false);
    if (!players) return;
    const bool replay = BoardInfo::IsReplay();
    const bool byServer = BoardInfo::PlayingState() < 30;
    for (std::size_t i = 0; i < players->Count() && i < 4; ++i) {
        if (!Players[i]) continue;
        // The limits have to be set before tiles are laid, because SetLimit does not move those
        // already there.
        SetOutArea(static_cast<int>(i));
        const Value& player = players->At(i);
        Players[i]->UpdateHandContainer(player, static_cast<int>(i), replay, byServer);
        // Puts the marker on the last tile of the seat whose data carries "lastDiscards".
        if (JsonUtil::Exists(player, "lastDiscards") && Players[i]->OutArea)
            Players[i]->OutArea->SetBuoy();
    }
}

void MahjongTableView::ResetTable() {
    // Tasks stop first, so that a running deal or wall cannot place tiles into the cleared table.
    // A stopped task no longer resets its own flag, which is why the flags are set by hand below.
    StopAllTasks();
    isShowed_ = false;
    showingWall_ = false;
    SetIsSending(false);
    SetBuoyPosition(std::nullopt);
    SetMahjongsWallState(false);
    ResetChangeCards();
    for (auto& p : Players)
        if (p) p->ClearHandContainer();
    for (auto& g : MahjongGrids)
        if (g) g->ResetGrid();
}

// ---- Exchange of three ----------------------------------------------------------------------

void MahjongTableView::UpdateChangeCards(const JsonObjectPtr& data) {
    // No data hides the piles, state 1 fills the piles named in "players", state 2 hides them
    // again, and any other state just straightens the container.
    if (!data) {
        ResetChangeCards();
        return;
    }
    if (Node* c = ChangeContainer.Get()) c->SetLocalRotation({});
    Value d(data);
    int state = JsonUtil::GetInt(d, "state", 0);
    if (state == 1) {
        if (auto players = JsonUtil::GetArray(d, "players"))
            for (const Value& entry : *players) {
                int index = JsonUtil::GetInt(entry, "index", -1);
                if (!ValidSeat(index) || !ChangeCards[index]) continue;
                auto cards = JsonUtil::GetArray(entry, "cards");
                ChangeCards[index]->SetCards(cards != nullptr, TableCards::FromArray(cards),
                                             index == 0);
            }
    } else if (state == 2) {
        ResetChangeCards();
    }
}

void MahjongTableView::ResetChangeCards() {
    if (Node* c = ChangeContainer.Get()) c->SetLocalRotation({});
    for (auto& pile : ChangeCards)
        if (pile) pile->Hide();
}

int MahjongTableView::ChangeAnimation(int dice) {
    Node* c = ChangeContainer.Get();
    if (c) c->SetLocalRotation({});
    if (ChangeCards[0]) ChangeCards[0]->SwitchCardsState(MjState::Back);
    // The container carries the four piles, so a quarter turn moves each to a neighbouring seat: 1
    // and 2 turn by +90, 5 and 6 by -90. For other values it stays still. The turn runs from 1.4 s
    // to 2.0 s.
    if (c && (dice == 1 || dice == 2 || dice == 5 || dice == 6))
        Tweens::LocalRotate(*c, Vec3{0, dice <= 2 ? 90.0f : -90.0f, 0}, 0.6f)->SetDelay(1.4f);
    return 4;
}

Task MahjongTableView::PlayEffect() {
    Node* fx = HandCardEffect.Get();
    if (!fx) co_return;
    fx->SetActive(true);
    auto* anim = fx->GetComponent<SkeletonAnimation>();
    if (!anim) co_return;
    // Pose and tracks are cleared so that nothing of an earlier run shows through when the clip
    // starts again.
    anim->SetToSetupPose();
    anim->ClearTracks();
    anim->Play("wg5", false);
    const AnimationClip* clip = anim->FindClip("wg5");
    co_await WaitForSeconds(clip ? clip->length : 0);
    NodeHandle handle(fx);
    if (Node* n = handle.Get()) n->SetActive(false);
}

// ---- Marker and lifecycle ------------------------------------------------------------------

void MahjongTableView::SetBuoyPosition(std::optional<Vec3> position) {
    Node* buoy = Buoy.Get();
    if (!buoy) return;
    if (!position) {
        buoy->SetActive(false);
        return;
    }
    // The height is added in world units: 2.5 is 0.025 table units at a scale of 100 and does not
    // follow another scale.
    buoy->SetPosition(*position + Vec3{0, 2.5f, 0});
    buoy->SetActive(true);
}

void MahjongTableView::Init() {
    SetBuoyPosition(std::nullopt);
    InitMahjongGrids(MahjongTotalCount());
    SetMahjongsWallState(false);
}

void MahjongTableView::Start() {
    Init();
}

void MahjongTableView::OnEnable() {
    // This subscription outlasts OnDisable and ends in OnDestroy, so the flag keeps a second
    // enable from adding it twice. The store registration below is made at each enable and dropped
    // at each disable.
    if (!subscribed_) {
        MahjongOutArea::SetBuoyPosition.Subscribe(
            this, [this](std::optional<Vec3> p) { SetBuoyPosition(p); });
        subscribed_ = true;
    }
    Store::Root().Register(this, "OnSetPlayingSignal", [this](Store*, ObserverCallbackEventArgs& e) {
        if (!Center || !e.Context.IsObject()) return;
        // A missing orientation becomes -1, which SetPlayingSignal ignores.
        Center->SetPlayingSignal(JsonUtil::GetInt(e.Context, "orientation", -1),
                                 JsonUtil::GetBool(e.Context, "playing", false));
    });
}

void MahjongTableView::OnDisable() {
    Store::Root().Unregister(this);
}

void MahjongTableView::OnDestroy() {
    MahjongOutArea::SetBuoyPosition.Unsubscribe(this);
    subscribed_ = false;
    StopAllTasks();
}

void MahjongTableView::VisitFields(FieldVisitor& v) {
    v.Field("Center", Center);
    v.Field("Groove", Groove);
    // The seat number is part of the field name, so the names must stay as they are for stored
    // handles to be found.
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        v.Field("MahjongGrid" + n, MahjongGrids[i]);
        v.Field("Player" + n, Players[i]);
        v.Field("ChangeCards" + n, ChangeCards[i]);
    }
    v.Field("ChangeContainer", ChangeContainer);
    v.Field("Dices", Dices);
    v.Field("Buoy", Buoy);
    v.Field("HandCardEffect", HandCardEffect);
}

}  // namespace dova
