#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <asio.hpp>

#include "json/JsonValue.h"
#include "devserver/DevScenario.h"
#include "net/protocol/PomeloPackage.h"
#include "net/protocol/PomeloPackageDecoder.h"

namespace dova {

class DevConnector;

/// One client connection of the stand-in connector.
///
/// `Push`, `Kick` and `Close` may be called from any thread; the rest, like the route handlers,
/// belongs to the connector's thread.
class DevSession : public std::enable_shared_from_this<DevSession> {
public:
    DevSession(DevConnector& connector, asio::ip::tcp::socket socket, std::uint64_t id);

    /// Number of the connection, 1, 2, ... in the order the connector accepted them.
    std::uint64_t Id() const noexcept { return id_; }
    /// True until the connection is closed.
    bool IsOpen() const noexcept { return open_.load(); }
    /// True once the client has acknowledged the handshake.
    bool IsWorking() const noexcept { return phase_ == Phase::Working; }

    /// Sends a push on this connection (dropped when it is closed or not yet working).
    void Push(std::string route, JsonObjectPtr body);
    /// Sends a kick package with {"reason": reason} and closes the connection.
    void Kick(std::string reason);
    /// Closes the connection without a word.
    void Close();

    /// The "user" member of the client's handshake (null before it).
    JsonObjectPtr HandshakeUser() const { return handshakeUser_; }
    /// The client run's "launch" of the handshake (empty without one): with the device id, the
    /// scope of answers kept for re-sent requests.
    std::string Launch() const;
    /// The client's device id, set by the entry handler; part of the key under which answers are
    /// kept for re-sent requests.
    std::string DeviceId;
    /// Free state for route handlers (the logged-in user, the table, ...).
    JsonObjectPtr Data = JsonObject::Create();

private:
    friend class DevConnector;
    enum class Phase { Init, WaitAck, Working, Closed };

    void Start();
    void Read();
    void HandlePackage(PomeloPackage& package);
    void OnHandshake(const std::string& body);
    void OnAck();
    void OnData(const std::string& body);
    void SendPackage(PackageType type, std::string_view body);
    void SendRaw(std::string_view bytes);
    void SendResponse(std::uint32_t requestId, const JsonObjectPtr& reply);
    void SendPush(const std::string& route, const JsonObjectPtr& body);
    void Write();
    /// Closes once everything queued is written (at once when nothing is left).
    void CloseAfterWrite();
    void CloseNow();
    void ScheduleWatchdog(std::chrono::steady_clock::duration after);

    DevConnector& connector_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer watchdog_;
    const std::uint64_t id_;
    std::atomic<bool> open_{true};
    Phase phase_ = Phase::Init;
    PomeloPackageDecoder decoder_;
    JsonObjectPtr handshakeUser_;
    std::shared_ptr<const ConnectorScript> script_;
    double heartbeatSeconds_ = 0;
    std::chrono::steady_clock::time_point lastReceived_{};
    std::array<char, 64 * 1024> readBuffer_{};
    std::string pending_;
    std::string outgoing_;
    bool writing_ = false;
    bool closeAfterWrite_ = false;
};

}  // namespace dova
