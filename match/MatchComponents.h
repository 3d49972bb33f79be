#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components the competition window templates name ("UICompetitionWindow", ...).
void RegisterMatchComponents(ComponentRegistry& registry);

}  // namespace dova
