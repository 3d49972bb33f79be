/*
 * Plays a competition for one entrant as a chain of tasks on the connector. Enter stores a run and
 * seats it at a held table, Start releases that table, the table reports each hand to OnHandEnd,
 * and after the last one a timer leads to AfterRound, which seats the next round or ends the run.
 * The runs lie in one map under `mutex_`, which is let go before tables are seated or released and
 * before commands are pushed. Delayed tasks hold `alive_` and check it before touching the object;
 * a run's Generation lets round timers notice that Quit came in between.
 */
#include "devserver/table/DevMatchTables.h"

#include <algorithm>
#include <chrono>

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"
#include "devserver/DevMailRoutes.h"
#include "devserver/DevServer.h"
#include "devserver/table/DevRooms.h"
#include "devserver/table/DevTable.h"
#include "json/JsonLite.h"

namespace dova {

namespace {
// Values of "promoteState": waiting after a round's last hand, then promoted or eliminated once
// AfterRound has decided.
constexpr int kWaiting = 256, kPromoted = 128, kEliminated = 8;

std::vector<int> IntList(const JsonObjectPtr& json, std::string_view key, std::vector<int> fallback) {
    auto list = JsonUtil::GetArray(Value(json), key);
    if (!list) return fallback;
    std::vector<int> out;
    for (const Value& v : *list) out.push_back(JsonUtil::ConvertTo<int>(v, 0));
    return out;
}

JsonArrayPtr Ints(const std::vector<int>& values) {
    auto list = JsonArray::Create();
    for (int v : values) list->Add(v);
    return list;
}
}  // namespace

DevMatchPlan DevMatchPlan::FromJson(const JsonObjectPtr& json) {
    DevMatchPlan plan;
    if (!json) return plan;
    const Value j(json);
    plan.MatchId = JsonUtil::GetString(j, "matchId").value_or(plan.MatchId);
    plan.Title = JsonUtil::GetString(j, "title").value_or(plan.Title);
    plan.Game = JsonUtil::GetString(j, "game").value_or(plan.Game);
    plan.RoundList = IntList(json, "roundList", plan.RoundList);
    // RoundConfig and RankFor index this list, so it must not be empty.
    if (plan.RoundList.empty()) plan.RoundList = {4};
    // At least one hand, since the run moves on only from a round's last hand.
    plan.HandsPerRound = std::max(1, JsonUtil::GetInt(j, "handsPerRound", plan.HandsPerRound));
    plan.FormatType = JsonUtil::GetInt(j, "formatType", plan.FormatType);
    plan.RewardPoolRound = JsonUtil::GetInt(j, "rewardPoolRound", plan.RewardPoolRound);
    plan.RewardPoolRank = JsonUtil::GetInt(j, "rewardPoolRank", plan.RewardPoolRank);
    plan.Certificates = JsonUtil::GetInt(j, "certificates", plan.Certificates);
    plan.LevelTag = JsonUtil::GetInt(j, "levelTag", plan.LevelTag);
    plan.BaseScore = std::max(1, JsonUtil::GetInt(j, "baseScore", plan.BaseScore));
    if (auto awards = JsonUtil::GetArray(j, "rankAwards")) plan.RankAwards = awards;
    plan.StartTime = JsonUtil::GetDouble(j, "startTime", plan.StartTime);
    plan.SignUpCount = JsonUtil::GetInt(j, "signUpCount", plan.SignUpCount);
    plan.HoldSeconds = JsonUtil::GetDouble(j, "holdSeconds", plan.HoldSeconds);
    plan.PromoteSeconds = JsonUtil::GetDouble(j, "promoteSeconds", plan.PromoteSeconds);
    plan.NextRoundSeconds = JsonUtil::GetDouble(j, "nextRoundSeconds", plan.NextRoundSeconds);
    plan.Ranks = IntList(json, "ranks", {});
    plan.Seed = static_cast<std::uint64_t>(JsonUtil::GetDouble(j, "seed", static_cast<double>(plan.Seed)));
    plan.Table = JsonUtil::GetJsonObject(j, "table");
    return plan;
}

DevMatchPlan DevMatchPlan::FromRecord(const JsonObjectPtr& record, double holdSeconds) {
    DevMatchPlan plan;
    const Value r(record);
    plan.MatchId = JsonUtil::GetString(r, "matchId").value_or(plan.MatchId);
    plan.Title = JsonUtil::GetString(r, "title").value_or(plan.Title);
    plan.Game = JsonUtil::GetString(r, "gameType").value_or(plan.Game);
    plan.LevelTag = JsonUtil::GetInt(r, "levelTag", plan.LevelTag);
    if (auto awards = JsonUtil::GetArray(r, "rankAwards")) plan.RankAwards = JsonUtil::Copy(awards);
    // Rounds up to full tables of four, with at least two tables: 10 players give (10 + 3) / 4 * 4
    // = 12, and 5 give 8.
    const int entrants = std::max(8, (JsonUtil::GetInt(r, "playerCount", 8) + 3) / 4 * 4);
    plan.RoundList = {entrants, 4};
    plan.SignUpCount = JsonUtil::GetInt(r, "playerCount", 0);
    plan.RewardPoolRank = 8;
    plan.HoldSeconds = holdSeconds;
    plan.StartTime = DevMatchTables::NowMs() + holdSeconds * 1000;
    return plan;
}

DevMatchTables::DevMatchTables(DevServer& server) : server_(server) {}

void DevMatchTables::OnRunEnded(RunEnded hook) {
    std::lock_guard lock(mutex_);
    runEnded_ = std::move(hook);
}

// Tasks still queued share this flag through their own shared_ptr, so they can read it after the
// object is gone and return.
DevMatchTables::~DevMatchTables() { *alive_ = false; }

double DevMatchTables::NowMs() {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

// Works out one round's cut from the plan. With RoundList {16, 4}, round 0 has here = 16 and next
// = 4: 12 players leave the round and 4 - 4 * 4 / 16 = 3 leave each table. The last round has no
// successor, so next equals here and both counts are 0.
JsonObjectPtr DevMatchTables::RoundConfig(const DevMatchPlan& plan, int round, int signUpCount) {
    const int n = static_cast<int>(plan.RoundList.size());
    const int here = plan.RoundList[static_cast<std::size_t>(std::clamp(round, 0, n - 1))];
    const int next = round + 1 < n ? plan.RoundList[static_cast<std::size_t>(round + 1)] : here;
    auto c = JsonObject::Create();
    c->Set("matchId", plan.MatchId);
    c->Set("title", plan.Title);
    c->Set("startTime", plan.StartTime);
    c->Set("signUpCount", signUpCount);
    c->Set("realPlayerCount", 1);
    c->Set("roundList", Ints(plan.RoundList));
    c->Set("curRound", round);
    c->Set("rewardPoolRound", plan.RewardPoolRound);
    c->Set("rewardPoolRank", plan.RewardPoolRank);
    c->Set("curMatchFormatType", plan.FormatType);
    c->Set("isFinalTable", round >= n - 1 ? 1 : 0);
    c->Set("finalTableTitle", "决赛");
    c->Set("finalTableSubhead", "决出冠军");
    c->Set("roundOutCount", here - next);
    // Out at each table: the share of the round that goes, of four seats.
    c->Set("tableOutCount", here > 0 ? 4 - 4 * next / here : 0);
    c->Set("promoteNum", next);
    c->Set("daLiStopCount", next);
    c->Set("certificates", plan.Certificates);
    c->Set("levelTag", plan.LevelTag);
    c->Set("rankAwards", plan.RankAwards ? Value(JsonUtil::Copy(plan.RankAwards)) : Value(JsonArray::Create()));
    return c;
}

void DevMatchTables::Enter(int uid, const DevMatchPlan& plan) {
    auto alive = alive_;
    server_.Connector().Post([this, alive, uid, plan] {
        if (!*alive) return;
        Key key{uid, plan.MatchId};
        {
            std::lock_guard lock(mutex_);
            Run run;
            run.Plan = plan;
            run.Uid = uid;
            ++run.Generation;
            // Entering the same match again replaces the earlier run.
            runs_[key] = run;
        }
        // Seated before the timer is set, so Start finds a TableId to release.
        SeatRound(key);
        // StartTime is in milliseconds, the wait in seconds. A start 30000 ms ahead with
        // HoldSeconds 1 waits about 30 seconds; one already past waits 1.
        const double wait = plan.StartTime > 0 ? std::max(plan.HoldSeconds, (plan.StartTime - NowMs()) / 1000)
                                               : plan.HoldSeconds;
        // Start covers the whole match, so the first timer to fire releases every entrant of it
        // still held; later timers find those runs started and skip them.
        server_.Connector().After(wait, [this, alive, matchId = plan.MatchId] {
            if (*alive) Start(matchId);
        });
    });
}

// Builds the options for the run's current round under the lock, then seats without it. Enter uses
// it for the first round and AfterRound for later ones, after advancing Round.
void DevMatchTables::SeatRound(const Key& key) {
    DevTableOptions options;
    JsonObjectPtr profile;
    int uid = 0;
    {
        std::lock_guard lock(mutex_);
        auto found = runs_.find(key);
        if (found == runs_.end() || found->second.Finished) return;
        Run& run = found->second;
        const DevMatchPlan& plan = run.Plan;
        uid = run.Uid;
        options = DevTableOptions::FromJson(plan.Table, server_.Rooms().Defaults());
        options.Game = plan.Game;
        options.BaseScore = plan.BaseScore;
        options.MaxRound = plan.HandsPerRound;
        // Gives each round its own seed: with Seed 7, round 0 uses 7 and round 1 uses 108.
        options.Seed = plan.Seed + static_cast<std::uint64_t>(run.Round) * 101;
        options.Wall.clear();
        options.ExtraConfig = RoundConfig(plan, run.Round, std::max(plan.SignUpCount, 1));
        // Only the first round waits to be released; Start has set Started by the time a later one
        // is seated.
        options.HoldStart = !run.Started;
        options.AnnounceSeconds = 1;
        options.AutoNextSeconds = 2;
        auto alive = alive_;
        options.OnHandEnd = [this, alive, key](const DevTable& table, JsonObject& finished,
                                               JsonObject& change, bool last) {
            if (*alive) OnHandEnd(key, table, finished, change, last);
        };
        profile = JsonObject::Create();
        profile->Set("nickname", "玩家" + std::to_string(uid));
        profile->Set("avatar", "avatar_" + std::to_string(uid % 6 + 1));
        profile->Set("headFrame", "");
        profile->Set("sex", uid % 2 + 1);
        profile->Set("matchRank", run.Rank > 0 ? run.Rank : 1);
    }
    // `mutex_` must be free here: it isn't recursive, and OnHandEnd, which the table calls, takes
    // it.
    auto command = server_.Rooms().SeatCompetition(uid, options, profile);
    const std::string tableId = JsonUtil::GetDicValue<std::string>(command, "sceneId").value_or("");
    {
        std::lock_guard lock(mutex_);
        if (auto found = runs_.find(key); found != runs_.end()) found->second.TableId = tableId;
    }
    server_.PushCommands(uid, JsonArray::Create({Value(command)}));
}

void DevMatchTables::Start(const std::string& matchId) {
    auto alive = alive_;
    server_.Connector().Post([this, alive, matchId] {
        if (!*alive) return;
        std::vector<std::string> tables;
        {
            std::lock_guard lock(mutex_);
            // Marks the runs under the lock and collects their tables; the release waits until the
            // lock is free. Started makes a second call pass over the same run.
            for (auto& [key, run] : runs_)
                if (key.second == matchId && !run.Started && !run.Finished) {
                    run.Started = true;
                    tables.push_back(run.TableId);
                }
        }
        for (const auto& id : tables) server_.Rooms().ReleaseTable(id);
    });
}

// Ranks the entrant against a made-up field. Each of the field - 1 robots gets a score from -20 to
// 20 times BaseScore, and every robot strictly above the entrant pushes him down one place, so
// ties go to him. In a field of 16 with BaseScore 1, a score of 21 gives rank 1 and -21 gives rank
// 16.
int DevMatchTables::RankFor(const Run& run, int score) const {
    const auto round = static_cast<std::size_t>(run.Round);
    if (round < run.Plan.Ranks.size()) return std::max(1, run.Plan.Ranks[round]);
    // The rest of the field: robots whose scores spread evenly around nothing.
    const int field = run.Plan.RoundList[std::min(round, run.Plan.RoundList.size() - 1)];
    int better = 0;
    // Seeded from plan and round alone, so the same plan meets the same robot scores on each play.
    std::uint64_t mix = run.Plan.Seed * 2862933555777941757ULL + round + 1;
    for (int i = 0; i < field - 1; ++i) {
        mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
        const int other = static_cast<int>((mix >> 33) % 41) - 20;
        if (other * run.Plan.BaseScore > score) ++better;
    }
    return better + 1;
}

// Called by the table after each hand; adds the ranks to `finished` and a timestamp to `change` in
// place. Only a round's last hand sets Rank and moves the run on.
void DevMatchTables::OnHandEnd(const Key& key, const DevTable& table, JsonObject& finished,
                               JsonObject& change, bool last) {
    std::lock_guard lock(mutex_);
    auto found = runs_.find(key);
    if (found == runs_.end()) return;
    Run& run = found->second;
    const int n = static_cast<int>(run.Plan.RoundList.size());
    const bool finalTable = run.Round >= n - 1;
    // Table ranks by running score, best first.
    auto uids = table.Uids();
    std::vector<int> order = uids;
    // A stable sort keeps players with equal scores in the order Uids gave them.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return table.ScoreOf(a) > table.ScoreOf(b); });
    // Counts from 1; a uid that isn't at the table gets one more than the number of players.
    auto tableRank = [&](int uid) {
        return static_cast<int>(std::find(order.begin(), order.end(), uid) - order.begin()) + 1;
    };
    const double stamp = NowMs();
    change.Set("timestamp", stamp);
    const int myScore = table.ScoreOf(run.Uid);
    if (last) {
        // The final table is the whole remaining field, so the table rank is the competition rank
        // unless the plan fixes one; earlier rounds need the robot field.
        run.Rank = finalTable ? (static_cast<std::size_t>(run.Round) < run.Plan.Ranks.size()
                                     ? std::max(1, run.Plan.Ranks[static_cast<std::size_t>(run.Round)])
                                     : tableRank(run.Uid))
                              : RankFor(run, myScore);
    }
    if (auto* results = finished.Get("results").ArrayPtr()) {
        for (Value& entry : *results) {
            auto* result = entry.ObjectPtr();
            if (!result) continue;
            const int uid = JsonUtil::GetInt(entry, "uid", 0);
            auto infos = JsonObject::Create();
            infos->Set("tableRank", tableRank(uid));
            infos->Set("isRoundEmpty", 0);
            if (uid == run.Uid) {
                // Until the first round's last hand no rank is known, and the place at the table
                // is shown. In later rounds the previous round's rank stays until the last hand.
                infos->Set("matchRank", run.Rank > 0 ? run.Rank : tableRank(uid));
                infos->Set("promoteState", last && !finalTable ? kWaiting : 0);
                infos->Set("restTable", last ? 1 : 0);
                infos->Set("isFinalRank", last && finalTable ? 1 : 0);
                infos->Set("championTotal", 0);
            } else {
                infos->Set("matchRank", 0);
                infos->Set("promoteState", last ? kWaiting : 0);
            }
            result->Set("matchInfos", Value(infos));
        }
    }
    if (!last) return;
    if (finalTable) {
        run.FinalRank = run.Rank;
        EndRun(run, myScore);
        return;
    }
    // Kept by value for the timer: if Quit raises the run's Generation meanwhile, AfterRound sees
    // the difference and returns.
    const std::uint64_t generation = run.Generation;
    auto alive = alive_;
    server_.Connector().After(run.Plan.PromoteSeconds, [this, alive, key, generation] {
        if (*alive) AfterRound(key, generation);
    });
}

void DevMatchTables::AfterRound(const Key& key, std::uint64_t generation) {
    int uid = 0;
    bool promoted = false;
    double next = 0;
    auto update = JsonObject::Create();
    {
        std::lock_guard lock(mutex_);
        auto found = runs_.find(key);
        if (found == runs_.end() || found->second.Generation != generation || found->second.Finished)
            return;
        Run& run = found->second;
        uid = run.Uid;
        const auto nextRound = static_cast<std::size_t>(run.Round + 1);
        // The next round's size is the cut: with RoundList {16, 4} after round 0, rank 4 goes on
        // and rank 5 is out.
        promoted = nextRound < run.Plan.RoundList.size() && run.Rank <= run.Plan.RoundList[nextRound];
        update->Set("matchId", run.Plan.MatchId);
        update->Set("timestamp", NowMs());
        update->Set("promoteState", promoted ? kPromoted : kEliminated);
        update->Set("matchRank", run.Rank);
        update->Set("isFinalRank", promoted ? 0 : 1);
        update->Set("restTable", 0);
        if (promoted) {
            ++run.Round;
            next = run.Plan.NextRoundSeconds;
        } else {
            run.FinalRank = run.Rank;
            EndRun(run, 0);
        }
    }
    PushCall(uid, "SetWaitingPromotePanel", update);
    if (!promoted) return;
    auto alive = alive_;
    server_.Connector().After(next, [this, alive, key, generation] {
        if (!*alive) return;
        {
            std::lock_guard lock(mutex_);
            auto found = runs_.find(key);
            // Checked again because the entrant may quit during the pause.
            if (found == runs_.end() || found->second.Generation != generation) return;
        }
        SeatRound(key);
    });
}

// The caller holds `mutex_`. Hook, plan, uid and rank are copied into the task, which then needs
// neither the lock nor the run.
void DevMatchTables::EndRun(Run& run, int score) {
    run.Finished = true;
    // Told after the table's lock and ours are let go: the hook may reach the rooms.
    auto alive = alive_;
    server_.Connector().Post([this, hook = runEnded_, alive, plan = run.Plan, uid = run.Uid,
                              rank = run.FinalRank, score] {
        if (!*alive) return;
        // No hook, or one that answers false, leaves the prize to SendPrize; true means the hook
        // has taken it over, so it isn't paid twice.
        if (!hook || !hook(plan.MatchId, uid, rank, score)) SendPrize(plan, uid, rank);
    });
}

void DevMatchTables::SendPrize(const DevMatchPlan& plan, int uid, int rank) {
    if (!plan.RankAwards) return;
    JsonArrayPtr awards;
    // Both ends of a band count: with bands 1 to 1 and 2 to 4, rank 3 takes the second. The loop
    // doesn't stop at a match, so of overlapping bands the last wins.
    for (const Value& band : *plan.RankAwards)
        if (JsonUtil::GetInt(band, "upper", 0) <= rank && rank <= JsonUtil::GetInt(band, "lower", 0))
            awards = JsonUtil::GetArray(band, "awards");
    if (!awards || awards->Empty()) return;
    SendDevMail(server_, uid, "比赛奖励",
                "恭喜您在" + plan.Title + "中获得第" + std::to_string(rank) + "名，奖励请查收。",
                JsonUtil::Copy(awards));
}

void DevMatchTables::PushCall(int uid, const std::string& key, const JsonObjectPtr& args) {
    auto command = JsonUtil::CreateDic("call");
    JsonUtil::AddDicValue(command, "key", Value(key));
    JsonUtil::AddDicValue(command, "args", Value(JsonLite::SerializeObject(Value(args))));
    server_.PushCommands(uid, JsonArray::Create({Value(command)}));
}

// Doesn't go through EndRun, so quitting itself calls no hook and mails no prize. The run stays in
// the map, and Finished answers true for it afterwards.
void DevMatchTables::Quit(int uid, const std::string& matchId) {
    auto alive = alive_;
    server_.Connector().Post([this, alive, uid, matchId] {
        if (!*alive) return;
        {
            std::lock_guard lock(mutex_);
            auto found = runs_.find({uid, matchId});
            if (found == runs_.end()) return;
            found->second.Finished = true;
            // Makes round timers set earlier give up, since they compare this number.
            ++found->second.Generation;
        }
        auto args = JsonObject::Create();
        args->Set("matchId", matchId);
        PushCall(uid, "OnQuitMatch", args);
    });
}

void DevMatchTables::SetSignUpCount(const std::string& matchId, int count) {
    auto alive = alive_;
    server_.Connector().Post([this, alive, matchId, count] {
        if (!*alive) return;
        std::vector<int> waiting;
        {
            std::lock_guard lock(mutex_);
            for (auto& [key, run] : runs_)
                if (key.second == matchId && !run.Started) {
                    // Stored as well as sent, so the configuration of later rounds carries the new
                    // count.
                    run.Plan.SignUpCount = count;
                    waiting.push_back(run.Uid);
                }
        }
        auto args = JsonObject::Create();
        args->Set("signUpCount", count);
        for (int uid : waiting) PushCall(uid, "SetWaitingRoomData", args);
    });
}

int DevMatchTables::RoundOf(int uid, const std::string& matchId) const {
    std::lock_guard lock(mutex_);
    auto found = runs_.find({uid, matchId});
    return found == runs_.end() ? -1 : found->second.Round;
}

bool DevMatchTables::Finished(int uid, const std::string& matchId) const {
    std::lock_guard lock(mutex_);
    auto found = runs_.find({uid, matchId});
    return found != runs_.end() && found->second.Finished;
}

// 0 also stands for an entrant without a run.
int DevMatchTables::FinalRank(int uid, const std::string& matchId) const {
    std::lock_guard lock(mutex_);
    auto found = runs_.find({uid, matchId});
    return found == runs_.end() ? 0 : found->second.FinalRank;
}

}  // namespace dova
