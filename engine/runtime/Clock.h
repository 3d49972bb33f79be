#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace dova {

/// Where the runtime reads time: a monotonic clock for measuring delays and frame times, and the
/// wall clock for dates. Both may be read from any thread.
class Clock {
public:
    using WallTime = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;
    /// Seconds on a clock that never goes back; its origin means nothing.
    virtual double Now() const = 0;
    /// The device's wall-clock date and time; it may jump when the user or the network sets it.
    virtual WallTime WallNow() const = 0;
    /// Returns once `Now()` has reached `monotonicSeconds` (at once when it already has).
    virtual void SleepUntil(double monotonicSeconds) = 0;
};

/// The real clocks of the machine.
class SystemClock final : public Clock {
public:
    double Now() const override;
    WallTime WallNow() const override;
    void SleepUntil(double monotonicSeconds) override;
};

/// A clock that moves only when told, for tests: advancing five or ten seconds is instant and
/// deterministic. Sleeping on it moves it forward to the wake-up time at once.
class ManualClock final : public Clock {
public:
    /// Starts at monotonic time 0 and at the given wall-clock date.
    explicit ManualClock(WallTime wallStart = WallTime(std::chrono::hours(24 * 365 * 56)));

    double Now() const override { return now_.load(std::memory_order_acquire); }
    WallTime WallNow() const override;
    void SleepUntil(double monotonicSeconds) override;

    /// Moves both clocks forward by `seconds` (which must not be negative).
    void Advance(double seconds);
    /// Sets the wall clock alone, as a device whose date is changed; monotonic time stays.
    void SetWallTime(WallTime wall);

private:
    std::atomic<double> now_{0.0};
    std::atomic<std::int64_t> wallNanos_;
};

}  // namespace dova
