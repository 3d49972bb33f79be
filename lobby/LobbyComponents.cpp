#include "lobby/LobbyComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "account/UILogin.h"

namespace dova {

void RegisterLobbyComponents(ComponentRegistry& registry) {
    registry.Register<UILogin>("UILogin");
}

}  // namespace dova
