#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardType.h"
#include "board/Step.h"
#include "core/Operation.h"
#include "core/SingletonStore.h"
#include "core/Store.h"
#include "json/JsonValue.h"
#include "engine/runtime/Task.h"

namespace dova {

/// The controller of the current mahjong table. It owns the "board" subtree of the store: it
/// turns the server's table pushes into steps ordered and verified by push count, applies them
/// one at a time through fourteen stages, raises the board events one after another (each waits
/// for its observers), and sends every table action. Seat index 0 of "board.players" is always
/// the viewing player (the replayed player in a replay). Main thread only.
class BoardController : public SingletonStore<BoardController> {
public:
    /// One queued board event.
    struct BoardEventData {
        std::string Key;
        Value Data;
        std::uint64_t Serial = 0;  ///< tells a finished event from a newer one of the same key
    };

    static constexpr double LOADING_TIMEOUT = 10.0;
    static constexpr float COUNTDOWN_INTERVAL = 0.2f;
    static constexpr float PREVENT_PACKET_LOSS_TIME = 10.0f;
    /// How long the time-out of the table load waits for the lobby to take the player back.
    static constexpr double GO_BACK_LOBBY_TIMEOUT = 10.0;
    static constexpr const char* BOARD_UPDATED_NETWORK_EVENT_NAME = "onGameRoomUpdated";
    static constexpr const char* BOARD_ACTED_NETWORK_EVENT_NAME = "onGameRoomAction";
    static constexpr const char* TABLE_ACTION_ROUTE = "game.handler.action";

    /// The server's roll call hands the board a table message (the message as context).
    static constexpr const char* ROLL_CALL = "board.rollCall";

    // Actions the board handles.
    static constexpr const char* CREATE_ROOM = "board.create.room";
    static constexpr const char* QUIT_ROOM = "board.quit.room";
    static constexpr const char* JOIN_ROOM = "board.join.room";
    static constexpr const char* CONTINUE_ROOM = "board.continue.room";
    static constexpr const char* REFRESH = "board.refresh";
    static constexpr const char* SYNC = "board.sync";
    static constexpr const char* READY = "board.ready";
    static constexpr const char* START = "board.start";
    static constexpr const char* SCRAMBLE_BANKER = "board.scramble.banker";
    static constexpr const char* BET = "board.bet";
    static constexpr const char* DISCARD = "board.discard";
    static constexpr const char* DECLARE = "board.declare";
    static constexpr const char* LEAVE = "board.leave";
    static constexpr const char* KICK = "board.kick";
    static constexpr const char* VOTE = "board.vote";
    static constexpr const char* TAKE_OVER = "board.takeOver";
    static constexpr const char* ADD_ROBOT = "board.add.robot";
    static constexpr const char* UPDATE_ROBOT = "board.update.robot";
    static constexpr const char* EMOTE = "board.emote";
    static constexpr const char* SPEAK = "board.speak";
    /// {"type": emote kind, "target": uid}: throws an emote; "board.done" carries the reply.
    static constexpr const char* EMOJI = "board.emoji";
    static constexpr const char* WORDS = "board.words";
    static constexpr const char* CHAT = "board.chat";
    static constexpr const char* FOCUS = "board.focus";
    static constexpr const char* CALL = "board.call";
    static constexpr const char* REMATCH = "board.rematch";
    static constexpr const char* GET_ROUNDS = "board.get.rounds";
    static constexpr const char* REPLAY_SKIP = "board.replay.skip";
    static constexpr const char* QUICK_START = "board.quickStart";
    static constexpr const char* CHANGE_CARDS = "board.change.cards";
    static constexpr const char* EXCLUDE_TYPE = "board.exclude.type";

    // Events the board raises.
    static constexpr const char* INITED = "board.inited";
    static constexpr const char* DEALT = "board.dealt";
    static constexpr const char* DRAWN = "board.drawn";
    static constexpr const char* DISCARDED = "board.discarded";
    static constexpr const char* DISCARDED_SUCCESSFULLY = "board.discarded.successfully";
    static constexpr const char* SHOW_EXCLUDING = "board.show.excluding";
    static constexpr const char* SELECTED_EXCLUDING = "board.selected.excluding";
    static constexpr const char* DECLARED = "board.declared";
    static constexpr const char* LOST = "board.lost";
    static constexpr const char* DECIDING = "board.deciding";
    static constexpr const char* SCORE_CHANGED = "board.score.changed";
    static constexpr const char* PARTIAL_FINISHED = "board.partialFinished";
    static constexpr const char* FINISHED = "board.finished";
    static constexpr const char* BUHUA = "board.buhua";
    static constexpr const char* VOTING = "board.voting";
    static constexpr const char* VOTED = "board.voted";
    static constexpr const char* CHANGING = "board.changing";
    static constexpr const char* STATE_CHANGED = "board.state.changed";
    static constexpr const char* CARD_META_DATA = "board.cardMetaData";
    static constexpr const char* CONTINUE_STATE_CHANGED = "board.continue.state.changed";
    static constexpr const char* DECLARE_SUCCESSFULLY = "board.declare.successfully";
    static constexpr const char* VOTE_SUCCESSFULLY = "board.vote.successfully";
    static constexpr const char* DONE = "board.done";
    static constexpr const char* REFRESHED = "board.refreshed";
    static constexpr const char* CREATED_ROOM = "board.created.room";
    static constexpr const char* INFO_SHOWED = "board.info.showed";
    /// Seconds a join waits for its reply before it is answered as failed, when the server
    /// sets no "resource.requestTimeout".
    static constexpr double JOIN_TIMEOUT = 10;
    static constexpr const char* GOT_ROUNDS = "board.got.rounds";
    static constexpr const char* EMOTED = "board.emoted";
    static constexpr const char* SPOKEN = "board.spoken";
    static constexpr const char* SEND_EMOJI = "Send.Emoji";
    static constexpr const char* CARD_TYPE_ACTIVITY = "CardTypeActivity";

    /// Registers the board's actions, pushes, scene hooks and the countdown. Tests make their own
    /// instance; the application uses `Instance()`.
    BoardController();
    ~BoardController() override;

    // ---- Paths (each reads its "board." path; a missing one gives null, 0 or false) ---------
    /// "board": the whole subtree (the stored object, not a copy).
    JsonObjectPtr Board() const;
    /// "board.id": the id of the last initial message.
    std::optional<std::string> Id() const;
    std::optional<std::string> Type() const;
    JsonObjectPtr Config() const;
    std::int32_t Round() const;
    std::int32_t TotalRound() const;
    std::optional<std::string> RecordId() const;
    std::int32_t BankerIndex() const;
    /// "board.state": the playing state of the last applied table message.
    std::int32_t State() const;
    std::int32_t Turn() const;
    double Countdown() const;
    std::int32_t Tails() const;
    std::int32_t Remain() const;
    double Timestamp() const;
    /// "board.players": one object per seat, the viewing (or replayed) player first.
    JsonArrayPtr Players() const;
    std::int32_t TargetUid() const;
    bool IsReplay() const;
    /// "board.stepIndex": the step being or last processed; -1 when none.
    std::int32_t StepIndex() const;
    std::int32_t StepCount() const;
    /// "board.pushCount": the push count of the last verified table message.
    std::int32_t PushCount() const;
    bool GameOver() const;
    bool Dismiss() const;
    JsonObjectPtr FinishedInfo() const;
    JsonObjectPtr Voting() const;
    JsonObjectPtr ChangeData() const;
    JsonArrayPtr Numbers() const;
    JsonArrayPtr Rounds() const;
    std::int32_t LeftRewardCount() const;

    // ---- Derived properties ----------------------------------------------------------------
    /// A stage is running or board events are queued.
    bool StepProcessing() const;
    /// A table message has been applied ("board.stepIndex" is not -1).
    bool Active() const;
    /// The step being processed is an initial one.
    bool Initial() const;
    /// "playingState" of the newest queued message, else `State`.
    std::int32_t LastMessageState() const;
    /// The claims offered to the viewing player now ("board.players[0].declarations").
    JsonArrayPtr MyDeclarations() const;
    void SetMyDeclarations(const JsonArrayPtr& declarations);
    /// The viewing player's hand, melds and wins.
    JsonArrayPtr MyCards() const;
    JsonArrayPtr MyMelds() const;
    JsonArrayPtr MyHuCards() const;
    /// The viewing player's entry of the exchange of three ("index" 0), or null.
    JsonObjectPtr MyChangeData() const;
    /// The dealer's seat object, or null.
    JsonObjectPtr Banker() const;
    /// The received steps in push-count order.
    const std::vector<Step>& Steps() const { return _steps; }
    /// Events waiting in the board-event queue.
    std::size_t QueuedEventCount() const { return _eventQueue.size(); }
    /// An unobserved event paused step processing.
    bool Paused() const { return _noProcessor; }
    /// Failed "sync" replies since the last room reset.
    std::int32_t SyncErrorCount = 0;

    // ---- Seat helpers ----------------------------------------------------------------------
    /// The seat index of the user; -1 for 0 or a user who is not seated.
    std::int32_t GetIndexWithUid(std::int64_t uid) const;
    /// The seat index whose "id" is the seat object's "id"; -1 when none.
    std::int32_t GetIndexWithSeat(const JsonObjectPtr& seat) const;
    /// Writes "board.players[index].key"; a negative index writes nothing and logs.
    void PlayerSet(std::int32_t index, std::string_view key, Value value);
    /// Whether the seat has won (true also past the end of the seats or without seats).
    bool CheckHu(std::int32_t index) const;
    /// The seat's user id; 0 outside the seats.
    std::int64_t GetUID(std::int32_t index) const;

    // ---- Step pipeline ---------------------------------------------------------------------
    /// A table message as the push "onGameRoomUpdated" delivers it.
    void OnBoardUpdated(const JsonObjectPtr& message);
    /// How many messages `OnBoardUpdated` has been handed.
    std::int32_t ReceivedCount() const { return _receivedCount; }
    /// A table message of a roll call: its numbers are made 32-bit, the board takes it, and a
    /// first message ("init" 1) opens the table scene of its room kind.
    void OnRollCall(const JsonObjectPtr& message);
    /// Turns the card and dice numbers of a table message into 32-bit integers (a number out of
    /// range throws `std::overflow_error`); empty "huCards" are removed.
    static void ProcessData(const JsonObjectPtr& data);
    /// An acted message as the push "onGameRoomAction" delivers it.
    void OnBoardActed(const JsonObjectPtr& message);
    /// A step of the message with the viewing player's push counts.
    Step ParseStep(StepType type, const JsonObjectPtr& message) const;
    /// Puts the step in push-count order; false (with a warning) when it is dropped.
    bool AddStep(Step step);
    /// Applies waiting steps while no stage runs, no event is queued and nothing paused.
    void ProcessNextStep();
    /// Applies one step; false when it cannot be applied yet.
    bool ProcessStep(const Step& step);
    /// Verifies a table message and runs the fourteen stages and its commands.
    bool ProcessBoardUpdated(const Step& step);
    /// Whether the step follows the last verified one; a gap asks for a "sync".
    bool Verify(const Step& step);
    /// Forgets every step: nothing applied, nothing paused.
    void InitSteps();
    /// (Re)arms the 10 s timer that asks for a "sync" when nothing arrives.
    void PreventPacketLoss();

    // ---- Board events ----------------------------------------------------------------------
    /// Queues a board event; it is raised when every event before it has been handled.
    void DoEvent(std::string key, Value data);
    /// Announces the whole current table ("board.inited" or "board.dealt" and what follows).
    void DoInited();

    // ---- Table actions ---------------------------------------------------------------------
    /// Sends a table action; `done` receives {"identity", "response"}.
    void OnDo(const JsonObjectPtr& args, std::function<void(const JsonObjectPtr&)> done = {});
    /// Whether a discard of the seat is the viewing player's discard shown when it was sent.
    bool HadPrediscard(std::int32_t index, const JsonArrayPtr& tiles);
    /// The discard sent and not yet confirmed, or null.
    JsonObjectPtr Prediscard() const { return _prediscard; }

    // ---- Rooms and replay ------------------------------------------------------------------
    /// Clears the per-room parts: vote, exchange, end-of-hand information, rejection, the
    /// continuation timer and the sync error count.
    void ResetBoard();
    /// Replays recorded table messages with `targetUid` at seat 0 (0: the first seated).
    void Replay(const JsonArrayPtr& messages, std::int64_t targetUid);
    /// Live table messages held back while a replay shows.
    std::size_t HeldMessageCount() const { return _heldMessages.size(); }
    /// The invitation to the current private room: {"url", "title", "content", "icon"} from the
    /// server-side "joinRoomUrl" and "IconUrl", "board.id", the install channel and the room's
    /// configuration.
    JsonObjectPtr PrivateRoomInvitation() const;
    /// The post-loading step of the table scenes.
    Task OnScenePostloading(std::shared_ptr<Operation> operation);

private:
    /// A member of the "board" object itself, read without a path walk (null when absent).
    const Value* BoardMember(std::string_view key) const;
    /// The seat object at the index, or null.
    const JsonObject* Seat(std::int32_t index) const;
    /// An int member of the "board" object (0 when absent).
    std::int32_t BoardInt(std::string_view key) const;

    // Registration.
    void InitApi();
    void RegisterAction(const char* key, void (BoardController::*handler)(const Value&));

    // Stages of a table message.
    void RunStages(const JsonObjectPtr& message);
    void ProcessTimestamp(const JsonObjectPtr& message);
    void ProcessSeats(const JsonObjectPtr& message);
    void SeatsSetOrientation(const JsonArrayPtr& seats);
    void OrderByTargetPlayer(const JsonArrayPtr& seats);
    void InitPlayersSeat(const JsonArrayPtr& seats);
    void UpdateTableRank();
    void ProcessCommon(const JsonObjectPtr& message);
    void PlayersSetOwner(std::int32_t ownerIndex);
    void PlayersSetBanker(std::int32_t bankerIndex, const JsonArrayPtr& dices);
    void ProcessConfig(const JsonObjectPtr& message);
    void ProcessControls(const JsonObjectPtr& message);
    void PlayersSetCanDiscardAndPlaying(std::int64_t playingUid);
    void ProcessPlayers(const JsonObjectPtr& message);
    void PlayersSetStatuses(const JsonArrayPtr& players);
    void ProcessPlayersInitial(const JsonObjectPtr& message, const JsonArrayPtr& players);
    void ProcessPlayersChange(const JsonObjectPtr& message, const JsonArrayPtr& players);
    void ProcessDrawn(std::int32_t index, const JsonObjectPtr& entry, const JsonObjectPtr& message);
    void ProcessDiscard(std::int32_t index, const JsonObjectPtr& entry);
    void ProcessMeld(std::int32_t index, const JsonObjectPtr& meld);
    void MeldSetOriginIndex(std::int32_t index, const JsonObjectPtr& meld) const;
    void PlayersRemoveMeld(const JsonObjectPtr& meld);
    static void PlayersDiscardsRemoveMeld(const JsonArrayPtr& players, const JsonObjectPtr& meld);
    void ProcessLose(const JsonArrayPtr& players);
    void ProcessDeclarations(const JsonObjectPtr& message);
    void ProcessResults(const JsonObjectPtr& message);
    void ProcessFinishedInfo(const JsonObjectPtr& finished);
    JsonArrayPtr ProcessScore(const JsonArrayPtr& list, const JsonArrayPtr& winners) const;
    void ProcessResultMelds(std::int32_t index, const JsonObjectPtr& result);
    JsonArrayPtr GetChangeScoreData() const;
    void ProcessFlower(const JsonObjectPtr& finished, const JsonArrayPtr& winners,
                       const JsonArrayPtr& scores);
    void ProcessVote(const JsonObjectPtr& message);
    void ProcessChange(const JsonObjectPtr& message);
    void ProcessPreparation(const JsonObjectPtr& message);
    void ProcessEvents(const JsonObjectPtr& message);
    void processCardMetaData(const JsonObjectPtr& message);
    void ProcessContinue(const JsonObjectPtr& message);
    void AutoRejectContinue(double seconds);

    // Acted messages.
    bool ProcessBoardActed(const Step& step);
    void ProcessChatted(const JsonObjectPtr& action);
    void ProcessEmoted(const JsonObjectPtr& entry);
    void ProcessSpoken(const JsonObjectPtr& entry);
    void ProcessSentEmoji(const JsonObjectPtr& action);
    void ProcessReject(const JsonObjectPtr& action);
    void ProcessActivity(const JsonObjectPtr& action);

    // Event queue.
    void ToDoEvent();
    void OnEventDone(std::uint64_t serial);
    void OnDealt();
    void OnInited();
    void OnDeciding();
    void OnVoting();
    void ClearEventQueue();

    // Action handlers.
    void OnCreateRoom(const Value& args);
    void OnQuitRoom(const Value& args);
    void OnJoinRoom(const Value& args);
    void OnContinue(const Value& args);
    void OnRefresh(const Value& args);
    void OnSync(const Value& args);
    void OnReady(const Value& args);
    void OnStart(const Value& args);
    void OnScrambleBanker(const Value& args);
    void OnBet(const Value& args);
    void OnDiscard(const Value& args);
    void OnDeclare(const Value& args);
    void OnLeave(const Value& args);
    void OnKick(const Value& args);
    void OnVote(const Value& args);
    void OnTakeOver(const Value& args);
    void OnAddRobot(const Value& args);
    void OnUpdateRobot(const Value& args);
    void OnEmote(const Value& args);
    void OnSpeak(const Value& args);
    void OnWords(const Value& args);
    void OnChat(const Value& args);
    void OnEmoji(const Value& args);
    void OnFocus(const Value& args);
    void OnCall(const Value& args);
    void OnRematch(const Value& args);
    void OnGetRounds(const Value& args);
    void OnReplaySkip(const Value& args);
    void OnQuickStart(const Value& args);
    void OnChangeCards(const Value& args);
    void OnSelectExcludeType(const Value& args);
    void SendType(const char* type, const Value& action, bool withAction,
                  std::function<void(const JsonObjectPtr&)> done = {});
    void OnApplicationFocused(bool focused);
    void OnNavigated(const Value& args);
    void OnPacketLossTimer();
    void CountdownTick(float elapsed);
    /// Forgets the previous table before a new one is asked for.
    void ClearTable();
    /// Leaves a replay: live play resumes from the held messages and a sync.
    void EndReplay();
    void ApplyLive(const JsonObjectPtr& message);

    bool _noProcessor = false;
    std::vector<Step> _steps;
    bool _stepProcessing = false;
    bool _skipping = false;
    std::int32_t _timeSyncEvent = 0;
    JsonObjectPtr _prediscard;
    std::int32_t _previousState = -1;
    std::deque<BoardEventData> _eventQueue;

    std::int32_t _countdownEvent = 0;
    std::int32_t _applyingIndex = -1;  // index of the step whose stages run
    bool _draining = false;            // a loop in ToDoEvent is raising events
    bool _drainAgain = false;          // the head changed while draining
    std::uint64_t _inFlight = 0;       // serial of the event whose observers run, 0 none
    std::uint64_t _nextSerial = 1;
    std::int32_t _receivedCount = 0;
    std::int32_t _batching = 0;                // events are queued but not yet raised
    std::vector<JsonObjectPtr> _heldMessages;  // live messages received during a replay
    std::uint64_t _focusSubscription = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // replies check it is still there
    TaskHost _tasks;
};

}  // namespace dova
