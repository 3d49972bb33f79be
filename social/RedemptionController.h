#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// Redemption codes. Until its features are built it only takes its action keys.
class RedemptionController : public SingletonStore<RedemptionController> {
private:
    friend class SingletonStore<RedemptionController>;
    RedemptionController() { RegisterStandInActions(Store::Root(), this, {"redemption.redeem"}); }
};

}  // namespace dova
