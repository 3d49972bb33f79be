#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

class DevServer;
class DevTable;
struct DevTableOptions;

/// One competition as the stand-in plays it.
struct DevMatchPlan {
    std::string MatchId = "dev-match-1";
    std::string Title = "斗蛙测试赛";
    /// "xlmj" or "dztdh" (the games with a competition result window).
    std::string Game = "xlmj";
    /// Players at the start of each round; the last entry is the final table's size.
    std::vector<int> RoundList{16, 4};
    int HandsPerRound = 1;
    /// "curMatchFormatType": 1 打立出局, 2 首轮取整, 3 定局积分.
    int FormatType = 3;
    int RewardPoolRound = 1;
    int RewardPoolRank = 8;
    int Certificates = 3;
    int LevelTag = 1;
    int BaseScore = 1;
    /// Prize bands {"upper", "lower", "awards": [{"key", "amount"}]}; sent by mail at the end.
    JsonArrayPtr RankAwards;
    /// Milliseconds since 1970 (0: start at once, after `HoldSeconds`).
    double StartTime = 0;
    int SignUpCount = 0;
    /// Seconds the waiting room shows when the start has passed already.
    double HoldSeconds = 1;
    /// Seconds from a round's last hand to the ranking update, then to the next round's table.
    double PromoteSeconds = 2;
    double NextRoundSeconds = 3;
    /// The player's rank after each round (last: the final rank); missing rounds are ranked by
    /// score against a field of robots.
    std::vector<int> Ranks;
    std::uint64_t Seed = 7;
    /// Table timings as in the scenario's "table" member ("think", "turn", ...).
    JsonObjectPtr Table;

    /// The keys a competition record of the hall gives ("matchId", "title", "gameType",
    /// "levelTag", "rankAwards", "playerCount"): two rounds, the entrants then a final table,
    /// the start `holdSeconds` from now.
    static DevMatchPlan FromRecord(const JsonObjectPtr& record, double holdSeconds);
    /// Reads {"matchId", "title", "game", "roundList", "handsPerRound", "formatType",
    /// "rewardPoolRound", "rewardPoolRank", "certificates", "levelTag", "baseScore",
    /// "rankAwards", "startTime", "signUpCount", "holdSeconds", "promoteSeconds",
    /// "nextRoundSeconds", "ranks", "seed", "table"} over the defaults.
    static DevMatchPlan FromJson(const JsonObjectPtr& json);
};

/// The in-table side of the stand-in's competitions: an entrant waits at a held table of the
/// first round (the waiting room, table state 0) until the start; each round is played at a
/// table of robots with the competition's configuration keys; after a round's last hand the
/// entrant is ranked (by the plan's ranks or by score against a robot field), told by the call
/// "SetWaitingPromotePanel" (with the "matchId"), and either seated at the next round's table
/// or out; the final rank's prize goes out by mail. Runs on the connector's thread.
class DevMatchTables {
public:
    explicit DevMatchTables(DevServer& server);
    ~DevMatchTables();
    DevMatchTables(const DevMatchTables&) = delete;
    DevMatchTables& operator=(const DevMatchTables&) = delete;

    /// Seats the entrant at a held first-round table and sends him there ("goto"); the
    /// competition starts at its start time (or after `HoldSeconds`). Thread-safe.
    void Enter(int uid, const DevMatchPlan& plan);
    /// Starts the held tables of the competition now. Thread-safe.
    void Start(const std::string& matchId);
    /// The entrant leaves the competition: his run ends and the client is told ("OnQuitMatch").
    /// Thread-safe.
    void Quit(int uid, const std::string& matchId);
    /// Tells every waiting entrant the new sign-up count ("SetWaitingRoomData"). Thread-safe.
    void SetSignUpCount(const std::string& matchId, int count);
    /// The round the entrant plays (-1: none) and whether his run has ended.
    [[nodiscard]] int RoundOf(int uid, const std::string& matchId) const;
    [[nodiscard]] bool Finished(int uid, const std::string& matchId) const;
    /// The entrant's final rank (0 while playing).
    [[nodiscard]] int FinalRank(int uid, const std::string& matchId) const;

    /// Milliseconds since 1970, now.
    [[nodiscard]] static double NowMs();

    /// Told when an entrant's competition is over (eliminated or after the final), with his final
    /// rank and last table score; a hook that answers true sends the prizes itself, otherwise
    /// the prize of the rank goes out by mail from here.

    using RunEnded = std::function<bool(const std::string& matchId, int uid, int rank, int score)>;
    void OnRunEnded(RunEnded hook);

    /// The competition keys of the table configuration for a round (for tests).
    [[nodiscard]] static JsonObjectPtr RoundConfig(const DevMatchPlan& plan, int round,
                                                   int signUpCount);

private:
    struct Run {
        DevMatchPlan Plan;
        int Uid = 0;
        int Round = 0;
        int Rank = 0;
        int FinalRank = 0;
        bool Started = false;
        bool Finished = false;
        std::string TableId;
        std::uint64_t Generation = 0;
    };
    using Key = std::pair<int, std::string>;

    void SeatRound(const Key& key);
    void OnHandEnd(const Key& key, const DevTable& table, JsonObject& finished, JsonObject& change,
                   bool last);
    void AfterRound(const Key& key, std::uint64_t generation);
    int RankFor(const Run& run, int score) const;
    void PushCall(int uid, const std::string& key, const JsonObjectPtr& args);
    void EndRun(Run& run, int score);
    void SendPrize(const DevMatchPlan& plan, int uid, int rank);

    DevServer& server_;
    mutable std::mutex mutex_;
    std::map<Key, Run> runs_;
    RunEnded runEnded_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dova
