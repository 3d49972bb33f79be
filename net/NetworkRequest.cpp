#include "net/NetworkRequest.h"

#include <chrono>

#include "core/DataUtil.h"
#include "engine/runtime/FrameLoop.h"

namespace dova {

namespace {
Clock::WallTime WallNow() {
    return FrameLoop::Main().GetClock().WallNow();
}
}  // namespace

bool NetworkRequest::IsUrl() const {
    return DataUtil::IsUrl(Route);
}

bool NetworkRequest::IsTimeout() const {
    if (!_sendDate || Timeout <= 0) return false;
    double elapsed = std::chrono::duration<double>(WallNow() - *_sendDate).count();
    return elapsed > Timeout;
}

void NetworkRequest::OnSent() {
    _sendDate = WallNow();
    ++_sendCount;
}

void NetworkRequest::OnResponded(const JsonObjectPtr& reply) {
    if (Responded) Responded(shared_from_this(), reply);
}

void NetworkRequest::OnTimeouted() {
    if (Timeouted) Timeouted(shared_from_this());
}

void NetworkRequest::OnErred() {
    if (Erred) Erred(shared_from_this());
}

}  // namespace dova
