/*
 * Answers a group of lobby routes mostly from fixed data, mixed with what the player store knows
 * about the player. Handlers that depend on the player take the uid from the request and answer
 * 401 when it is zero. Those that pay out share one order: check the state, move the cash, then
 * store the mark that blocks a second claim, so a failed move leaves the reward open. Some replies
 * also carry "cmds", a list of commands built by the small helpers here.
 */
#include "devserver/DevSocialRoutes.h"

#include <sqlite3.h>

#include <string>

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"
#include "devserver/DevMailRoutes.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevRequest.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"

namespace dova {

namespace {

// Has to change whenever the activity list below changes: a client that sends this same number
// gets 201 without a list and would not see the new entries.
constexpr std::int32_t kActivitiesVersion = 3;
constexpr const char* kRedemptionCode = "DOVA2026";
constexpr const char* kCaptchaAnswer = "7";

JsonObjectPtr Reply(std::int64_t code) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    return reply;
}

JsonObjectPtr Json(const std::string& text) { return JsonLite::DeserializeObject(text).AsObject(); }

JsonObjectPtr BadgeCommand(const std::string& key, std::int32_t value) {
    auto badge = JsonUtil::CreateDic("badge");
    JsonUtil::AddDicValue(badge, "key", Value(key));
    JsonUtil::AddDicValue(badge, "value", Value(value));
    return badge;
}

// "cmds" is a list even when there is just one command to send.
JsonArrayPtr One(const JsonObjectPtr& command) {
    auto list = JsonArray::Create();
    list->Add(Value(command));
    return list;
}

// Yields an empty string for a value that is not a string, so callers can compare the result
// without checking its type.
std::string Text(const JsonObjectPtr& message, const char* key) {
    const Value v = JsonUtil::GetObject(Value(message), key);
    return v.IsString() ? v.AsString() : std::string();
}

// A challenge's status by id, per player, in the player store's progress.
std::string StatusKey(const std::string& id) { return "challenge." + id; }

// Builds the list anew on each call. Titles, schedules and end times are fixed; only "status"
// depends on the player, which is why changeStatus can use the same list to look up the current
// state.
JsonArrayPtr Challenges(DevServer& server, std::int64_t uid) {
    auto list = JsonArray::Create();
    struct Row { const char* id; const char* title; int cur, total, endTime, level; bool top; };
    const Row rows[] = {{"c1", "金币场胜利3局", 1, 3, 3661, 1, true},
                        {"c2", "完成一次自摸", 0, 1, 86400 * 2, 2, false},
                        {"c3", "累计对局10局", 10, 10, 7200, 3, false}};
    for (const Row& row : rows) {
        auto challenge = JsonObject::Create();
        challenge->Set("_id", row.id);
        challenge->Set("title", row.title);
        challenge->Set("curSchedule", row.cur);
        challenge->Set("totalSchedule", row.total);
        challenge->Set("endTime", row.endTime);
        challenge->Set("levelType", row.level);
        challenge->Set("top", row.top);
        challenge->Set("attachments", Value(JsonLite::DeserializeObject(
                                          R"([{"key":"cash","amount":2000}])")));
        // The store holds the status plus one, so that zero can mean nothing stored yet and status
        // 0 stays distinguishable. A claimed challenge is stored as 4 and read back as 3.
        const std::int64_t stored = server.Players().Progress(uid, StatusKey(row.id));
        // Without a stored status the schedule decides: c3 with 10 of 10 starts at 2, ready to
        // claim, while c1 with 1 of 3 starts at 1.
        const std::int32_t initial = row.cur >= row.total ? 2 : 1;
        challenge->Set("status", stored ? static_cast<std::int32_t>(stored - 1) : initial);
        list->Add(Value(challenge));
    }
    return list;
}

// Seven days starting three days ago; "nowDate" is the fourth.
// The card is held once bought in the market ("weeklyCard" item) or marked by a test.
bool HoldsWeeklyCard(DevServer& server, std::int64_t uid) {
    return server.Players().Progress(uid, "weekly.buy") != 0 || server.Players().ItemAmount(uid, "weeklyCard") > 0;
}

// Also answers players without the card, who get the same seven days with "buy" 0.
JsonObjectPtr WeeklyCard(DevServer& server, std::int64_t uid) {
    const bool bought = HoldsWeeklyCard(server, uid);
    auto days = JsonArray::Create();
    for (int d = 0; d < 7; ++d) {
        auto day = JsonObject::Create();
        const std::string date = "2026-12-" + std::to_string(27 + d);
        day->Set("validDate", date);
        day->Set("validDateDesc", "第" + std::to_string(d + 1) + "天");
        const std::int64_t claimed = server.Players().Progress(uid, "weekly.day" + std::to_string(d));
        // Index 3 is the current day. Claimed days give 2; an unclaimed one gives -1 before it and
        // 0 on it, and later days give 1. The next line fixes the first two days at 2, so a player
        // without stored claims sees 2, 2, -1, 0, 1, 1, 1.
        std::int32_t state = d < 3 ? (claimed ? 2 : -1) : (d == 3 ? (claimed ? 2 : 0) : 1);
        if (d < 2) state = 2;
        day->Set("showState", state);
        day->Set("icon", "icon_gold");
        day->Set("gains", Value(JsonLite::DeserializeObject(R"([{"key":"cash","amount":15000}])")));
        days->Add(Value(day));
    }
    auto card = Reply(200);
    card->Set("buy", bought ? 1 : 0);
    card->Set("gainsTotal", server.Players().Progress(uid, "weekly.total"));
    card->Set("weeklyCardTip", "每日登录领取，错过不补");
    // The days are sent as JSON text, unlike "periods", which is a real array.
    card->Set("sevenDayInfo", JsonLite::SerializeObject(Value(days)));
    card->Set("nowDate", "2026-12-30");
    card->Set("payEnclosure", "¥6");
    card->Set("periods", Value(JsonArray::Create()));
    return card;
}

// Last week's card of the stand-in: five of seven days claimed.
JsonObjectPtr WeeklyResultCommand() {
    // The numbers belong together: the day list has five entries with state 2, and five times
    // 15000 is 75000. Change them as a set.
    auto result = JsonObject::Create();
    result->Set("receiveCount", 5);
    result->Set("rewardsTotal", Value(JsonLite::DeserializeObject(R"([{"key":"cash","amount":75000}])")));
    result->Set("validDateInfo", Value(JsonLite::DeserializeObject(
        R"([{"showState":2},{"showState":2},{"showState":-1},{"showState":2},{"showState":2},)"
        R"({"showState":-1},{"showState":2}])")));
    auto command = JsonUtil::CreateDic("window");
    JsonUtil::AddDicValue(command, "name", Value(std::string("WeeklyCardResultWindow")));
    // The window's context is passed as JSON text, not as a nested object.
    JsonUtil::AddDicValue(command, "context", Value(JsonLite::SerializeObject(Value(result))));
    return command;
}

}  // namespace

// The handlers capture the server by reference, so it has to outlive every request the connector
// hands to them.
void RegisterSocialRoutes(DevServer& server) {
    DevConnector& c = server.Connector();

    c.Handle("lobby.challenge.getList", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        auto reply = Reply(200);
        reply->Set("challenges", Challenges(server, uid));
        reply->Set("slogans", Value(JsonLite::DeserializeObject(R"(["每日挑战，赢取金币","挑战越多，奖励越多"])")));
        reply->Set("tips", Value(JsonLite::DeserializeObject(R"(["挑战在限时内完成才能领取奖励","已领取的挑战次日刷新"])")));
        return reply;
    });
    c.Handle("lobby.challenge.changeStatus", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        const std::string id = Text(r.Message, "challengeId");
        // A missing "curStatus" becomes -1, which matches no challenge's status and so ends in the
        // 409 below.
        const std::int32_t status = JsonUtil::GetInt(Value(r.Message), "curStatus", -1);
        JsonObjectPtr found;
        // Kept in a local: a loop over the temporary's contents would outlive it.
        const JsonArrayPtr challenges = Challenges(server, uid);
        for (const Value& v : *challenges)
            if (JsonUtil::GetString(v, "_id") == id) found = v.AsObject();
        if (!found) return Reply(404);
        const std::int32_t current = JsonUtil::GetInt(Value(found), "status", 0);
        // The client must name the status the server holds, and only 0 and 2 can be moved on from.
        // After a claim the stored status is 3, so repeating the request with 2 is refused and
        // pays nothing.
        if (current != status || (status != 0 && status != 2)) {
            auto refused = Reply(409);
            return refused;
        }
        // Status 0 becomes 1 without payment; status 2 becomes 3 and pays the 2000 cash shown in
        // the challenge's attachments.
        const std::int32_t next = status == 0 ? 1 : 3;
        if (status == 2) {
            auto moved = server.Players().Apply(uid, {{"cash", 2000, false, 0}}, DevServer::MoveIdentity(r));
            if (!moved.Ok) return Reply(500);
        }
        // Adds the one that Challenges takes off again when it reads the status.
        server.Players().SetProgress(uid, StatusKey(id), next + 1);
        auto reply = Reply(200);
        auto changed = JsonObject::Create();
        changed->Set("status", next);
        reply->Set("challenge", changed);
        return reply;
    });

    // Echoes the requested key with a fixed count of 1; clearRedDot answers the same command with
    // 0. Neither uses the player store.
    c.Handle("lobby.handler.getBadgeCount", [](DevRequest& r) {
        auto reply = Reply(200);
        reply->Set("cmds", One(BadgeCommand(Text(r.Message, "key"), 1)));
        return reply;
    });
    c.Handle("lobby.handler.clearRedDot", [](DevRequest& r) {
        auto reply = Reply(200);
        reply->Set("cmds", One(BadgeCommand(Text(r.Message, "key"), 0)));
        return reply;
    });

    c.Handle("lobby.handler.getActivities", [](DevRequest& r) {
        // A client that sends no version counts as 0 and gets the full list.
        if (JsonUtil::GetInt(Value(r.Message), "ver", 0) == kActivitiesVersion) {
            auto current = Reply(201);
            current->Set("ver", kActivitiesVersion);
            return current;
        }
        auto reply = Json(R"({"code":200,"activities":[
            {"id":11,"title":"新手七日礼","order":2,"isForce":0,"isNew":1,"background":"",
             "content":"连续登录七天，每天领取金币与道具。第七天可得大礼包！",
             "buttons":[{"text":"去领取","click":"window://name=WeeklyCardWindow"}]},
            {"id":12,"title":"周末双倍","order":1,"isForce":1,"isNew":0,"background":"",
             "content":"周六、周日金币场胜利双倍金币。","buttons":[]},
            {"id":13,"title":"停服公告","order":3,"isForce":0,"isNew":1,"background":"",
             "content":"本周四凌晨停服维护两小时。","buttons":[]}]})");
        // Tells the client which number to send next time in order to get the short 201 answer.
        reply->Set("ver", kActivitiesVersion);
        return reply;
    });
    c.Handle("lobby.records.savePlayerRecords", [](DevRequest&) { return Reply(200); });

    c.Handle("lobby.redemption.redeem", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        const std::string code = Text(r.Message, "redemptionCode");
        const std::string answer = Text(r.Message, "captchaAnswer");
        // The captcha comes first, so a wrong answer gives 403 whether or not the code exists.
        // Only then do an unknown code give 404 and a used one 409.
        if (answer != kCaptchaAnswer) return Reply(403);
        if (code != kRedemptionCode) return Reply(404);
        if (server.Players().Progress(uid, "redeemed." + code)) return Reply(409);
        auto moved = server.Players().Apply(uid, {{"cash", 8888, false, 0}}, DevServer::MoveIdentity(r));
        if (!moved.Ok) return Reply(500);
        // The mark contains the code, so each player can redeem a given code once, independently
        // of other players.
        server.Players().SetProgress(uid, "redeemed." + code, 1);
        return Reply(200);
    });

    c.Handle("lobby.item.getWeeklyCardInfo", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        auto card = WeeklyCard(server, uid);
        // A card holder sees last week's card summed up once.
        if (HoldsWeeklyCard(server, uid) && !server.Players().Progress(uid, "weekly.summed")) {
            server.Players().SetProgress(uid, "weekly.summed", 1);
            card->Set("cmds", One(WeeklyResultCommand()));
        }
        return card;
    });
    c.Handle("lobby.item.getWeeklyCardReward", [&server](DevRequest& r) {
        const std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        if (!HoldsWeeklyCard(server, uid)) return Reply(403);
        // Only the current day, index 3, can be claimed, and this is the same mark WeeklyCard
        // reads to show that day as claimed.
        if (server.Players().Progress(uid, "weekly.day3")) return Reply(409);
        auto moved = server.Players().Apply(uid, {{"cash", 15000, false, 0}}, DevServer::MoveIdentity(r));
        if (!moved.Ok) return Reply(500);
        server.Players().SetProgress(uid, "weekly.day3", 1);
        // Adds to the running total that WeeklyCard reports: a first claim takes it from 0 to
        // 15000, which is read back for the reply below.
        server.Players().SetProgress(uid, "weekly.total", server.Players().Progress(uid, "weekly.total") + 15000);
        auto reply = Reply(200);
        // Sent as JSON text for the one changed day. Its state 2 is what WeeklyCard computes for
        // index 3 once the mark is stored.
        reply->Set("validDateInfo", R"({"validDate":"2026-12-30","showState":2})");
        reply->Set("gainsTotal", server.Players().Progress(uid, "weekly.total"));
        auto toast = JsonUtil::CreateDic("toast");
        JsonUtil::AddDicValue(toast, "content", Value(std::string("领取成功")));
        reply->Set("cmds", One(toast));
        return reply;
    });

    c.Handle("lobby.ads.showed", [](DevRequest&) { return Reply(200); });
    c.Handle("lobby.miniGame.initEggs", [](DevRequest&) {
        return Json(R"({"code":200,"eggs":[0,0,0],"hammers":3})");
    });
    c.Handle("lobby.miniGame.smashEggs", [](DevRequest& r) {
        auto reply = Json(R"({"code":200,"reward":{"key":"cash","amount":100}})");
        // Returns the client's choice of egg, or 0 when it sent none. The reward is a fixed
        // answer, and no cash is moved here.
        reply->Set("egg", JsonUtil::GetInt(Value(r.Message), "egg", 0));
        return reply;
    });
}

}  // namespace dova
