#pragma once

#include "core/SingletonStore.h"
#include "json/JsonValue.h"

namespace dova {

/// The requests of the lobby's egg mini-game: "gizmo.init.egg" and "gizmo.smash.egg" send
/// "lobby.miniGame.initEggs" and "lobby.miniGame.smashEggs"; a 200 reply is raised as
/// "gizmo.inited.egg" / "gizmo.smashed.egg" {identity} merged with the reply. Main thread only.
class GizmoController : public SingletonStore<GizmoController> {
public:
    static constexpr const char* INIT_EGG = "gizmo.init.egg";
    static constexpr const char* SMASH_EGG = "gizmo.smash.egg";
    static constexpr const char* INITED_EGG = "gizmo.inited.egg";
    static constexpr const char* SMASHED_EGG = "gizmo.smashed.egg";

private:
    friend class SingletonStore<GizmoController>;
    GizmoController();
    void Answer(const char* event, std::int32_t identity, const JsonObjectPtr& reply);
};

}  // namespace dova
