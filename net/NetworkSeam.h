#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/json/JsonValue.h"

namespace dova {

/// The calls the command interpreter, the console and the start-up make into the connection
/// controller, gathered so that they can be pointed at it once it exists (and at fakes in
/// tests). Every hook is optional: an unset one logs a warning and does nothing.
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
    /// `NetworkController::ConnectWithGate(url)`.
    static inline std::function<void(const std::string& url)> ConnectWithGateImpl;
    /// `NetworkController::GateUrl`.
    static inline std::function<std::string()> GateUrlImpl;
    /// `NetworkController::GateServerIndex`, read and written.
    static inline std::function<std::int32_t()> GetGateServerIndexImpl;
    static inline std::function<void(std::int32_t)> SetGateServerIndexImpl;

    static void Request(const std::string& route, const JsonObjectPtr& message, Responded responded,
                        bool loginedOnly = true, bool retryWhenErrord = true,
                        bool connectedOnly = true);
    static void RegisterNetworkEvent(const std::string& route, PushHandler handler);
    static void ConnectWithGate(const std::string& url);
    static std::string GateUrl();
    /// The stored gate index; when no hook is set, the preference "GateServerIndex" (0).
    static std::int32_t GetGateServerIndex();
    static void SetGateServerIndex(std::int32_t index);
};

}  // namespace dova
