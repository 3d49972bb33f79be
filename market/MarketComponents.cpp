/*
 * Ties the names used in item and market window templates to the C++ classes behind them. One call
 * fills the given registry with the windows, lists and cells of this module, each under its own
 * class name.
 */
#include "market/MarketComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "market/BagCell.h"
#include "market/BagItem.h"
#include "market/UIBagWindow.h"
#include "market/UIBoxOpenWindow.h"
#include "market/UIDeliveryWindows.h"
#include "market/UIGetItemsWindow.h"
#include "market/UIItemActionWindows.h"
#include "market/UIItemDetail.h"
#include "market/UIItemExpireWindow.h"
#include "market/UIItemList.h"

namespace dova {

void RegisterMarketComponents(ComponentRegistry& registry) {
    // The string is what a template refers to, so renaming a class must leave its string as it is
    // unless the templates change too. A new component needs its header above and a line here.
    registry.Register<BagItem>("BagItem");
    registry.Register<UIItemList>("UIItemList");
    registry.Register<UIGetItemsWindow>("UIGetItemsWindow");
    registry.Register<BagCell>("BagCell");
    registry.Register<UIBagWindow>("UIBagWindow");
    registry.Register<UIItemExpireWindow>("UIItemExpireWindow");
    registry.Register<ItemExpireCell>("ItemExpireCell");
    registry.Register<UIItemDetail>("UIItemDetail");
    registry.Register<UIItemComposeWindow>("UIItemComposeWindow");
    registry.Register<UIItemGive>("UIItemGive");
    registry.Register<UIItemToCashWindow>("UIItemToCashWindow");
    registry.Register<UIBoxOpenWindow>("UIBoxOpenWindow");
    registry.Register<UIInputAddressWindow>("UIInputAddressWindow");
    registry.Register<UIConfirmAddressWindow>("UIConfirmAddressWindow");
    registry.Register<UIAddPhoneWindow>("UIAddPhoneWindow");
}

}  // namespace dova
