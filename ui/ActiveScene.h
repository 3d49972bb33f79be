#pragma once

#include <string>

namespace dova {

/// The name of the scene the player sees: the engine's active scene, or, while none is marked
/// active (after an aborted load), the first activated scene; empty without a world.
std::string ActiveSceneName();

}  // namespace dova
