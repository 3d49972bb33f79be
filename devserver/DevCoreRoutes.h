#pragma once

namespace dova {

class DevConnector;

/// Registers the routes every stand-in connector answers: "connector.handler.entry" (keeps the
/// client's device id on the session; replies {"code": 200}) and
/// "lobby.handler.getServerDateTime" ({"code": 200, "serverTime": milliseconds since 1970}).
void RegisterCoreRoutes(DevConnector& connector);

}  // namespace dova
