#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components that the table scene templates name ("UITableStandIn").
void RegisterTableComponents(ComponentRegistry& registry);

}  // namespace dova
