/*
 * Serves the item requests of a logged-in player from the player store and answers with commands
 * for the client. Each handler first takes the uid from the request and refuses with 401 when it
 * is 0, then checks its arguments before any holding changes. Changes are built as moves by Take
 * and Give and go through the store's Apply together with the request's move identity, so a
 * repeated request can be recognised. After a change the handler rereads the holdings through
 * Changed and returns them whole. One ItemRoutes object, shared by the registered handlers, holds
 * nothing but the server reference.
 */
#include "devserver/DevItemRoutes.h"

#include <sqlite3.h>

#include "devserver/DevStatement.h"

#include <charconv>
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevRequest.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

// Kept as plain amounts by the player store; every other key is an item with batches.
bool IsAmountKey(const std::string& key) {
    // These keys are read from the amounts table and have no expiry. Take uses the same test to
    // set a move's Item flag, so a key listed here must be one the store keeps as an amount.
    return key == "cash" || key == "kCoin" || key == "luckCard";
}

// Wall-clock seconds since the epoch, the unit of expiresAt in the tables. Replies multiply by
// 1000 because the client gets milliseconds.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A prepared statement of the player store, for this family's own tables.
class Sql : public DevStatement {
public:
    Sql(sqlite3* db, const char* sql) : DevStatement(db, sql, "item routes") {}
};

// IF NOT EXISTS lets this run again on a database that already has the tables, which happens each
// time an ItemRoutes is built. The growing ids give the order of insertion, which History uses to
// break ties and LastAudit to find the latest row.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS item_history (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    key TEXT NOT NULL,
    amount INTEGER NOT NULL,
    expiresAt INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS item_audits (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    key TEXT NOT NULL,
    name TEXT NOT NULL,
    phone TEXT NOT NULL,
    applyDesc TEXT NOT NULL);
)sql";

/// A count as text or number: a whole number from 1 on; empty otherwise.
std::optional<std::int64_t> CountOf(const Value& value) {
    // An integer is taken as it is, so 3 gives 3, while 0 and -2 give an empty result.
    if (value.IsInteger()) {
        auto n = JsonUtil::ConvertTo<std::int64_t>(value, 0);
        return n >= 1 ? std::optional(n) : std::nullopt;
    }
    // Any other type, including the null Value the handlers pass when there is no message, counts
    // as no number.
    if (!value.IsString()) return std::nullopt;
    const std::string& text = value.AsString();
    std::int64_t n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be the number: "12" gives 12, but "12a" stops before the end and is
    // refused, as are "", " 5", "+5", "0" and a number too large for 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 1)
        return std::nullopt;
    return n;
}

JsonObjectPtr Command(const char* type) {
    auto command = JsonUtil::CreateDic(type);
    return command;
}

JsonObjectPtr Toast(const std::string& content) {
    auto toast = Command("toast");
    JsonUtil::AddDicValue(toast, "content", Value(content));
    return toast;
}

JsonObjectPtr Call(const std::string& key) {
    auto call = Command("call");
    JsonUtil::AddDicValue(call, "key", Value(key));
    return call;
}

// Without commands the "cmds" member is left out altogether rather than sent empty.
JsonObjectPtr Reply(int code, JsonArrayPtr cmds = nullptr) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    if (cmds) reply->Set("cmds", Value(cmds));
    return reply;
}

// A refusal is an ordinary reply whose one command is a toast, so the player sees the reason as
// text.
JsonObjectPtr Refuse(int code, const std::string& why) {
    return Reply(code, JsonArray::Create({Value(Toast(why))}));
}

class ItemRoutes {
public:
    // Creates this family's tables before any handler can query them. The server is kept by
    // reference and has to outlive this object.
    explicit ItemRoutes(DevServer& server) : server_(server) { server_.Players().Execute(kSchema); }

    // Looks the key up by path, so "itemCfg.cash" is found for "cash". The result is null for an
    // unknown key, which the callers use as their test that an item exists.
    JsonObjectPtr Config(const std::string& key) const {
        return JsonUtil::GetJsonObject(Value(server_.Env()), "itemCfg." + key);
    }

    /// Moves the player's expired batches to the history.
    void Expire(std::int64_t uid) {
        // Read once so that the copy and the delete below select the same rows. With two readings,
        // a batch running out in between could be deleted without reaching the history.
        std::int64_t now = NowSeconds();
        server_.Players().Transaction([&](sqlite3* db) {
            Sql(db,
                "INSERT INTO item_history (uid, key, amount, expiresAt) SELECT uid, key, amount,"
                " expiresAt FROM items WHERE uid = ? AND expiresAt != 0 AND expiresAt <= ?")
                .Bind(1, uid)
                .Bind(2, now)
                .Step();
            // Runs after the copy, which needs the rows still in place, and in the same
            // transaction, so a batch is not left in both tables or in neither. Batches with
            // expiresAt 0 never expire and match neither statement.
            Sql(db, "DELETE FROM items WHERE uid = ? AND expiresAt != 0 AND expiresAt <= ?")
                .Bind(1, uid)
                .Bind(2, now)
                .Step();
        });
    }

    // Builds the client's view from both tables, filing every row under its key. It filters out
    // expired batches itself, so the result is right even when Expire has not run first, as in
    // DevItemsOf.
    JsonObjectPtr Items(std::int64_t uid) {
        auto items = JsonObject::Create();
        // Adds one batch and raises the key's total. Batches of 3 and 2 under one key end as
        // amount 5 with two entries in "list".
        auto add = [&](const std::string& key, std::int64_t amount, std::int64_t expiresAt) {
            auto item = items->Get(key).AsObject();
            if (!item) {
                item = JsonObject::Create();
                item->Set("amount", std::int64_t{0});
                item->Set("list", Value(JsonArray::Create()));
                // The new object goes into the result before it is filled; the later changes
                // through item reach the result because both refer to the same object.
                items->Set(key, Value(item));
            }
            item->Set("amount", JsonUtil::GetLong(Value(item), "amount", 0) + amount);
            auto batch = JsonObject::Create();
            batch->Set("amount", amount);
            // A stored 0 means no expiry and becomes -1 for the client; a stored 1000 seconds
            // becomes 1000000 milliseconds.
            batch->Set("expireTime", expiresAt == 0 ? std::int64_t{-1} : expiresAt * 1000);
            item->Get("list").AsArray()->Add(Value(batch));
        };
        std::int64_t now = NowSeconds();
        // Both tables are read in one transaction, so the two halves of the answer belong to the
        // same state. Plain amounts are passed on with expiry 0 and appear as a single batch that
        // never expires.
        server_.Players().Transaction([&](sqlite3* db) {
            Sql amounts(db, "SELECT key, amount FROM amounts WHERE uid = ? AND amount > 0");
            amounts.Bind(1, uid);
            while (amounts.Step()) add(amounts.Text(0), amounts.Int(1), 0);
            Sql batches(db,
                        "SELECT key, amount, expiresAt FROM items WHERE uid = ? AND amount > 0"
                        " AND (expiresAt = 0 OR expiresAt > ?) ORDER BY id");
            batches.Bind(1, uid).Bind(2, now);
            while (batches.Step()) add(batches.Text(0), batches.Int(1), batches.Int(2));
        });
        return items;
    }

    /// The "user" command that replaces the player's items.
    JsonObjectPtr ItemsCommand(std::int64_t uid) {
        auto data = JsonObject::Create();
        data->Set("items", Value(Items(uid)));
        auto command = Command("user");
        // The data travels as serialized JSON text inside the command, not as a nested object.
        JsonUtil::AddDicValue(command, "data", Value(JsonLite::SerializeObject(Value(data))));
        return command;
    }

    // Has to be called after the move has been applied, since it reads the holdings from the store
    // at that moment. An empty toast text leaves just the items command.
    JsonArrayPtr Changed(std::int64_t uid, const std::string& toast) {
        auto cmds = JsonArray::Create({Value(ItemsCommand(uid))});
        if (!toast.empty()) cmds->Add(Value(Toast(toast)));
        return cmds;
    }

    // Delta is signed from the player's side: taking 5 gives -5.
    DevMove Take(const std::string& key, std::int64_t amount) const {
        DevMove move;
        move.Key = key;
        move.Delta = -amount;
        move.Item = !IsAmountKey(key);
        return move;
    }
    // Giving is taking a negated amount, so 5 is passed as -5 and negated back to a Delta of 5,
    // with the Item flag chosen by the same rule.
    DevMove Give(const std::string& key, std::int64_t amount) const {
        DevMove move = Take(key, -amount);
        return move;
    }

    // Expires first, so that batches which have run out are in the history by the time the client
    // is told its items changed.
    JsonObjectPtr Refresh(DevRequest& r) {
        std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Refuse(401, "请先登录");
        Expire(uid);
        auto cmds = Changed(uid, "");
        cmds->Add(Value(Call("item_changed")));
        return Reply(200, cmds);
    }

    // Expire runs first, so a batch that has just run out is already in this answer. At most 100
    // entries are returned, latest expiry first, and for equal expiry the later row first.
    JsonObjectPtr History(DevRequest& r) {
        std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Refuse(401, "请先登录");
        Expire(uid);
        auto history = JsonArray::Create();
        server_.Players().Transaction([&](sqlite3* db) {
            Sql rows(db,
                     "SELECT key, amount, expiresAt FROM item_history WHERE uid = ?"
                     " ORDER BY expiresAt DESC, id DESC LIMIT 100");
            rows.Bind(1, uid);
            while (rows.Step()) {
                // The config is null for an item no longer configured; the name then falls back to
                // the key and the description to empty text.
                Value config(Config(rows.Text(0)));
                auto entry = JsonObject::Create();
                entry->Set("amount", rows.Int(1));
                entry->Set("name", JsonUtil::GetString(config, "name").value_or(rows.Text(0)));
                entry->Set("expireTime", rows.Int(2) * 1000);
                entry->Set("desc", JsonUtil::GetString(config, "desc").value_or(""));
                history->Add(Value(entry));
            }
        });
        auto reply = Reply(200);
        reply->Set("history", Value(history));
        return reply;
    }

    JsonObjectPtr GiveGift(DevRequest& r) {
        std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Refuse(401, "请先登录");
        Value m(r.Message);
        std::string key = JsonUtil::GetString(m, "key").value_or("");
        auto target = CountOf(r.Message ? r.Message->Get("uid") : Value());
        auto amount = CountOf(r.Message ? r.Message->Get("amount") : Value());
        // The emptiness test comes first because the target is dereferenced right after it.
        if (!target || !server_.Players().Exists(*target)) return Refuse(404, "该玩家不存在");
        if (*target == uid) return Refuse(400, "不能赠送给自己");
        if (!amount) return Refuse(400, "请输入正确的数量");
        // An item has to allow gifts explicitly. A missing flag, or a key without a config, counts
        // as false and is refused.
        if (!JsonUtil::GetBool(Value(Config(key)), "giveEnable", false))
            return Refuse(403, "该道具不能赠送");
        DevMoveResult taken;
        try {
            // Both sides in one transaction: the items leave and arrive together or not at all.
            server_.Players().Transaction([&](sqlite3*) {
                // The identity is attached to the sender's side alone. That is enough for both,
                // because the receiver's side is applied just when the taking was not a replay.
                taken =
                    server_.Players().Apply(uid, {Take(key, *amount)}, DevServer::MoveIdentity(r));
                if (taken.Ok && !taken.Replayed) {
                    auto given = server_.Players().Apply(*target, {Give(key, *amount)});
                    // Throwing leaves the transaction with an error, so the sender's loss is not
                    // kept when the receiver cannot be credited. The catch below turns it into a
                    // 500.
                    if (!given.Ok) throw std::runtime_error(given.Error);
                }
            });
        } catch (const std::exception&) {
            return Refuse(500, "赠送失败，请稍后再试");
        }
        if (!taken.Ok) return Refuse(409, "道具数量不足");
        // A replay skips the push, so the receiver is told of a gift once, while the sender still
        // gets the success answer again.
        if (!taken.Replayed) {
            auto cmds = Changed(*target, "您收到了玩家" + std::to_string(uid) + "赠送的道具");
            server_.PushCommands(*target, cmds);
        }
        return Reply(200, Changed(uid, "赠送成功"));
    }

    JsonObjectPtr Exchange(DevRequest& r) {
        std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Refuse(401, "请先登录");
        Value m(r.Message);
        Value id = r.Message ? r.Message->Get("id") : Value();
        // A text id is used as it stands and any other value in its JSON form, so "3" and 3 both
        // look up "exchangeCfg.3".
        std::string idText = id.IsString() ? id.AsString() : JsonLite::SerializeObject(id);
        auto num = CountOf(r.Message ? r.Message->Get("num") : Value());
        auto recipe = JsonUtil::GetArray(Value(server_.Env()), "exchangeCfg." + idText);
        if (idText.empty() || !recipe || recipe->Count() < 2) return Refuse(404, "兑换项目不存在");
        if (!num) return Refuse(400, "请输入正确的数量");
        if (JsonUtil::GetBool(m, "fromExchange", false) &&
            JsonUtil::GetString(m, "phone").value_or("").empty())
            return Refuse(400, "请输入正确的手机号！");
        // The recipe's element 0 lists what is paid and element 1 what is received. With num 3, a
        // paid entry of 20 becomes a Delta of -60 and a received entry of 5 a Delta of 15.
        std::vector<DevMove> moves;
        for (std::size_t side = 0; side < 2; ++side)
            if (auto list = recipe->At(side).AsArray())
                for (const Value& entry : *list) {
                    std::string key = JsonUtil::GetString(entry, "key").value_or("");
                    std::int64_t each = JsonUtil::GetLong(entry, "amount", 0);
                    // Entries without a key or with an amount below 1 are left out, so a negative
                    // amount in the config cannot turn a cost into a gain.
                    if (key.empty() || each <= 0) continue;
                    moves.push_back(side == 0 ? Take(key, each * *num) : Give(key, each * *num));
                }
        // Costs and gains go to the store in a single call under one identity, so one result
        // decides the whole exchange.
        auto result = server_.Players().Apply(uid, moves, DevServer::MoveIdentity(r));
        if (!result.Ok) return Refuse(409, "兑换所需道具不足");
        auto reply = Reply(200, Changed(uid, "兑换成功"));
        if (idText.starts_with("mall")) {
            reply->Set("mallId", idText);
            reply->Set("stock", 99);
        }
        return reply;
    }

    JsonObjectPtr Apply(DevRequest& r) {
        std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Refuse(401, "请先登录");
        Value m(r.Message);
        std::string key = JsonUtil::GetString(m, "key").value_or("");
        std::string phone = JsonUtil::GetString(m, "phone").value_or("");
        // Both checks come before the transaction, so a refused application costs the player
        // nothing.
        if (key.empty() || !Config(key)) return Refuse(404, "道具不存在");
        if (phone.empty()) return Refuse(400, "手机号不能为空！");
        DevMoveResult result;
        // Taking the item and recording the application share one transaction, so neither is kept
        // without the other.
        server_.Players().Transaction([&](sqlite3* db) {
            result = server_.Players().Apply(uid, {Take(key, 1)}, DevServer::MoveIdentity(r));
            // Leaves the lambda, not the handler. A failed move records nothing, and a replayed
            // one adds no second row; the result is judged after the transaction.
            if (!result.Ok || result.Replayed) return;
            Sql(db,
                "INSERT INTO item_audits (uid, key, name, phone, applyDesc) VALUES (?, ?, ?, ?, ?)")
                .Bind(1, uid)
                .Bind(2, key)
                .Bind(3, JsonUtil::GetString(m, "name").value_or(""))
                .Bind(4, phone)
                .Bind(5, JsonUtil::GetString(m, "applyDesc").value_or(""))
                .Step();
        });
        if (!result.Ok) return Refuse(409, "道具数量不足");
        return Reply(200, Changed(uid, "申请已提交，请耐心等待"));
    }

    JsonObjectPtr Use(DevRequest& r) {
        std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Refuse(401, "请先登录");
        std::string key = JsonUtil::GetString(Value(r.Message), "key").value_or("");
        auto config = Config(key);
        // Direct use is open to items whose configured skipUrl begins with "sendToServer". An item
        // without that setting reads as empty text and is refused.
        if (!config ||
            !JsonUtil::GetString(Value(config), "skipUrl").value_or("").starts_with("sendToServer"))
            return Refuse(403, "该道具不能直接使用");
        auto result = server_.Players().Apply(uid, {Take(key, 1)}, DevServer::MoveIdentity(r));
        if (!result.Ok) return Refuse(409, "道具数量不足");
        return Reply(200, Changed(uid, "使用成功"));
    }

    JsonObjectPtr LastAudit(DevRequest& r) {
        std::int64_t uid = DevServer::UidOf(r);
        if (!uid) return Refuse(401, "请先登录");
        // The answer stays a bare 404 without a toast unless a row is found below.
        JsonObjectPtr reply = Reply(404);
        server_.Players().Transaction([&](sqlite3* db) {
            // Applications sent without a name were stored with an empty one and are passed over,
            // so the newest named application is returned even if a later unnamed one exists.
            Sql last(db,
                     "SELECT name, phone, applyDesc FROM item_audits WHERE uid = ? AND"
                     " name != '' ORDER BY id DESC LIMIT 1");
            last.Bind(1, uid);
            if (!last.Step()) return;
            reply = Reply(200);
            reply->Set("name", last.Text(0));
            reply->Set("phone", last.Text(1));
            reply->Set("applyDesc", last.Text(2));
        });
        return reply;
    }

private:
    DevServer& server_;
};

}  // namespace

// Uses a temporary ItemRoutes, so it works whether or not the routes have been registered.
JsonObjectPtr DevItemsOf(DevServer& server, std::int64_t uid) {
    return ItemRoutes(server).Items(uid);
}

void RegisterItemRoutes(DevServer& server) {
    auto routes = std::make_shared<ItemRoutes>(server);
    auto& connector = server.Connector();
    // Binds a member function to a route. The inner lambda copies the shared pointer, so the
    // ItemRoutes object lives as long as any registered handler.
    auto handle = [&](const char* route, JsonObjectPtr (ItemRoutes::*handler)(DevRequest&)) {
        connector.Handle(route,
                         [routes, handler](DevRequest& r) { return ((*routes).*handler)(r); });
    };
    handle("lobby.item.refreshItems", &ItemRoutes::Refresh);
    handle("lobby.handler.itemsExpireHistory", &ItemRoutes::History);
    handle("lobby.market.giveGift", &ItemRoutes::GiveGift);
    handle("lobby.market.exchange", &ItemRoutes::Exchange);
    handle("lobby.item.itemApply", &ItemRoutes::Apply);
    handle("lobby.item.useItem", &ItemRoutes::Use);
    handle("lobby.market.lastestAuditInfo", &ItemRoutes::LastAudit);
}

}  // namespace dova
