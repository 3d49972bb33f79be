/*
 * Reads the player's items and the item configuration from the store, and sends the item requests
 * to the server. The readers keep no state of their own: each call looks at the store again, so
 * results follow whatever the last commands wrote. Requests capture a weak reference to `alive_`
 * and drop replies that arrive after the controller is gone. Commands in a reply go to
 * CommandController, and successful changes are then announced as events that cells and windows
 * can follow.
 */
#include "market/ItemController.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"

namespace dova {
namespace {

constexpr std::string_view kHeadFramePrefix = "headFrame";

// Null until the configuration table is in the store; callers check for it.
JsonObjectPtr Configs() {
    return Store::Root().GetJsonObject("resource.itemCfg");
}

int OrderOf(const JsonObjectPtr& config) {
    return config ? JsonUtil::GetInt(Value(config), "order", 0) : 0;
}

// A copy of a batch with the client's fields; a batch that is not an object is skipped.
Value ExtendedCopy(const Value& batch, const std::string& key, const JsonObjectPtr& config,
                   bool isNew) {
    // The fields are added to a copy so the batch in the store stays as the server sent it.
    // "config" also serves the later sort, which reads "config.order".
    auto source = batch.AsObject();
    if (!source) return {};
    auto copy = JsonUtil::Copy(source);
    copy->Set("config", Value(config));
    copy->Set("key", key);
    copy->Set("isNew", isNew);
    return Value(copy);
}

// Stable, so batches of equal order keep their sequence: orders 3, 1, 3 become 1, 3, 3 with the
// first 3 still ahead. The entries are moved through a vector because the array is emptied and
// refilled in place.
void StableSortByConfigOrder(JsonArray& items) {
    std::vector<Value> list(items.begin(), items.end());
    std::stable_sort(list.begin(), list.end(), [](const Value& a, const Value& b) {
        return JsonUtil::GetInt(a, "config.order", 0) < JsonUtil::GetInt(b, "config.order", 0);
    });
    items.Clear();
    for (auto& v : list) items.Add(std::move(v));
}

// Flattens "user.items" into one entry per batch: an item with two batches in its "list" gives two
// entries, both with the item's "isNew". Items without configuration, refused by `keep` or without
// batches are left out. The result is never null; it is empty while the items or the configuration
// are missing.
template <class Keep>
JsonArrayPtr ListBatches(Keep keep) {
    auto result = JsonArray::Create();
    auto items = Store::Root().GetJsonObject("user.items");
    auto configs = Configs();
    if (!items || !configs) return result;
    for (const auto& [key, item] : *items) {
        auto config = configs->Get(key).AsObject();
        if (!config || !item.IsObject() || !keep(key, item, config)) continue;
        auto list = JsonUtil::GetArray(item, "list");
        if (!list || list->Empty()) continue;
        bool isNew = JsonUtil::GetBool(item, "isNew", false);
        for (const Value& batch : *list) {
            Value copy = ExtendedCopy(batch, key, config, isNew);
            if (!copy.IsNull()) result->Add(std::move(copy));
        }
    }
    StableSortByConfigOrder(*result);
    return result;
}

}  // namespace

ItemController::ItemController(NetworkController* network) : network_(network) {
    Store::Root().Register(this, ITEM_REFRESH,
                           [this](Store*, ObserverCallbackEventArgs&) { OnItemRefresh(); });
}

ItemController::~ItemController() {
    *alive_ = false;
    // The registered callback captures `this`, so it must be gone before the controller is.
    Store::Root().Unregister(this);
}

NetworkController& ItemController::Network() const {
    // A network passed to the constructor takes precedence; null means the shared instance,
    // fetched at each use.
    return network_ ? *network_ : NetworkController::Instance();
}

// ---- Readers -------------------------------------------------------------------------------

double ItemController::GetItemAmount(std::string_view key) {
    return Store::Root().GetDouble("user.items." + std::string(key) + ".amount", 0);
}

JsonObjectPtr ItemController::GetItemConfig(std::string_view key) {
    if (key.empty()) return nullptr;
    auto configs = Configs();
    return configs ? configs->Get(key).AsObject() : nullptr;
}

std::string ItemController::GetItemIcon(std::string_view key) {
    auto config = GetItemConfig(key);
    if (!config) return {};
    return JsonUtil::GetString(Value(config), "icon").value_or("");
}

// The result is a list of cost lists; ExchangeItem shows the first. Null for an empty or unknown
// id.
JsonArrayPtr ItemController::GetExchangeConfig(std::string_view id) {
    if (id.empty()) return nullptr;
    auto recipes = Store::Root().GetJsonObject("resource.exchangeCfg");
    return recipes ? recipes->Get(id).AsArray() : nullptr;
}

JsonArrayPtr ItemController::GetBagItems() {
    // Tests the item's total amount, not the single batch, and needs "display" to be exactly 1; a
    // missing "display" reads as 0 and hides the item.
    return ListBatches([](const std::string&, const Value& item, const JsonObjectPtr& config) {
        return JsonUtil::GetLong(item, "amount", 0) > 0 &&
               JsonUtil::GetInt(Value(config), "display", 0) == 1;
    });
}

JsonArrayPtr ItemController::GetHeadFrames() {
    // Selected by key prefix alone, so unlike the bag this ignores "amount" and "display".
    return ListBatches([](const std::string& key, const Value&, const JsonObjectPtr&) {
        return key.starts_with(kHeadFramePrefix);
    });
}

// Joins the entries as amount, unit and name with '+' between them. An entry of 2 with unit "pcs"
// and name "Rose", then an unconfigured entry of 3, gives "2pcsRose+3" when the numbers are
// formatted plainly.
std::string ItemController::ItemsToString(const JsonArrayPtr& items) {
    if (!items || items->Empty()) return {};
    std::string text;
    for (const Value& entry : *items) {
        auto key = JsonUtil::GetString(entry, "key").value_or("");
        auto config = GetItemConfig(key);
        text += DataUtil::FormatNumber(JsonUtil::GetLong(entry, "amount", 0));
        if (config) {
            text += JsonUtil::GetString(Value(config), "unit").value_or("");
            text += JsonUtil::GetString(Value(config), "name").value_or("");
        }
        text += '+';
    }
    while (!text.empty() && text.back() == '+') text.pop_back();
    return text;
}

// Looks up each entry's order once, before sorting; entries without configuration count as 0 and
// equal orders keep their sequence. With `copyEntries` the result holds copies, so a caller can
// add fields without changing the source. Null input gives an empty array.
JsonArrayPtr ItemController::SortByOrder(const JsonArrayPtr& entries, bool copyEntries) {
    auto sorted = JsonArray::Create();
    if (!entries) return sorted;
    std::vector<std::pair<int, Value>> list;
    list.reserve(entries->Count());
    for (const Value& entry : *entries) {
        auto key = JsonUtil::GetString(entry, "key").value_or("");
        Value kept = copyEntries ? JsonUtil::Copy(entry) : entry;
        list.emplace_back(OrderOf(GetItemConfig(key)), std::move(kept));
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, entry] : list) sorted->Add(std::move(entry));
    return sorted;
}

std::optional<std::int64_t> ItemController::ParseCount(std::string_view text,
                                                       std::int64_t maximum) {
    // from_chars would accept a leading minus sign; requiring a digit first refuses that, as well
    // as blanks and '+'.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses numbers too large for 64 bits and anything after the digits: "12a" stops at 'a',
    // before the end of the text.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // With a maximum of 99, "007" gives 7, while "0" and "100" give nothing.
    if (value < 1 || value > maximum) return std::nullopt;
    return value;
}

// Accepts names of 1 to 64 ASCII letters, digits and underscores, then applies the payment rules:
// "ItemDetailWindow" passes, "Item/Detail" fails on the slash.
bool ItemController::IsOpenableItemWindow(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    // Paying is started by the shop alone, never by an item's server-given link.
    for (std::string_view refused : {"PaymentWindow", "StoreWindow"})
        if (name == refused) return false;
    // Refuses "Pay" or "pay" anywhere in the name, such as "MyPayPage"; "StoreWindow" contains
    // neither and therefore needs the list above.
    return name.find("Pay") == std::string_view::npos && name.find("pay") == std::string_view::npos;
}

// ---- Requests ------------------------------------------------------------------------------

void ItemController::OnItemRefresh() {
    // Raised by a bag cell whose batch ran out. The reply's commands are the only result; no event
    // follows from here.
    std::weak_ptr<bool> alive = alive_;
    Network().Request(REFRESH_ROUTE, JsonObject::Create(),
                      [alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                          if (alive.expired()) return;
                          CommandController::ProcessMessage(reply, "cmds");
                      });
}

void ItemController::RequestExpireHistory() {
    std::weak_ptr<bool> alive = alive_;
    Network().Request(EXPIRE_HISTORY_ROUTE, JsonObject::Create(),
                      [this, alive](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                          // Must come before Do, which uses `this`.
                          if (alive.expired()) return;
                          // Only a successful reply announces the history, before its commands are
                          // processed; the commands of a failed reply are processed too.
                          if (JsonUtil::Ok(reply))
                              Do(GOTEXPIREHISTORY,
                                 Value(JsonUtil::GetArray(Value(reply), "history")));
                          CommandController::ProcessMessage(reply, "cmds");
                      });
}

// `replied` gets failed replies as well and must check them itself. It runs only while the
// controller lives, which is why the callers below may capture `this`.
void ItemController::SendMasked(const std::string& route, const JsonObjectPtr& message,
                                std::function<void(const JsonObjectPtr&)> replied) {
    std::weak_ptr<bool> alive = alive_;
    // A copy: the request stamps its identity on what it sends, and a window that sends its
    // own data again after a refusal must send a new request, not a re-send of the old one.
    // The route's own mask is hidden on the reply, a failure or a time-out.
    Network().RequestWithMask(
        route, message ? JsonUtil::Copy(message) : JsonObject::Create(),
        [alive, replied](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (alive.expired()) return;
            if (replied) replied(reply);
        });
}

void ItemController::RequestItemGive(const JsonObjectPtr& context) {
    SendMasked(GIVE_ROUTE, context, [this](const JsonObjectPtr& reply) {
        bool ok = JsonUtil::Ok(reply);
        CommandController::ProcessMessage(reply, "cmds");
        // Sent after the commands, so listeners react once those have been processed. It has no
        // context, so exchange cells ignore it.
        if (ok) Do(ITEM_CHANGED);
    });
}

void ItemController::RequestItemExchange(const JsonObjectPtr& context) {
    SendMasked(EXCHANGE_ROUTE, context, [this](const JsonObjectPtr& reply) {
        bool ok = JsonUtil::Ok(reply);
        CommandController::ProcessMessage(reply, "cmds");
        // The reply is dereferenced below, so a failed one must end here.
        if (!ok) return;
        auto changed = JsonObject::Create();
        Value mallId = reply->Get("mallId");
        // An id that is not a string becomes null, which ExchangeItem reads as empty and ignores.
        // A reply with "mallId" "m7" and "stock" 4 makes the cell of "m7" show 4; a missing stock
        // counts as 0, sold out.
        changed->Set("mallId", mallId.IsString() ? mallId : Value());
        changed->Set("stock", JsonUtil::GetInt(Value(reply), "stock", 0));
        Do(ITEM_CHANGED, Value(changed));
    });
}

void ItemController::RequestItemApply(const JsonObjectPtr& context) {
    SendMasked(APPLY_ROUTE, context, [this](const JsonObjectPtr& reply) {
        bool ok = JsonUtil::Ok(reply);
        CommandController::ProcessMessage(reply, "cmds");
        if (ok) Do(ITEM_CHANGED);
    });
}

// No ITEM_CHANGED follows a use; its effects come through the reply's commands alone.
void ItemController::RequestItemUse(const std::string& key) {
    auto message = JsonObject::Create();
    message->Set("key", key);
    SendMasked(USE_ROUTE, message, [](const JsonObjectPtr& reply) {
        CommandController::ProcessMessage(reply, "cmds");
    });
}

// Hands over the reply unchecked, failed ones included; DeliveryForm::Prefill makes that check
// itself. Sent without a mask, so the form stays usable meanwhile.
void ItemController::RequestLastAuditInfo(std::function<void(const JsonObjectPtr&)> replied) {
    std::weak_ptr<bool> alive = alive_;
    Network().Request(AUDIT_INFO_ROUTE,
                      [alive, replied](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
                          if (!alive.expired() && replied) replied(reply);
                      });
}

void ItemController::ClearBagNewTag() {
    auto context = JsonObject::Create();
    context->Set("key", "bag");
    // A false result is only logged, so clearing the tag never stops the caller.
    if (!Store::Root().Do("badge.clear.count", Value(context)))
        Log::Information("badge.clear.count: no badges in this client yet");
}

}  // namespace dova
