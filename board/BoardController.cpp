/*
 * Connects the table controller to the store, the network, the timers and the application's focus,
 * and answers questions about the current table. Construction prepares the step list and then
 * registers the handlers; destruction takes the registrations back. The table itself lives under
 * "board" in the root store, so the getters read paths there, while the derived answers combine
 * that data with the step list, the index of the step being applied and the event queue. Writes go
 * through the store as well, by seat for player fields. Timers and focus changes enter here and
 * end in a store write or an action.
 */
#include "board/BoardController.h"
#include "board/BoardLink.h"

#include <algorithm>

#include <fmt/format.h>

#include "board/BoardJson.h"
#include "core/Loom.h"
#include "core/SceneRequest.h"
#include "net/NetworkSeam.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace bj = board_json;

// Each registration is tied either to `this` or to an id kept in a member, which is how the
// destructor finds it again. A new one needs the same, since the callbacks capture the raw `this`.
BoardController::BoardController() {
    // Comes before any registration, so that no handler can run against steps that have not been
    // set up.
    InitSteps();
    InitApi();
    Store::Root().Register(
        this, "navigation.navigated",
        [this](Store*, ObserverCallbackEventArgs& e) { OnNavigated(e.Context); });
    // The navigation raises its post-loading step on its own store; unanswered there, it reaches
    // the root.
    Store::Root().RegisterCoroutineCallback(
        this, SceneRequest::PostloadingKey("GameTable"),
        [this](Store*, ObserverCallbackEventArgs& e) {
            // The context carries the navigation's Operation. The task is returned rather than
            // started here, which leaves running it to the store's coroutine call.
            return OnScenePostloading(e.Context.AsRecord<Operation>());
        },
        0);
    NetworkSeam::RegisterNetworkEvent(
        this, BOARD_UPDATED_NETWORK_EVENT_NAME,
        [this](const JsonObjectPtr& message) { OnBoardUpdated(message); });
    NetworkSeam::RegisterNetworkEvent(
        this, BOARD_ACTED_NETWORK_EVENT_NAME,
        [this](const JsonObjectPtr& message) { OnBoardActed(message); });
    _focusSubscription = Loom::Instance().ApplicationFocused.Subscribe(
        [this](bool on) { OnApplicationFocused(on); });
    // The timer runs for the controller's whole life, not per countdown; CountdownTick() returns
    // early when there is nothing to count.
    _countdownEvent = Loom::Instance().InvokeRepeatedly(
        [this](float elapsed) { CountdownTick(elapsed); }, COUNTDOWN_INTERVAL, 0);
    Store::Root().Register(this, ROLL_CALL, [this](Store*, ObserverCallbackEventArgs& e) {
        OnRollCall(e.Context.AsObject());
    });
}

BoardController::~BoardController() {
    // The pushes hold this controller: none may arrive once it is gone.
    NetworkSeam::UnregisterNetworkEvents(this);
    // Tasks started by this controller may still be suspended in its methods, so they stop before
    // its members are destroyed.
    _tasks.StopAll();
    Loom& loom = Loom::Instance();
    loom.CancelInvoke(_countdownEvent);
    loom.CancelInvoke(_timeSyncEvent);
    // One more timer keeps its id in the board data instead of in a member, so it has to be looked
    // up there to be cancelled.
    if (JsonObjectPtr board = Board()) {
        loom.CancelInvoke(JsonUtil::GetInt(board, "invokeId", 0));
    }
    loom.ApplicationFocused.Unsubscribe(_focusSubscription);
    Store::Root().Unregister(this);
}

// ---- Paths -------------------------------------------------------------------------------

const Value* BoardController::BoardMember(std::string_view key) const {
    // The board writes its paths through the store, which keeps "board" in the root's document.
    const Value* board = Store::Root().GetData()->Find("board");
    // The pointers here are borrowed from the store's document. Use them at once and don't hold
    // them across a write to the board.
    const JsonObject* object = board ? board->ObjectPtr() : nullptr;
    return object ? object->Find(key) : nullptr;
}

const JsonObject* BoardController::Seat(std::int32_t index) const {
    const Value* players = BoardMember("players");
    const JsonArray* list = players ? players->ArrayPtr() : nullptr;
    // The negative test must precede the cast: -1 as a size_t would become a huge number. With
    // four seats, 0 to 3 pass, and -1 and 4 give null.
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->Count()) return nullptr;
    return (*list)[static_cast<std::size_t>(index)].ObjectPtr();
}

std::int32_t BoardController::BoardInt(std::string_view key) const {
    const Value* value = BoardMember(key);
    return value ? JsonUtil::ConvertTo<std::int32_t>(*value, 0) : 0;
}

// None of these getters caches: each call reads its path again, so a value taken before a write
// may be out of date after it.
JsonObjectPtr BoardController::Board() const {
    return GetJsonObject("board");
}
std::optional<std::string> BoardController::Id() const {
    return GetString("board.id");
}
std::optional<std::string> BoardController::Type() const {
    return GetString("board.type");
}
JsonObjectPtr BoardController::Config() const {
    return GetJsonObject("board.config");
}
// An absent number also reads as 0, so 0 alone does not tell a real value from a table that has
// none.
std::int32_t BoardController::Round() const {
    return GetInt("board.round");
}
std::int32_t BoardController::TotalRound() const {
    return GetInt("board.totalRound");
}
std::optional<std::string> BoardController::RecordId() const {
    return GetString("board.recordId");
}
std::int32_t BoardController::BankerIndex() const {
    return GetInt("board.bankerIndex");
}
std::int32_t BoardController::State() const {
    return GetInt("board.state");
}
std::int32_t BoardController::Turn() const {
    return GetInt("board.turn");
}
double BoardController::Countdown() const {
    return GetDouble("board.countdown");
}
std::int32_t BoardController::Tails() const {
    return GetInt("board.tails");
}
std::int32_t BoardController::Remain() const {
    return GetInt("board.remain");
}
double BoardController::Timestamp() const {
    return GetDouble("board.timestamp");
}
JsonArrayPtr BoardController::Players() const {
    return GetArray("board.players");
}
std::int32_t BoardController::TargetUid() const {
    return GetInt("board.targetUid");
}
bool BoardController::IsReplay() const {
    return GetBool("board.isReplay");
}
std::int32_t BoardController::StepIndex() const {
    return GetInt("board.stepIndex");
}
std::int32_t BoardController::StepCount() const {
    return GetInt("board.stepCount");
}
std::int32_t BoardController::PushCount() const {
    return GetInt("board.pushCount");
}
bool BoardController::GameOver() const {
    return GetBool("board.gameOver");
}
bool BoardController::Dismiss() const {
    return GetBool("board.dismiss");
}
JsonObjectPtr BoardController::FinishedInfo() const {
    return GetJsonObject("board.finishedInfo");
}
JsonObjectPtr BoardController::Voting() const {
    return GetJsonObject("board.voting");
}
JsonObjectPtr BoardController::ChangeData() const {
    return GetJsonObject("board.changeData");
}
JsonArrayPtr BoardController::Numbers() const {
    return GetArray("board.numbers");
}
JsonArrayPtr BoardController::Rounds() const {
    return GetArray("board.rounds");
}
std::int32_t BoardController::LeftRewardCount() const {
    return GetInt("board.leftRewardCount");
}

// ---- Derived properties ------------------------------------------------------------------

bool BoardController::StepProcessing() const {
    // Events outlast the stages that queued them. Counting the queue too keeps the table busy
    // until observers have dealt with the current step, before the next one changes the data.
    return _stepProcessing || !_eventQueue.empty();
}

bool BoardController::Active() const {
    // An absent "board.stepIndex" reads as 0, which counts as active. The path must therefore hold
    // an explicit -1 for this to be false.
    return StepIndex() != -1;
}

bool BoardController::Initial() const {
    // In a replay the first step alone counts as initial, whatever its flag says. In both modes
    // the step whose stages run now takes precedence over the stored index: with _applyingIndex 3
    // and a stored index of 2, step 3 decides.
    if (IsReplay()) return _applyingIndex >= 0 ? _applyingIndex == 0 : StepIndex() == 0;
    std::int32_t index = _applyingIndex >= 0 ? _applyingIndex : StepIndex();
    // The stored index can be -1 or lie beyond the list, as when no steps are held; neither counts
    // as initial.
    if (index < 0 || index >= static_cast<std::int32_t>(_steps.size())) return false;
    return _steps[static_cast<std::size_t>(index)].Initial;
}

std::int32_t BoardController::LastMessageState() const {
    if (_steps.empty()) return State();
    // The newest step may still be waiting, so this can be ahead of State(). A message without
    // "controls" falls back to State(), but "controls" without "playingState" gives 0.
    JsonObjectPtr controls = bj::Object(_steps.back().Message, "controls");
    if (!controls) return State();
    return JsonUtil::GetInt(controls, "playingState", 0);
}

JsonArrayPtr BoardController::MyDeclarations() const {
    return GetArray("board.players[0].declarations");
}
void BoardController::SetMyDeclarations(const JsonArrayPtr& declarations) {
    Set("board.players[0].declarations", declarations);
}
JsonArrayPtr BoardController::MyCards() const {
    return GetArray("board.players[0].cards");
}
JsonArrayPtr BoardController::MyMelds() const {
    return GetArray("board.players[0].melds");
}
JsonArrayPtr BoardController::MyHuCards() const {
    return GetArray("board.players[0].huCards");
}

JsonObjectPtr BoardController::MyChangeData() const {
    JsonArrayPtr players = GetArray("board.changeData.players");
    if (!players) return nullptr;
    for (const Value& item : *players) {
        // Entries are matched by their "index" field, not by their place in the array. The default
        // of -1 keeps an entry without that field from passing for seat 0.
        if (JsonUtil::GetInt(item, "index", -1) == 0) return item.AsObject();
    }
    return nullptr;
}

JsonObjectPtr BoardController::Banker() const {
    JsonArrayPtr players = Players();
    if (!players) return nullptr;
    for (const Value& seat : *players) {
        // The dealer is found by the flag on the seat, not through "board.bankerIndex"; the first
        // flagged seat wins.
        if (JsonUtil::GetBool(seat, "isBanker")) return seat.AsObject();
    }
    return nullptr;
}

// ---- Seat helpers ------------------------------------------------------------------------

std::int32_t BoardController::GetIndexWithUid(std::int64_t uid) const {
    // 0 stands for no user and is also what GetUID() returns outside the seats. Without this test
    // it could match a seat that has no user.
    if (uid == 0) return -1;
    JsonArrayPtr players = Players();
    if (!players) return -1;
    for (std::size_t i = 0; i < players->Count(); ++i) {
        if (bj::Uid((*players)[i]) == uid) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t BoardController::GetIndexWithSeat(const JsonObjectPtr& seat) const {
    JsonArrayPtr players = Players();
    if (!players || !seat) return -1;
    Value id = seat->Get("id");
    for (std::size_t i = 0; i < players->Count(); ++i) {
        const JsonObject* entry = (*players)[i].ObjectPtr();
        // Seats are compared by the number in "id", not by object identity, so a copy of a seat
        // finds its index too. Entries that are not objects are passed over.
        if (entry && bj::SameNumber(entry->Get("id"), id)) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void BoardController::PlayerSet(std::int32_t index, std::string_view key, Value value) {
    // The lookups above return -1 for a seat they can't find. Passing that on would form a path
    // such as "board.players[-1].cards", so it is logged and dropped.
    if (index < 0) {
        Log::Error(fmt::format("{}  {}", index, key));
        return;
    }
    // An equal plain value would change and tell nothing: skip the path walk of the write.
    if (!value.IsContainer()) {
        // Objects and arrays don't come this way and are written each time, because one that was
        // changed in place would compare equal to itself.
        const JsonObject* seat = Seat(index);
        const Value* current = seat ? seat->Find(key) : nullptr;
        // A key the seat does not have yet is still written, even when the new value is null.
        if (current && *current == value) return;
    }
    Set(fmt::format("board.players[{}].{}", index, key), std::move(value));
}

bool BoardController::CheckHu(std::int32_t index) const {
    JsonArrayPtr players = Players();
    // An absent seat counts as won, so a caller that passes over winners passes over it as well. A
    // seat that exists but has no "huCards", or an empty list, has not won.
    if (!players || index < 0 || index >= static_cast<std::int32_t>(players->Count())) return true;
    JsonArrayPtr huCards =
        JsonUtil::GetArray((*players)[static_cast<std::size_t>(index)], "huCards");
    return huCards && !huCards->Empty();
}

std::int64_t BoardController::GetUID(std::int32_t index) const {
    JsonArrayPtr players = Players();
    if (!players || index < 0 || index >= static_cast<std::int32_t>(players->Count())) return 0;
    return bj::Uid((*players)[static_cast<std::size_t>(index)]);
}

// ---- Registration ------------------------------------------------------------------------

void BoardController::RegisterAction(const char* key,
                                     void (BoardController::*handler)(const Value&)) {
    // Handlers receive only the event's context. The member pointer is captured by value, so each
    // key keeps its own handler.
    Store::Root().Register(
        this, key,
        [this, handler](Store*, ObserverCallbackEventArgs& e) { (this->*handler)(e.Context); }, 0);
}

// An action key reaches its handler through its entry here, so a new action needs a constant, a
// handler and a line in this list.
void BoardController::InitApi() {
    RegisterAction(CREATE_ROOM, &BoardController::OnCreateRoom);
    RegisterAction(QUIT_ROOM, &BoardController::OnQuitRoom);
    RegisterAction(JOIN_ROOM, &BoardController::OnJoinRoom);
    RegisterAction(CONTINUE_ROOM, &BoardController::OnContinue);
    RegisterAction(REFRESH, &BoardController::OnRefresh);
    RegisterAction(SYNC, &BoardController::OnSync);
    RegisterAction(READY, &BoardController::OnReady);
    RegisterAction(START, &BoardController::OnStart);
    RegisterAction(SCRAMBLE_BANKER, &BoardController::OnScrambleBanker);
    RegisterAction(BET, &BoardController::OnBet);
    RegisterAction(DISCARD, &BoardController::OnDiscard);
    RegisterAction(DECLARE, &BoardController::OnDeclare);
    RegisterAction(LEAVE, &BoardController::OnLeave);
    RegisterAction(KICK, &BoardController::OnKick);
    RegisterAction(VOTE, &BoardController::OnVote);
    RegisterAction(TAKE_OVER, &BoardController::OnTakeOver);
    RegisterAction(ADD_ROBOT, &BoardController::OnAddRobot);
    RegisterAction(UPDATE_ROBOT, &BoardController::OnUpdateRobot);
    RegisterAction(EMOTE, &BoardController::OnEmote);
    RegisterAction(SPEAK, &BoardController::OnSpeak);
    RegisterAction(WORDS, &BoardController::OnWords);
    RegisterAction(CHAT, &BoardController::OnChat);
    RegisterAction(EMOJI, &BoardController::OnEmoji);
    RegisterAction(FOCUS, &BoardController::OnFocus);
    RegisterAction(CALL, &BoardController::OnCall);
    RegisterAction(REMATCH, &BoardController::OnRematch);
    RegisterAction(GET_ROUNDS, &BoardController::OnGetRounds);
    RegisterAction(REPLAY_SKIP, &BoardController::OnReplaySkip);
    RegisterAction(QUICK_START, &BoardController::OnQuickStart);
    RegisterAction(CHANGE_CARDS, &BoardController::OnChangeCards);
    RegisterAction(EXCLUDE_TYPE, &BoardController::OnSelectExcludeType);
    // Nothing else observes votes: without these a vote would pause the table.
    Store::Root().Register(
        this, VOTING, [](Store*, ObserverCallbackEventArgs&) {}, -1000);
    Store::Root().Register(
        this, VOTED, [](Store*, ObserverCallbackEventArgs&) {}, -1000);
}

void BoardController::CountdownTick(float elapsed) {
    double countdown = Countdown();
    // A countdown that is absent, zero or already below zero is left alone, so reaching 0 is
    // written once and not repeated on each tick.
    if (countdown <= 0) return;
    // The measured time is subtracted, not the nominal interval, so late ticks don't slow the
    // countdown. With 0.1 s left and 0.2 s elapsed, the result is held at 0.
    Set("board.countdown", std::max(0.0, countdown - static_cast<double>(elapsed)));
}

void BoardController::OnApplicationFocused(bool focused) {
    // Focus matters only for a live table on screen: outside the table scene, before a first table
    // message, or during a replay, nothing is sent.
    if (!board_link::InTableScene() || !Active() || IsReplay()) return;
    JsonObjectPtr args = JsonObject::Create();
    args->Set("on", focused);
    // Raised as an ordinary action, so it reaches OnFocus() by the same route as a request from
    // elsewhere; losing focus sends {"on": false}.
    Store::Root().Do(FOCUS, args);
}

}  // namespace dova
