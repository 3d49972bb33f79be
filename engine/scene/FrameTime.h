#pragma once

#include <cstdint>

namespace dova {

/// The times of one frame as the node tree sees them. Scaled values follow the global time
/// scale; unscaled ones follow the clock.
struct FrameTime {
    float deltaTime = 0;          ///< seconds since the last frame, scaled
    float unscaledDeltaTime = 0;  ///< seconds since the last frame, unscaled
    double time = 0;              ///< scaled seconds since the start
    double unscaledTime = 0;      ///< unscaled seconds since the start
    std::int64_t frame = 0;       ///< number of the frame, from 1
};

}  // namespace dova
