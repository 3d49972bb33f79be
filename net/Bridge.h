#pragma once

#include <optional>
#include <string>

#include "core/UndeadSingleton.h"
#include "core/json/JsonValue.h"

namespace dova {

/// The native layer behind one class, as far as the server link uses it: the install channel
/// and the device's position. The native callbacks write what they report here.
class Bridge : public UndeadSingleton<Bridge> {
public:
    /// The install channel the native layer reports; empty when it reports none.
    static std::string GetChannel();
    /// Asks the native layer to start location updates (once is enough).
    static void StartLocation();
    /// Whether location updates were asked for.
    bool LocationStarted() const noexcept { return locationStarted_; }

    /// The last position the native layer reported, a new object per accepted report; null
    /// before the first. Main thread only.
    JsonObjectPtr Location;

    /// Set by the native channel callback.
    void SetChannel(std::string channel) { channel_ = std::move(channel); }

private:
    friend class UndeadSingleton<Bridge>;
    Bridge() = default;

    std::string channel_;
    bool locationStarted_ = false;
};

}  // namespace dova
