#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// The shop and goods-exchange market. Until its features are built it only takes its action keys.
class MarketController : public SingletonStore<MarketController> {
private:
    friend class SingletonStore<MarketController>;
    MarketController() {
        RegisterStandInActions(Store::Root(), this,
                               {"market.get.shelf", "market.buy", "market.get.transactions",
                                "market.buy.item", "market.get.exchange.shop",
                                "market.deliver.goods.huawei", "market.deliver.goods.appStore"});
    }
};

}  // namespace dova
