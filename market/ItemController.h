#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

class NetworkController;

/// The one place where the rest of the client reads the item model, and the sender of the item
/// requests. What the player owns is "user.items.{key}" (batches in "list"), what each item is
/// is "resource.itemCfg.{key}", and the composition and exchange recipes are
/// "resource.exchangeCfg.{id}"; the server changes all of them through its commands, this
/// controller never writes an amount.
///
/// Listings return copies: the store's own batch objects are never extended or reordered, and
/// items of equal configured order keep their store order. The give, exchange and apply
/// requests wait under the wait mask of their route, which is hidden on the reply, on a failure
/// and on a time-out; a reply with code 200 raises "item_changed". Main thread only.
///
/// The production instance is `Instance()`; tests may make their own with their own link, which
/// unregister everything when destroyed.
class ItemController : public SingletonStore<ItemController> {
public:
    static constexpr const char* ITEM_REFRESH = "item_refresh";
    static constexpr const char* ITEM_CHANGED = "item_changed";
    static constexpr const char* GOTEXPIREHISTORY = "gotItemsExpireHistory";

    static constexpr const char* REFRESH_ROUTE = "lobby.item.refreshItems";
    static constexpr const char* EXPIRE_HISTORY_ROUTE = "lobby.handler.itemsExpireHistory";
    static constexpr const char* GIVE_ROUTE = "lobby.market.giveGift";
    static constexpr const char* EXCHANGE_ROUTE = "lobby.market.exchange";
    static constexpr const char* APPLY_ROUTE = "lobby.item.itemApply";
    static constexpr const char* USE_ROUTE = "lobby.item.useItem";
    static constexpr const char* AUDIT_INFO_ROUTE = "lobby.market.lastestAuditInfo";

    /// Registers "item_refresh" on the root store. A null link means
    /// `NetworkController::Instance()`.
    explicit ItemController(NetworkController* network = nullptr);
    ~ItemController() override;

    /// The link the requests go through from now on; null: `NetworkController::Instance()`.
    void UseNetwork(NetworkController* network) { network_ = network; }

    // ---- Readers -------------------------------------------------------------------------
    /// "user.items.{key}.amount"; 0 when absent.
    [[nodiscard]] static double GetItemAmount(std::string_view key);
    /// "resource.itemCfg.{key}"; null when absent.
    [[nodiscard]] static JsonObjectPtr GetItemConfig(std::string_view key);
    /// The configuration's "icon"; empty without one.
    [[nodiscard]] static std::string GetItemIcon(std::string_view key);
    /// "resource.exchangeCfg.{id}"; null when absent.
    [[nodiscard]] static JsonArrayPtr GetExchangeConfig(std::string_view id);
    /// Copies of the batches the bag shows (configured, amount above 0 as a whole number,
    /// "display" 1, at least one batch), each with "config", "key" and "isNew" added, sorted
    /// stably by the configuration's "order". Never null.
    [[nodiscard]] static JsonArrayPtr GetBagItems();
    /// Copies of the batches of every configured avatar frame ("headFrame..." keys), extended
    /// and sorted as in the bag. Never null.
    [[nodiscard]] static JsonArrayPtr GetHeadFrames();
    /// "{amount}{unit}{name}" of each entry joined by "+" ("5张参赛券+2个金币"); empty for none.
    [[nodiscard]] static std::string ItemsToString(const JsonArrayPtr& items);
    /// Copies of the entries sorted stably by their items' configured "order" (0 without one).
    [[nodiscard]] static JsonArrayPtr SortByOrder(const JsonArrayPtr& entries, bool copyEntries);

    /// A count the player typed, as an integer from 1 to `maximum`; empty for anything else
    /// (blanks, signs, fractions, overflow).
    [[nodiscard]] static std::optional<std::int64_t> ParseCount(std::string_view text,
                                                                std::int64_t maximum);
    /// Whether a server-given window name may be opened by an item's use button: a plain name
    /// (letters, digits, "_") that is no payment or shop window.
    [[nodiscard]] static bool IsOpenableItemWindow(std::string_view name);

    // ---- Actions and requests ------------------------------------------------------------
    /// Sends "lobby.item.refreshItems" {}; the reply's commands carry the new amounts and the
    /// "item_changed" call.
    void OnItemRefresh();
    /// Sends "lobby.handler.itemsExpireHistory"; code 200 raises "gotItemsExpireHistory" with
    /// the reply's "history" (null when absent) on this store.
    void RequestExpireHistory();
    void RequestItemGive(const JsonObjectPtr& context);
    void RequestItemExchange(const JsonObjectPtr& context);
    void RequestItemApply(const JsonObjectPtr& context);
    /// Sends "lobby.item.useItem" {"key"} under the mask; the reply only runs its commands.
    void RequestItemUse(const std::string& key);
    /// Asks for the player's last delivery details ("lobby.market.lastestAuditInfo", no message);
    /// the reply goes to `replied` while the controller lives, whatever its code.
    void RequestLastAuditInfo(std::function<void(const JsonObjectPtr&)> replied);
    /// Raises "badge.clear.count" {"key": "bag"} on the root store.
    static void ClearBagNewTag();

private:
    NetworkController& Network() const;
    /// Sends under the route's wait mask; `replied` runs on the reply before its commands.
    void SendMasked(const std::string& route, const JsonObjectPtr& message,
                    std::function<void(const JsonObjectPtr&)> replied);

    NetworkController* network_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dova
