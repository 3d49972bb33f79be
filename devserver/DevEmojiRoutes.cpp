/*
 * Gives the table rooms a check that judges emote throws. It looks the emote up in the
 * environment, tests the table's state and the target, and only then takes the price from the
 * thrower's holdings, so a refused throw costs nothing. A null result means no objection, while a
 * refusal is an object with a code and a message. After a fresh payment the new holdings are
 * pushed to the thrower.
 */
#include "devserver/DevEmojiRoutes.h"

#include <string>

#include "core/JsonUtil.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevServer.h"
#include "devserver/table/DevRooms.h"
#include "devserver/table/DevTable.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

JsonObjectPtr Refusal(int code, const std::string& text) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    reply->Set("msg", text);
    return reply;
}

// The first item of the wanted type wins; a missing list or no match gives a null Value, which the
// check answers with 400.
Value FindItem(const JsonObjectPtr& env, const std::string& kind) {
    if (JsonArrayPtr items = JsonUtil::GetArray(Value(env), "dova.emojiItems"))
        for (const Value& item : *items)
            if (JsonUtil::GetString(item, "type").value_or("") == kind) return item;
    return {};
}

}  // namespace

void RegisterEmojiRoutes(DevServer& server) {
    DevPlayers& players = server.Players();
    JsonObjectPtr env = server.Env();
    server.Rooms().SetActionCheck([&server, &players, env](int uid, const DevTable& table, const std::string& type,
                                                  const JsonObjectPtr& message) -> JsonObjectPtr {
        if (type != "emoji") return nullptr;
        const Value action = JsonUtil::GetObject(Value(message), "action");
        const std::string kind = JsonUtil::GetString(action, "type").value_or("");
        const Value item = FindItem(env, kind);
        if (item.IsNull()) return Refusal(400, "unknown emote");
        if (table.State() >= DevTable::kOver) return Refusal(404, "the hand is over");
        const int target = JsonUtil::GetInt(action, "target", 0);
        if (target == 0 || !table.IsSeated(target)) return Refusal(403, "该玩家已离开房间");
        const Value price = JsonUtil::GetObject(item, "price");
        const std::string key = JsonUtil::GetString(price, "key").value_or("cash");
        const std::int64_t amount = JsonUtil::GetLong(price, "amount");
        // Table guests without a record throw for free; players pay once per request.
        if (amount <= 0 || !players.Exists(uid)) return nullptr;
        const Value identity = message ? message->Get("identity") : Value();
        // Player 7 repeating a request with identity 42 gives "7:game.handler.action:emoji:42"
        // both times, so the repeat can be recognised; the uid keeps equal identities of two
        // players apart.
        const std::string moveKey =
            identity.IsNull() ? std::string()
                              : std::to_string(uid) + ":game.handler.action:emoji:" + JsonLite::SerializeObject(identity);
        // The amount is above zero here, so the negated move can only take: a price of 10 becomes
        // -10.
        const DevMoveResult paid = players.Apply(uid, {DevMove{key, -amount}}, moveKey);
        if (!paid.Ok) return Refusal(403, "金币不足，无法发送表情");
        if (!paid.Replayed && paid.Amounts) {
            // The thrower's client shows the new holdings.
            auto data = JsonObject::Create();
            for (const auto& [k, v] : *paid.Amounts) data->Set("items." + k + ".amount", v);
            auto command = JsonUtil::CreateDic("user");
            // "data" carries the holdings as JSON text, not as a nested object.
            JsonUtil::AddDicValue(command, "data", Value(JsonLite::SerializeObject(Value(data))));
            server.PushCommands(uid, JsonArray::Create({Value(command)}));
        }
        return nullptr;
    });
}

}  // namespace dova
