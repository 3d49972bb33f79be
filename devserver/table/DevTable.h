#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "json/JsonValue.h"
#include "rules/Rule.h"

namespace dova {

/// Pushes the stand-in table chooses to get wrong, by the receiver's push number ("current").
struct DevPushFaults {
    std::set<int> Drop;     ///< never sent (a re-sync sends them)
    std::set<int> Repeat;   ///< sent twice
    std::set<int> Reorder;  ///< held back and sent after the next push
    /// Reads {"drop": [n], "repeat": [n], "reorder": [n]}; other members are ignored.
    static DevPushFaults FromJson(const JsonObjectPtr& json);
};

/// Settings of one stand-in table.
struct DevTableOptions {
    /// "xzdd", "xlmj", "dztdh" or "nnmj".
    std::string Game = "xzdd";
    /// The `BoardType` of the room (1 private, 2 gold, 3 practice, 5 hunt).
    int RoomType = 2;
    int ConfigId = 1;
    int BaseScore = 1;
    /// The room's name ("新手场"), the table layout (0, 1 or 2) and the per-game prizes
    /// ([{"count", "gains": [{"key", "name", "amount"}]}]; null for none) of its configuration.
    std::string Name;
    int TableViewIndex = 0;
    JsonArrayPtr GamePrizes;
    /// Hands of a private room; 0: no limit (gold rooms).
    int MaxRound = 0;
    /// Nanning: thirteen orphans wins.
    bool ThirteenOrphans = true;
    /// 0: a seed from the clock; otherwise every hand's wall follows from it.
    std::uint64_t Seed = 0;
    /// A fixed wall for the first hand (must be legal for the game type).
    std::vector<int> Wall;
    double ThinkSeconds = 0.6;  ///< robots' pause before a move
    double TurnSeconds = 15;    ///< a player's time for a move before the table moves for him
    double ClaimSeconds = 8;    ///< time to answer a claim offer
    double ChooseSeconds = 15;  ///< time for the exchange of three and the excluded suit
    double StartSeconds = 0.5;  ///< pause between a full table and the deal, between phases
    DevPushFaults Faults;
    /// Members added to the table configuration (a competition's keys); null for none.
    JsonObjectPtr ExtraConfig;
    /// A full table waits (reported as state 0) until `Release` instead of dealing at once.
    bool HoldStart = false;
    /// Seconds each hand is announced in state 15 before the deal (0: not announced).
    double AnnounceSeconds = 0;
    /// Seconds after a hand that is not the table's last before everyone is made ready for the
    /// next one (0: people ready themselves).
    double AutoNextSeconds = 0;
    /// Called when a hand ends, before its results go out, with the "finished" object and the
    /// whole change message (a competition adds its keys); `last` on the table's last hand.
    std::function<void(const class DevTable& table, JsonObject& finished, JsonObject& change,
                       bool last)>
        OnHandEnd;
    /// Unix milliseconds of time 0 on the table's clock, so "timestamp" and "expiredTimer" are
    /// wall-clock moments (0 in tests that drive a table directly).
    double EpochMs = 0;
    /// Seconds to play on after a finished gold or hunt hand ("expiredTimer"); 0: no limit.
    double PlayOnSeconds = 0;
    /// Reads the table members of a scenario ("game", "seed", "wall", "think", "turn", "claim",
    /// "choose", "start", "baseScore", "ssy", "faults") over these defaults.
    static DevTableOptions FromJson(const JsonObjectPtr& json, DevTableOptions defaults);
};

/// Where a table's messages go: one call per receiver, in order.
class DevTablePusher {
public:
    virtual ~DevTablePusher() = default;
    /// Delivers `body` on `route` ("onGameRoomUpdated" or "onGameRoomAction") to user `uid`.
    virtual void Push(int uid, const std::string& route, const JsonObjectPtr& body) = 0;
};

/// One mahjong table of the stand-in server: seats, the wall, the hand's phases, robots, and
/// the table messages and acted messages each seated person receives, numbered per person.
///
/// Free of sockets and clocks: it is driven by `Act` (a person's table action), `Seat` and
/// `Advance` (the time now, in seconds on any steady scale), and it pushes through a
/// `DevTablePusher`. Not thread-safe; the stand-in runs it on the connector's thread.
class DevTable {
public:
    /// Playing states as the client compares them.
    static constexpr int kWaiting = 10, kDealing = 20, kExchanging = 25, kExcluding = 26,
                         kPlaying = 30, kOver = 40;

    DevTable(std::string id, DevTableOptions options, DevTablePusher& pusher, double now = 0);
    ~DevTable();
    DevTable(const DevTable&) = delete;
    DevTable& operator=(const DevTable&) = delete;

    /// Seats a person (`robot` false: gets pushes) with the public profile of the seat object
    /// ("nickname", "avatar", "sex", ...). False when the table is full or the uid is seated.
    bool Seat(int uid, const JsonObjectPtr& profile, bool robot = false);
    /// Seats robots in every free seat.
    void FillWithRobots();
    /// Lets the uid's seat be played by a robot from now on (the person left).
    void Leave(int uid);
    /// Lets a table made with `HoldStart` begin: it deals once it is full.
    void Release();
    /// True while a `HoldStart` table waits for `Release`.
    bool Held() const noexcept { return held_; }

    /// Applies a table action of "game.handler.action" for `uid`; answers the reply ("code" 200,
    /// or another code with "msg" when the action is not allowed now).
    JsonObjectPtr Act(int uid, const std::string& type, const JsonObjectPtr& action);
    /// A person asks for the next hand (matching again with "isContinueGame" or "ready").
    void ContinueGame(int uid);
    /// Runs everything due by `now`.
    void Advance(double now);
    /// The time of the next timed event, if any.
    std::optional<double> NextDue() const;

    // ---- Read by the rooms and by tests -----------------------------------------------------
    const std::string& Id() const noexcept { return id_; }
    const DevTableOptions& Options() const noexcept { return options_; }
    int State() const noexcept { return state_; }
    int Round() const noexcept { return round_; }
    int SeatCount() const noexcept { return static_cast<int>(seats_.size()); }
    bool IsSeated(int uid) const { return FindSeat(uid) >= 0; }
    /// Persons (not robots) seated.
    std::vector<int> People() const;
    /// The uid of each seat in the server's order.
    std::vector<int> Uids() const;
    /// The hand of a seat (empty for an unknown uid).
    std::vector<int> HandOf(int uid) const;
    /// The running score of a seat.
    int ScoreOf(int uid) const;
    /// The scoring events of the seat's current or last hand, as "game.handler.getSettlementDetails"
    /// answers them ({"huTypeInfo", "score", "genCount", "isFengDing", "uidWith"}); null for an
    /// unknown uid.
    JsonArrayPtr DetailsOf(int uid) const;
    /// The wall of the current hand as dealt (all tiles, before anyone drew).
    const std::vector<int>& DealtWall() const noexcept { return dealtWall_; }
    /// The last discard waiting for claims (0 when none).
    int PendingDiscard() const noexcept { return claimTile_; }
    /// True once no further hand will be played (a private room's last hand is over).
    bool Ended() const noexcept { return ended_; }
    /// Hands ended so far.
    int HandsPlayed() const noexcept { return handsPlayed_; }
    /// Every tile of the hand wherever it is now: hands, melds, wins, discards, bonus tiles and
    /// the wall not yet drawn (a permutation of the deck while a hand is on).
    std::vector<int> AllTiles() const;
    /// The excluded suit of a seat as a type code (0: none chosen).
    int ExcludedOf(int uid) const;
    /// The win test of a seat's rule set on its hand plus `tile` (0: the hand as it is).
    bool CanWin(int uid, int tile) const;

private:
    /// Notes one scoring event in the seat's details.
    /// The "players" entries with "gainsItems" (as JSON text) of a finished hand; null when
    /// nobody gained anything.
    JsonArrayPtr GainsJson() const;
    void RecordEvent(int seat, const std::string& type, int score, const std::vector<int>& with,
                     int gen = 0);
    struct Meld {
        int Id = 0;
        int Type = 0;
        int Card = 0;
        std::vector<int> Cards;
        int SenderUid = 0;
        std::vector<int> Types;
    };
    struct Decision {
        int Id = 0;
        int Type = 0;
        int Card = 0;
        std::vector<int> Cards;
    };
    struct SeatState;
    struct Timer {
        double Due = 0;
        std::uint64_t Generation = 0;
        std::function<void()> Run;
    };
    struct Outbox {
        int Count = 0;
        std::vector<std::pair<std::string, JsonObjectPtr>> Sent;
        std::optional<std::pair<std::string, JsonObjectPtr>> Held;
    };

    int FindSeat(int uid) const;
    bool Plays(int seat) const;  // a robot or a taken-over person moves for this seat
    int ActiveCount() const;
    int NextActive(int seat) const;
    void After(double seconds, std::function<void()> run, bool phaseBound = true);
    void NewPhase();

    /// Starts the next hand, announced first when the options ask for it.
    void BeginHand();
    void StartHand();
    void Deal();
    void BeginExchange();
    void GiveThree(int seat, const std::vector<int>& tiles);
    void FinishExchange();
    void BeginExcluding();
    void Exclude(int seat, int typeCode);
    void BeginPlay();
    void Draw(int seat, bool fromTail);
    void OfferSelf(int seat);
    void ScheduleTurn(int seat);
    void PlayTile(int seat, int tile);
    void OpenClaims(int discarder, int tile);
    void ScheduleClaimAnswers();
    void Answer(int seat, int decisionId);
    void ResolveClaims();
    void SelfDecision(int seat, Decision decision, bool robbingDone = false);
    /// Offers the others a win on the tile added to a group of three; false when none can.
    bool OfferRobbing(int seat, const Decision& kong);
    void Win(const std::vector<int>& winners, int tile, int discarder);
    void EndHand(bool exhausted);
    /// The ready-hand check of a drawn XueZhan or XueLiu hand (null for other games).
    JsonArrayPtr CheckReadyHands();
    void AutoMove(int seat);
    void ScoreKong(int seat, int type, int discarder);

    void UpdateRule(int seat) const;
    JsonArrayPtr MeldsJson(int seat) const;
    static JsonObjectPtr MeldJson(const Meld& meld);
    JsonObjectPtr SeatJson(int seat) const;
    JsonObjectPtr CommonsJson() const;
    JsonObjectPtr ControlsJson() const;
    std::string ConfigText() const;
    JsonObjectPtr ResultsJson(int type, const std::vector<int>& winners, bool final,
                              const std::vector<int>& deltas) const;
    JsonObjectPtr Snapshot(int receiverSeat) const;
    /// Sends a change message: `players` with real tiles, masked per receiver.
    void Send(const JsonObjectPtr& change);
    JsonObjectPtr Personal(const JsonObjectPtr& change, int receiverSeat) const;
    void Deliver(int uid, const std::string& route, JsonObjectPtr body, bool initial = false);
    void SendActed(const JsonObjectPtr& action);
    void SendSnapshot(int seat);

    std::string id_;
    DevTableOptions options_;
    DevTablePusher& pusher_;
    double now_ = 0;
    std::vector<std::unique_ptr<SeatState>> seats_;
    std::map<int, Outbox> outboxes_;
    std::vector<Timer> timers_;
    std::uint64_t generation_ = 0;

    int state_ = kWaiting;
    int round_ = 0;
    int handsPlayed_ = 0;
    int dealer_ = 0;
    std::vector<int> dice_;
    int exchangeDice_ = 0;
    bool exchangeDone_ = false;
    std::vector<int> dealtWall_;
    std::vector<int> wall_;
    std::size_t head_ = 0;
    std::size_t tail_ = 0;  // tiles taken from the tail
    int turn_ = 0;
    int turnSeat_ = -1;
    bool mustDiscard_ = false;
    int claimTile_ = 0;
    int claimFrom_ = -1;
    int nextMeldId_ = 1;
    int nextDecisionId_ = 1;
    int huOrder_ = 0;
    double moveDeadline_ = 0;
    std::vector<int> handWinners_;
    JsonObjectPtr lastFinished_;
    std::optional<Decision> robbing_;  // an added kong waiting for the others to rob it
    bool ended_ = false;
    bool held_ = false;
    bool announcing_ = false;
};

}  // namespace dova
