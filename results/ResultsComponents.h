#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components the result window templates name ("UIXZGoldResultWindow").
void RegisterResultsComponents(ComponentRegistry& registry);

}  // namespace dova
