#include "market/ShopComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "market/ShopItem.h"
#include "market/UIPaymentWindow.h"
#include "market/UIShopWindow.h"

namespace dova {

void RegisterShopComponents(ComponentRegistry& registry) {
    registry.Register<UIShopWindow>("UIShopWindow");
    registry.Register<ShopItem>("ShopItem");
    registry.Register<UIPaymentWindow>("UIPaymentWindow");
}

}  // namespace dova
