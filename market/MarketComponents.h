#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components that the item and market window templates name ("BagItem",
/// "UIItemList", "UIGetItemsWindow", "UIBagWindow", ...).
void RegisterMarketComponents(ComponentRegistry& registry);

}  // namespace dova
