#include "net/NetworkSeam.h"

#include <vector>

#include "engine/runtime/Log.h"
#include "net/NetworkController.h"

namespace dova {

namespace {
// Every push asked for, registered again with each controller given.
std::vector<std::pair<std::string, NetworkSeam::PushHandler>>& Registered() {
    static std::vector<std::pair<std::string, NetworkSeam::PushHandler>> registered;
    return registered;
}
const int kRegistrant = 0;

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
    Registered().emplace_back(route, handler);
    if (RegisterNetworkEventImpl) RegisterNetworkEventImpl(route, std::move(handler));
}

void NetworkSeam::UseNetworkController(NetworkController& controller) {
    RequestImpl = [&controller](const std::string& route, const JsonObjectPtr& message,
                                Responded responded, bool loginedOnly, bool retryWhenErrord,
                                bool connectedOnly) {
        controller.Request(
            route, message,
            [responded = std::move(responded)](const NetworkRequestPtr&,
                                               const JsonObjectPtr& reply) {
                if (responded) responded(reply);
            },
            loginedOnly, retryWhenErrord, connectedOnly);
    };
    RegisterNetworkEventImpl = [&controller](const std::string& route, PushHandler handler) {
        controller.RegisterNetworkEvent(&kRegistrant, route,
                                        MakeNetworkEventHandler(std::move(handler)));
    };
    ConnectWithGateImpl = [&controller](const std::string& url) {
        controller.ConnectWithGate(url);
    };
    GateUrlImpl = [&controller] { return controller.GateUrl(); };
    for (const auto& [route, handler] : Registered()) RegisterNetworkEventImpl(route, handler);
}

void NetworkSeam::Detach() {
    RequestImpl = nullptr;
    RegisterNetworkEventImpl = nullptr;
    ConnectWithGateImpl = nullptr;
    GateUrlImpl = nullptr;
    GetGateServerIndexImpl = nullptr;
    SetGateServerIndexImpl = nullptr;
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
    return NetworkController::GateServerIndex();
}

void NetworkSeam::SetGateServerIndex(std::int32_t index) {
    if (SetGateServerIndexImpl) return SetGateServerIndexImpl(index);
    NetworkController::SetGateServerIndex(index);
}

}  // namespace dova
