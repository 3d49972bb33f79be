#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// Activities. Until its features are built it only takes its action keys.
class ActivitiesController : public SingletonStore<ActivitiesController> {
private:
    friend class SingletonStore<ActivitiesController>;
    ActivitiesController() {
        RegisterStandInActions(Store::Root(), this, {"activity.get.activities"});
    }
};

}  // namespace dova
