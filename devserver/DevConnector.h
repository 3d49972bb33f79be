#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <asio.hpp>

#include "json/JsonValue.h"
#include "devserver/DevRequest.h"
#include "devserver/DevScenario.h"
#include "devserver/DevSession.h"

namespace dova {

/// A request the connector received, as tests look at it.
struct ReceivedRequest {
    std::uint64_t SessionId = 0;
    std::string Route;
    JsonObjectPtr Message;
    bool IsNotification = false;
    /// The answer was replayed from an earlier request with the same "identity".
    bool Replayed = false;
};

/// The stand-in connector: Pomelo over TCP on 127.0.0.1, on a thread of its own.
///
/// Requests go to the route handlers registered with `Handle`, unless the scenario has rules for
/// the route (see `DevScenario`). A request whose message carries an "identity" that was already
/// answered for the same device, client run (the handshake's "launch") and route is not handled
/// again: the stored answer is sent
/// (a request still being answered makes the re-send wait for that answer). Handlers, timers
/// and everything that touches sessions run on the connector's thread, one at a time.
class DevConnector {
public:
    /// Answers kept for re-sent requests; the oldest are forgotten first.
    static constexpr std::size_t kReplayCapacity = 4096;
    /// Received requests kept for `Received`; the oldest are forgotten first.
    static constexpr std::size_t kReceivedCapacity = 10000;

    DevConnector();
    ~DevConnector();
    DevConnector(const DevConnector&) = delete;
    DevConnector& operator=(const DevConnector&) = delete;

    /// Listens on 127.0.0.1:port (0 picks a free port) and starts the thread.
    [[nodiscard]] bool Start(int port, std::string* error = nullptr);
    /// Closes every connection and the listener, and joins the thread.
    void Stop();
    /// The port listened on (also while connections are refused).
    int Port() const noexcept { return port_; }

    /// Registers (or replaces) the handler of a route. Thread-safe.
    void Handle(const std::string& route, RouteHandler handler);
    /// Applies the connector part and the route rules of a scenario. Thread-safe.
    void SetScenario(const DevScenario& scenario);
    /// Changes the connector settings alone (e.g. to refuse connections for a while).
    void SetScript(const ConnectorScript& script);
    ConnectorScript Script() const;

    /// Runs `task` on the connector's thread, at once or after `seconds`.
    void Post(std::function<void()> task);
    void After(double seconds, std::function<void()> task);

    /// The open sessions, in the order they were accepted. Thread-safe.
    std::vector<std::shared_ptr<DevSession>> Sessions() const;
    /// Sends a push to every working session. Thread-safe.
    void Broadcast(const std::string& route, const JsonObjectPtr& body);
    /// Kicks every session. Thread-safe.
    void KickAll(const std::string& reason);

    /// The requests and notifications received so far (the latest `kReceivedCapacity`), in
    /// order. Thread-safe.
    std::vector<ReceivedRequest> Received() const;
    /// How often the handler (or a scripted reply) of a route actually ran. Thread-safe.
    int HandledCount(const std::string& route) const;
    /// Connections accepted so far. Thread-safe.
    std::uint64_t AcceptedCount() const;
    /// Accepts that failed so far (each followed by a short pause). Thread-safe.
    std::uint64_t AcceptFailures() const;

    asio::io_context& Io() noexcept { return io_; }

private:
    friend class DevSession;
    struct ReplayEntry {
        JsonObjectPtr Reply;  // null while the first request is still being answered
        std::vector<std::pair<std::weak_ptr<DevSession>, std::uint32_t>> Waiting;
    };

    void Accept();
    void OpenAcceptor();
    void CloseAcceptor();
    void Dispatch(const std::shared_ptr<DevSession>& session, std::uint32_t id, std::string route,
                  JsonObjectPtr message, bool notification);
    void Finish(const std::shared_ptr<DevSession>& session, std::uint32_t id,
                const std::string& replayKey, const ReplyRule& rule, JsonObjectPtr reply);
    void Deliver(const std::shared_ptr<DevSession>& session, std::uint32_t id,
                 const ReplyRule& rule, const JsonObjectPtr& reply);
    void SendPushes(const std::shared_ptr<DevSession>& session,
                    const std::vector<ScriptedPush>& pushes);
    void Forget(DevSession* session);
    std::shared_ptr<const ConnectorScript> CurrentScript() const;

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
    asio::ip::tcp::acceptor acceptor_{io_};
    std::thread thread_;
    int port_ = 0;
    bool running_ = false;

    // Tasks queued on the connector's thread so far, so a handler's reply can tell whether it
    // must wait behind something the handler queued.
    std::atomic<std::uint64_t> queued_{0};
    mutable std::mutex mutex_;  // guards everything below
    std::shared_ptr<const ConnectorScript> script_ = std::make_shared<ConnectorScript>();
    std::unordered_map<std::string, RouteHandler> handlers_;
    std::map<std::string, std::vector<ReplyRule>> rules_;
    std::map<std::string, std::size_t> ruleCursor_;
    std::vector<std::shared_ptr<DevSession>> sessions_;
    std::deque<ReceivedRequest> received_;
    std::map<std::string, int> handled_;
    std::unordered_map<std::string, ReplayEntry> replay_;
    std::deque<std::string> replayOrder_;
    std::uint64_t nextSessionId_ = 1;
    std::uint64_t accepted_ = 0;
    std::uint64_t acceptFailures_ = 0;
};

}  // namespace dova
