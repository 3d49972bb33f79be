#pragma once

namespace dova {

class ComponentRegistry;

/// Registers the components that the account and lobby scene and window templates name (the
/// account's, "UILoginScene" and its windows; "UILobby", the room lists, room cells and join
/// panels; records, rankings, profile and honours).
void RegisterLobbyComponents(ComponentRegistry& registry);

}  // namespace dova
