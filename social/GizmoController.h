#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// The lobby's egg mini-game. Until its features are built it only takes its action keys.
class GizmoController : public SingletonStore<GizmoController> {
private:
    friend class SingletonStore<GizmoController>;
    GizmoController() {
        RegisterStandInActions(Store::Root(), this, {"gizmo.init.egg", "gizmo.smash.egg"});
    }
};

}  // namespace dova
