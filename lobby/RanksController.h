#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// Rankings. Until its features are built it only takes its action keys.
class RanksController : public SingletonStore<RanksController> {
private:
    friend class SingletonStore<RanksController>;
    RanksController() { RegisterStandInActions(Store::Root(), this, {"rank.get"}); }
};

}  // namespace dova
