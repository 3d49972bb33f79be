/*
 * Sells goods from a fixed shelf and swaps items in an exchange shop, with orders and stock kept
 * in the player store. Purchases with items settle at once through Apply; a paid slot instead
 * writes an order, which ConfirmPayment delivers when the posted form carries the order's token.
 * Exchange goods follow recipes from the server's environment, with costs and gains as two lists,
 * and MoveOrder takes their orders from one numbered state to the next. New holdings come back as
 * commands in the reply or, after a payment, by push. One Market object holds the parsed
 * catalogues and is kept alive by its handlers.
 */
#include "devserver/DevMarketRoutes.h"

#include <sqlite3.h>

#include "devserver/DevStatement.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <mutex>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/JsonUtil.h"
#include "devserver/DevConnector.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevGate.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"

namespace dova {
namespace {

// The purchase shelves: two paid slots and one bought with K coins on the gold shelf, two paid
// slots on the K-coin shelf. "gains" is what a slot gives (the client reads "gain.item").
constexpr std::string_view kShelf = R"({"version": 7,
 "cash": {"type": "cash", "containers": [{"slots": [
  {"id": 1, "amount": 1, "icon": "gold",
   "gain": {"item": {"name": "6万金币", "desc": "购买6万金币"}}, "gains": [{"key": "cash", "amount": 60000}],
   "costs": [{"type": "pay", "price": 600, "item": {"name": "¥6", "unit": "6元"},
              "ways": [{"id": 1, "items": [{"icon": "wechat"}]}, {"id": 2, "items": [{"icon": "alipay"}]}]}]},
  {"id": 2, "amount": 1, "icon": "gold", "cornerMark": "hot",
   "gain": {"item": {"name": "30万金币", "desc": "购买30万金币", "additionItem": "加送3万金币"}},
   "gains": [{"key": "cash", "amount": 330000}],
   "costs": [{"type": "pay", "price": 3000, "item": {"name": "¥30", "unit": "30元"},
              "ways": [{"id": 1, "items": [{"icon": "wechat"}]}, {"id": 2, "items": [{"icon": "alipay"}]}]}]},
  {"id": 3, "amount": 1, "icon": "gold",
   "gain": {"item": {"name": "1万金币", "desc": "兑换1万金币"}}, "gains": [{"key": "cash", "amount": 10000}],
   "costs": [{"type": "items", "item": {"name": "10K币", "unit": "10K币"},
              "ways": [{"id": 3, "items": [{"key": "kCoin", "amount": 10, "icon": "kCoin"}]}]}]}]}]},
 "kCoin": {"type": "kCoin", "containers": [{"slots": [
  {"id": 11, "amount": 1, "icon": "diamond",
   "gain": {"item": {"name": "60K币", "desc": "购买60K币"}}, "gains": [{"key": "kCoin", "amount": 60}],
   "costs": [{"type": "pay", "price": 600, "item": {"name": "¥6", "unit": "6元"},
              "ways": [{"id": 1, "items": [{"icon": "wechat"}]}, {"id": 2, "items": [{"icon": "alipay"}]}]}]},
  {"id": 12, "amount": 1, "icon": "diamond", "cornerMark": "new",
   "gain": {"item": {"name": "300K币", "desc": "购买300K币", "additionItem": "加送30K币"}},
   "gains": [{"key": "kCoin", "amount": 330}],
   "costs": [{"type": "pay", "price": 3000, "item": {"name": "¥30", "unit": "30元"},
              "ways": [{"id": 1, "items": [{"icon": "wechat"}]}]}]}]}]}})";

// Goods of the exchange shop by tab. Costs are the recipes of "resource.exchangeCfg" (env.json).
constexpr std::string_view kGoods = R"({
 "item": [{"mallId": "mall_2", "title": "参赛券", "content": "参加比赛使用的门票", "icon": "ticket",
           "shopTap": "item", "stock": 50, "largeIcons": []}],
 "entity": [{"mallId": "mall_3", "title": "定制麻将一副", "content": "实物商品，兑换后七个工作日内寄出",
             "icon": "redPacket", "shopTap": "entity", "stock": 5, "exchangedCount": 12,
             "lastestExchangedCount": 3, "mark": "热门",
             "largeIcons": ["{host}/files/goods/mahjong_1.png", "{host}/files/goods/mahjong_2.png",
                            "{host}/files/goods/mahjong_3.png"]}],
 "cash": [{"mallId": "kCoinToCash", "title": "100金币", "content": "1K币兑换100金币", "icon": "gold",
           "shopTap": "cash", "stock": 999, "largeIcons": []}],
 "card": [{"mallId": "mall_1", "title": "10元话费卡", "content": "兑换后充值到您填写的手机号",
           "icon": "coupon", "shopTap": "card", "stock": 20, "skipUrl": "AddPhoneWindow",
           "discount": "9折", "fullPrice": "110", "largeIcons": []}]})";

// Indexed by an exchange order's state: 0 in review, 2 sent, 3 done, 4 cancelled. Exchange starts
// an order at 0, 2 or 3, Cancel goes from 0 to 4 and Confirm from 2 to 3. Index 1 has an empty
// text.
constexpr std::string_view kStateDesc[] = {"审核中", "", "已发货", "已完成", "已取消"};

JsonObjectPtr Parse(std::string_view text) {
    return JsonLite::DeserializeObject(text).AsObject();
}

JsonObjectPtr Reply(int code) {
    auto reply = JsonObject::Create();
    reply->Set("code", code);
    return reply;
}

JsonObjectPtr ToastCommand(const std::string& content) {
    auto toast = JsonUtil::CreateDic("toast");
    JsonUtil::AddDicValue(toast, "content", Value(content));
    return toast;
}

// A refusal the client shows as a toast.
JsonObjectPtr Refusal(int code, const std::string& content) {
    auto reply = Reply(code);
    auto cmds = JsonArray::Create();
    cmds->Add(Value(ToastCommand(content)));
    reply->Set("msg", content);
    reply->Set("cmds", cmds);
    return reply;
}

// The "user" command that writes the new holdings the moves touched.
JsonObjectPtr AmountsCommand(const JsonObjectPtr& amounts) {
    // Each key is a path such as "items.cash.amount" and each value the new total from Apply, not
    // the change. Null amounts give an empty object.
    auto data = JsonObject::Create();
    if (amounts)
        for (const auto& [key, amount] : *amounts) data->Set("items." + key + ".amount", amount);
    auto command = JsonUtil::CreateDic("user");
    JsonUtil::AddDicValue(command, "data", Value(JsonLite::SerializeObject(Value(data))));
    return command;
}

JsonObjectPtr CallCommand(const std::string& key, const JsonObjectPtr& args) {
    auto command = JsonUtil::CreateDic("call");
    JsonUtil::AddDicValue(command, "key", Value(key));
    JsonUtil::AddDicValue(command, "args", Value(JsonLite::SerializeObject(Value(args))));
    return command;
}

JsonObjectPtr RewardsCommand(const JsonArrayPtr& gains, std::int64_t times, const std::string& content) {
    auto command = JsonUtil::CreateDic("rewards");
    JsonUtil::AddDicValue(command, "content", Value(content));
    if (gains)
        for (const Value& gain : *gains) {
            JsonUtil::AddDicValue(command, "reward.key",
                                  Value(JsonUtil::GetString(gain, "key").value_or("")));
            // The shown amount is scaled like the moves: a gain of 10000 bought twice shows 20000.
            JsonUtil::AddDicValue(
                command, "reward.amount",
                Value(static_cast<std::int32_t>(JsonUtil::GetLong(gain, "amount", 0) * times)));
        }
    return command;
}

// An integer is accepted as its decimal text, so an id sent as 7 or as "7" reads the same; a null
// message, a missing key or another type gives empty text.
std::string Text(const JsonObjectPtr& message, std::string_view key) {
    if (!message) return {};
    Value v = message->Get(key);
    if (v.IsString()) return v.AsString();
    if (v.IsInteger()) return std::to_string(JsonUtil::GetLong(Value(message), key, 0));
    return {};
}

// Reads an integer or a text of one to nine digits. "12" gives 12, while "-3", "1.5" and a text of
// ten digits give the fallback; the length limit keeps std::stoll from overflowing. A real integer
// passes as it is, even when negative, so callers apply their own range.
std::int64_t Number(const JsonObjectPtr& message, std::string_view key, std::int64_t otherwise) {
    if (!message) return otherwise;
    Value v = message->Get(key);
    if (v.IsInteger()) return JsonUtil::GetLong(Value(message), key, otherwise);
    if (v.IsString()) {
        const std::string& s = v.AsString();
        if (s.empty() || s.size() > 9) return otherwise;
        for (char c : s)
            if (c < '0' || c > '9') return otherwise;
        return std::stoll(s);
    }
    return otherwise;
}

// The generator is shared by the whole process and is not made for concurrent use, so the lock
// covers the loop. The result has 32 hex characters; order ids take the first 12 of them and card
// codes the first 8.
std::string NewToken() {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i) token += kHex[random() % 16];
    return token;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A prepared statement of the player store, for this family's own tables.
class Sql : public DevStatement {
public:
    Sql(sqlite3* db, const char* sql) : DevStatement(db, sql, "market store") {}
};

// Looks in the first container of the type. A message without a slotId searches for -1, which no
// slot of the shelf has, and an unknown type has no slots, so both end in nullptr.
JsonObjectPtr FindSlot(const JsonObjectPtr& shelf, const std::string& type, std::int64_t slotId) {
    auto slots = JsonUtil::GetArray(Value(shelf), type + ".containers[0].slots");
    if (!slots) return nullptr;
    for (const Value& slot : *slots)
        if (JsonUtil::GetLong(slot, "id", -1) == slotId) return slot.AsObject();
    return nullptr;
}

// The costId of a request is the id of a way within the slot's first cost, so slot 1 accepts 1 and
// 2 while slot 3 accepts just 3.
JsonObjectPtr FindWay(const JsonObjectPtr& slot, std::int64_t costId) {
    auto ways = JsonUtil::GetArray(Value(slot), "costs[0].ways");
    if (!ways) return nullptr;
    for (const Value& way : *ways)
        if (JsonUtil::GetLong(way, "id", -1) == costId) return way.AsObject();
    return nullptr;
}

// Money and coins are amounts; everything else comes in item batches.
DevMove Move(const std::string& key, std::int64_t delta) {
    DevMove move;
    move.Key = key;
    move.Delta = delta;
    move.Item = key != "cash" && key != "kCoin" && key != "luckCard";
    return move;
}

// Multiplies each gain by times: slot 3 bought twice gives one move of +20000 cash. Null gains
// give no moves.
std::vector<DevMove> GainMoves(const JsonArrayPtr& gains, std::int64_t times) {
    std::vector<DevMove> moves;
    if (!gains) return moves;
    for (const Value& gain : *gains)
        moves.push_back(Move(JsonUtil::GetString(gain, "key").value_or(""),
                             JsonUtil::GetLong(gain, "amount", 0) * times));
    return moves;
}

// Refers to the server and its player store, both of which must outlive it. Orders and stock live
// in tables of the store and not in members. The object has to be owned by a shared_ptr before
// Register is called, because shared_from_this throws otherwise.
class Market : public std::enable_shared_from_this<Market> {
public:
    // The tables are created here when absent, before a route can reach them. Exchange also writes
    // to item_audits, which is not among these and has to exist by then.
    explicit Market(DevServer& server) : server_(server), players_(server.Players()) {
        shelf_ = Parse(kShelf);
        goods_ = Parse(kGoods);
        players_.Execute(
            "CREATE TABLE IF NOT EXISTS market_orders (id TEXT PRIMARY KEY, uid INTEGER NOT NULL,"
            " type TEXT NOT NULL, slot INTEGER NOT NULL, token TEXT NOT NULL,"
            " state INTEGER NOT NULL, createTime INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS exchange_orders (id TEXT PRIMARY KEY,"
            " uid INTEGER NOT NULL, mallId TEXT NOT NULL, key TEXT NOT NULL, amount INTEGER NOT NULL,"
            " state INTEGER NOT NULL, createTime INTEGER NOT NULL, name TEXT, phone TEXT,"
            " address TEXT, detail TEXT, refund TEXT);"
            "CREATE TABLE IF NOT EXISTS exchange_stock (mallId TEXT PRIMARY KEY,"
            " stock INTEGER NOT NULL);");
    }

    void Register() {
        // Each handler that uses members captures self, so the market lives as long as the
        // connector or the gate keeps the handler; capturing this alone would leave it dangling
        // once RegisterMarketRoutes returns.
        auto self = shared_from_this();
        DevConnector& c = server_.Connector();
        c.Handle("lobby.market.getShelf", [this, self](DevRequest& r) { return GetShelf(r); });
        c.Handle("lobby.market.buy", [this, self](DevRequest& r) { return Buy(r); });
        c.Handle("lobby.market.buyItem", [this, self](DevRequest& r) { return BuyItem(r); });
        c.Handle("lobby.market.getOrderHistories", [this, self](DevRequest& r) { return Orders(r); });
        // This route and the next check the login and the presence of a receipt text and change
        // neither orders nor holdings, so they capture no market.
        c.Handle("lobby.market.deliverGoodsForHuawei", [](DevRequest& r) {
            if (!DevServer::UidOf(r)) return Reply(401);
            return Text(r.Message, "inAppPurchaseString").empty() ? Reply(400) : Reply(200);
        });
        c.Handle("lobby.market.deliverGoodsForAppStore", [](DevRequest& r) {
            if (!DevServer::UidOf(r)) return Reply(401);
            if (Text(r.Message, "encodedReceipt").empty()) return Reply(400);
            auto reply = Reply(200);
            reply->Set("transaction_ids", "dev-transaction");
            return reply;
        });
        c.Handle("lobby.market.exchangeShop", [this, self](DevRequest& r) { return ExchangeShop(r); });
        c.Handle("lobby.market.exchange", [this, self](DevRequest& r) { return Exchange(r); });
        c.Handle("lobby.market.cancelAudit", [this, self](DevRequest& r) { return Cancel(r); });
        c.Handle("lobby.market.confirmReceived", [this, self](DevRequest& r) { return Confirm(r); });
        c.Handle("lobby.item.worldExchangeRecord", [this, self](DevRequest& r) { return World(r); });
        c.Handle("lobby.market.lastestExchangeData",
                 [this, self](DevRequest& r) { return GoodsFeed(r); });
        server_.Gate().HandleForm(kDevPaymentConfirmPath,
                                  [this, self](const JsonObjectPtr& form) { return ConfirmPayment(form); });
    }

private:
    // ---- Shelves and purchases ----------------------------------------------------------

    JsonObjectPtr GetShelf(DevRequest& r) {
        if (!DevServer::UidOf(r)) return Reply(401);
        // A client that already has this version gets 201 and no shelf, so kDevShelfVersion must
        // change with the shelf for such clients to fetch it again.
        if (Number(r.Message, "ver", 0) == kDevShelfVersion) return Reply(201);
        auto shelf = JsonObject::Create();
        shelf->Set("version", kDevShelfVersion);
        const std::string all = Text(r.Message, "type");
        std::size_t start = 0;
        // Walks a comma-separated list. For "cash,kCoin" the comma is at 4, the first name is
        // characters 0 to 3 and the next search starts at 5; with no further comma the rest is the
        // last name. Empty and unknown names are skipped, so an empty type gives a shelf with just
        // its version.
        while (start <= all.size()) {
            auto comma = all.find(',', start);
            std::string name = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!name.empty() && shelf_->Contains(name)) shelf->Set(name, shelf_->Get(name));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        auto reply = Reply(200);
        reply->Set("shelf", shelf);
        return reply;
    }

    JsonObjectPtr Buy(DevRequest& r) {
        auto uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        auto message = r.Message;
        // Checked just when the message carries the field. Searching backwards from position 0
        // tests for the prefix at the start and nowhere else, and a token that is no more than the
        // prefix is refused too.
        if (message && message->Contains("mirtAccessToken")) {
            std::string token = Text(message, "mirtAccessToken");
            if (token.rfind(kDevStoreTokenPrefix, 0) != 0 ||
                token.size() == std::string_view(kDevStoreTokenPrefix).size())
                return Refusal(403, "token失效，请重新登录");
        }
        std::string type = Text(message, "type");
        auto slot = FindSlot(shelf_, type, Number(message, "slotId", -1));
        if (!slot) return Refusal(404, "商品已下架");
        auto way = FindWay(slot, Number(message, "costId", -1));
        if (!way) return Refusal(404, "没有这种支付方式");
        // A missing, zero or negative amount counts as one.
        std::int64_t times = std::max<std::int64_t>(1, Number(message, "amount", 1));
        auto gains = slot->Get("gains").AsArray();
        std::string costType = JsonUtil::GetString(Value(slot), "costs[0].type").value_or("");
        std::string title = JsonUtil::GetString(Value(slot), "gain.item.name").value_or("");

        if (costType == "items") {
            auto moves = GainMoves(gains, times);
            auto cost = JsonUtil::GetJsonObject(Value(way), "items[0]");
            std::string costKey = JsonUtil::GetString(Value(cost), "key").value_or("");
            // The price joins the goods in a single Apply under the request's identity, and a
            // failure is answered as too few items. Slot 3 with amount 2 makes the moves +20000
            // cash and -20 kCoin.
            moves.push_back(Move(costKey, -JsonUtil::GetLong(Value(cost), "amount", 0) * times));
            auto result = players_.Apply(uid, moves, DevServer::MoveIdentity(r));
            if (!result.Ok) return Refusal(500, "您的道具不足");
            auto reply = Reply(200);
            auto cmds = JsonArray::Create();
            cmds->Add(Value(AmountsCommand(result.Amounts)));
            cmds->Add(Value(RewardsCommand(gains, times, "恭喜获得" + title)));
            reply->Set("cmds", cmds);
            return reply;
        }
        if (costType != "pay") return Refusal(400, "该商品不能购买");

        // A paid slot: an order waiting for the payment's confirmation, with its own token.
        std::string order = "P" + std::to_string(uid) + "-" + NewToken().substr(0, 12);
        std::string token = NewToken();
        // The order is stored with state 0 and nothing is credited yet. ConfirmPayment needs both
        // the id and the token, which reach the client in the data of the pay command.
        players_.Transaction([&](sqlite3* db) {
            Sql(db, "INSERT INTO market_orders (id, uid, type, slot, token, state, createTime)"
                    " VALUES (?, ?, ?, ?, ?, 0, ?)")
                .Bind(1, order).Bind(2, uid).Bind(3, type)
                .Bind(4, JsonUtil::GetLong(Value(slot), "id", 0)).Bind(5, token).Bind(6, NowMs())
                .Step();
        });
        auto data = JsonObject::Create();
        data->Set("orderId", order);
        data->Set("payToken", token);
        data->Set("way", JsonUtil::GetLong(Value(way), "id", 0));
        data->Set("price", JsonUtil::GetLong(Value(slot), "costs[0].price", 0));
        // Register gives the gate this same path, so the link leads to ConfirmPayment.
        data->Set("confirmUrl", server_.Gate().Host() + kDevPaymentConfirmPath);
        auto goods = JsonObject::Create();
        auto shown = JsonArray::Create();
        if (gains)
            for (const Value& gain : *gains) shown->Add(Value(JsonUtil::Copy(gain.AsObject())));
        goods->Set("gains", shown);
        goods->Set("content", "恭喜获得" + title);
        auto pay = JsonUtil::CreateDic("pay");
        JsonUtil::AddDicValue(pay, "type", Value(std::string("dev")));
        JsonUtil::AddDicValue(pay, "data", Value(JsonLite::SerializeObject(Value(data))));
        JsonUtil::AddDicValue(pay, "goodsInfo", Value(JsonLite::SerializeObject(Value(goods))));
        auto reply = Reply(200);
        auto cmds = JsonArray::Create();
        cmds->Add(Value(pay));
        reply->Set("cmds", cmds);
        return reply;
    }

    // The native stand-in reports a finished payment: the order's goods are delivered once.
    std::pair<int, JsonObjectPtr> ConfirmPayment(const JsonObjectPtr& form) {
        std::string order = Text(form, "orderId");
        std::string token = Text(form, "payToken");
        std::int64_t uid = 0;
        std::string type;
        std::int64_t slotId = 0;
        // The outcome starts as 404 for an unknown order and becomes 403 for a wrong or empty
        // token, 208 for an order delivered earlier and 200 for a fresh delivery. The uid and
        // amounts are kept outside the callback for the push after it.
        int outcome = 404;
        JsonObjectPtr amounts;
        players_.Transaction([&](sqlite3* db) {
            // The columns are read by position: 0 uid, 1 type, 2 slot, 3 token, 4 state.
            Sql find(db, "SELECT uid, type, slot, token, state FROM market_orders WHERE id = ?");
            find.Bind(1, order);
            if (!find.Step()) return;
            if (find.Text(3) != token || token.empty()) {
                outcome = 403;
                return;
            }
            uid = find.Int(0);
            type = find.Text(1);
            slotId = find.Int(2);
            if (find.Int(4) != 0) {
                outcome = 208;  // delivered before
                return;
            }
            auto slot = FindSlot(shelf_, type, slotId);
            // The identity is made from the order and not from the request, so repeated
            // confirmations of one order count as the same move.
            auto result = players_.Apply(uid, GainMoves(slot ? slot->Get("gains").AsArray() : nullptr, 1),
                                         "payment:" + order);
            // The exception leaves the callback before the state is set to 1, so the order is not
            // marked as delivered.
            if (!result.Ok) throw std::runtime_error(result.Error);
            amounts = result.Amounts;
            Sql(db, "UPDATE market_orders SET state = 1 WHERE id = ?").Bind(1, order).Step();
            outcome = 200;
        });
        // The push comes after the transaction and just for a fresh delivery, so a repeated
        // confirmation does not announce the goods twice.
        if (outcome == 200) {
            auto cmds = JsonArray::Create();
            cmds->Add(Value(AmountsCommand(amounts)));
            auto args = JsonObject::Create();
            args->Set("orderId", order);
            cmds->Add(Value(CallCommand("payment.confirmed", args)));
            server_.PushCommands(uid, cmds);
        }
        auto body = JsonObject::Create();
        // The 208 stays internal: a caller that repeats a confirmation gets 200, as it did the
        // first time.
        body->Set("code", outcome == 208 ? 200 : outcome);
        return {outcome == 208 ? 200 : outcome, body};
    }

    JsonObjectPtr BuyItem(DevRequest& r) {
        auto uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        std::string key = Text(r.Message, "key");
        // A price of 0 stands for an unknown key. A cnCard costs 10000 cash and a weeklyCard
        // 50000, and a request buys one piece.
        std::int64_t price = key == "cnCard" ? 10000 : key == "weeklyCard" ? 50000 : 0;
        if (!price) return Refusal(404, "没有这个商品");
        auto result = players_.Apply(uid, {Move("cash", -price), Move(key, 1)}, DevServer::MoveIdentity(r));
        if (!result.Ok) return Refusal(500, "您的金币不足");
        auto reply = Reply(200);
        auto cmds = JsonArray::Create();
        cmds->Add(Value(AmountsCommand(result.Amounts)));
        cmds->Add(Value(ToastCommand("购买成功")));
        reply->Set("cmds", cmds);
        return reply;
    }

    JsonObjectPtr Orders(DevRequest& r) {
        auto uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        std::string type = Text(r.Message, "type");
        std::string after = Text(r.Message, "lastId");
        auto results = JsonArray::Create();
        players_.Transaction([&](sqlite3* db) {
            // The largest integer lies above the stored times, so the first page starts at the
            // newest order. A lastId replaces it with the createTime of that order, looked up
            // under the same uid, so another player's order id does not move the page.
            std::int64_t before = INT64_MAX;
            if (!after.empty()) {
                Sql at(db, "SELECT createTime FROM market_orders WHERE id = ? AND uid = ?");
                at.Bind(1, after).Bind(2, uid);
                if (at.Step()) before = at.Int(0);
            }
            // State 1 means delivered; orders still waiting for their payment are not listed.
            Sql list(db, "SELECT id, slot, createTime FROM market_orders WHERE uid = ? AND state = 1"
                         " AND type = ? AND createTime < ? ORDER BY createTime DESC LIMIT 10");
            list.Bind(1, uid).Bind(2, type).Bind(3, before);
            while (list.Step()) {
                auto order = JsonObject::Create();
                order->Set("_id", list.Text(0));
                order->Set("slotId", list.Int(1));
                order->Set("createTime", list.Int(2));
                results->Add(Value(order));
            }
        });
        auto reply = Reply(200);
        reply->Set("results", results);
        return reply;
    }

    // ---- Exchange -----------------------------------------------------------------------

    JsonObjectPtr GoodsOf(const std::string& mallId) {
        for (const auto& [tab, list] : *goods_)
            if (auto goods = list.AsArray())
                for (const Value& g : *goods)
                    if (JsonUtil::GetString(g, "mallId").value_or("") == mallId) return g.AsObject();
        // Null is a normal answer here: Exchange takes it to mean a bare recipe, handled without
        // stock or an order.
        return nullptr;
    }

    // A recipe is an array of two lists, costs at 0 and gains at 1. The id becomes part of the
    // path, and Exchange checks the result for null and for two entries before reading it.
    JsonArrayPtr Recipe(const std::string& mallId) {
        return JsonUtil::GetArray(Value(server_.Env()), "exchangeCfg." + mallId);
    }

    // Must run inside a Transaction callback, with the handle it was given. The initial number
    // counts just while the item has no row: mall_2 begins at 50, and once its row exists a new
    // number in the goods text has no effect.
    std::int64_t StockLocked(sqlite3* db, const std::string& mallId, std::int64_t initial) {
        Sql get(db, "SELECT stock FROM exchange_stock WHERE mallId = ?");
        get.Bind(1, mallId);
        if (get.Step()) return get.Int(0);
        Sql(db, "INSERT INTO exchange_stock (mallId, stock) VALUES (?, ?)").Bind(1, mallId).Bind(2, initial).Step();
        return initial;
    }

    JsonObjectPtr ExchangeShop(DevRequest& r) {
        auto uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        // Picture links point at the gate's own files.
        auto shelf = DevEnvironment::Resolve(goods_, server_.Gate().Host());
        auto orders = JsonArray::Create();
        players_.Transaction([&](sqlite3* db) {
            for (const auto& [tab, list] : *shelf)
                if (auto goods = list.AsArray())
                    for (const Value& g : *goods) {
                        auto o = g.AsObject();
                        std::string id = JsonUtil::GetString(g, "mallId").value_or("");
                        // AsObject gives a pointer to the same entry, so the stock from the table
                        // replaces the catalogue number in the shelf that is sent.
                        o->Set("stock", StockLocked(db, id, JsonUtil::GetLong(g, "stock", 0)));
                    }
            Sql list(db, "SELECT id, key, amount, state, createTime, detail FROM exchange_orders"
                         " WHERE uid = ? ORDER BY createTime DESC LIMIT 50");
            list.Bind(1, uid);
            while (list.Step()) {
                auto order = JsonObject::Create();
                order->Set("id", list.Text(0));
                order->Set("key", list.Text(1));
                order->Set("amount", list.Int(2));
                auto state = list.Int(3);
                order->Set("state", state);
                // A state outside 0 to 4 is shown with the empty text of index 1, which keeps the
                // array access in range.
                order->Set("stateDesc", std::string(kStateDesc[state >= 0 && state <= 4 ? state : 1]));
                order->Set("createTime", list.Int(4));
                // Orders other than those for cards store an empty detail; it is read as "null",
                // which is no array, so the list field is left out.
                if (auto detail = JsonLite::DeserializeObject(list.Text(5).empty() ? "null" : list.Text(5)).AsArray())
                    order->Set("list", detail);
                orders->Add(Value(order));
            }
        });
        // Added after the loop over the tabs: set earlier, the orders would be taken for goods
        // and, having no mallId, would make a stock row with an empty id.
        shelf->Set("applyReward", orders);
        auto reply = Reply(200);
        reply->Set("shelf", JsonLite::SerializeObject(Value(shelf)));
        return reply;
    }

    JsonObjectPtr Exchange(DevRequest& r) {
        auto uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        std::string mallId = Text(r.Message, "id");
        auto goods = GoodsOf(mallId);
        auto recipe = Recipe(mallId);
        // The recipe is required before the goods are considered, so goods without a recipe are
        // refused too.
        if (!recipe || recipe->Count() < 2) return Refusal(404, "兑换项目不存在");
        std::int64_t num = Number(r.Message, "num", 0);
        // A missing or unreadable num arrives as 0 and is refused here. The upper limit also
        // bounds the products of amount and num below.
        if (num < 1 || num > 999) return Refusal(400, "请输入正确的数量");
        if (!goods) return ExchangeRecipe(r, uid, mallId, *recipe, num);
        std::string tab = JsonUtil::GetString(Value(goods), "shopTap").value_or("");
        std::string phone = Text(r.Message, "phone");
        if (tab == "entity" && (Text(r.Message, "name").empty() || phone.empty() ||
                                Text(r.Message, "applyDesc").empty()))
            return Refusal(400, "请填写完整的收件信息");
        if (tab == "card" && phone.empty()) return Refusal(400, "手机号不能为空！");

        std::vector<DevMove> moves;
        auto refund = JsonArray::Create();
        for (const Value& cost : *recipe->At(0).AsArray()) {
            // Costs become negative moves, while the refund list keeps the same totals as positive
            // amounts for a later cancel. A cost of 3 with num 4 gives a move of -12 and a refund
            // entry of 12.
            std::int64_t amount = JsonUtil::GetLong(cost, "amount", 0) * num;
            std::string key = JsonUtil::GetString(cost, "key").value_or("");
            moves.push_back(Move(key, -amount));
            auto back = JsonObject::Create();
            back->Set("key", key);
            back->Set("amount", amount);
            refund->Add(Value(back));
        }
        auto gains = recipe->At(1).AsArray();
        // Physical goods wait in review; everything else (card goods too) is delivered at once.
        bool delivered = tab != "entity";
        if (delivered)
            for (auto& m : GainMoves(gains, num)) moves.push_back(m);
        // The order row names just the first gain of the recipe, even when there are several.
        std::string gainKey = gains && !gains->Empty()
                                  ? JsonUtil::GetString(gains->At(0), "key").value_or("") : "";
        std::int64_t stock = 0;
        std::string refusal;
        DevMoveResult result;
        std::string identity = DevServer::MoveIdentity(r);
        try {
            players_.Transaction([&](sqlite3* db) {
                // Stock is tested before Apply, so a refusal for stock moves no items. The
                // callback cannot return a reply itself, so it leaves the reason in refusal for
                // the code after the transaction.
                stock = StockLocked(db, mallId, JsonUtil::GetLong(Value(goods), "stock", 0));
                if (stock < num) {
                    refusal = "库存不足";
                    return;
                }
                result = players_.Apply(uid, moves, identity);
                if (!result.Ok) {
                    refusal = "兑换所需道具不足";
                    return;
                }
                // A repeated request stops here, with no second order and no second stock change.
                // With 50 in stock and num 2 the first request stores and returns 48; the repeat
                // reads 48 and returns it unchanged.
                if (result.Replayed) return;
                stock -= num;
                Sql(db, "UPDATE exchange_stock SET stock = ? WHERE mallId = ?").Bind(1, stock).Bind(2, mallId).Step();
                std::string detail;
                // Goods credited at once start as done. Physical goods start in review, where
                // Cancel accepts them, and card goods start as sent, so that Confirm can close
                // them.
                int state = 3;
                if (tab == "entity") state = 0;
                if (tab == "card") {
                    state = 2;
                    detail = R"([{"desc": "充值号码：", "copyDesc": ")" + phone +
                             R"("}, {"desc": "卡密：", "copyDesc": "DOVA-)" + NewToken().substr(0, 8) + "\"}]";
                }
                // Physical goods get a row in item_audits, with the recipient's details, besides
                // the order row.
                if (tab == "entity")
                    Sql(db, "INSERT INTO item_audits (uid, key, name, phone, applyDesc) VALUES (?, ?, ?, ?, ?)")
                        .Bind(1, uid).Bind(2, gainKey).Bind(3, Text(r.Message, "name")).Bind(4, phone)
                        .Bind(5, Text(r.Message, "applyDesc")).Step();
                // The stored amount is num times the first gain, so a gain of 100 with num 3 is
                // recorded as 300; without gains it is num itself.
                Sql(db, "INSERT INTO exchange_orders (id, uid, mallId, key, amount, state, createTime,"
                        " name, phone, address, detail, refund) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .Bind(1, "E" + NewToken().substr(0, 12)).Bind(2, uid).Bind(3, mallId)
                    .Bind(4, gainKey).Bind(5, num * (gains && !gains->Empty() ? JsonUtil::GetLong(gains->At(0), "amount", 1) : 1))
                    .Bind(6, state).Bind(7, NowMs())
                    .Bind(8, Text(r.Message, "name")).Bind(9, phone).Bind(10, Text(r.Message, "applyDesc"))
                    .Bind(11, detail).Bind(12, JsonLite::SerializeObject(Value(refund)))
                    .Step();
            });
        } catch (const std::exception& error) {
            return Refusal(500, error.what());
        }
        if (!refusal.empty()) return Refusal(409, refusal);
        // The client raises "item_changed" {mallId, stock} from the reply itself.
        auto reply = Reply(200);
        reply->Set("mallId", mallId);
        reply->Set("stock", stock);
        auto cmds = JsonArray::Create();
        cmds->Add(Value(AmountsCommand(result.Amounts)));
        cmds->Add(Value(ToastCommand("兑换成功")));
        reply->Set("cmds", cmds);
        return reply;
    }

    // A recipe that is no goods of the shop (composition, coins to gold): costs for gains.
    JsonObjectPtr ExchangeRecipe(DevRequest& r, std::int64_t uid, const std::string& id,
                                 const JsonArray& recipe, std::int64_t num) {
        // Side 0 holds the costs and side 1 the gains, so an entry of 5 with num 3 becomes -15 or
        // +15. Entries without a key or with an amount of zero or less are skipped. No order row
        // is written on this path.
        std::vector<DevMove> moves;
        for (std::size_t side = 0; side < 2; ++side)
            if (auto list = recipe.At(side).AsArray())
                for (const Value& entry : *list) {
                    std::string key = JsonUtil::GetString(entry, "key").value_or("");
                    std::int64_t each = JsonUtil::GetLong(entry, "amount", 0);
                    if (key.empty() || each <= 0) continue;
                    moves.push_back(Move(key, side == 0 ? -each * num : each * num));
                }
        auto result = players_.Apply(uid, moves, DevServer::MoveIdentity(r));
        if (!result.Ok) return Refusal(409, "兑换所需道具不足");
        auto reply = Reply(200);
        // Ids that begin with "mall" report a constant stock of 99, as this path keeps no stock
        // row.
        if (id.starts_with("mall")) {
            reply->Set("mallId", id);
            reply->Set("stock", 99);
        }
        auto cmds = JsonArray::Create();
        cmds->Add(Value(AmountsCommand(result.Amounts)));
        cmds->Add(Value(ToastCommand("兑换成功")));
        reply->Set("cmds", cmds);
        return reply;
    }

    // Moves an order of the player on: cancel (under review, refunded) or confirm (sent).
    JsonObjectPtr MoveOrder(DevRequest& r, int from, int to) {
        auto uid = DevServer::UidOf(r);
        if (!uid) return Reply(401);
        std::string id = Text(r.Message, "id");
        bool moved = false;
        JsonObjectPtr amounts;
        try {
            players_.Transaction([&](sqlite3* db) {
                Sql find(db, "SELECT state, refund FROM exchange_orders WHERE id = ? AND uid = ?");
                find.Bind(1, id).Bind(2, uid);
                // The order must belong to the player and still be in the expected state. A second
                // cancel finds 4 instead of 0, changes nothing and gets the 400 below.
                if (!find.Step() || find.Int(0) != from) return;
                if (to == 4) {
                    std::vector<DevMove> back;
                    if (auto refund = JsonLite::DeserializeObject(find.Text(1)).AsArray())
                        for (const Value& m : *refund)
                            back.push_back({JsonUtil::GetString(m, "key").value_or(""),
                                            JsonUtil::GetLong(m, "amount", 0)});
                    // The identity is tied to the order and not to the request, so two cancel
                    // requests for one order share it.
                    auto result = players_.Apply(uid, back, "refund:" + id);
                    // The throw skips the state update below, so the order is not marked as
                    // cancelled and the player gets a 500.
                    if (!result.Ok) throw std::runtime_error(result.Error);
                    amounts = result.Amounts;
                }
                Sql(db, "UPDATE exchange_orders SET state = ? WHERE id = ?").Bind(1, to).Bind(2, id).Step();
                moved = true;
            });
        } catch (const std::exception& error) {
            return Refusal(500, error.what());
        }
        if (!moved) return Refusal(400, "订单状态已变化");
        auto reply = Reply(200);
        reply->Set("state", to);
        reply->Set("stateDesc", std::string(kStateDesc[to]));
        // A confirm moves no items, so amounts stays null and the reply has no commands.
        if (amounts) {
            auto cmds = JsonArray::Create();
            cmds->Add(Value(AmountsCommand(amounts)));
            reply->Set("cmds", cmds);
        }
        return reply;
    }
    JsonObjectPtr Cancel(DevRequest& r) { return MoveOrder(r, 0, 4); }
    JsonObjectPtr Confirm(DevRequest& r) { return MoveOrder(r, 2, 3); }

    JsonObjectPtr World(DevRequest& r) {
        if (!DevServer::UidOf(r)) return Reply(401);
        auto records = JsonArray::Create();
        players_.Transaction([&](sqlite3* db) {
            // Takes the newest orders of all players and leaves out the cancelled ones. The
            // nickname is built from the uid, so player 7 appears as "玩家7".
            Sql list(db, "SELECT uid, key, amount, createTime FROM exchange_orders"
                         " WHERE state <> 4 ORDER BY createTime DESC LIMIT 20");
            while (list.Step()) {
                auto e = JsonObject::Create();
                e->Set("nickname", "玩家" + std::to_string(list.Int(0)));
                e->Set("key", list.Text(1));
                e->Set("amount", list.Int(2));
                e->Set("createTime", list.Int(3));
                records->Add(Value(e));
            }
        });
        auto reply = Reply(200);
        reply->Set("exchangeRecordInfo", records);
        return reply;
    }

    JsonObjectPtr GoodsFeed(DevRequest& r) {
        if (!DevServer::UidOf(r)) return Reply(401);
        std::string mallId = Text(r.Message, "mallId");
        auto entries = JsonArray::Create();
        players_.Transaction([&](sqlite3* db) {
            Sql list(db, "SELECT uid, amount, createTime FROM exchange_orders WHERE mallId = ?"
                         " AND state <> 4 ORDER BY createTime DESC LIMIT 20");
            list.Bind(1, mallId);
            while (list.Step()) {
                auto e = JsonObject::Create();
                e->Set("nickname", "玩家" + std::to_string(list.Int(0)));
                e->Set("location", "广西南宁");
                e->Set("createTime", list.Int(2));
                e->Set("amount", list.Int(1));
                entries->Add(Value(e));
            }
        });
        auto reply = Reply(200);
        // The entries go out as JSON text inside the reply, while World sends its records as a
        // plain array, so a reader of one cannot parse the other unchanged.
        reply->Set("exchangeInfo", JsonLite::SerializeObject(Value(entries)));
        return reply;
    }

    DevServer& server_;
    DevPlayers& players_;
    JsonObjectPtr shelf_;
    JsonObjectPtr goods_;
};

}  // namespace

// Parses the text afresh on each call, so the caller gets a tree separate from the one the market
// holds.
JsonObjectPtr DevMarketShelf() {
    return Parse(kShelf);
}

void RegisterMarketRoutes(DevServer& server) {
    // The handlers hold the market.
    std::make_shared<Market>(server)->Register();
}

}  // namespace dova
