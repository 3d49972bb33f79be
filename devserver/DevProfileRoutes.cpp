/*
 * Answers the lobby's profile requests: changing a nickname, head frame or avatar, the ID card
 * prompt, ranking pages and honour levels. RegisterProfileRoutes installs the handlers; each first
 * turns the request into a uid and replies 401 when that is 0. The changing routes then check the
 * input, spend a card or cash through DevPlayers::Apply where one is due, and store the result.
 * They return the new value as a "user" command in "cmds", so the client's record can follow the
 * database. Daily counts and avatar expiry are kept as progress entries whose keys are built here.
 */
#include "devserver/DevProfileRoutes.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Utf8.h"
#include "devserver/DevServer.h"
#include "devserver/DevStatement.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

constexpr std::size_t kNicknameCap = 12;  // characters
constexpr int kFreeChangesPerDay = 3;
constexpr int kRankPageSize = 10;
constexpr int kRivals = 25;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Counts whole UTC days since 1970: 1728000000000 ms gives "20000". As a key suffix it starts a
// new free-change count at midnight UTC, with no reset of the old one.
std::string Today() { return std::to_string(NowMs() / 86400000); }

JsonObjectPtr Refuse(int code, const char* message) {
    auto reply = JsonUtil::CreateCode(code);
    reply->Set("msg", message);
    auto toast = JsonUtil::CreateDic("toast");
    JsonUtil::AddDicValue(toast, "title", Value(message));
    reply->Set("cmds", JsonArray::Create({Value(toast)}));
    return reply;
}

/// A "user" command merging `social` into the player's record.
JsonObjectPtr SocialCommand(const JsonObjectPtr& social) {
    auto data = JsonObject::Create();
    data->Set("social", social);
    auto command = JsonUtil::CreateDic("user");
    JsonUtil::AddDicValue(command, "data", Value(JsonLite::SerializeObject(Value(data))));
    JsonUtil::AddDicValue(command, "updateType", Value(1));
    return command;
}

// The column is pasted into the SQL because a column name cannot be bound, so pass only fixed
// names such as "avatar"; value and uid are bound. The insert comes first because an UPDATE alone
// would change nothing for a player without a row. Both statements share one transaction, so a
// failure leaves neither.
void SaveProfile(DevPlayers& players, std::int64_t uid, const char* column, const std::string& value) {
    players.Transaction([&](sqlite3* db) {
        DevStatement add(db, "INSERT OR IGNORE INTO profiles (uid) VALUES (?)", "profiles");
        add.Bind(1, uid);
        add.Step();
        const std::string sql = std::string("UPDATE profiles SET ") + column + " = ? WHERE uid = ?";
        DevStatement set(db, sql.c_str(), "profiles");
        set.Bind(1, value).Bind(2, uid);
        set.Step();
    });
}

struct Avatar {
    int Id;
    bool Free;
    std::int64_t Price;  // cash; 0 for free ones
};
// AvatarList shows these prices and changeAvatar charges them. The ids are part of the image URL
// and of the "avatar.own.{id}" keys, so renumbering an entry would pass its stored ownership to
// another avatar.
const Avatar kAvatars[] = {{1, true, 0}, {2, true, 0}, {3, true, 0}, {4, false, 3000},
                           {5, false, 5000}, {6, false, 8000}};

std::string AvatarUrl(const std::string& host, int id) {
    return host + "/files/avatars/avatar_" + std::to_string(id) + ".png";
}

JsonObjectPtr AvatarList(DevServer& server, std::int64_t uid) {
    DevPlayers& players = server.Players();
    const std::string host = server.Gate().Host();
    const std::string current = JsonUtil::GetString(Value(players.PlayerInfo(uid)), "social.avatar").value_or("");
    const std::int64_t now = NowMs();
    auto list = JsonArray::Create();
    for (const Avatar& a : kAvatars) {
        auto entry = JsonObject::Create();
        entry->Set("id", a.Id);
        entry->Set("avatar", AvatarUrl(host, a.Id));
        // A full URL matches only under the current host. A bare name such as "avatar_3", without
        // a slash, marks entry 1 whatever its number.
        const bool inUse = current == AvatarUrl(host, a.Id) ||
                           (current.rfind("avatar_", 0) == 0 && a.Id == 1 && current.find('/') == std::string::npos);
        entry->Set("use", inUse ? 1 : 0);
        entry->Set("free", a.Free ? 1 : 0);
        const std::int64_t until = players.Progress(uid, "avatar.own." + std::to_string(a.Id));
        // Paid avatars are owned until their expiry in milliseconds; free ones report 0.
        // changeAvatar draws the same border: when until equals now, the avatar has to be paid for
        // again.
        entry->Set("own", !a.Free && until > now ? 1 : 0);
        entry->Set("expired", until);
        if (!a.Free) {
            auto pay = JsonObject::Create();
            pay->Set("key", "cash");
            pay->Set("amount", a.Price);
            entry->Set("payments", JsonArray::Create({Value(pay)}));
        }
        list->Add(Value(entry));
    }
    auto reply = JsonUtil::CreateCode(200);
    const std::int64_t used = players.Progress(uid, "avatar.free." + Today());
    reply->Set("freeChangeCount", static_cast<std::int32_t>(std::max<std::int64_t>(0, kFreeChangesPerDay - used)));
    reply->Set("freeChangeTotal", kFreeChangesPerDay);
    reply->Set("avatarList", list);
    return reply;
}

// Ranks generated rivals and the stored players together by the amount held under key, then cuts
// out one page. Page 2 takes indexes 10 to 19, numbered 11 to 20. A page past the end has no
// records, but selfScore, selfRankNumber and total still cover the whole ranking.
JsonObjectPtr RankPage(DevPlayers& players, std::int64_t uid, const std::string& key, int page) {
    struct Line { std::int64_t Uid; std::string Nickname; std::string Avatar; std::int64_t Score; };
    std::vector<Line> lines;
    // Rivals score from 200000 down to 32000 in steps of 7000, so there are three pages even with
    // few players.
    for (int i = 0; i < kRivals; ++i)
        lines.push_back({900001 + i, "雀友" + std::to_string(i + 1), "avatar_" + std::to_string(i % 6 + 1),
                         static_cast<std::int64_t>(200000 - i * 7000)});
    std::vector<std::int64_t> uids;
    players.Transaction([&](sqlite3* db) {
        DevStatement all(db, "SELECT uid FROM players ORDER BY uid", "ranks");
        while (all.Step()) uids.push_back(all.Int(0));
    });
    for (std::int64_t id : uids) {
        auto info = players.PlayerInfo(id);
        lines.push_back({id, JsonUtil::GetString(Value(info), "social.nickname").value_or(""),
                         JsonUtil::GetString(Value(info), "social.avatar").value_or(""), players.Amount(id, key)});
    }
    // Being stable, the sort keeps equal scores in insertion order: rivals first, then players by
    // lower uid. Tied lines therefore do not swap places between requests for different pages.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.Score > b.Score; });
    auto records = JsonArray::Create();
    std::int64_t self = 0, selfScore = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Uid == uid) {
            self = static_cast<std::int64_t>(i) + 1;
            selfScore = lines[i].Score;
        }
        // The page is cut after the check for the caller's own line, so their rank is found
        // whichever page is asked for.
        if (static_cast<int>(i) < (page - 1) * kRankPageSize || static_cast<int>(i) >= page * kRankPageSize) continue;
        auto entry = JsonObject::Create();
        entry->Set("uid", lines[i].Uid);
        entry->Set("nickname", lines[i].Nickname);
        entry->Set("avatar", lines[i].Avatar);
        entry->Set("score", lines[i].Score);
        entry->Set("number", static_cast<std::int64_t>(i) + 1);
        records->Add(Value(entry));
    }
    auto reply = JsonUtil::CreateCode(200);
    reply->Set("selfScore", selfScore);
    reply->Set("selfRankNumber", self);
    reply->Set("rankRecords", records);
    reply->Set("total", static_cast<std::int64_t>(lines.size()));
    return reply;
}

// Works out the honour levels from the player's stars. kLevels must stay in ascending score order,
// as best keeps the last level held and next marks the first one not held. With 10 stars, levels 1
// to 3 are held, level 4 shows 10 of 15, and levels 5 and 6 show 0 for both scores.
JsonObjectPtr Honours(DevPlayers& players, std::int64_t uid) {
    struct Level { const char* Name; std::int64_t Score; const char* Reward; std::int64_t Amount; };
    static const Level kLevels[] = {{"初出茅庐", 0, "cash", 500}, {"小有名气", 3, "cash", 2000},
                                    {"雀坛新秀", 8, "luckCard", 2}, {"雀坛高手", 15, "cash", 10000},
                                    {"一代宗师", 30, "headFrame_gold", 1}, {"雀神", 60, "cash", 100000}};
    const std::int64_t stars = players.Progress(uid, "level.stars");
    std::vector<std::int64_t> allStars;
    players.Transaction([&](sqlite3* db) {
        DevStatement all(db, "SELECT value FROM progress WHERE key = 'level.stars'", "honours");
        while (all.Step()) allStars.push_back(all.Int(0));
    });
    const std::int64_t playerCount = players.Count();
    auto levels = JsonArray::Create();
    bool next = false;
    std::string best;
    for (std::size_t i = 0; i < std::size(kLevels); ++i) {
        const Level& l = kLevels[i];
        auto level = JsonObject::Create();
        level->Set("level", static_cast<std::int32_t>(i + 1));
        level->Set("name", l.Name);
        const bool held = stars >= l.Score;
        if (held) best = l.Name;
        level->Set("isEffective", held);
        const bool working = !held && !next;
        if (working) next = true;
        level->Set("nextLevelScore", working ? l.Score : 0);
        level->Set("currentLevelScore", working ? stars : 0);
        // Derived from the current time and not stored: a higher level gets a later date, so level
        // 3 of 6 (i = 2) lies four days back.
        level->Set("firstTimeDate", held ? NowMs() - 86400000LL * static_cast<std::int64_t>(std::size(kLevels) - i) : 0);
        // The first level needs no stars, so every player holds it. allStars has only those with a
        // "level.stars" row and would miss the others.
        std::int64_t holders = l.Score == 0 ? playerCount : 0;
        if (l.Score > 0) for (std::int64_t s : allStars) holders += s >= l.Score ? 1 : 0;
        level->Set("gainPlayerCount", holders);
        level->Set("valid", "永久有效");
        level->Set("condition", "累计获胜" + std::to_string(l.Score) + "局");
        auto reward = JsonObject::Create();
        reward->Set("key", l.Reward);
        reward->Set("amount", l.Amount);
        level->Set("reward", JsonArray::Create({Value(reward)}));
        levels->Add(Value(level));
    }
    auto weekly = JsonObject::Create();
    weekly->Set("luckCardChange", players.Progress(uid, "honor.week.luckCard"));
    weekly->Set("masterScoreChange", stars);
    weekly->Set("enterFinalCount", players.Progress(uid, "honor.week.finals"));
    weekly->Set("enterRewardCount", players.Progress(uid, "honor.week.rewards"));
    std::int64_t below = 0;
    for (std::int64_t s : allStars) below += s < stars ? 1 : 0;
    // A fraction, not a percentage: 3 players below out of 4 give 0.75. Equal stars do not count
    // as below, and without players the division is skipped.
    weekly->Set("leadingPct", playerCount > 0 ? static_cast<double>(below) / static_cast<double>(playerCount) : 0.0);
    weekly->Set("maxLevelName", best);
    auto info = JsonObject::Create();
    info->Set("weekly", weekly);
    info->Set("honorLevel", levels);
    info->Set("champion", JsonArray::Create());
    auto reply = JsonUtil::CreateCode(200);
    // The client gets honorInfo as serialised JSON text, not as a nested object.
    reply->Set("honorInfo", JsonLite::SerializeObject(Value(info)));
    return reply;
}

}  // namespace

// The handlers keep using server and its players after this function has returned, so both must
// live as long as the handlers can be called.
void RegisterProfileRoutes(DevServer& server) {
    DevPlayers& players = server.Players();
    auto& connector = server.Connector();

    connector.Handle("lobby.handler.updateUserInfo", [&server, &players](DevRequest& request) {
        const std::int64_t uid = DevServer::UidOf(request);
        if (uid == 0) return JsonUtil::CreateCode(401);
        const Value message(request.Message);
        auto social = JsonObject::Create();
        // One request makes one change: "headFrame" is looked at only when there is no "name". The
        // name checks all come before the card is taken, so a refused name costs nothing.
        if (auto name = JsonUtil::GetString(message, "name")) {
            if (name->empty()) return Refuse(400, "昵称不能为空");
            // Characters count, not bytes: twelve Chinese characters pass although they usually
            // take 36 bytes in UTF-8.
            if (Utf8::Length(*name) > kNicknameCap) return Refuse(400, "昵称最多12个字");
            // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be
            // negative, fall below 0x20 and get the name refused.
            for (unsigned char c : *name)
                if (c < 0x20 || c == 0x7F) return Refuse(400, "昵称含有不能使用的字符");
            auto moved = players.Apply(uid, {DevMove{"cnCard", -1, true, 0}}, DevServer::MoveIdentity(request));
            if (!moved.Ok) return Refuse(403, "改名卡不足");
            players.Transaction([&](sqlite3* db) {
                DevStatement set(db, "UPDATE players SET nickname = ? WHERE uid = ?", "profiles");
                set.Bind(1, *name).Bind(2, uid);
                set.Step();
            });
            social->Set("nickname", *name);
        } else if (auto frame = JsonUtil::GetString(message, "headFrame")) {
            // An empty headFrame takes the frame off and needs no ownership.
            if (!frame->empty()) {
                bool owned = false;
                // The request names an icon and not an item key, so the "headFrame" items in
                // itemCfg are searched for it. One unexpired item with that icon is enough;
                // without itemCfg nothing counts as owned.
                if (auto cfg = JsonUtil::GetJsonObject(Value(server.Env()), "itemCfg"))
                    for (const auto& [key, item] : *cfg)
                        if (JsonUtil::GetString(item, "icon") == *frame && key.rfind("headFrame", 0) == 0)
                            owned = owned || players.ItemAmount(uid, key) > 0;
                if (!owned) return Refuse(403, "未拥有该头像框");
            }
            SaveProfile(players, uid, "headFrame", *frame);
            social->Set("headFrame", *frame);
        } else {
            return Refuse(400, "没有要修改的内容");
        }
        auto reply = JsonUtil::CreateCode(200);
        reply->Set("cmds", JsonArray::Create({Value(SocialCommand(social))}));
        return reply;
    });

    connector.Handle("lobby.item.getAvatarList", [&server](DevRequest& request) {
        const std::int64_t uid = DevServer::UidOf(request);
        if (uid == 0) return JsonUtil::CreateCode(401);
        return AvatarList(server, uid);
    });

    connector.Handle("lobby.item.changeAvatar", [&server, &players](DevRequest& request) {
        const std::int64_t uid = DevServer::UidOf(request);
        if (uid == 0) return JsonUtil::CreateCode(401);
        const int id = JsonUtil::GetInt(Value(request.Message), "id");
        const Avatar* chosen = nullptr;
        for (const Avatar& a : kAvatars) if (a.Id == id) chosen = &a;
        if (!chosen) return Refuse(404, "没有这个头像");
        const std::string own = "avatar.own." + std::to_string(id);
        // A free avatar uses up one of the day's three changes; a paid one leaves that count
        // alone.
        if (chosen->Free) {
            const std::string key = "avatar.free." + Today();
            if (players.Progress(uid, key) >= kFreeChangesPerDay) return Refuse(403, "今天的免费次数已用完");
            players.SetProgress(uid, key, players.Progress(uid, key) + 1);
        } else if (players.Progress(uid, own) <= NowMs()) {
            // Reached only when the avatar was not bought or has expired. Avatar 4 takes 3000 cash
            // and can then be chosen again for seven days without another payment.
            auto paid = players.Apply(uid, {DevMove{"cash", -chosen->Price, false, 0}}, DevServer::MoveIdentity(request));
            if (!paid.Ok) return Refuse(403, "金币不足");
            players.SetProgress(uid, own, NowMs() + 7LL * 86400000);
        }
        const std::string url = AvatarUrl(server.Gate().Host(), id);
        SaveProfile(players, uid, "avatar", url);
        auto social = JsonObject::Create();
        social->Set("avatar", url);
        auto reply = JsonUtil::CreateCode(200);
        reply->Set("cmds", JsonArray::Create({Value(SocialCommand(social))}));
        return reply;
    });

    connector.Handle("lobby.handler.idCardBounceUp", [&players](DevRequest& request) {
        const std::int64_t uid = DevServer::UidOf(request);
        if (uid == 0) return JsonUtil::CreateCode(401);
        auto reply = JsonUtil::CreateCode(200);
        // A missing ID card and an empty one are treated alike and open the binding window;
        // otherwise the reply is a plain 200 without "cmds".
        if (JsonUtil::GetString(Value(players.PlayerInfo(uid)), "identity.idCard").value_or("").empty()) {
            auto window = JsonUtil::CreateDic("window");
            JsonUtil::AddDicValue(window, "name", Value("UserIDCardBinding"));
            reply->Set("cmds", JsonArray::Create({Value(window)}));
        }
        return reply;
    });

    connector.Handle("lobby.rank.getList", [&players](DevRequest& request) {
        const std::int64_t uid = DevServer::UidOf(request);
        if (uid == 0) return JsonUtil::CreateCode(401);
        const Value message(request.Message);
        const std::string key = JsonUtil::GetString(message, "rankKey").value_or("");
        // The key is not checked against a list: one that no player holds leaves them all at 0,
        // below the rivals.
        if (key.empty() || key.size() > 64) return JsonUtil::CreateCode(400);
        const int page = JsonUtil::GetInt(message, "pageIndex", 1);
        // The upper limit also keeps page * kRankPageSize in RankPage within int: at most 10000.
        if (page < 1 || page > 1000) return JsonUtil::CreateCode(400);
        return RankPage(players, uid, key, page);
    });

    connector.Handle("lobby.handler.playerHonor", [&players](DevRequest& request) {
        const std::int64_t uid = DevServer::UidOf(request);
        if (uid == 0) return JsonUtil::CreateCode(401);
        return Honours(players, uid);
    });
}

}  // namespace dova
