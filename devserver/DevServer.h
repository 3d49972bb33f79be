#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "json/JsonValue.h"
#include "devserver/DevConnector.h"
#include "devserver/DevGate.h"
#include "devserver/DevHotUpdateServer.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevScenario.h"
#include "devserver/table/DevMatchTables.h"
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
    /// The player store: a SQLite file, or `DevPlayers::kMemory` (what tests use).
    std::filesystem::path DataFile = DevPlayers::kMemory;
    /// Pictures and pages the gate serves under "/files/" (none when empty).
    std::filesystem::path FilesFolder;
    /// A packed asset set (a platform folder with its "version.txt") served as the hot-update
    /// files on a free port and named in the environment's "assetBundle" (none when empty).
    std::filesystem::path HotUpdateFolder;
};

/// The stand-in game server: a gate (HTTP) and one connector (Pomelo over TCP), both on
/// 127.0.0.1 only, with the core routes registered. Later route families register their handlers
/// on `Connector()` (see docs/devserver.md).
class DevMatches;

class DevServer {
public:
    /// Opens the player store; throws std::runtime_error when it cannot.
    explicit DevServer(DevServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Starts the hot-update server, the connector, then the gate; on failure nothing is left
    /// listening.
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
    /// The competitions played at the tables (waiting room, rounds, promotion, prizes).
    DevMatchTables& MatchTables() noexcept { return *matchTables_; }
    /// The competitions ("lobby.match.*").
    DevMatches& Matches() noexcept { return *matches_; }
    /// The players, their holdings and the tables of the route families.
    DevPlayers& Players() noexcept { return *players_; }
    /// The environment the gate hands out (null when none was given).
    const JsonObjectPtr& Env() const noexcept { return options_.Env; }
    /// The hot-update file server; null without `HotUpdateFolder`.
    DevHotUpdateServer* HotUpdate() noexcept { return hotUpdate_.get(); }

    /// Pushes server commands ("onCommands" {"cmds"}) to every session the player is logged in
    /// on. Thread-safe; the pushes go out on the connector's thread.
    void PushCommands(std::int64_t uid, JsonArrayPtr cmds);
    /// Pushes server commands to every working session. Thread-safe.
    void PushCommandsToAll(JsonArrayPtr cmds);
    /// The key under which a request's money or item moves are applied once
    /// (`DevPlayers::Apply`): the session's player, the route and the request's "identity";
    /// empty when the request carries no identity.
    static std::string MoveIdentity(const DevRequest& request);
    /// The uid the session logged in with (0: none).
    static std::int64_t UidOf(const DevRequest& request);
    /// Pushes any route to the player's sessions. Thread-safe.
    void PushToPlayer(std::int64_t uid, const std::string& route, JsonObjectPtr body);

    /// Seconds a started competition's players wait in its waiting room before the first deal.
    static constexpr double kWaitingRoomSeconds = 5;

private:
    void ConnectMatchTables();

    DevServerOptions options_;
    std::unique_ptr<DevPlayers> players_;
    std::unique_ptr<DevHotUpdateServer> hotUpdate_;
    DevConnector connector_;
    std::unique_ptr<DevGate> gate_;
    std::unique_ptr<DevRooms> rooms_;
    std::unique_ptr<DevMatchTables> matchTables_;
    std::unique_ptr<DevMatches> matches_;
};

}  // namespace dova
