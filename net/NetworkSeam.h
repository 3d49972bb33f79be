#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "json/JsonValue.h"

namespace dova {

class NetworkController;

/// The calls the command interpreter and the console make into the connection controller,
/// gathered so that the application points them at its controller once it has made it
/// (`UseNetworkController`) and tests at fakes. A push registered is kept and registered
/// again with each controller given; any other call without a hook logs a warning and does nothing.
class NetworkSeam {
public:
    /// Reply of a request: the reply object, null after a failure.
    using Responded = std::function<void(const JsonObjectPtr& reply)>;
    /// `NetworkController::Request(route, message, responded, loginedOnly, retryWhenErrord,
    /// connectedOnly)`.
    using RequestHook = std::function<void(const std::string& route, const JsonObjectPtr& message,
                                           Responded responded, bool loginedOnly,
                                           bool retryWhenErrord, bool connectedOnly)>;
    /// `NetworkController::RegisterNetworkEvent(route, handler)`: a server push by route.
    using PushHandler = std::function<void(const JsonObjectPtr& message)>;
    using RegisterNetworkEventHook =
        std::function<void(const std::string& route, PushHandler handler)>;

    static inline RequestHook RequestImpl;
    static inline RegisterNetworkEventHook RegisterNetworkEventImpl;
    /// `NetworkController::UnregisterNetworkEvent(registrant)`.
    static inline std::function<void(const void* registrant)> UnregisterNetworkEventsImpl;
    /// `NetworkController::ConnectWithGate(url)`.
    static inline std::function<void(const std::string& url)> ConnectWithGateImpl;
    /// `NetworkController::GateUrl`.
    static inline std::function<std::string()> GateUrlImpl;
    /// `NetworkController::GateServerIndex`, read and written.
    static inline std::function<std::int32_t()> GetGateServerIndexImpl;
    static inline std::function<void(std::int32_t)> SetGateServerIndexImpl;

    /// Points every hook at the controller and registers with it every push asked for so far.
    static void UseNetworkController(NetworkController& controller);
    /// Clears every hook (before the controller goes); the push registrations are kept.
    static void Detach();

    static void Request(const std::string& route, const JsonObjectPtr& message, Responded responded,
                        bool loginedOnly = true, bool retryWhenErrord = true,
                        bool connectedOnly = true);
    static void RegisterNetworkEvent(const std::string& route, PushHandler handler);
    /// A push that the registrant withdraws with `UnregisterNetworkEvents`.
    static void RegisterNetworkEvent(const void* registrant, const std::string& route,
                                     PushHandler handler);
    /// Withdraws every push of the registrant, from the controller and from those kept.
    static void UnregisterNetworkEvents(const void* registrant);
    static void ConnectWithGate(const std::string& url);
    static std::string GateUrl();
    /// The stored gate index (`NetworkController::GateServerIndex` unless a hook is set).
    static std::int32_t GetGateServerIndex();
    static void SetGateServerIndex(std::int32_t index);
};

}  // namespace dova
