/*
 * Connects the room service to the player store and the lobby sessions, and picks a gold room on
 * request. Three callbacks are installed on the rooms: one decides on entry and charges the hunt
 * fee, one announces changed player numbers, and one books progress after a hand. The last two
 * share one task tracker, which they inform before doing their own work. The callbacks and the
 * route handler keep references into the server, so it has to outlive them.
 */
#include "devserver/DevLobbyRoutes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/JsonUtil.h"
#include "devserver/DevPositionTasks.h"
#include "devserver/DevServer.h"
#include "devserver/DevSession.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

// Room type numbers as the room callbacks receive them; kGold is also sent to the client as "type"
// in the quick-game call.
constexpr int kGold = 2, kHunt = 5;
constexpr const char* kQuickGame = "xzdd";

// Carries the text twice, as "msg" for the caller and as a toast for the player.
JsonObjectPtr Refusal(int code, const std::string& text) {
    auto toast = JsonUtil::CreateDic("toast");
    JsonUtil::AddDicValue(toast, "content", Value(text));
    JsonUtil::AddDicValue(toast, "duration", Value(2000));
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    reply->Set("msg", text);
    reply->Set("cmds", JsonArray::Create({Value(toast)}));
    return reply;
}

// Falls back to the key itself, so a message always has something to name.
std::string ItemName(const JsonObjectPtr& env, const std::string& key) {
    return JsonUtil::GetString(Value(env), "itemCfg." + key + ".name").value_or(key);
}

// Builds the identity under which an entry fee is booked. The uid in front keeps equal identities
// of two players apart: uid 7 with identity 12 gives "7:lobby.game.matchHuntRoom:12". A request
// without an identity gives an empty key.
std::string MoveKey(int uid, const JsonObjectPtr& message) {
    const Value identity = message ? message->Get("identity") : Value();
    if (identity.IsNull()) return {};
    return std::to_string(uid) + ":lobby.game.matchHuntRoom:" + JsonLite::SerializeObject(identity);
}

}  // namespace

void RegisterLobbyRoutes(DevServer& server) {
    DevPlayers& players = server.Players();
    JsonObjectPtr env = server.Env();
    auto tasks = std::make_shared<DevPositionTasks>(server);

    // A null result lets the player in; an object is the refusal to send. Entry without a room
    // config, or by a uid the store does not know, passes without checks or charges.
    server.Rooms().SetEntryCheck([&players, env](int uid, int roomType, const std::string&,
                                                 const JsonObjectPtr& config,
                                                 const JsonObjectPtr& message) -> JsonObjectPtr {
        if (!config || !players.Exists(uid)) return nullptr;
        const Value room(config);
        const std::int64_t cash = players.Amount(uid, "cash");
        if (cash < JsonUtil::GetLong(room, "minScore"))
            return Refusal(500, "金币不足，无法进入该房间");
        // From here on it is about the fee, which is charged for hunt rooms alone. The first cost
        // of the first fee entry counts; a missing list or an amount below 1 means free entry.
        if (roomType != kHunt) return nullptr;
        auto fees = JsonUtil::GetArray(room, "fees");
        if (!fees || fees->Empty()) return nullptr;
        auto costs = JsonUtil::GetArray(fees->At(0), "costs");
        if (!costs || costs->Empty()) return nullptr;
        const std::string key = JsonUtil::GetString(costs->At(0), "key").value_or("cash");
        const std::int64_t amount = JsonUtil::GetLong(costs->At(0), "amount");
        if (amount <= 0) return nullptr;
        // The fee is taken during the check itself, so a null result for a hunt room with a fee
        // means it has been paid. An amount of 200 is booked as -200.
        auto paid = players.Apply(uid, {DevMove{key, -amount}}, MoveKey(uid, message));
        if (!paid.Ok) return Refusal(500, ItemName(env, key) + "不足，无法支付入场费");
        return nullptr;
    });

    server.Rooms().SetOccupancyChanged(
        [&server, env, tasks](const std::string& game, int roomType, int configId, int people) {
            tasks->TablesChanged(game, roomType, configId);
            const std::string key = "onlinePlayersNumber." + game + "_" +
                                    (roomType == kGold ? "gold" : "hunt") + "_" +
                                    std::to_string(configId);
            // The configured number is a base to which the real count is added: base 100 with 4
            // people shows 104. The environment is not written back, so repeated changes do not
            // add up.
            const std::int64_t base = JsonUtil::GetLong(Value(env), key);
            auto data = JsonObject::Create();
            data->Set(key, base + people);
            auto command = JsonUtil::CreateDic("env");
            JsonUtil::AddDicValue(command, "data", Value(JsonLite::SerializeObject(Value(data))));
            JsonUtil::AddDicValue(command, "updateType", Value(1));
            // Lobby data goes to the players logged in to the lobby, not to table-only guests.
            auto body = JsonObject::Create();
            body->Set("cmds", JsonArray::Create({Value(command)}));
            DevConnector& connector = server.Connector();
            // The sessions are walked in the posted function, not in this callback. It holds its
            // own pointer to the body, which therefore outlives the callback and serves all
            // sessions.
            connector.Post([&connector, body] {
                for (const auto& session : connector.Sessions())
                    if (session->IsWorking() &&
                        JsonUtil::GetLong(Value(session->Data), "uid", 0) != 0)
                        session->Push("onCommands", body);
            });
        });

    server.Rooms().SetHandFinished(
        [&server, &players, tasks](const DevTableOptions& options,
                                   const std::vector<std::pair<int, int>>& changes) {
            std::vector<int> people;
            for (auto [uid, delta] : changes) people.push_back(uid);
            // The tasks get every uid of the hand, including those the loop below skips because
            // the store does not know them.
            tasks->HandFinished(options.Game, options.RoomType, options.ConfigId, people);
            for (auto [uid, delta] : changes) {
                if (!players.Exists(uid)) continue;
                const std::int64_t score = JsonUtil::GetLong(Value(players.BoxOf(uid)), "score");
                const std::int64_t exp = players.Progress(uid, "box.exp");
                // Each hand adds 10 experience up to the box's score: with a score of 100, 95
                // becomes 100 and stays there on later hands.
                players.SetProgress(uid, "box.exp", std::min(score, exp + 10));
                // A star is added for a hand won, that is a change above 0; a draw or a loss
                // leaves the stars alone.
                if (delta > 0)
                    players.SetProgress(uid, "level.stars", players.Progress(uid, "level.stars") + 1);
                auto data = JsonObject::Create();
                // Read after both progress updates, so the client gets the new values.
                data->Set("levels", players.LevelsOf(uid));
                data->Set("box", players.BoxOf(uid));
                auto command = JsonUtil::CreateDic("user");
                JsonUtil::AddDicValue(command, "data", Value(JsonLite::SerializeObject(Value(data))));
                JsonUtil::AddDicValue(command, "updateType", Value(1));
                server.PushCommands(uid, JsonArray::Create({Value(command)}));
            }
        });

    // Chooses a room but does not seat the player. The reply tells the client to make the join
    // call, with the arguments as serialized text.
    server.Connector().Handle("lobby.game.quickGoldRoom", [&players, env](DevRequest& request) {
        const std::int64_t uid = DevServer::UidOf(request);
        if (uid == 0) return JsonUtil::CreateCode(401);
        const std::int64_t cash = players.Amount(uid, "cash");
        auto rooms = JsonUtil::GetArray(Value(env), std::string("dova.goldRoomConfigs.") + kQuickGame);
        JsonObjectPtr best;
        // Starts below 0 so that a room with a minimum of 0 can still be chosen.
        std::int64_t bestMin = -1;
        if (rooms)
            for (const Value& room : *rooms) {
                const std::int64_t min = JsonUtil::GetLong(room, "minScore");
                // A room without the setting counts as open.
                if (JsonUtil::GetInt(room, "timeConfigs.isOpen", 1) != 1) continue;
                // Keeps the open room with the highest minimum the player can meet. With 5000 cash
                // and minimums of 1000, 3000 and 10000 it picks 3000; among equal minimums the
                // first listed stays.
                if (cash >= min && min > bestMin) {
                    best = room.AsObject();
                    bestMin = min;
                }
            }
        if (!best) return Refusal(500, "金币不足，没有可以进入的房间");
        auto args = JsonObject::Create();
        args->Set("type", kGold);
        args->Set("game", kQuickGame);
        args->Set("configId", JsonUtil::GetInt(Value(best), "id"));
        auto call = JsonUtil::CreateDic("call");
        JsonUtil::AddDicValue(call, "key", Value("board.join.room"));
        JsonUtil::AddDicValue(call, "args", Value(JsonLite::SerializeObject(Value(args))));
        auto reply = JsonObject::Create();
        reply->Set("code", 200);
        reply->Set("configId", JsonUtil::GetInt(Value(best), "id"));
        reply->Set("cmds", JsonArray::Create({Value(call)}));
        return reply;
    });
}

}  // namespace dova
