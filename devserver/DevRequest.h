#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "json/JsonValue.h"

namespace dova {

class DevSession;

/// One request or notification as a route handler of the stand-in connector sees it.
struct DevRequest {
    /// The connection it came on; handlers may push to it, kick it or keep state in it.
    std::shared_ptr<DevSession> Session;
    std::string Route;
    JsonObjectPtr Message;
    /// The protocol's request id; 0 for a notification.
    std::uint32_t Id = 0;
    bool IsNotification = false;
    /// Answers a request later, from any thread, once; for handlers that return null.
    std::function<void(JsonObjectPtr reply)> Respond;
};

/// Handles one route on the connector's thread. Returns the reply, or null to answer later
/// through `DevRequest::Respond` (the return value of a notification handler is ignored).
using RouteHandler = std::function<JsonObjectPtr(DevRequest& request)>;

}  // namespace dova
