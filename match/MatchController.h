#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// Competitions. Until its features are built it only takes its action keys.
class MatchController : public SingletonStore<MatchController> {
private:
    friend class SingletonStore<MatchController>;
    MatchController() {
        RegisterStandInActions(Store::Root(), this, {"SetWaitingPromotePanel", "OnQuitMatch"});
    }
};

}  // namespace dova
