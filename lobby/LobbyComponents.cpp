#include "lobby/LobbyComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "account/AccountComponents.h"

namespace dova {

void RegisterLobbyComponents(ComponentRegistry& registry) {
    RegisterAccountComponents(registry);
}

}  // namespace dova
