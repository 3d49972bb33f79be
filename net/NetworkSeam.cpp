#include "net/NetworkSeam.h"

#include <vector>

#include "engine/runtime/Log.h"
#include "net/NetworkController.h"

namespace dova {

namespace {
// Pushes asked for before the controller was known.
std::vector<std::pair<std::string, NetworkSeam::PushHandler>>& Waiting() {
    static std::vector<std::pair<std::string, NetworkSeam::PushHandler>> waiting;
    return waiting;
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
    if (!RegisterNetworkEventImpl) {
        Waiting().emplace_back(route, std::move(handler));
        return;
    }
    RegisterNetworkEventImpl(route, std::move(handler));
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
    auto waiting = std::move(Waiting());
    Waiting().clear();
    for (auto& [route, handler] : waiting) RegisterNetworkEventImpl(route, std::move(handler));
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
