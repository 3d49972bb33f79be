/*
 * Looks the world up anew on each call and keeps no state; the fallback scans the scenes in index
 * order.
 */
#include "ui/ActiveScene.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace dova {

std::string ActiveSceneName() {
    World* world = World::Current();
    if (!world) return {};
    if (Scene* scene = world->Scenes().ActiveScene()) return scene->Name();
    for (std::size_t i = 0; i < world->SceneCount(); ++i)
        if (world->SceneAt(i).IsActivated()) return world->SceneAt(i).Name();
    return {};
}

}  // namespace dova
