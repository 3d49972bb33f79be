#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "json/JsonValue.h"
#include "devserver/DevConnector.h"
#include "devserver/DevGate.h"
#include "devserver/DevScenario.h"
#include "devserver/table/DevRooms.h"

namespace dova {

/// Settings of the whole stand-in server.
struct DevServerOptions {
    /// 0 picks a free port (what tests do).
    int GatePort = 6088;
    int ConnectorPort = 3010;
    std::string Tag = "dev";
    /// Heartbeat interval the connector announces, in seconds (0: none).
    double HeartbeatSeconds = 10;
    JsonObjectPtr Env;
    JsonObjectPtr UserEnv;
    /// When not empty, the gate answers 403 to a request with another client "token".
    std::string ClientToken;
};

/// The stand-in game server: a gate (HTTP) and one connector (Pomelo over TCP), both on
/// 127.0.0.1 only, with the core routes registered. Later route families register their handlers
/// on `Connector()` (see docs/devserver.md).
class DevServer {
public:
    explicit DevServer(DevServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Starts the connector, then the gate; on failure nothing is left listening.
    [[nodiscard]] bool Start(std::string* error = nullptr);
    void Stop();

    /// Applies a scenario to the connector and the gate.
    void SetScenario(const DevScenario& scenario);
    /// Reads and applies a scenario file; false with the reason in `error` when it is unreadable.
    [[nodiscard]] bool LoadScenario(const std::filesystem::path& path,
                                    std::string* error = nullptr);

    int GatePort() const noexcept { return gate_->Port(); }
    int ConnectorPort() const noexcept { return connector_.Port(); }
    /// "http://127.0.0.1:{port}/gate/entry".
    std::string GateUrl() const;

    DevConnector& Connector() noexcept { return connector_; }
    DevGate& Gate() noexcept { return *gate_; }
    DevLogSink& Logs() noexcept { return gate_->Logs(); }
    /// The rooms and tables ("lobby.game.*" and "game.handler.action").
    DevRooms& Rooms() noexcept { return *rooms_; }

private:
    DevServerOptions options_;
    DevConnector connector_;
    std::unique_ptr<DevGate> gate_;
    std::unique_ptr<DevRooms> rooms_;
};

}  // namespace dova
