#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components that the account and lobby scene templates name (the account's, "UILoginScene" and its windows).
void RegisterLobbyComponents(ComponentRegistry& registry);

}  // namespace dova
