#include "net/NetworkSeam.h"

#include "engine/platform/Preferences.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace {
constexpr const char* kGateServerIndexKey = "GateServerIndex";

void Missing(const char* what) {
    Log::Warning(std::string("network link not set: ") + what);
}
}  // namespace

void NetworkSeam::Request(const std::string& route, const JsonObjectPtr& message,
                          Responded responded, bool loginedOnly, bool retryWhenErrord,
                          bool connectedOnly) {
    if (!RequestImpl) return Missing("Request");
    RequestImpl(route, message, std::move(responded), loginedOnly, retryWhenErrord, connectedOnly);
}

void NetworkSeam::RegisterNetworkEvent(const std::string& route, PushHandler handler) {
    if (!RegisterNetworkEventImpl) return Missing("RegisterNetworkEvent");
    RegisterNetworkEventImpl(route, std::move(handler));
}

void NetworkSeam::ConnectWithGate(const std::string& url) {
    if (!ConnectWithGateImpl) return Missing("ConnectWithGate");
    ConnectWithGateImpl(url);
}

std::string NetworkSeam::GateUrl() {
    if (!GateUrlImpl) return {};
    return GateUrlImpl();
}

std::int32_t NetworkSeam::GetGateServerIndex() {
    if (GetGateServerIndexImpl) return GetGateServerIndexImpl();
    return Preferences::Default().GetInt(kGateServerIndexKey).value_or(0);
}

void NetworkSeam::SetGateServerIndex(std::int32_t index) {
    if (SetGateServerIndexImpl) return SetGateServerIndexImpl(index);
    Preferences::Default().SetInt(kGateServerIndexKey, index);
}

}  // namespace dova
