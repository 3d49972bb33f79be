#pragma once

#include <cstdint>
#include <string>

#include "core/SingletonStore.h"

namespace dova {

/// Advertising requests. No advertising service is called: "ads.show" reads the placement and
/// shows nothing; `OnShowed` reports a finished advertisement. Main thread only.
class AdsController : public SingletonStore<AdsController> {
public:
    static constexpr const char* SHOW = "ads.show";
    static constexpr const char* SHOWED = "ads.showed";
    /// The advertising service's game identifier; nothing reads it.
    std::string gameId;

    /// Raises "ads.showed" {identity, result}, then sends "lobby.ads.showed" {result}.
    void OnShowed(std::int32_t identity, std::int32_t result);

private:
    friend class SingletonStore<AdsController>;
    AdsController();
};

}  // namespace dova
