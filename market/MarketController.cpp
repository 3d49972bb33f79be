/*
 * Handles market actions raised on the root store by sending a request and turning the reply into
 * store data, events or a delivery call to the platform bridge. Shelf requests first consult the
 * file cache and may be sent a second time; the other requests are sent once. Reply handlers that
 * belong to the controller's lifetime share a flag that the destructor clears. Where a reply
 * yields data or an event, that is published before the reply's commands run, so listeners see the
 * result first.
 */
#include "market/MarketController.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "account/LoginType.h"
#include "account/UserController.h"
#include "core/ButtonData.h"
#include "core/Cache.h"
#include "core/JsonUtil.h"
#include "core/MessageBox.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "json/JsonLite.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "ui/MessageBoxController.h"

namespace dova {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

JsonObjectPtr ObjectOf(const Value& context) {
    return context.AsObject();
}

// Yields 0 when there is no context. The identity is handed back in the reply event so that a
// sender can recognise its own answer.
int IdentityOf(const JsonObjectPtr& context) {
    return context ? JsonUtil::GetIdentity(context) : 0;
}

}  // namespace

// The handlers capture this, so they must be unregistered before the object goes away, which the
// destructor does.
MarketController::MarketController(NetworkController* network) : network_(network) {
    Store& root = Store::Root();
    root.Register(this, GET_SHELF, [this](Store*, ObserverCallbackEventArgs& e) {
        GetShelf(ObjectOf(e.Context));
    });
    root.Register(this, BUY,
                  [this](Store*, ObserverCallbackEventArgs& e) { Buy(ObjectOf(e.Context)); });
    root.Register(this, GET_TRANSACTIONS, [this](Store*, ObserverCallbackEventArgs& e) {
        GetTransactions(ObjectOf(e.Context));
    });
    root.Register(this, BUY_ITEM,
                  [this](Store*, ObserverCallbackEventArgs& e) { BuyItem(ObjectOf(e.Context)); });
    root.Register(this, GET_EXCHANGESHOP,
                  [this](Store*, ObserverCallbackEventArgs&) { GetExchangeShop(); });
    root.Register(this, DELIVER_GOODS_FOR_HUAWEI, [this](Store*, ObserverCallbackEventArgs& e) {
        DeliverGoodsForHuawei(e.Context);
    });
    root.Register(this, DELIVER_GOODS_FOR_APPSTORE, [this](Store*, ObserverCallbackEventArgs& e) {
        DeliverGoodsForAppStore(ObjectOf(e.Context));
    });
}

// Clearing the shared flag turns replies still on their way into no-ops, and unregistering stops
// further actions from reaching this object.
MarketController::~MarketController() {
    *alive_ = false;
    Store::Root().Unregister(this);
}

NetworkController& MarketController::Network() const {
    // Resolved at each request, so a changed link applies from the next request on, while one
    // already sent keeps the link it used.
    return network_ ? *network_ : NetworkController::Instance();
}

// ---- Shelves --------------------------------------------------------------------------------

void MarketController::GetShelf(const JsonObjectPtr& context) {
    Store::Root().Do("ShowMask");
    std::string type = context ? JsonUtil::GetString(Value(context), "type").value_or("") : "";
    auto message = JsonObject::Create();
    message->Set("type", type);
    // The key is built before any "ver" is added, so the same type maps to the same cache entry
    // whichever version is held.
    std::string key = GetCacheKey(SHELF_ROUTE, message);
    SendShelf(type, IdentityOf(context), key, LoadCache(key, type), false);
}

void MarketController::SendShelf(const std::string& type, int identity, const std::string& key,
                                 JsonObjectPtr cached, bool retried) {
    auto message = JsonObject::Create();
    message->Set("type", type);
    // Without a cached shelf, or with one that has no version, 0 is sent. With a cached version 7,
    // "ver" is 7: a "current" reply reuses the cached shelf, and an ok reply replaces it.
    int version = cached ? JsonUtil::GetInt(Value(cached), "version", 0) : 0;
    message->Set("ver", version);
    auto alive = alive_;
    Network().Request(SHELF_ROUTE, message,
                      [this, alive, type, identity, key, cached, retried](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
        // The lambda holds its own copy of the flag, so this test is valid even after the
        // controller is gone. It must come before any use of this.
        if (!*alive) return;
        bool current = JsonUtil::CacheOk(reply);
        // The retried flag limits this to one extra request; without it, a server that keeps
        // answering "current" would be asked forever.
        if (current && !cached && !retried) {
            // The server thinks our copy is current, but we have none: ask for the whole
            // shelf once (the mask stays up for the second request).
            SendShelf(type, identity, key, nullptr, true);
            CommandController::ProcessMessage(reply);
            return;
        }
        // Placed after the retry branch, so the mask shown once in GetShelf is hidden once, by the
        // reply that ends the exchange.
        Store::Root().Do("HideMask");
        if (JsonUtil::Ok(reply) || current) {
            JsonObjectPtr shelf;
            if (current) {
                shelf = cached;
            } else {
                shelf = reply ? reply->Get("shelf").AsObject() : nullptr;
                // An ok reply without a shelf object becomes an empty shelf, so listeners still
                // get an object, and that empty shelf is what gets cached.
                if (!shelf) shelf = JsonObject::Create();
                SaveCache(key, shelf);
            }
            // The store is written before the event, so a listener that reads the store on
            // GOT_SHELF finds the same shelf the event carries.
            Store::Root().Set("market." + type, Value(shelf));
            auto event = JsonObject::Create();
            event->Set("identity", identity);
            event->Set("shelf", Value(shelf));
            Do(GOT_SHELF, Value(event));
        }
        CommandController::ProcessMessage(reply);
    });
}

std::string MarketController::GetCacheKey(const std::string& route, const JsonObjectPtr& message) {
    if (!message) return route;
    return route + JsonLite::SerializeObject(Value(message));
}

JsonObjectPtr MarketController::LoadCache(const std::string& key, const std::string& type) {
    JsonObjectPtr shelf;
    // A read that throws counts as having no cache, so the request goes out with "ver" 0 instead
    // of failing.
    try {
        shelf = Cache::GetJsonObject(key);
    } catch (const std::exception& error) {
        Log::Warning(std::string("shelf cache unreadable: ") + error.what());
        return nullptr;
    }
    if (!shelf) return nullptr;
    // The type check runs before the version is used, so a damaged file cannot claim to be current
    // and be shown as a shelf.
    if (!IsShelf(shelf, type)) {
        Log::Warning("shelf cache ignored: not a shelf");
        return nullptr;
    }
    return shelf;
}

void MarketController::SaveCache(const std::string& key, const JsonObjectPtr& shelf) {
    if (!shelf) return;
    try {
        Cache::SetJsonObject(key, shelf);
    } catch (const std::exception& error) {
        // The shelf is still shown; the next request simply asks for all of it again.
        Log::Warning(std::string("shelf cache not written: ") + error.what());
    }
}

bool MarketController::IsShelf(const JsonObjectPtr& shelf, const std::string& type) {
    if (!shelf) return false;
    Value version = shelf->Get("version");
    if (!version.IsNull() && !version.IsInteger()) return false;
    std::string_view rest = type;
    // Walks the comma-separated names without copying them. For "gold,,gem" it sees "gold", skips
    // the empty name, then sees "gem", where no comma is left and the rest becomes empty. An empty
    // type checks the version alone.
    while (!rest.empty()) {
        auto comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (name.empty()) continue;
        Value member = shelf->Get(name);
        if (!member.IsNull() && !member.IsObject()) return false;
    }
    return true;
}

// ---- Purchases ------------------------------------------------------------------------------

void MarketController::Buy(const JsonObjectPtr& context) {
    // Works on a copy, so neither the identity handling nor the payment token added below touches
    // the sender's object.
    auto message = context ? JsonUtil::Copy(context) : JsonObject::Create();
    int identity = JsonUtil::ExtractIdentity(message);
    // The token is fetched only when both the channel, compared without regard to case, and the
    // login type match; other purchases go straight to the request.
    if (Lower(Bridge::GetChannel()) == "mirt" &&
        UserController::AutoLoginType() == LoginType::MirtWechat) {
        std::string token = Bridge::Instance().GetPayToken();
        // The purchase stops here: no request is sent and no BOUGHT event follows. The player gets
        // a box whose button logs out.
        if (token.empty()) {
            MessageBoxController::Show(MessageBox::Create(
                TOKEN_EXPIRED_TEXT, {ButtonData::Create("重新登录", [] {
                    UserController::Instance().Logout();
                })}));
            return;
        }
        message->Set("mirtAccessToken", token);
    }
    auto alive = alive_;
    Network().Request(BUY_ROUTE, message, [this, alive, identity](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
        if (!*alive) return;
        auto event = JsonObject::Create();
        event->Set("identity", identity);
        // A missing reply or a reply without a code is reported as 0. The event is raised for
        // failures too, so listeners must check the code before treating the purchase as done.
        event->Set("code", reply ? JsonUtil::GetInt(Value(reply), "code", 0) : 0);
        Do(BOUGHT, Value(event));
        CommandController::ProcessMessage(reply);
    });
}

void MarketController::BuyItem(const JsonObjectPtr& context) {
    auto message = context ? JsonUtil::Copy(context) : JsonObject::Create();
    // The reply handler captures nothing from the controller, so it needs no lifetime check and
    // runs its commands even after the controller is destroyed.
    Network().Request(BUY_ITEM_ROUTE, message,
                      [](const NetworkRequestPtr&, const JsonObjectPtr& reply) { CommandController::ProcessMessage(reply); });
}

// ---- Order history --------------------------------------------------------------------------

void MarketController::GetTransactions(const JsonObjectPtr& context) {
    Value c(context);
    std::string type = JsonUtil::GetString(c, "type").value_or("");
    bool next = JsonUtil::GetBool(c, "next", false);
    int identity = IdentityOf(context);
    std::string path = "transactions." + type;
    JsonArrayPtr stored = GetArray(path);
    auto message = JsonObject::Create();
    message->Set("type", type);
    // Paging continues from the last order already held: its "_id" travels as "lastId". With
    // nothing stored, or no id on that order, the request is the same as for a first page.
    if (next && stored && !stored->Empty()) {
        auto last = JsonUtil::GetString(stored->At(stored->Count() - 1), "_id");
        if (last) message->Set("lastId", *last);
    }
    auto alive = alive_;
    Network().Request(ORDERS_ROUTE, message,
                      [this, alive, next, stored, path, identity](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
        if (!*alive) return;
        if (JsonUtil::Ok(reply)) {
            auto page = ProcessTransactions(reply);
            // A following page is appended to the array captured when the request was sent;
            // otherwise the page replaces what is stored. The event carries just the new page:
            // with 20 orders held and 10 arriving, the array grows to 30 and the event lists 10.
            if (next && stored) {
                for (const Value& order : *page) stored->Add(order);
            } else {
                Set(path, Value(page));
            }
            auto event = JsonObject::Create();
            event->Set("identity", identity);
            event->Set("transactions", Value(page));
            Do(GOT_TRANSACTIONS, Value(event));
        }
        CommandController::ProcessMessage(reply);
    });
}

// Changes the reply's order objects in place and puts them in a new array. The result is never
// null, which the caller relies on when it loops over the page.
JsonArrayPtr MarketController::ProcessTransactions(const JsonObjectPtr& reply) {
    auto results = reply ? reply->Get("results").AsArray() : nullptr;
    auto page = JsonArray::Create();
    if (!results) return page;
    for (const Value& order : *results) {
        if (auto object = order.AsObject()) {
            Value time = object->Get("createTime");
            // The cast cuts off any fraction and avoids exponent notation, so 1700000000000
            // becomes "1700000000000". A "createTime" that is not a number is still removed, but
            // no "createDate" is written.
            if (time.IsNumber()) {
                object->Set("createDate",
                            std::to_string(static_cast<long long>(time.NumberAsDouble())));
            }
            object->Remove("createTime");
        }
        // Entries that are not objects are passed through unchanged, so the page has as many
        // entries as the reply.
        page->Add(order);
    }
    return page;
}

// ---- Exchange shelf and store receipts ------------------------------------------------------

void MarketController::GetExchangeShop() {
    auto alive = alive_;
    Network().Request(EXCHANGE_SHOP_ROUTE, JsonObjectPtr(), [alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
        if (!*alive) return;
        if (JsonUtil::Ok(reply)) {
            // Here the shelf arrives as JSON text inside the reply, not as an object, so it is
            // parsed separately. Text that is absent, malformed or not an object raises no event
            // and leaves a warning.
            auto text = JsonUtil::GetString(Value(reply), "shelf");
            Value shelf;
            if (text && JsonLite::TryDeserializeObject(*text, shelf) && shelf.IsObject()) {
                // Raised on the root store, unlike the shelf, purchase and order events, which
                // this controller raises on itself; listeners must register accordingly.
                Store::Root().Do(GOT_EXCHANGESHOP, shelf);
            } else {
                Log::Warning("exchange shelf unreadable");
            }
        }
        CommandController::ProcessMessage(reply);
    });
}

void MarketController::DeliverGoodsForHuawei(const Value& context) {
    // Anything but a non-empty string is dropped without a request.
    if (!context.IsString() || context.AsString().empty()) return;
    std::string purchase = context.AsString();
    auto message = JsonObject::Create();
    message->Set("inAppPurchaseString", purchase);
    auto alive = alive_;
    Network().Request(HUAWEI_ROUTE, message, [alive, purchase](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
        if (!*alive) return;
        // The bridge is told to deliver only after the server has accepted the purchase; on a
        // failed reply the call is not made. The purchase text is captured by value because the
        // handler runs later.
        if (JsonUtil::Ok(reply)) Bridge::Instance().DeliverProduct(purchase);
        CommandController::ProcessMessage(reply);
    });
}

void MarketController::DeliverGoodsForAppStore(const JsonObjectPtr& context) {
    auto receipt = context ? JsonUtil::GetString(Value(context), "receipt").value_or("") : "";
    if (receipt.empty()) return;
    auto message = JsonObject::Create();
    message->Set("encodedReceipt", receipt);
    auto alive = alive_;
    Network().Request(APPSTORE_ROUTE, message, [alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
        if (!*alive) return;
        if (JsonUtil::Ok(reply)) {
            // Unlike the Huawei path, what is handed to the bridge comes from the server's reply
            // and not from the receipt that was sent.
            Bridge::Instance().DeliverProduct(
                JsonUtil::GetString(Value(reply), "transaction_ids").value_or(""));
        }
        CommandController::ProcessMessage(reply);
    });
}

}  // namespace dova
