#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components that the account and lobby scene templates name ("UILogin").
void RegisterLobbyComponents(ComponentRegistry& registry);

}  // namespace dova
