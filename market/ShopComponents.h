#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the shop, payment and exchange views and cells under their class names.
void RegisterShopComponents(ComponentRegistry& registry);

}  // namespace dova
