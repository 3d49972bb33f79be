/*
 * Serves the player's archive page, its pinned match results and the referral rewards from two
 * tables and two per-player progress counters. A route takes the uid from the request and answers
 * 401 without one; the reply builders then read rows into plain structs and turn them into JSON,
 * with most nested parts sent as JSON text. Reading a player's records first adds sample rows if
 * he has none, so routes that only show data may also write. A new referral raises the referrer's
 * waiting counter, and claiming moves that amount into his luck cards and his history counter. The
 * tables are created when the routes are registered, before a handler can use them.
 */
#include "devserver/DevArchiveRoutes.h"

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevRequest.h"
#include "devserver/DevServer.h"
#include "devserver/DevStatement.h"
#include "json/JsonLite.h"

namespace dova {

namespace {

// Progress keys for the referral reward: the first holds luck cards not yet claimed, the second
// the total already claimed. A claim empties the first and adds its amount to the second.
constexpr const char* kWaiting = "spokesman.waiting";
constexpr const char* kHistory = "spokesman.history";
constexpr const char* kBadgeKey = "kSpokesMan";
constexpr std::size_t kPinned = 3;

JsonObjectPtr Reply(std::int64_t code) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    return reply;
}

// Turns a nested value into JSON text, for reply fields that hold a string where one would expect
// an object or list.
std::string Text(const Value& value) { return JsonLite::SerializeObject(value); }

// The date is in the server's local time zone. Its fixed year-month-day form lets dates be
// compared as text and lets SQL sort them in calendar order.
std::string LocalDate(std::time_t at) {
    std::tm tm{};
    localtime_r(&at, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}
std::string Today() { return LocalDate(std::time(nullptr)); }
std::string Yesterday() { return LocalDate(std::time(nullptr) - 24 * 3600); }

struct MatchRecord {
    std::string Id;
    std::int64_t Rank = 0, Players = 0, Level = 0, Pin = 0;
    std::string Time, Name;
};

JsonObjectPtr RecordJson(const MatchRecord& r) {
    auto o = JsonObject::Create();
    o->Set("id", r.Id);
    o->Set("rank", r.Rank);
    o->Set("time", r.Time);
    o->Set("matchName", r.Name);
    o->Set("matchPlayersCount", r.Players);
    o->Set("levelTag", r.Level);
    // Marks the first pinned record alone; pins 2 and 3 give 0 just like unpinned ones.
    o->Set("highLight", r.Pin == 1 ? 1 : 0);
    return o;
}

// Each player starts with a few results so the archive has something to show.
void SeedRecords(sqlite3* db, std::int64_t uid) {
    DevStatement count(db, "SELECT COUNT(*) FROM archive_records WHERE uid = ?", "archive");
    count.Bind(1, uid);
    // A player with even one row is left alone, so the samples are added once and later pin
    // changes stay.
    if (count.Step() && count.Int(0) > 0) return;
    struct Seed {
        const char* name;
        int rank, players, level, pin;
        const char* time;
    };
    const Seed seeds[] = {{"每日金币赛", 1, 64, 1, 1, "2026-12-01 20:00"},
                          {"周末话费赛", 3, 128, 2, 2, "2026-12-05 19:30"},
                          {"新人福卡赛", 7, 32, 0, 0, "2026-12-08 21:00"},
                          {"冠军积分赛", 2, 256, 3, 3, "2026-12-12 20:30"},
                          {"夜场快速赛", 12, 48, 1, 0, "2026-12-20 22:00"}};
    // Ids run from r1 to r5 for each player. The unique key covers uid and rid together, so
    // different players can have the same ids.
    int n = 0;
    for (const Seed& s : seeds) {
        DevStatement(db,
                     "INSERT INTO archive_records (uid, rid, rank, time, name, players, level, pin) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     "archive")
            .Bind(1, uid)
            .Bind(2, "r" + std::to_string(++n))
            .Bind(3, s.rank)
            .Bind(4, std::string(s.time))
            .Bind(5, std::string(s.name))
            .Bind(6, s.players)
            .Bind(7, s.level)
            .Bind(8, s.pin)
            .Step();
    }
}

// The result is in display order, pinned records first, and callers rely on that order instead of
// sorting again.
std::vector<MatchRecord> Records(DevServer& server, std::int64_t uid) {
    std::vector<MatchRecord> records;
    server.Players().Transaction([&](sqlite3* db) {
        SeedRecords(db, uid);
        // Pins hold 1 to 3, so 99 puts the unpinned rows behind them, in the order they were
        // inserted. The samples, with pins 1, 2, 0, 3, 0, come out as r1, r2, r4, r3, r5.
        DevStatement rows(db,
                          "SELECT rid, rank, time, name, players, level, pin FROM archive_records "
                          "WHERE uid = ? ORDER BY CASE WHEN pin > 0 THEN pin ELSE 99 END, id",
                          "archive");
        rows.Bind(1, uid);
        // The initializer follows the field order of MatchRecord, not the column order: the three
        // numbers after the rank come from columns 4 to 6, the time and name from 2 and 3. A new
        // field or column means checking both orders.
        while (rows.Step())
            records.push_back({rows.Text(0), rows.Int(1), rows.Int(4), rows.Int(5), rows.Int(6),
                               rows.Text(2), rows.Text(3)});
    });
    return records;
}

JsonObjectPtr CupLists(DevServer& server, std::int64_t uid) {
    auto cfg = JsonArray::Create();
    auto his = JsonArray::Create();
    // Splits the ordered records in two and keeps the order within each part. From the samples,
    // r1, r2 and r4 go to the pinned list, r3 and r5 to the history.
    for (const MatchRecord& r : Records(server, uid))
        (r.Pin > 0 ? cfg : his)->Add(Value(RecordJson(r)));
    auto reply = Reply(200);
    reply->Set("awardCfg", Text(Value(cfg)));
    reply->Set("awardHis", Text(Value(his)));
    return reply;
}

struct Referral {
    std::int64_t Uid = 0, LuckCard = 0;
    std::string Joined, Active;
};

std::vector<Referral> Referrals(DevServer& server, std::int64_t referrer) {
    std::vector<Referral> list;
    server.Players().Transaction([&](sqlite3* db) {
        // Newest referrals come first, and the uid settles the order within a day. The columns
        // read joined before luck, while the struct has LuckCard before the two dates, hence the
        // mixed indexes below.
        DevStatement rows(db,
                          "SELECT uid, joined, luck, active FROM referrals WHERE referrer = ? "
                          "ORDER BY joined DESC, uid",
                          "referrals");
        rows.Bind(1, referrer);
        while (rows.Step()) list.push_back({rows.Int(0), rows.Int(2), rows.Text(1), rows.Text(3)});
    });
    return list;
}

JsonObjectPtr PlayerRecord(const Referral& r, bool isNew) {
    auto o = JsonObject::Create();
    o->Set("isNew", isNew ? 1 : 0);
    o->Set("avatar", "");
    o->Set("nickname", "玩家" + std::to_string(r.Uid));
    o->Set("uid", r.Uid);
    o->Set("luckCard", r.LuckCard);
    auto task = JsonObject::Create();
    task->Set("name", "完成一局对战");
    task->Set("icon", "luckCard");
    task->Set("amount", kDevReferralLuckCards);
    task->Set("key", "luckCard");
    auto tasks = JsonArray::Create();
    tasks->Add(Value(task));
    o->Set("tasks", tasks);
    return o;
}

// The caller chooses the date, so the same referral can be listed by the day it joined or by its
// active day. Experience is ten times the luck cards: 5 cards show as 50.
JsonObjectPtr BoostRecord(const Referral& r, const std::string& date) {
    auto o = JsonObject::Create();
    o->Set("avatar", "");
    o->Set("nickname", "玩家" + std::to_string(r.Uid));
    o->Set("uid", r.Uid);
    o->Set("luckCard", r.LuckCard);
    o->Set("experience", r.LuckCard * 10);
    o->Set("date", date);
    return o;
}

JsonObjectPtr SpokesManInfo(DevServer& server, std::int64_t uid) {
    const auto list = Referrals(server, uid);
    // Both days are worked out once before the loop, so all referrals are compared with the same
    // dates.
    const std::string today = Today(), yesterday = Yesterday();
    auto todays = JsonArray::Create();
    auto yesterdays = JsonArray::Create();
    auto helpers = JsonArray::Create();
    for (const Referral& r : list) {
        // A referral that joined before yesterday appears in neither day list, but it is still
        // among the helpers and in the total count.
        if (r.Joined == today) todays->Add(Value(PlayerRecord(r, true)));
        if (r.Joined == yesterday) yesterdays->Add(Value(PlayerRecord(r, false)));
        helpers->Add(Value(BoostRecord(r, r.Active)));
    }
    const std::int64_t waiting = server.Players().Progress(uid, kWaiting);
    auto reply = Reply(200);
    reply->Set("yesterdayWaitingForReceive", waiting);
    reply->Set("historyLuckCard", server.Players().Progress(uid, kHistory));
    reply->Set("totalPlayersCount", static_cast<std::int64_t>(list.size()));
    reply->Set("addPlayersCount", static_cast<std::int64_t>(todays->Count()));
    // Enabled under the same condition that the claim route tests, so the button state and the
    // claim agree.
    reply->Set("receiveEnable", waiting > 0 ? 1 : 0);
    reply->Set("todayPlayersInfo", Text(Value(todays)));
    reply->Set("yesterdayPlayersInfo", Text(Value(yesterdays)));
    reply->Set("helpPlayersInfo", Text(Value(helpers)));
    return reply;
}

JsonObjectPtr AmountsCommand(const JsonObjectPtr& amounts) {
    auto data = JsonObject::Create();
    // Each amount becomes a flat key: luckCard with 30 turns into "items.luckCard.amount" with 30.
    // Null amounts give a command with empty data.
    if (amounts)
        for (const auto& [key, amount] : *amounts) data->Set("items." + key + ".amount", amount);
    auto command = JsonUtil::CreateDic("user");
    JsonUtil::AddDicValue(command, "data", Value(Text(Value(data))));
    return command;
}

JsonObjectPtr BadgeCommand(std::int32_t value) {
    auto badge = JsonUtil::CreateDic("badge");
    JsonUtil::AddDicValue(badge, "key", Value(kBadgeKey));
    JsonUtil::AddDicValue(badge, "value", Value(value));
    return badge;
}

JsonObjectPtr Archive(DevServer& server, std::int64_t uid) {
    DevPlayers& players = server.Players();
    const auto levels = players.LevelsOf(uid);
    auto honour = JsonObject::Create();
    honour->Set("honorLevelTime", "2026-11-02");
    // A made-up rank that stays the same for a player and lies between 1000 and 1899: uid 1850
    // leaves 50, so the rank is 1050.
    honour->Set("honorRank", 1000 + uid % 900);
    // Falls back to a beginner's title when the player's levels hold no name. It must be set
    // before the history entry below, which copies it from this object.
    honour->Set("honorLevelName", JsonUtil::GetString(Value(levels), "levelName").value_or("新手"));
    honour->Set("honorLevelPlayerCount", players.Count());
    honour->Set("createTime", "2026-10-01");
    auto his = JsonArray::Create();
    auto first = JsonObject::Create();
    first->Set("levelName", honour->Get("honorLevelName"));
    first->Set("time", "2026-11-02");
    his->Add(Value(first));
    honour->Set("honorLevelHis", his);

    const std::int64_t thisMonth = players.Amount(uid, "luckCard");
    auto luck = JsonObject::Create();
    luck->Set("luckCardLevelName", thisMonth >= 100 ? "福星高照" : "福气初现");
    // Also derived from the uid, from 1 to 50; 0 stands for a player without luck cards.
    luck->Set("luckCardRank", thisMonth > 0 ? 1 + uid % 50 : 0);
    luck->Set("luckCardLevelTotalCount", players.Count());
    luck->Set("luckCardLastMonth", players.Progress(uid, kHistory));
    luck->Set("luckCardThisMonth", thisMonth);
    luck->Set("nextLuckCardLevelDistance", 100);

    auto exchange = JsonObject::Create();
    auto cards = JsonArray::Create();
    for (const char* key : {"luckCard", "cnCard"}) {
        const std::int64_t amount = players.Amount(uid, key);
        // Cards the player does not own are left out, so the list may be empty.
        if (amount <= 0) continue;
        auto card = JsonObject::Create();
        card->Set("key", key);
        card->Set("amount", amount);
        cards->Add(Value(card));
    }
    exchange->Set("cardInfo", cards);
    exchange->Set("entityInfo", JsonArray::Create());

    const auto records = Records(server, uid);
    auto cups = JsonArray::Create();
    // Eight counters per row, one for each level slot. A win counts in all three rows, a second or
    // third place in finals and reward, and a lower rank in reward alone.
    std::vector<std::int64_t> champion(8, 0), finals(8, 0), reward(8, 0);
    for (const MatchRecord& r : records) {
        if (r.Pin > 0) cups->Add(Value(RecordJson(r)));
        // Level 1 goes to slot 0, and level 0 shares that slot. The sign is tested before the
        // cast, as a negative level would turn into a huge index; the remainder keeps levels above
        // 8 inside the vectors. The samples give champion 1, 0, 0, finals 1, 1, 1 and reward 3, 1,
        // 1 in the first three slots.
        const std::size_t level = static_cast<std::size_t>(r.Level > 0 ? r.Level - 1 : 0) % 8;
        if (r.Rank == 1) ++champion[level];
        if (r.Rank <= 3) ++finals[level];
        ++reward[level];
    }
    auto row = [](const std::vector<std::int64_t>& counts) {
        auto a = JsonArray::Create();
        for (std::int64_t n : counts) a->Add(Value(n));
        return a;
    };
    auto award = JsonObject::Create();
    award->Set("championMatch", row(champion));
    award->Set("finalsMatch", row(finals));
    award->Set("rewardMatch", row(reward));
    auto match = JsonObject::Create();
    match->Set("cupInfo", cups);
    // Set when some records are not pinned: the five samples with three pins give 1.
    match->Set("moreFlag", records.size() > cups->Count() ? 1 : 0);
    match->Set("newFlag", 0);
    match->Set("awardInfo", award);

    auto soup = JsonArray::Create();
    for (const char* line : {"每一局都是新的开始", "坚持就是胜利", "好运就在下一把"})
        soup->Add(Value(line));

    auto reply = Reply(200);
    reply->Set("playerInfo", Text(Value(honour)));
    reply->Set("luckCardInfo", Text(Value(luck)));
    reply->Set("exchangeInfo", Text(Value(exchange)));
    reply->Set("matchInfo", Text(Value(match)));
    reply->Set("chickenSoup", Text(Value(soup)));
    return reply;
}

}  // namespace

bool BindDevReferral(DevServer& server, std::int64_t uid, std::int64_t parent) {
    // Refuses ids that are not positive and a player naming himself before the store is asked. The
    // caller learns just that nothing was bound, not which check failed.
    if (uid <= 0 || parent <= 0 || uid == parent) return false;
    DevPlayers& players = server.Players();
    if (!players.Exists(uid) || !players.Exists(parent)) return false;
    bool bound = false;
    players.Transaction([&](sqlite3* db) {
        DevStatement known(db, "SELECT 1 FROM referrals WHERE uid = ?", "referrals");
        known.Bind(1, uid);
        // A player keeps his first referrer. Returning from the callback here leaves `bound` false
        // and writes nothing.
        if (known.Step()) return;
        // A referrer cannot be bound under one of his own referred players.
        DevStatement loop(db, "SELECT 1 FROM referrals WHERE uid = ? AND referrer = ?",
                          "referrals");
        // The ids are bound the other way round on purpose. If 9 is already referred by 7, binding
        // 7 under 9 looks for the row with uid 9 and referrer 7, finds it and stops.
        loop.Bind(1, parent).Bind(2, uid);
        if (loop.Step()) return;
        DevStatement(db,
                     "INSERT INTO referrals (uid, referrer, joined, active, luck) "
                     "VALUES (?, ?, ?, ?, ?)",
                     "referrals")
            .Bind(1, uid)
            .Bind(2, parent)
            .Bind(3, Today())
            .Bind(4, Today())
            .Bind(5, kDevReferralLuckCards)
            .Step();
        // The reward goes to the referrer's counter, not to his balance, and stays there until he
        // claims it. It is added to what is waiting, so several referrals can be claimed at once.
        players.SetProgress(parent, kWaiting, players.Progress(parent, kWaiting) +
                                                  kDevReferralLuckCards);
        bound = true;
    });
    return bound;
}

void RegisterArchiveRoutes(DevServer& server) {
    // The primary key on referrals.uid allows a player one referrer at most, while a referrer may
    // appear in many rows.
    server.Players().Execute(
        "CREATE TABLE IF NOT EXISTS archive_records (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL, "
        "rid TEXT NOT NULL, rank INTEGER, time TEXT, name TEXT, players INTEGER, level INTEGER, "
        "pin INTEGER NOT NULL DEFAULT 0, UNIQUE (uid, rid));"
        "CREATE TABLE IF NOT EXISTS referrals (uid INTEGER PRIMARY KEY, referrer INTEGER NOT NULL, "
        "joined TEXT NOT NULL, active TEXT NOT NULL, luck INTEGER NOT NULL DEFAULT 0)");
    DevConnector& c = server.Connector();

    c.Handle("lobby.item.kRecord", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        return uid ? Archive(server, uid) : Reply(401);
    });

    c.Handle("lobby.item.kRecordMatchHis", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        return uid ? CupLists(server, uid) : Reply(401);
    });

    // The new pinned order: at most three of the player's own record ids, each once.
    c.Handle("lobby.item.kRecordMatchSetting", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        const Value ids = JsonUtil::GetObject(Value(r.Message), "id");
        auto list = ids.AsArray();
        // A value that is not a list is refused, as are more than three ids. An empty list passes
        // and removes all pins.
        if (!list || list->Count() > kPinned) return Reply(400);
        std::set<std::string> own, seen;
        // Records adds the samples for a player without rows, so the ids can be checked even if he
        // never opened the archive.
        for (const MatchRecord& record : Records(server, uid)) own.insert(record.Id);
        std::vector<std::string> order;
        for (const Value& id : *list) {
            // The three tests refuse an id that is not text, one that is not the player's own, and
            // one given twice, for which insert reports false. All ids are checked before the
            // first write, so a refused request leaves the old pins in place.
            if (!id.IsString() || !own.count(id.AsString()) || !seen.insert(id.AsString()).second)
                return Reply(400);
            order.push_back(id.AsString());
        }
        // The old pins are cleared first; otherwise a record dropped from the list would keep its
        // place beside the new ones. The list r3, r1 gives r3 pin 1, r1 pin 2 and the rest 0.
        server.Players().Transaction([&](sqlite3* db) {
            DevStatement(db, "UPDATE archive_records SET pin = 0 WHERE uid = ?", "archive")
                .Bind(1, uid)
                .Step();
            for (std::size_t i = 0; i < order.size(); ++i)
                DevStatement(db, "UPDATE archive_records SET pin = ? WHERE uid = ? AND rid = ?",
                             "archive")
                    .Bind(1, static_cast<std::int64_t>(i + 1))
                    .Bind(2, uid)
                    .Bind(3, order[i])
                    .Step();
        });
        return CupLists(server, uid);
    });

    c.Handle("lobby.item.kSpokesMan", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        return uid ? SpokesManInfo(server, uid) : Reply(401);
    });

    // Claims the waiting luck cards; nothing waiting is refused with a toast.
    c.Handle("lobby.item.kSpokesManGetReward", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        DevPlayers& players = server.Players();
        const std::int64_t waiting = players.Progress(uid, kWaiting);
        if (waiting <= 0) {
            auto refused = Reply(409);
            auto toast = JsonUtil::CreateDic("toast");
            JsonUtil::AddDicValue(toast, "content", Value("暂无可领取的福卡"));
            refused->Set("cmds", JsonArray::Create({Value(toast)}));
            return refused;
        }
        const DevMoveResult moved =
            players.Apply(uid, {{"luckCard", waiting, false, 0}}, DevServer::MoveIdentity(r));
        if (!moved.Ok) return Reply(500);
        // The counters change just for a move applied now. A replayed one was counted before, and
        // adding it again would inflate the history. With 40 waiting and a history of 100, a first
        // claim leaves 0 and 140.
        if (!moved.Replayed) {
            players.SetProgress(uid, kWaiting, 0);
            players.SetProgress(uid, kHistory, players.Progress(uid, kHistory) + waiting);
        }
        // Built after the counters are updated, so the reply shows the claimed state; the added
        // command carries the amounts returned by the move.
        auto reply = SpokesManInfo(server, uid);
        reply->Set("cmds", JsonArray::Create({Value(AmountsCommand(moved.Amounts))}));
        return reply;
    });

    c.Handle("lobby.item.kRecordSubPlayers", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        auto joined = JsonArray::Create();
        auto helpers = JsonArray::Create();
        const auto list = Referrals(server, uid);
        // Both lists hold the same referrals in the same order and differ in the date shown:
        // joining day in one, active day in the other.
        for (const Referral& ref : list) {
            joined->Add(Value(BoostRecord(ref, ref.Joined)));
            helpers->Add(Value(BoostRecord(ref, ref.Active)));
        }
        auto reply = Reply(200);
        reply->Set("historyLuckCard", server.Players().Progress(uid, kHistory));
        reply->Set("totalPlayersCount", static_cast<std::int64_t>(list.size()));
        reply->Set("playersInfo", Text(Value(joined)));
        reply->Set("helpPlayersInfo", Text(Value(helpers)));
        return reply;
    });

    c.Handle("lobby.item.kRecordGoRed", [](DevRequest& r) {
        if (!DevServer::UidOf(r)) return Reply(401);
        auto reply = Reply(200);
        // Writes nothing to the store; the reply just tells the client to set the badge to 0.
        reply->Set("cmds", JsonArray::Create({Value(BadgeCommand(0))}));
        return reply;
    });

    // Only the logged-in player himself can be bound, and only to another existing player.
    c.Handle("lobby.item.kSpokesManRef", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        const Value own = JsonUtil::GetObject(Value(r.Message), "uid");
        const Value parent = JsonUtil::GetObject(Value(r.Message), "pUid");
        // Checked before GetLong, whose default of 0 would otherwise hide a missing id or one of
        // the wrong type behind a later refusal.
        if (!own.IsNumber() || !parent.IsNumber()) return Reply(400);
        if (JsonUtil::GetLong(Value(r.Message), "uid", 0) != uid) return Reply(403);
        return Reply(BindDevReferral(server, uid, JsonUtil::GetLong(Value(r.Message), "pUid", 0))
                         ? 200
                         : 409);
    });
}

}  // namespace dova
