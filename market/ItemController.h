#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// Items and the bag. Until its features are built it only takes its action keys.
class ItemController : public SingletonStore<ItemController> {
private:
    friend class SingletonStore<ItemController>;
    ItemController() { RegisterStandInActions(Store::Root(), this, {"item_refresh"}); }
};

}  // namespace dova
