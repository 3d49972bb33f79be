/*
 * Registers the connector handlers for the end of a hand: leaving a gold or hunt table, offering
 * and buying a chip top-up, and reading the settlement of a hand. The two top-up routes find the
 * room through GoldConfig and take their amounts from DevSupplements, so a purchase is checked
 * against the same list the offer showed. A room's chips lie in the player store under DevChipKey
 * beside the player's "cash", and a purchase moves between the two in one transaction. Refusals
 * are ordinary replies with a code and a toast.
 */
#include "devserver/DevResultRoutes.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "core/JsonUtil.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "devserver/table/DevRooms.h"

namespace dova {
namespace {

constexpr int kGold = 2, kHunt = 5;

// With text, the reply carries it both as "msg" and as a toast command in "cmds"; without text it
// holds only the code. Handlers that send commands of their own start from the bare form and set
// "cmds" themselves.
JsonObjectPtr Reply(int code, const std::string& text = {}) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    if (!text.empty()) {
        auto toast = JsonUtil::CreateDic("toast");
        JsonUtil::AddDicValue(toast, "content", Value(text));
        JsonUtil::AddDicValue(toast, "duration", Value(2000));
        reply->Set("msg", text);
        reply->Set("cmds", JsonArray::Create({Value(toast)}));
    }
    return reply;
}

std::string Game(const JsonObjectPtr& message) {
    return JsonUtil::GetString(Value(message), "game").value_or("");
}

// Walks the game's room list in the environment and returns the entry whose "id" matches. A bad
// name, a missing list and an unknown id all give null, which callers answer with 404.
JsonObjectPtr GoldConfig(const JsonObjectPtr& env, const std::string& game, int configId) {
    // Game names are checked so that a request cannot steer the lookup elsewhere.
    for (char c : game)
        if (!std::isalnum(static_cast<unsigned char>(c))) return nullptr;
    auto configs = JsonUtil::GetArray(Value(env), "dova.goldRoomConfigs." + game);
    // An empty name passes the character loop above, so it has to be caught here.
    if (!configs || game.empty()) return nullptr;
    for (const Value& config : *configs)
        if (JsonUtil::GetInt(config, "id") == configId) return config.AsObject();
    return nullptr;
}

// The highest chip balance a top-up may leave. The product is taken in single precision and
// rounded to the nearest integer, halves to the even one in the default rounding mode: 2.5 times
// 1001 is 2502.5 and gives 2502. If either member is missing the cap is 0.
std::int64_t Cap(const JsonObjectPtr& config) {
    const float factor = static_cast<float>(JsonUtil::GetDouble(Value(config), "maxSupplement", 0));
    const float min = static_cast<float>(JsonUtil::GetInt(Value(config), "minScore", 0));
    return static_cast<std::int64_t>(std::nearbyint(factor * min));
}

}  // namespace

// Game "abc" with room 3 gives "chip_abc_3". The offer and the purchase must build the key here,
// or they would read different balances.
std::string DevChipKey(const std::string& game, int configId) {
    return "chip_" + game + "_" + std::to_string(configId);
}

// A configured list wins and its amounts are copied unchecked; increaseChip refuses those not
// above 0. Without a list, a "minScore" of 2000 gives 2000, 10000 and 40000, and a missing one
// counts as 1000.
JsonArrayPtr DevSupplements(const JsonObjectPtr& config) {
    auto offers = JsonArray::Create();
    if (auto listed = JsonUtil::GetArray(Value(config), "supplement")) {
        for (const Value& item : *listed) {
            auto offer = JsonObject::Create();
            offer->Set("amount", JsonUtil::GetLong(item, "amount"));
            offers->Add(offer);
        }
        return offers;
    }
    const std::int64_t min = JsonUtil::GetLong(Value(config), "minScore", 1000);
    for (int times : {1, 5, 20}) {
        auto offer = JsonObject::Create();
        offer->Set("amount", min * times);
        offers->Add(offer);
    }
    return offers;
}

void RegisterResultRoutes(DevServer& server) {
    DevConnector& connector = server.Connector();
    DevPlayers& players = server.Players();
    JsonObjectPtr env = server.Env();

    // Builds one handler per room type. The type is captured by value because the handler runs
    // long after this call has returned.
    auto quit = [&server](int roomType) {
        return [&server, roomType](DevRequest& request) {
            const auto uid = DevServer::UidOf(request);
            if (uid == 0) return Reply(401, "请先登录");
            if (!server.Rooms().Quit(static_cast<int>(uid), roomType))
                return Reply(404, "您不在牌桌上");
            auto command = JsonUtil::CreateDic("goto");
            JsonUtil::AddDicValue(command, "scene", Value("CardLobby"));
            JsonUtil::AddDicValue(command, "sceneId", Value("dova"));
            auto reply = Reply(200);
            reply->Set("cmds", JsonArray::Create({Value(command)}));
            return reply;
        };
    };
    connector.Handle("lobby.game.quitGoldRoom", quit(kGold));
    connector.Handle("lobby.game.quitHuntRoom", quit(kHunt));

    connector.Handle("lobby.game.createRescueWindow", [&players, env](DevRequest& request) {
        const auto uid = DevServer::UidOf(request);
        if (uid == 0 || !players.Exists(uid)) return Reply(401, "请先登录");
        const std::string game = Game(request.Message);
        const int configId = JsonUtil::GetInt(Value(request.Message), "configId");
        auto config = GoldConfig(env, game, configId);
        if (!config) return Reply(404, "房间不存在");
        auto offer = JsonObject::Create();
        offer->Set("cashChip", players.Amount(uid, DevChipKey(game, configId)));
        offer->Set("cash", players.Amount(uid, "cash"));
        offer->Set("configId", configId);
        offer->Set("game", game);
        offer->Set("supplement", DevSupplements(config));
        auto command = JsonUtil::CreateDic("window");
        JsonUtil::AddDicValue(command, "name", Value("RescueWindow"));
        // The window's context travels as JSON text inside the command, not as a nested object.
        JsonUtil::AddDicValue(command, "context", Value(JsonLite::SerializeObject(Value(offer))));
        auto reply = Reply(200);
        reply->Set("cmds", JsonArray::Create({Value(command)}));
        return reply;
    });

    connector.Handle("lobby.game.increaseChip", [&players, env](DevRequest& request) {
        const auto uid = DevServer::UidOf(request);
        if (uid == 0 || !players.Exists(uid)) return Reply(401, "请先登录");
        const std::string game = Game(request.Message);
        const int configId = JsonUtil::GetInt(Value(request.Message), "configId");
        const std::int64_t amount = JsonUtil::GetLong(Value(request.Message), "amount");
        auto config = GoldConfig(env, game, configId);
        if (!config) return Reply(404, "房间不存在");
        bool offered = false;
        const JsonArrayPtr offers = DevSupplements(config);
        for (const Value& offer : *offers)
            offered = offered || JsonUtil::GetLong(offer, "amount") == amount;
        // The sign test is needed besides the offer test: a configured list may hold a negative
        // amount, which would turn chips back into cash.
        if (!offered || amount <= 0) return Reply(400, "补充数额无效");
        const std::string key = DevChipKey(game, configId);
        const std::string identity = DevServer::MoveIdentity(request);
        // A re-sent request (same identity) moves nothing again and gets the same balances; a
        // move past the cap is rolled back with its identity record.
        DevMoveResult moved;
        // Set just before the throw below, so that the catch can tell a move past the cap from an
        // error of the store.
        bool over = false;
        try {
            players.Transaction([&](sqlite3*) {
                moved = players.Apply(uid, {DevMove{"cash", -amount}, DevMove{key, amount}}, identity);
                // The balance is tested after the move. With a cap of 5000, 4000 chips and an
                // amount of 2000 the balance reads 6000, so the throw undoes both halves. A replay
                // skips the test because it moved nothing.
                if (moved.Ok && !moved.Replayed && players.Amount(uid, key) > Cap(config)) {
                    over = true;
                    throw std::runtime_error("over the cap");
                }
            });
        } catch (const std::runtime_error&) {
            if (!over) throw;
        }
        // Must come before the test of moved.Ok, which still holds true from the move that was
        // rolled back.
        if (over) return Reply(403, "超过补充上限");
        if (!moved.Ok) return Reply(403, "金币不足");
        auto reply = Reply(200);
        reply->Set("cashChip", players.Amount(uid, key));
        reply->Set("cash", players.Amount(uid, "cash"));
        return reply;
    });

    connector.Handle("game.handler.getSettlementDetails", [&server](DevRequest& request) {
        const auto uid = DevServer::UidOf(request);
        if (uid == 0) return Reply(401, "请先登录");
        const Value message(request.Message);
        std::string id = JsonUtil::GetString(message, "id").value_or("");
        // An id that gives no text but is present is read as a number, so 17 becomes "17". Without
        // any "id", the lookup gets the empty string.
        if (id.empty() && JsonUtil::Exists(message, "id"))
            id = std::to_string(JsonUtil::GetLong(message, "id"));
        auto details = server.Rooms().Details(static_cast<int>(uid), id);
        if (!details) return Reply(404, "牌局不存在");
        auto reply = Reply(200);
        reply->Set("details", details);
        return reply;
    });
}

}  // namespace dova
