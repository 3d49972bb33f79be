#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace dova {

/// The running tweens of a world, advanced once a frame.
class TweenManager {
public:
    /// Starts advancing a tween (sequences' children are advanced by their sequence).
    void Add(TweenPtr tween);
    /// Advances every tween by the scaled or the unscaled time, as each asks.
    void Update(float scaledDelta, float unscaledDelta);
    /// Kills every tween of a target; returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll();
    /// Stops advancing a tween without killing it (a sequence took it over).
    void Remove(const Tween* tween);
    /// True while a tween of the target is active (and, unless `alsoPaused`, playing).
    bool IsTweening(const void* target, bool alsoPaused = false) const;
    std::size_t ActiveCount() const;

private:
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> snapshot_;
};

}  // namespace dova
