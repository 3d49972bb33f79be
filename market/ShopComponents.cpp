/*
 * Fills the registry it is given with pairs of a string name and a component type, covering
 * windows as well as the cells used in grids. It keeps no state of its own.
 */
#include "market/ShopComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "market/ExchangeItem.h"
#include "market/MyExchangeItem.h"
#include "market/ShopItem.h"
#include "market/UIExchangeCheckWindow.h"
#include "market/UIExchangeDetailWindow.h"
#include "market/UIExchangeGoodsImageWindow.h"
#include "market/UIExchangeGoodsWindow.h"
#include "market/UIExchangeListWindow.h"
#include "market/UIExchangeWindow.h"
#include "market/UIGoodsExchangedListWindow.h"
#include "market/UIPaymentWindow.h"
#include "market/UIShopWindow.h"

namespace dova {

// A new component needs its declaration included above and its own line here. The string is
// written by hand, not derived from the type, so renaming a class does not change the name it is
// registered under.
void RegisterShopComponents(ComponentRegistry& registry) {
    registry.Register<UIShopWindow>("UIShopWindow");
    registry.Register<ShopItem>("ShopItem");
    registry.Register<UIPaymentWindow>("UIPaymentWindow");
    registry.Register<UIExchangeWindow>("UIExchangeWindow");
    registry.Register<ExchangeItem>("ExchangeItem");
    registry.Register<MyExchangeItem>("MyExchangeItem");
    registry.Register<UIExchangeCheckWindow>("UIExchangeCheckWindow");
    // No include carries this cell's name; its declaration arrives through one of the other
    // headers above.
    registry.Register<ExchangeCheckItem>("ExchangeCheckItem");
    registry.Register<UIExchangeListWindow>("UIExchangeListWindow");
    registry.Register<UIExchangeDetailWindow>("UIExchangeDetailWindow");
    registry.Register<UIExchangeListItem>("UIExchangeListItem");
    registry.Register<UIExchangeGoodsWindow>("UIExchangeGoodsWindow");
    registry.Register<UIExchangeGoodsImageWindow>("UIExchangeGoodsImageWindow");
    registry.Register<UIGoodsExchangedListWindow>("UIGoodsExchangedListWindow");
    registry.Register<GoodsExchangedItem>("GoodsExchangedItem");
}

}  // namespace dova
