#pragma once

#include <string>

#include "core/SingletonStore.h"
#include "core/JsonUtil.h"
#include "engine/runtime/Log.h"

namespace dova {

/// Advertising requests. No advertising service is called: "ads.show" reads the placement and
/// shows nothing.
class AdsController : public SingletonStore<AdsController> {
private:
    friend class SingletonStore<AdsController>;
    AdsController() {
        Store::Root().Register(this, "ads.show", [](Store*, ObserverCallbackEventArgs& e) {
            auto placement = JsonUtil::Get<std::string>(e.Context, "placementId", "");
            Log::Information("ads.show: no advertising service for placement " + placement);
        });
    }
};

}  // namespace dova
