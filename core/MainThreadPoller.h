#pragma once

namespace dova {

/// Input the main thread takes in itself instead of a worker handing it over (a socket it reads
/// on its own thread): `Loom` polls it at the start of every pass and, while the main thread
/// waits for work, waits in it, so an arriving reply wakes the main thread directly.
class MainThreadPoller {
public:
    virtual ~MainThreadPoller() = default;

    /// Runs what is ready now, without blocking. Main thread.
    virtual void Poll() = 0;
    /// Blocks until something ran, `Wake` was called or `seconds` passed; false at once when
    /// there is nothing to wait on (the caller then waits its own way). Main thread.
    [[nodiscard]] virtual bool Wait(double seconds) = 0;
    /// Ends the running `Wait`, or the next one when none runs. Any thread.
    virtual void Wake() = 0;
};

}  // namespace dova
