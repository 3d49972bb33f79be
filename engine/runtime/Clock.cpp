/*
 * Implements the machine's real clocks and a manual clock whose sleep returns at once by moving
 * time forward.
 */
#include "engine/runtime/Clock.h"

#include <thread>

namespace dova {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Clock::WallTime SystemClock::WallNow() const {
    return std::chrono::system_clock::now();
}

void SystemClock::SleepUntil(double monotonicSeconds) {
    double wait = monotonicSeconds - Now();
    // A due time already past gives a negative wait and returns at once.
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

ManualClock::ManualClock(WallTime wallStart)
    : wallNanos_(std::chrono::duration_cast<std::chrono::nanoseconds>(wallStart.time_since_epoch())
                     .count()) {}

Clock::WallTime ManualClock::WallNow() const {
    auto nanos = std::chrono::nanoseconds(wallNanos_.load(std::memory_order_acquire));
    // Converts to the system clock's own tick, which may be coarser than a nanosecond.
    return WallTime(std::chrono::duration_cast<WallTime::duration>(nanos));
}

void ManualClock::SleepUntil(double monotonicSeconds) {
    double now = Now();
    // Goes through Advance, so the wall clock moves too: at 2, sleeping until 5 adds 3 seconds to
    // both.
    if (monotonicSeconds > now) Advance(monotonicSeconds - now);
}

void ManualClock::Advance(double seconds) {
    // Ignoring zero and negative steps keeps Now() from going back.
    if (seconds <= 0) return;
    now_.store(now_.load(std::memory_order_acquire) + seconds, std::memory_order_release);
    auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(seconds));
    wallNanos_.fetch_add(nanos.count(), std::memory_order_acq_rel);
}

void ManualClock::SetWallTime(WallTime wall) {
    wallNanos_.store(
        std::chrono::duration_cast<std::chrono::nanoseconds>(wall.time_since_epoch()).count(),
        std::memory_order_release);
}

}  // namespace dova
