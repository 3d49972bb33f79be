#include "market/MarketComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "market/BagItem.h"
#include "market/UIGetItemsWindow.h"
#include "market/UIItemList.h"

namespace dova {

void RegisterMarketComponents(ComponentRegistry& registry) {
    registry.Register<BagItem>("BagItem");
    registry.Register<UIItemList>("UIItemList");
    registry.Register<UIGetItemsWindow>("UIGetItemsWindow");
}

}  // namespace dova
