/*
 * Runs scheduled competitions: their definitions live in memory as JSON, their status, start time
 * and entries in SQLite, and the lobby.match requests are answered from both. A competition is
 * open at status 1, started at 2 and finished at 3; StartIn arms the timer, Start passes the human
 * players to the registered hooks, and Finish fixes the ranks and mails the rewards. The
 * constructor creates the tables before it installs the first definitions, and Register attaches
 * the request handlers. mutex_ guards the definitions, timer generations and hooks, while rows are
 * reached through transactions of the player store.
 */
#include "devserver/DevMatchRoutes.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"
#include "devserver/DevMailRoutes.h"
#include "devserver/DevItemRoutes.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevRequest.h"
#include "devserver/DevServer.h"
#include "devserver/DevStatement.h"
#include "json/JsonLite.h"

namespace dova {

namespace {

// The key (matchId, uid) allows one entry per player and competition, which the INSERT OR IGNORE
// and ON CONFLICT statements below rely on. The fee is stored with the entry because quitMatch
// refunds what was recorded at sign-up, not what the definition asks at that moment.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS match_state (matchId TEXT PRIMARY KEY, status INTEGER NOT NULL, "
    "startTime INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS match_entry (matchId TEXT NOT NULL, uid INTEGER NOT NULL, "
    "nickname TEXT NOT NULL, feeKey TEXT NOT NULL DEFAULT '', feeAmount INTEGER NOT NULL DEFAULT 0, "
    "score INTEGER NOT NULL DEFAULT 0, promoteState INTEGER NOT NULL DEFAULT 0, "
    "rank INTEGER NOT NULL DEFAULT 0, signedAt INTEGER NOT NULL DEFAULT 0, "
    "PRIMARY KEY (matchId, uid));";

// Two open competitions, a free one and a finished one.
constexpr const char* kCompetitions = R"([
 {"matchId": "m_daily_xlmj", "type": 1, "title": "每日话费赛", "gameType": "xlmj", "levelTag": 2,
  "cornerLabel": "hot", "icon": "phone", "startInSeconds": 3600, "countdownSeconds": 1800,
  "costTypes": [{"key": "ticket", "amount": 1, "order": 1, "type": 1},
                {"key": "cash", "amount": 2000, "order": 2, "type": 2}],
  "formatTypes": ["定局积分", "打立出局"], "bestRank": 0,
  "rule": "每桌4人，满8人开赛\n比赛采用定局积分赛制，每轮打2局\n按积分排名晋级，决赛前三名获得话费奖励",
  "rankAwards": [{"upper": 1, "lower": 1, "awards": [{"key": "phoneCard", "amount": 50}]},
                 {"upper": 2, "lower": 2, "awards": [{"key": "phoneCard", "amount": 20}]},
                 {"upper": 3, "lower": 3, "awards": [{"key": "phoneCard", "amount": 10}]},
                 {"upper": 4, "lower": 8, "awards": [{"key": "cash", "amount": 5000}]}],
  "robots": 7,
  "champions": [{"matchId": "m_daily_xlmj_1229", "nickname": "玩家100001", "avatar": "",
                 "location": {"province": "广西", "city": "南宁", "district": "青秀区"},
                 "date": 1767002400000, "playerCount": 64},
                {"matchId": "m_daily_xlmj_1228", "nickname": "玩家100017", "avatar": "",
                 "location": {"province": "广西", "city": "柳州", "district": "城中区"},
                 "date": 1766916000000, "playerCount": 48}]},
 {"matchId": "m_free_dztdh", "type": 1, "title": "红中免费赛", "gameType": "dztdh", "levelTag": 0,
  "cornerLabel": "", "icon": "", "startInSeconds": 7200, "countdownSeconds": 1800,
  "formatTypes": ["定局积分"], "bestRank": 0,
  "rule": "免费报名，每桌4人\n按积分排名，前三名获得金币奖励",
  "rankAwards": [{"upper": 1, "lower": 1, "awards": [{"key": "cash", "amount": 20000}]},
                 {"upper": 2, "lower": 3, "awards": [{"key": "cash", "amount": 5000}]}],
  "robots": 11, "champions": []},
 {"matchId": "m_weekly_xlmj", "type": 2, "title": "周末千元赛", "gameType": "xlmj", "levelTag": 3,
  "cornerLabel": "", "icon": "", "startInSeconds": -86400, "countdownSeconds": 1800, "status": 3,
  "costTypes": [{"key": "ticket", "amount": 2, "order": 1, "type": 1}],
  "formatTypes": ["定局积分", "瑞士移位"], "bestRank": 0,
  "rule": "每周六晚八点开赛\n前十名获得奖励",
  "rankAwards": [{"upper": 1, "lower": 1, "awards": [{"key": "phoneCard", "amount": 100}]},
                 {"upper": 2, "lower": 10, "awards": [{"key": "cash", "amount": 10000}]}],
  "robots": 15, "champions": []}
])";

// Wall-clock milliseconds since the epoch. Start times are stored in the database and compared
// again after a restart, so a steady clock, whose origin is not fixed, would not do here.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

JsonObjectPtr Reply(int code) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    return reply;
}

// The reason goes out twice: as "msg" on the reply and as the content of a toast command.
JsonObjectPtr Refuse(int code, const std::string& why) {
    auto toast = JsonUtil::CreateDic("toast");
    JsonUtil::AddDicValue(toast, "content", Value(why));
    auto reply = Reply(code);
    reply->Set("msg", why);
    reply->Set("cmds", JsonArray::Create({Value(toast)}));
    return reply;
}

// Both fee moves pass the negation of this as the third field of DevMove. Sign-up and refund must
// agree on it, so that a fee goes back the same way it was taken.
bool IsAmountKey(const std::string& key) {
    return key == "cash" || key == "kCoin" || key == "luckCard";
}

// A number is turned into its JSON text, so an id sent as 12 is looked up as "12". A missing
// field, a null message or a value of another type gives an empty string, which the handlers then
// treat as an unknown id or key.
std::string Text(const JsonObjectPtr& message, const char* key) {
    const Value v = message ? message->Get(key) : Value();
    if (v.IsString()) return v.AsString();
    if (v.IsNumber()) return JsonLite::SerializeObject(v);
    return {};
}

int Int(const JsonObjectPtr& message, const char* key, int fallback) {
    return JsonUtil::GetInt(Value(message), key, fallback);
}

// The id picks a block of ten numbers and i counts on from its start: a remainder of 12 with i = 3
// gives 200000 + 120 + 3 = 200123. From i = 10 on the numbers run into the next block, so names
// are distinct within one competition but may recur in another.
std::string RobotName(const std::string& matchId, int i) {
    return "玩家" + std::to_string(200000 + (std::hash<std::string>{}(matchId) % 700) * 10 + i);
}

JsonObjectPtr Location() {
    auto location = JsonObject::Create();
    location->Set("province", "广西");
    location->Set("city", "南宁");
    location->Set("district", "青秀区");
    return location;
}

}  // namespace

// The schema has to run first, because SetCompetitions already reads and writes both tables.
DevMatches::DevMatches(DevServer& server) : server_(server) {
    server_.Players().Execute(kSchema);
    SetCompetitions(JsonLite::DeserializeObject(kCompetitions).AsArray());
}

// Installs a new set of definitions and makes sure each one with an id has its state row and
// robots. The lock is held throughout while EnsureState, Definition and StartIn take mutex_ again
// on the same thread, so mutex_ must allow recursive locking.
void DevMatches::SetCompetitions(const JsonArrayPtr& competitions) {
    std::lock_guard lock(mutex_);
    // A null list becomes an empty array, so later loops over definitions_ need no null check. The
    // pointer is replaced and the old array is not edited, so a handler that took the earlier
    // pointer can finish its loop on it.
    definitions_ = competitions ? competitions : JsonArray::Create();
    for (const Value& def : *definitions_) {
        const std::string id = JsonUtil::GetString(def, "matchId").value_or("");
        if (id.empty()) continue;
        EnsureState(id, JsonUtil::GetDouble(def, "startInSeconds", 3600));
        // The competition's robots are signed up from the start, so the lists are not empty.
        const int robots = JsonUtil::GetInt(def, "robots", 0);
        // Robots get the uids -1, -2 and so on, which keeps them apart from players and lets Start
        // and Finish skip them by sign. Their signedAt is just i, far below any real timestamp, so
        // they list ahead of the players. OR IGNORE keeps the score and rank of a robot that is
        // already entered.
        server_.Players().Transaction([&](sqlite3* db) {
            for (int i = 1; i <= robots; ++i) {
                DevStatement add(db,
                                 "INSERT OR IGNORE INTO match_entry (matchId, uid, nickname, signedAt) "
                                 "VALUES (?, ?, ?, ?)",
                                 "competitions");
                add.Bind(1, id).Bind(2, static_cast<std::int64_t>(-i)).Bind(3, RobotName(id, i)).Bind(4, i);
                add.Step();
            }
        });
    }
    Bump();
}

// Creates the state row when there is none, and otherwise keeps the stored one unless the
// competition is still open with its start time passed. A running or finished competition
// therefore survives a restart with its status.
void DevMatches::EnsureState(const std::string& matchId, double startInSeconds) {
    const JsonObjectPtr def = Definition(matchId);
    // A definition may bring its own status. "m_weekly_xlmj" has status 3 and startInSeconds
    // -86400, so it is stored as finished with a start one day ago, and the last line of this
    // method arms no timer for it.
    const int initial = JsonUtil::GetInt(Value(def), "status", 1);
    bool fresh = false;
    // The return inside this lambda leaves only the transaction body. fresh then stays false, and
    // the stored row is neither rewritten nor scheduled.
    server_.Players().Transaction([&](sqlite3* db) {
        DevStatement find(db, "SELECT status, startTime FROM match_state WHERE matchId = ?", "competitions");
        find.Bind(1, matchId);
        if (find.Step()) {
            // An open competition whose start passed while the stand-in was down opens again.
            if (find.Int(0) <= 1 && find.Int(1) <= NowMs()) fresh = true;
            else return;
        } else {
            fresh = true;
        }
        DevStatement put(db, "INSERT OR REPLACE INTO match_state (matchId, status, startTime) VALUES (?, ?, ?)",
                         "competitions");
        put.Bind(1, matchId).Bind(2, static_cast<std::int64_t>(initial))
            .Bind(3, NowMs() + static_cast<std::int64_t>(startInSeconds * 1000));
        put.Step();
    });
    // StartIn opens a transaction of its own, so it is called after the one above has ended. The
    // test on seconds also keeps a definition with a zero or negative delay from starting at once,
    // which StartIn would do.
    if (fresh && initial <= 1 && startInSeconds > 0) StartIn(matchId, startInSeconds);
}

// Returns the shared definition itself, not a copy, or null for an unknown id. Callers must not
// change it; Record copies it before it removes fields.
JsonObjectPtr DevMatches::Definition(const std::string& matchId) const {
    std::lock_guard lock(mutex_);
    if (!definitions_) return nullptr;
    for (const Value& def : *definitions_)
        if (JsonUtil::GetString(def, "matchId").value_or("") == matchId) return def.AsObject();
    return nullptr;
}

// The competitions are replaced before the starts are applied, so "start" can name an id that the
// same scenario brings in. A delay that is not a number counts as 0 and starts that competition
// immediately; an id without a definition is ignored by StartIn.
void DevMatches::ApplyScenario(const JsonObjectPtr& match) {
    if (!match) return;
    if (JsonArrayPtr list = JsonUtil::GetArray(Value(match), "competitions")) SetCompetitions(list);
    if (JsonObjectPtr starts = JsonUtil::GetJsonObject(Value(match), "start"))
        for (const auto& [id, seconds] : *starts) StartIn(id, seconds.IsNumber() ? seconds.NumberAsDouble() : 0);
}

void DevMatches::OnStarted(StartHook hook) {
    std::lock_guard lock(mutex_);
    hooks_.push_back(std::move(hook));
}

// Schedules a start and replaces any earlier schedule of the same competition. A positive delay
// also sets the status back to 1, so a started or finished competition opens again, with its
// entries left as they are.
void DevMatches::StartIn(const std::string& matchId, double seconds) {
    if (!Definition(matchId)) return;
    std::int64_t generation = 0;
    {
        // Timers are not cancelled but outdated by number. If a start in 3600 s has generation 1
        // and a new one in 5 s gets generation 2, the long timer later finds 2 where it expects 1
        // and returns. An immediate start also raises the number, so no older timer fires after
        // it.
        std::lock_guard lock(mutex_);
        generation = ++timers_[matchId];
    }
    if (seconds <= 0) {
        Start(matchId);
        return;
    }
    server_.Players().Transaction([&](sqlite3* db) {
        DevStatement put(db, "UPDATE match_state SET startTime = ?, status = 1 WHERE matchId = ?", "competitions");
        put.Bind(1, NowMs() + static_cast<std::int64_t>(seconds * 1000)).Bind(2, matchId);
        put.Step();
    });
    Bump();
    // The callback keeps this, so the object must still exist when the timer fires. The lock
    // covers only the generation check and is released before Start, which runs the hooks.
    server_.Connector().After(seconds, [this, matchId, generation] {
        {
            std::lock_guard lock(mutex_);
            if (timers_[matchId] != generation) return;
        }
        // The generation does not change when Start is called directly, so the status is checked
        // too; a competition that is already running is not started a second time.
        if (Status(matchId) <= 1) Start(matchId);
    });
}

// Sets the status without looking at the old one, so callers decide whether a start is due. The
// status becomes 2 before the entries are read, and a signUp that checks it after that is refused.
void DevMatches::Start(const std::string& matchId) {
    server_.Players().Transaction([&](sqlite3* db) {
        // The two-argument MIN picks the smaller value: a start planned for 10:00 but made at 9:50
        // is stored as 9:50, while a start time already in the past is kept.
        DevStatement put(db, "UPDATE match_state SET status = 2, startTime = MIN(startTime, ?) WHERE matchId = ?",
                         "competitions");
        put.Bind(1, NowMs()).Bind(2, matchId);
        put.Step();
    });
    Bump();
    std::vector<std::int64_t> uids;
    for (const DevMatchEntry& e : Entries(matchId))
        if (e.Uid > 0) uids.push_back(e.Uid);
    // The hooks are copied under the lock and called without it, so a hook can call back into this
    // object or register another hook without disturbing the loop. They run in the order they were
    // registered, each with the positive uids only.
    std::vector<StartHook> hooks;
    {
        std::lock_guard lock(mutex_);
        hooks = hooks_;
    }
    for (auto& hook : hooks) hook(matchId, uids);
}

// Inserts the entry or, when the player already has one, updates only score, promoteState and
// rank. Nickname, fee and sign-up time of an existing row stay untouched, so callers can write
// results without knowing them, and quitMatch can pass an empty nickname.
void DevMatches::SetEntry(const std::string& matchId, const DevMatchEntry& entry) {
    server_.Players().Transaction([&](sqlite3* db) {
        DevStatement put(db,
                         "INSERT INTO match_entry (matchId, uid, nickname, score, promoteState, rank, signedAt) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (matchId, uid) DO UPDATE SET "
                         "score = excluded.score, promoteState = excluded.promoteState, rank = excluded.rank",
                         "competitions");
        put.Bind(1, matchId).Bind(2, entry.Uid).Bind(3, entry.Nickname).Bind(4, entry.Score)
            .Bind(5, static_cast<std::int64_t>(entry.PromoteState)).Bind(6, static_cast<std::int64_t>(entry.Rank))
            .Bind(7, NowMs());
        put.Step();
    });
    Bump();
}

// Sign-up order, with the uid to settle equal times. The stable sorts in Finish and the rank list
// keep this order for equal scores, so whoever signed up earlier stands higher.
std::vector<DevMatchEntry> DevMatches::Entries(const std::string& matchId) {
    std::vector<DevMatchEntry> entries;
    server_.Players().Transaction([&](sqlite3* db) {
        DevStatement list(db,
                          "SELECT uid, nickname, score, promoteState, rank FROM match_entry WHERE matchId = ? "
                          "ORDER BY signedAt, uid",
                          "competitions");
        list.Bind(1, matchId);
        // The braces fill DevMatchEntry by position, so the selected columns and the fields of the
        // struct must keep the same order.
        while (list.Step())
            entries.push_back({list.Int(0), list.Text(1), list.Int(2), static_cast<int>(list.Int(3)),
                               static_cast<int>(list.Int(4))});
    });
    return entries;
}

// Tells only whether a row exists. A player who left a running competition keeps the row and still
// counts as signed up.
bool DevMatches::SignedUp(const std::string& matchId, std::int64_t uid) {
    bool found = false;
    server_.Players().Transaction([&](sqlite3* db) {
        DevStatement find(db, "SELECT 1 FROM match_entry WHERE matchId = ? AND uid = ?", "competitions");
        find.Bind(1, matchId).Bind(2, uid);
        found = find.Step();
    });
    return found;
}

// Gives -1 when the competition has no state row. The handlers refuse only a status above 1, so
// they treat -1 as open.
int DevMatches::Status(const std::string& matchId) {
    int status = -1;
    server_.Players().Transaction([&](sqlite3* db) {
        DevStatement find(db, "SELECT status FROM match_state WHERE matchId = ?", "competitions");
        find.Bind(1, matchId);
        if (find.Step()) status = static_cast<int>(find.Int(0));
    });
    return status;
}

// Builds the record a client sees: the definition without its internal fields, plus the live
// status, times and player count. Returns null for an unknown id; without a state row the status
// is 1 and the start time 0.
JsonObjectPtr DevMatches::Record(const std::string& matchId) {
    JsonObjectPtr def = Definition(matchId);
    if (!def) return nullptr;
    // The copy is needed because the fields are removed right after; on the shared definition that
    // would lose the robots, champions and type for later requests.
    auto record = JsonUtil::Copy(Value(def)).AsObject();
    for (const char* own : {"startInSeconds", "countdownSeconds", "robots", "champions", "lastRanks", "type"})
        record->Remove(own);
    std::int64_t start = 0;
    int status = 1;
    std::int64_t count = 0;
    server_.Players().Transaction([&](sqlite3* db) {
        DevStatement find(db, "SELECT status, startTime FROM match_state WHERE matchId = ?", "competitions");
        find.Bind(1, matchId);
        if (find.Step()) {
            status = static_cast<int>(find.Int(0));
            start = find.Int(1);
        }
        DevStatement n(db, "SELECT COUNT(*) FROM match_entry WHERE matchId = ?", "competitions");
        n.Bind(1, matchId);
        if (n.Step()) count = n.Int(0);
    });
    record->Set("status", status);
    record->Set("startTime", start);
    // The start time minus the countdown, in milliseconds. With countdownSeconds 1800, a start at
    // 12:00 gives 11:30. The default of 1800 applies when the definition names none.
    record->Set("change2CDTime",
                start - static_cast<std::int64_t>(JsonUtil::GetDouble(Value(def), "countdownSeconds", 1800) * 1000));
    // The count covers all entries, robots included: "m_daily_xlmj" with 7 robots and one player
    // shows 8.
    record->Set("playerCount", count);
    return record;
}

// Settles the final ranks, mails the rewards and then sets the status to 3. It does not check the
// current status, so the caller decides when to finish, and each call hands the reward mails to
// SendDevMail again.
void DevMatches::Finish(const std::string& matchId) {
    JsonObjectPtr record = Record(matchId);
    if (!record) return;
    std::vector<DevMatchEntry> entries = Entries(matchId);
    // Entries that already have a rank come first, in rank order; the others follow by falling
    // score. With ranks 1 and 3 given and two unranked scores of 500 and 200, the places become 1,
    // 2, 3 and 4, so gaps close.
    std::stable_sort(entries.begin(), entries.end(), [](const DevMatchEntry& a, const DevMatchEntry& b) {
        const bool ra = a.Rank > 0, rb = b.Rank > 0;
        if (ra != rb) return ra;
        if (ra) return a.Rank < b.Rank;
        return a.Score > b.Score;
    });
    JsonArrayPtr ranges = JsonUtil::GetArray(Value(record), "rankAwards");
    const std::string title = JsonUtil::GetString(Value(record), "title").value_or("");
    int rank = 0;
    for (DevMatchEntry& e : entries) {
        e.Rank = ++rank;
        SetEntry(matchId, e);
        // Robots keep the rank just written but get no mail.
        if (e.Uid <= 0 || !ranges) continue;
        for (const Value& range : *ranges) {
            // "upper" is the better place and thus the smaller number. For "m_daily_xlmj", rank 5
            // lies in the range 4 to 8 and earns 5000 cash. The first range that fits wins, and a
            // rank outside the ranges gets no mail.
            if (rank < JsonUtil::GetInt(range, "upper") || rank > JsonUtil::GetInt(range, "lower")) continue;
            SendDevMail(server_, e.Uid, title + "奖励",
                        "恭喜您在" + title + "中获得第" + std::to_string(rank) + "名，奖励请查收。",
                        JsonUtil::GetArray(range, "awards"));
            break;
        }
    }
    server_.Players().Transaction([&](sqlite3* db) {
        DevStatement put(db, "UPDATE match_state SET status = 3 WHERE matchId = ?", "competitions");
        put.Bind(1, matchId);
        put.Step();
    });
    Bump();
}

// Attaches the handlers, which keep this and so need the object to outlive their use. Each one
// refuses with 401 when UidOf gives 0, before it reads any competition.
void DevMatches::Register() {
    DevConnector& connector = server_.Connector();

    connector.Handle("lobby.match.getMatchList", [this](DevRequest& r) -> JsonObjectPtr {
        const std::int64_t uid = DevServer::UidOf(r);
        if (uid == 0) return Refuse(401, "请先登录");
        const int type = Int(r.Message, "type", 0);
        // The uid is part of the token because the rows hold the player's own sign-up state. A
        // client that sends back the current token, such as "v12:100001", gets a bare 200 without
        // matches. The token is built before the rows, so if version_ moves meanwhile the client
        // holds an outdated token and gets the full list next time.
        const std::string token = "v" + std::to_string(version_) + ":" + std::to_string(uid);
        auto reply = Reply(200);
        if (Text(r.Message, "cacheToken") == token) return reply;
        auto matches = JsonArray::Create();
        JsonArrayPtr defs;
        {
            // Only the pointer is taken under the lock; the loop then works on that array even if
            // SetCompetitions installs another one.
            std::lock_guard lock(mutex_);
            defs = definitions_;
        }
        for (const Value& def : *defs) {
            if (JsonUtil::GetInt(def, "type") != type) continue;
            const std::string id = JsonUtil::GetString(def, "matchId").value_or("");
            JsonObjectPtr record = Record(id);
            if (!record) continue;
            // The list leaves the long fields to the detail request.
            record->Remove("rule");
            record->Remove("rankAwards");
            record->Set("signUpState", SignedUp(id, uid) ? 1 : 0);
            // 8 is the promoteState that quitMatch writes for a player who leaves after the start,
            // so leaving shows up here as eliminated.
            int eliminated = 0;
            for (const DevMatchEntry& e : Entries(id))
                if (e.Uid == uid && e.PromoteState == 8) eliminated = 1;
            record->Set("eliminated", eliminated);
            matches->Add(Value(record));
        }
        reply->Set("cacheToken", token);
        reply->Set("matches", matches);
        return reply;
    });

    connector.Handle("lobby.match.getMatchDetail", [this](DevRequest& r) -> JsonObjectPtr {
        if (DevServer::UidOf(r) == 0) return Refuse(401, "请先登录");
        JsonObjectPtr def = Definition(Text(r.Message, "matchId"));
        if (!def) return Refuse(404, "比赛不存在");
        auto reply = Reply(200);
        reply->Set("rule", JsonUtil::GetString(Value(def), "rule").value_or(""));
        JsonArrayPtr awards = JsonUtil::GetArray(Value(def), "rankAwards");
        reply->Set("rankAwards", awards ? awards : JsonArray::Create());
        JsonArrayPtr last = JsonUtil::GetArray(Value(def), "champions");
        reply->Set("lastAwardRecord", last ? last : JsonArray::Create());
        return reply;
    });

    connector.Handle("lobby.match.getMatchRewardRecord", [this](DevRequest& r) -> JsonObjectPtr {
        if (DevServer::UidOf(r) == 0) return Refuse(401, "请先登录");
        JsonObjectPtr def = Definition(Text(r.Message, "matchId"));
        if (!def) return Refuse(404, "比赛不存在");
        JsonArrayPtr all = JsonUtil::GetArray(Value(def), "champions");
        const int start = std::max(0, Int(r.Message, "startIndex", 0));
        const int count = std::clamp(Int(r.Message, "count", 16), 1, 50);
        auto page = JsonArray::Create();
        const int total = all ? static_cast<int>(all->Count()) : 0;
        // Indexes past the end add nothing, so a page beyond the last champion is empty. The
        // startIndex sent back is where the next page begins, capped at the total: with 2
        // champions, start 0 and count 16 it is 2.
        for (int i = start; i < total && i < start + count; ++i) page->Add(all->At(static_cast<std::size_t>(i)));
        auto reply = Reply(200);
        reply->Set("startIndex", std::min(total, start + count));
        reply->Set("champions", page);
        return reply;
    });

    // All checks come before the payment, and the payment before the entry, so a player who cannot
    // pay is charged nothing and gets no entry.
    connector.Handle("lobby.match.signUp", [this](DevRequest& r) -> JsonObjectPtr {
        const std::int64_t uid = DevServer::UidOf(r);
        if (uid == 0) return Refuse(401, "请先登录");
        const std::string id = Text(r.Message, "matchId");
        JsonObjectPtr def = Definition(id);
        if (!def) return Refuse(404, "比赛不存在");
        const int status = Status(id);
        if (status > 1) return Refuse(500, "比赛已开始，无法报名");
        if (SignedUp(id, uid)) return Refuse(500, "您已报名该比赛");
        JsonArrayPtr costs = JsonUtil::GetArray(Value(def), "costTypes");
        const std::string feeKey = Text(r.Message, "feeKey");
        std::int64_t amount = 0;
        // The client must name one of the offered fees; for "m_daily_xlmj", "cash" gives 2000 and
        // "ticket" gives 1. Without costTypes the amount stays 0, any feeKey is accepted, and
        // nothing is charged now or refunded later.
        if (costs && !costs->Empty()) {
            bool found = false;
            for (const Value& cost : *costs)
                if (JsonUtil::GetString(cost, "key").value_or("") == feeKey) {
                    amount = JsonUtil::GetLong(cost, "amount", 0);
                    found = true;
                }
            if (!found) return Refuse(500, "请选择报名费用");
        }
        JsonObjectPtr amounts;
        if (amount > 0) {
            // The amount is negative because the move takes the fee; quitMatch builds the same
            // move with a positive amount.
            DevMove move{feeKey, -amount, !IsAmountKey(feeKey)};
            DevMoveResult paid = server_.Players().Apply(uid, {move}, DevServer::MoveIdentity(r));
            if (!paid.Ok) {
                const std::string name =
                    JsonUtil::GetString(Value(server_.Env()), "itemCfg." + feeKey + ".name").value_or(feeKey);
                return Refuse(500, name + "不足，无法报名");
            }
        }
        // The nickname is copied into the entry, so the lists need no player lookup, and a later
        // change of name does not reach them.
        const std::string nickname =
            JsonUtil::GetString(Value(server_.Players().PlayerInfo(uid)), "social.nickname").value_or("玩家");
        server_.Players().Transaction([&](sqlite3* db) {
            DevStatement add(db,
                             "INSERT OR IGNORE INTO match_entry (matchId, uid, nickname, feeKey, feeAmount, signedAt) "
                             "VALUES (?, ?, ?, ?, ?, ?)",
                             "competitions");
            add.Bind(1, id).Bind(2, uid).Bind(3, nickname).Bind(4, feeKey).Bind(5, amount).Bind(6, NowMs());
            add.Step();
        });
        Bump();
        auto reply = Reply(200);
        auto cmds = JsonArray::Create();
        // Only a paid sign-up changes the player's items, so only then does the reply carry a
        // fresh item list. "data" is passed as serialized JSON text, not as a nested object.
        if (amount > 0) {
            auto user = JsonUtil::CreateDic("user");
            auto data = JsonObject::Create();
            data->Set("items", DevItemsOf(server_, uid));
            JsonUtil::AddDicValue(user, "data", Value(JsonLite::SerializeObject(Value(data))));
            JsonUtil::AddDicValue(user, "updateType", Value(1));
            cmds->Add(Value(user));
        }
        auto toast = JsonUtil::CreateDic("toast");
        JsonUtil::AddDicValue(toast, "content", Value(std::string("报名成功")));
        cmds->Add(Value(toast));
        reply->Set("cmds", cmds);
        return reply;
    });

    // Before the start the entry is deleted and the fee returned, so the player can sign up again.
    // After the start the entry stays and is only marked.
    connector.Handle("lobby.match.quitMatch", [this](DevRequest& r) -> JsonObjectPtr {
        const std::int64_t uid = DevServer::UidOf(r);
        if (uid == 0) return Refuse(401, "请先登录");
        const std::string id = Text(r.Message, "matchId");
        if (!Definition(id)) return Refuse(404, "比赛不存在");
        if (!SignedUp(id, uid)) return Refuse(500, "您未报名该比赛");
        const int status = Status(id);
        // The entry is known to exist here, so SetEntry takes its update branch: the empty
        // nickname is not stored, while score and rank are set to 0.
        if (status > 1) {
            // Leaving a running competition: the player is out, no refund.
            SetEntry(id, {uid, "", 0, 8, 0});
            return Reply(200);
        }
        std::string feeKey;
        std::int64_t amount = 0;
        // The fee is read before the row is deleted, since the row is where the paid amount is
        // kept. Reading, deleting and refunding share one transaction, and a failed refund throws,
        // so the body does not end normally with the entry gone and the fee still owed.
        server_.Players().Transaction([&](sqlite3* db) {
            DevStatement find(db, "SELECT feeKey, feeAmount FROM match_entry WHERE matchId = ? AND uid = ?",
                              "competitions");
            find.Bind(1, id).Bind(2, uid);
            if (find.Step()) {
                feeKey = find.Text(0);
                amount = find.Int(1);
            }
            DevStatement drop(db, "DELETE FROM match_entry WHERE matchId = ? AND uid = ?", "competitions");
            drop.Bind(1, id).Bind(2, uid);
            drop.Step();
            if (amount > 0) {
                DevMove move{feeKey, amount, !IsAmountKey(feeKey)};
                DevMoveResult back = server_.Players().Apply(uid, {move}, DevServer::MoveIdentity(r));
                if (!back.Ok) throw std::runtime_error(back.Error);
            }
        });
        Bump();
        auto reply = Reply(200);
        auto cmds = JsonArray::Create();
        if (amount > 0) {
            auto user = JsonUtil::CreateDic("user");
            auto data = JsonObject::Create();
            data->Set("items", DevItemsOf(server_, uid));
            JsonUtil::AddDicValue(user, "data", Value(JsonLite::SerializeObject(Value(data))));
            JsonUtil::AddDicValue(user, "updateType", Value(1));
            cmds->Add(Value(user));
        }
        auto toast = JsonUtil::CreateDic("toast");
        JsonUtil::AddDicValue(toast, "content", Value(std::string("已退赛")));
        cmds->Add(Value(toast));
        reply->Set("cmds", cmds);
        return reply;
    });

    // Builds the rank rows in the same order Finish uses, so a running competition shows the
    // places it would end with. myself receives the very row that is in the list, and stays null
    // when the player has no entry.
    auto rankRows = [this](const std::string& id, std::int64_t uid, int type, JsonObjectPtr* myself) {
        std::vector<DevMatchEntry> entries = Entries(id);
        std::stable_sort(entries.begin(), entries.end(), [](const DevMatchEntry& a, const DevMatchEntry& b) {
            const bool ra = a.Rank > 0, rb = b.Rank > 0;
            if (ra != rb) return ra;
            if (ra) return a.Rank < b.Rank;
            return a.Score > b.Score;
        });
        JsonArrayPtr ranges = JsonUtil::GetArray(Value(Definition(id)), "rankAwards");
        auto ranks = JsonArray::Create();
        int n = 0;
        for (const DevMatchEntry& e : entries) {
            ++n;
            auto row = JsonObject::Create();
            row->Set("uid", e.Uid);
            // An entry without a stored rank shows its place in the sorted list. Before any ranks
            // are given, scores of 500 and 300 show as 1 and 2.
            row->Set("rank", e.Rank > 0 ? e.Rank : n);
            row->Set("nickname", e.Nickname);
            row->Set("avatar", "");
            row->Set("location", Location());
            row->Set("score", e.Score);
            row->Set("promoteState", e.PromoteState);
            JsonArrayPtr awards = JsonArray::Create();
            // Rewards are filled in for type 3 alone; other types get an empty array, so the field
            // is present either way.
            if (type == 3 && ranges)
                for (const Value& range : *ranges)
                    if (n >= JsonUtil::GetInt(range, "upper") && n <= JsonUtil::GetInt(range, "lower")) {
                        if (JsonArrayPtr a = JsonUtil::GetArray(range, "awards")) awards = a;
                        break;
                    }
            row->Set("awards", awards);
            if (e.Uid == uid && myself) *myself = row;
            ranks->Add(Value(row));
        }
        return ranks;
    };

    // rankRows is captured by value because it is a local of Register and no longer exists when a
    // request arrives.
    connector.Handle("lobby.match.getMatchRankInfo", [this, rankRows](DevRequest& r) -> JsonObjectPtr {
        const std::int64_t uid = DevServer::UidOf(r);
        if (uid == 0) return Refuse(401, "请先登录");
        const std::string id = Text(r.Message, "matchId");
        if (!Definition(id)) return Refuse(404, "比赛不存在");
        JsonObjectPtr myself;
        auto reply = Reply(200);
        reply->Set("ranks", rankRows(id, uid, Int(r.Message, "type", 1), &myself));
        if (myself) reply->Set("myself", myself);
        return reply;
    });

    // Past editions have no stored entries, so the table is made up from the champion record: the
    // first row has the champion's name and the rest robot names. The edition is found by its full
    // id among the champions of the definitions.
    connector.Handle("lobby.match.getBeforeRank", [this](DevRequest& r) -> JsonObjectPtr {
        if (DevServer::UidOf(r) == 0) return Refuse(401, "请先登录");
        const std::string past = Text(r.Message, "matchId");
        // A past edition's id begins with its competition's id.
        JsonArrayPtr defs;
        {
            std::lock_guard lock(mutex_);
            defs = definitions_;
        }
        for (const Value& def : *defs) {
            const std::string id = JsonUtil::GetString(def, "matchId").value_or("");
            JsonArrayPtr champions = JsonUtil::GetArray(def, "champions");
            if (!champions) continue;
            for (const Value& c : *champions) {
                if (JsonUtil::GetString(c, "matchId").value_or("") != past) continue;
                JsonArrayPtr ranges = JsonUtil::GetArray(def, "rankAwards");
                auto ranks = JsonArray::Create();
                // At most 20 rows: an edition with 64 players shows 20, and one without a
                // playerCount shows 8. The cap also keeps the scores below positive, from 2880 for
                // the first place down to 3000 - 20 * 120 = 600 for the last.
                const int total = std::min(20, JsonUtil::GetInt(c, "playerCount", 8));
                for (int n = 1; n <= total; ++n) {
                    auto row = JsonObject::Create();
                    row->Set("uid", static_cast<std::int64_t>(-n));
                    row->Set("rank", n);
                    row->Set("nickname", n == 1 ? JsonUtil::GetString(c, "nickname").value_or("") : RobotName(past, n));
                    row->Set("avatar", "");
                    row->Set("location", Location());
                    row->Set("score", static_cast<std::int64_t>(3000 - n * 120));
                    row->Set("promoteState", 0);
                    JsonArrayPtr awards = JsonArray::Create();
                    if (ranges)
                        for (const Value& range : *ranges)
                            if (n >= JsonUtil::GetInt(range, "upper") && n <= JsonUtil::GetInt(range, "lower")) {
                                if (JsonArrayPtr a = JsonUtil::GetArray(range, "awards")) awards = a;
                                break;
                            }
                    row->Set("awards", awards);
                    ranks->Add(Value(row));
                }
                auto reply = Reply(200);
                reply->Set("ranks", ranks);
                return reply;
            }
        }
        return Refuse(404, "没有这届比赛的记录");
    });

    connector.Handle("lobby.match.getSignUpPlayers", [this](DevRequest& r) -> JsonObjectPtr {
        if (DevServer::UidOf(r) == 0) return Refuse(401, "请先登录");
        const std::string id = Text(r.Message, "matchId");
        if (!Definition(id)) return Refuse(404, "比赛不存在");
        std::vector<DevMatchEntry> entries = Entries(id);
        const int start = std::max(0, Int(r.Message, "startIndex", 0));
        const int count = std::clamp(Int(r.Message, "count", 20), 1, 50);
        const int total = static_cast<int>(entries.size());
        auto players = JsonArray::Create();
        // Pages run in sign-up order, so the robots fill the first places. signUpCount is the
        // whole number of entries, not the size of this page, and startIndex is where the next
        // page begins.
        for (int i = start; i < total && i < start + count; ++i) {
            auto row = JsonObject::Create();
            row->Set("nickname", entries[static_cast<std::size_t>(i)].Nickname);
            row->Set("avatar", "");
            row->Set("location", Location());
            players->Add(Value(row));
        }
        auto reply = Reply(200);
        reply->Set("startIndex", std::min(total, start + count));
        reply->Set("signUpCount", total);
        reply->Set("players", players);
        return reply;
    });
}

}  // namespace dova
