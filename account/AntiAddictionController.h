#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// The play-time limiter. Until its features are built it only takes its action keys.
class AntiAddictionController : public SingletonStore<AntiAddictionController> {
private:
    friend class SingletonStore<AntiAddictionController>;
    AntiAddictionController() {
        RegisterStandInActions(Store::Root(), this, {"antiAddiction.trigger"});
    }
};

}  // namespace dova
