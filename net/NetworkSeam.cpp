/*
 * Forwards network calls through replaceable static hooks, so callers need no controller at hand.
 * UseNetworkController fills the hooks with lambdas around one controller, and Detach empties
 * them. Push registrations also go into a list that outlives both, which is how pushes asked for
 * before a controller exists still reach it. The lambdas hold the controller by reference, so
 * Detach has to run before that controller is destroyed.
 */
#include "net/NetworkSeam.h"

#include <vector>

#include "engine/runtime/Log.h"
#include "net/NetworkController.h"

namespace dova {

namespace {
// Only the address matters: it is the registrant for pushes registered without one. Code outside
// this file cannot name it, so such pushes are not withdrawn by registrant.
const int kRegistrant = 0;

struct Push {
    const void* registrant;
    std::string route;
    NetworkSeam::PushHandler handler;
};

// Every push asked for, registered again with each controller given.
std::vector<Push>& Registered() {
    // Built on first use, so a registration made during static initialization finds a live list.
    static std::vector<Push> registered;
    return registered;
}

// The hook takes no registrant; a registrant's pushes reach the controller through this.
std::function<void(const void*, const std::string&, NetworkSeam::PushHandler)>& RegisterFor() {
    static std::function<void(const void*, const std::string&, NetworkSeam::PushHandler)> hook;
    return hook;
}

void Missing(const char* what) {
    Log::Warning(std::string("network link not set: ") + what);
}
}  // namespace

void NetworkSeam::Request(const std::string& route, const JsonObjectPtr& message,
                          Responded responded, bool loginedOnly, bool retryWhenErrord,
                          bool connectedOnly) {
    // Without a hook the request is dropped and `responded` is never called, not even with null.
    if (!RequestImpl) return Missing("Request");
    RequestImpl(route, message, std::move(responded), loginedOnly, retryWhenErrord, connectedOnly);
}

void NetworkSeam::RegisterNetworkEvent(const std::string& route, PushHandler handler) {
    // The list takes its copy first, because the next line moves the handler away.
    Registered().push_back({&kRegistrant, route, handler});
    if (RegisterNetworkEventImpl) RegisterNetworkEventImpl(route, std::move(handler));
}

void NetworkSeam::RegisterNetworkEvent(const void* registrant, const std::string& route,
                                       PushHandler handler) {
    Registered().push_back({registrant, route, handler});
    // The hook that carries the registrant wins. If only RegisterNetworkEventImpl is set, as a
    // fake may do, the registrant stays in the list alone.
    if (RegisterFor())
        RegisterFor()(registrant, route, std::move(handler));
    else if (RegisterNetworkEventImpl)
        RegisterNetworkEventImpl(route, std::move(handler));
}

void NetworkSeam::UnregisterNetworkEvents(const void* registrant) {
    // Matches by address: if A holds two routes and B one, withdrawing A leaves B's, and a later
    // controller gets just that one.
    std::erase_if(Registered(), [registrant](const Push& push) { return push.registrant == registrant; });
    if (UnregisterNetworkEventsImpl) UnregisterNetworkEventsImpl(registrant);
}

void NetworkSeam::UseNetworkController(NetworkController& controller) {
    RequestImpl = [&controller](const std::string& route, const JsonObjectPtr& message,
                                Responded responded, bool loginedOnly, bool retryWhenErrord,
                                bool connectedOnly) {
        controller.Request(
            route, message,
            [responded = std::move(responded)](const NetworkRequestPtr&,
                                               const JsonObjectPtr& reply) {
                // An empty callback is allowed for requests whose reply nobody needs.
                if (responded) responded(reply);
            },
            loginedOnly, retryWhenErrord, connectedOnly);
    };
    RegisterNetworkEventImpl = [&controller](const std::string& route, PushHandler handler) {
        controller.RegisterNetworkEvent(&kRegistrant, route,
                                        MakeNetworkEventHandler(std::move(handler)));
    };
    RegisterFor() = [&controller](const void* registrant, const std::string& route,
                                  PushHandler handler) {
        controller.RegisterNetworkEvent(registrant, route,
                                        MakeNetworkEventHandler(std::move(handler)));
    };
    UnregisterNetworkEventsImpl = [&controller](const void* registrant) {
        controller.UnregisterNetworkEvent(registrant);
    };
    ConnectWithGateImpl = [&controller](const std::string& url) {
        controller.ConnectWithGate(url);
    };
    GateUrlImpl = [&controller] { return controller.GateUrl(); };
    // Runs after RegisterFor is set, and calls the hook directly: going through
    // RegisterNetworkEvent would append to the list being walked. Handlers are copied, so they
    // remain for the next controller.
    for (const Push& push : Registered()) RegisterFor()(push.registrant, push.route, push.handler);
}

void NetworkSeam::Detach() {
    RequestImpl = nullptr;
    RegisterNetworkEventImpl = nullptr;
    RegisterFor() = nullptr;
    UnregisterNetworkEventsImpl = nullptr;
    ConnectWithGateImpl = nullptr;
    GateUrlImpl = nullptr;
    // UseNetworkController leaves the two index hooks alone; once cleared, index calls go to
    // NetworkController's static functions.
    GetGateServerIndexImpl = nullptr;
    SetGateServerIndexImpl = nullptr;
}

void NetworkSeam::ConnectWithGate(const std::string& url) {
    if (!ConnectWithGateImpl) return Missing("ConnectWithGate");
    ConnectWithGateImpl(url);
}

std::string NetworkSeam::GateUrl() {
    // An unset hook yields an empty string, without a warning.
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
