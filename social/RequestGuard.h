#pragma once

#include <cstdint>
#include <memory>

namespace dova {

/// Holds one claim in flight: `Begin` refuses a second until the first is ended by its reply
/// (`End`) or by the request time-out ("resource.requestTimeout", else 10 s) on the main-thread
/// queue, so a lost reply never locks the button for good. Main thread only.
class RequestGuard {
public:
    RequestGuard();
    ~RequestGuard();
    RequestGuard(const RequestGuard&) = delete;
    RequestGuard& operator=(const RequestGuard&) = delete;

    /// 0 while a claim is in flight; otherwise marks one, starts its time-out and returns its
    /// ticket.
    [[nodiscard]] std::uint64_t Begin();
    /// Ends the claim of that ticket; a late reply of a timed-out claim ends nothing newer.
    void End(std::uint64_t ticket);
    [[nodiscard]] bool Busy() const noexcept { return _busy; }

private:
    bool _busy = false;
    std::int32_t _timer = 0;
    std::uint64_t _ticket = 0;
    std::shared_ptr<bool> _alive;
};

}  // namespace dova
