#include "social/RequestGuard.h"

#include "core/Loom.h"
#include "core/Store.h"

namespace dova {

namespace {
constexpr double kDefaultTimeout = 10;
}

RequestGuard::RequestGuard() : _alive(std::make_shared<bool>(true)) {}

RequestGuard::~RequestGuard() {
    *_alive = false;
    if (_timer) Loom::Instance().CancelInvoke(_timer);
}

std::uint64_t RequestGuard::Begin() {
    if (_busy) return 0;
    _busy = true;
    ++_ticket;
    double timeout = Store::Root().GetDouble("resource.requestTimeout");
    if (timeout <= 0) timeout = kDefaultTimeout;
    std::weak_ptr<bool> alive = _alive;
    _timer = Loom::Instance().InvokeOnMainThread(
        [this, alive] {
            if (alive.expired()) return;
            _timer = 0;
            _busy = false;
        },
        static_cast<float>(timeout));
    return _ticket;
}

void RequestGuard::End(std::uint64_t ticket) {
    if (ticket != _ticket) return;
    if (_timer) Loom::Instance().CancelInvoke(_timer);
    _timer = 0;
    _busy = false;
}

}  // namespace dova
