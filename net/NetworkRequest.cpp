/*
 * Keeps a request's send time, send count and wait mask, and runs its callbacks. OnSent stamps the
 * time that IsTimeout measures from. A reply, time-out or failure hides the mask first, then runs
 * its callback.
 */
#include "net/NetworkRequest.h"

#include <chrono>
#include <utility>

#include "core/DataUtil.h"
#include "core/Store.h"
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
    // Strictly greater: with a Timeout of 10, exactly 10 seconds is still in time.
    return elapsed > Timeout;
}

void NetworkRequest::OnSent() {
    _sendDate = WallNow();
    ++_sendCount;
}

void NetworkRequest::OnResponded(const JsonObjectPtr& reply) {
    HideMask();
    // shared_from_this throws unless a shared_ptr owns the request, as one from Create is.
    if (Responded) Responded(shared_from_this(), reply);
}

void NetworkRequest::OnTimeouted() {
    HideMask();
    if (Timeouted) Timeouted(shared_from_this());
}

void NetworkRequest::OnErred() {
    HideMask();
    if (Erred) Erred(shared_from_this());
}

namespace {
Value MaskContext(const std::string& key) {
    auto context = JsonObject::Create();
    context->Set("key", key);
    return Value(context);
}
}  // namespace

void NetworkRequest::ShowMask() {
    if (MaskKey.empty() || _masked) return;
    // Set before the event, so a handler that calls ShowMask again returns at once.
    _masked = true;
    Store::Root().Do("ShowMask", MaskContext(MaskKey));
}

void NetworkRequest::HideMask() {
    if (!_masked) return;
    _masked = false;
    // The key is ended once; a re-send after this does not show it again.
    const std::string key = std::exchange(MaskKey, std::string());
    Store::Root().Do("HideMask", MaskContext(key));
}

}  // namespace dova
