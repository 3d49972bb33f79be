#pragma once

#include <memory>
#include <string>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

class NetworkController;

/// The market's data controller: turns the seven market actions into "lobby.market." requests
/// and their replies into store data ("market.{type}", "transactions.{type}") and four events.
/// Purchase shelves are kept in the file cache, one file per request message, and the cached
/// shelf's version travels as "ver"; a 201 reply uses the cached copy. A cached shelf that is not
/// a shelf is treated as absent, and a 201 without a usable cache asks once more with "ver" 0.
/// Every reply ends by running its server commands, whatever its code; "market.bought" carries
/// the reply's code. The store channel's payment token goes into the one request that needs it
/// and nowhere else. Holds no state between requests. Main thread only.
///
/// The production instance is `Instance()`; tests may make their own with their own link, which
/// unregister everything when destroyed.
class MarketController : public SingletonStore<MarketController> {
public:
    static constexpr const char* GET_SHELF = "market.get.shelf";
    static constexpr const char* BUY = "market.buy";
    static constexpr const char* GET_TRANSACTIONS = "market.get.transactions";
    static constexpr const char* BUY_ITEM = "market.buy.item";
    static constexpr const char* GET_EXCHANGESHOP = "market.get.exchange.shop";
    static constexpr const char* DELIVER_GOODS_FOR_HUAWEI = "market.deliver.goods.huawei";
    static constexpr const char* DELIVER_GOODS_FOR_APPSTORE = "market.deliver.goods.appStore";
    static constexpr const char* GOT_SHELF = "market.got.shelf";
    static constexpr const char* BOUGHT = "market.bought";
    static constexpr const char* GOT_TRANSACTIONS = "market.got.transactions";
    static constexpr const char* GOT_EXCHANGESHOP = "market.got.exchange.shop";

    static constexpr const char* SHELF_ROUTE = "lobby.market.getShelf";
    static constexpr const char* BUY_ROUTE = "lobby.market.buy";
    static constexpr const char* ORDERS_ROUTE = "lobby.market.getOrderHistories";
    static constexpr const char* BUY_ITEM_ROUTE = "lobby.market.buyItem";
    static constexpr const char* EXCHANGE_SHOP_ROUTE = "lobby.market.exchangeShop";
    static constexpr const char* HUAWEI_ROUTE = "lobby.market.deliverGoodsForHuawei";
    static constexpr const char* APPSTORE_ROUTE = "lobby.market.deliverGoodsForAppStore";
    /// The message box shown when the store channel gives no payment token.
    static constexpr const char* TOKEN_EXPIRED_TEXT = "token失效，请重新登录";

    /// Registers the seven handlers on the root store. A null link means
    /// `NetworkController::Instance()`.
    explicit MarketController(NetworkController* network = nullptr);
    ~MarketController() override;

    /// The link the requests go through from now on; null: `NetworkController::Instance()`.
    void UseNetwork(NetworkController* network) { network_ = network; }

    void GetShelf(const JsonObjectPtr& context);
    void Buy(const JsonObjectPtr& context);
    void GetTransactions(const JsonObjectPtr& context);
    void BuyItem(const JsonObjectPtr& context);
    void GetExchangeShop();
    void DeliverGoodsForHuawei(const Value& context);
    void DeliverGoodsForAppStore(const JsonObjectPtr& context);

    /// The route followed by the message's JSON text; the route alone for no message.
    [[nodiscard]] static std::string GetCacheKey(const std::string& route,
                                                 const JsonObjectPtr& message);
    /// The cached shelf of the key, or null when there is none or it is no shelf of `type`.
    [[nodiscard]] static JsonObjectPtr LoadCache(const std::string& key,
                                                 const std::string& type = {});
    static void SaveCache(const std::string& key, const JsonObjectPtr& shelf);
    /// The reply's "results" (an empty array when absent), each order's "createTime" turned
    /// into the decimal text "createDate".
    [[nodiscard]] static JsonArrayPtr ProcessTransactions(const JsonObjectPtr& reply);
    /// Whether a shelf has the members the shop reads: "version" absent or a whole number, and
    /// each currency named by the comma-separated type absent or an object.
    [[nodiscard]] static bool IsShelf(const JsonObjectPtr& shelf, const std::string& type);

private:
    NetworkController& Network() const;
    void SendShelf(const std::string& type, int identity, const std::string& key,
                   JsonObjectPtr cached, bool retried);

    NetworkController* network_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dova
