#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "json/JsonValue.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "net/NetworkError.h"
#include "net/NetworkRequest.h"
#include "net/PomeloClient.h"

namespace dova {

class Loom;

/// A handler of one server push. Handlers are compared by identity, so the same handler object
/// is what `UnregisterEvent` removes.
using NetworkEventHandler = std::function<void(const JsonObjectPtr&)>;
using NetworkEventHandlerPtr = std::shared_ptr<const NetworkEventHandler>;
/// Wraps a callable as a push handler.
inline NetworkEventHandlerPtr MakeNetworkEventHandler(NetworkEventHandler handler) {
    return std::make_shared<const NetworkEventHandler>(std::move(handler));
}

/// The transport under the connection controller: at most one Pomelo connection to a connector,
/// the in-flight request list with its per-frame pass, HTTP requests for URL routes, and the
/// registry of push handlers, bound to every new connection. Everything that arrives on the
/// protocol client is handed to the main thread (`Loom`) before any logic runs; a callback of a
/// connection that was replaced or torn down does nothing. The main thread drives the current
/// connection itself (a `Loom` poller: every pass and every `WaitForWork`), so a reply wakes it
/// directly; the client's worker stands in only while the main thread stays away. All traffic is logged
/// (`NetworkLog`). Failures reach the owner through the one error callback. Main thread only.
class Network {
public:
    using ErredCallback = std::function<void(NetworkError, const NetworkRequestPtr&)>;

    /// Seconds allowed for opening a connection and completing its handshake.
    static constexpr float SOCKET_CONNECT_TIMEOUT = 5.0f;
    /// The largest HTTP reply (the gate's) taken; a larger one fails its request.
    static inline std::uint64_t HttpReplyMaxBytes = 4 * 1024 * 1024;

    /// Subscribes the per-frame pass to `Loom::Updated` (until destruction). `clientOptions`
    /// tune the protocol client (its own connect time-out is always off: this class times it).
    explicit Network(ErredCallback erred, PomeloClientOptions clientOptions = {});
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    /// Tears down any connection and starts a new one; `onSocketConnected` runs on the main
    /// thread once the handshake (with user data {"tag": tag}) is answered.
    void ConnectSocket(const std::string& host, int port, const std::string& tag,
                       std::function<void()> onSocketConnected);
    /// Drops every socket request from the in-flight list and closes the connection. Nothing is
    /// reported to the owner; each dropped request completes as failed (its `Erred` runs), so no
    /// caller waits for an answer that can no longer come.
    void DisconnectSocket();
    /// True from the answered handshake until a teardown or a failure report.
    bool SocketConnected() const noexcept { return _socketConnected; }

    /// Adds a push handler (the same handler twice is called twice) and re-binds.
    void RegisterEvent(const void* registrant, const std::string& name,
                       NetworkEventHandlerPtr handler);
    /// Removes the first occurrence of one handler; nothing happens when it is not registered.
    void UnregisterEvent(const void* registrant, const std::string& name,
                         const NetworkEventHandlerPtr& handler);
    /// Removes all of a registrant's handlers.
    void UnregisterEvent(const void* registrant);

    /// Puts a request under way and sends it within this call when it can go; false (and
    /// nothing changed) for a socket request while no socket is connected.
    bool Request(const NetworkRequestPtr& request);
    /// Removes a request from the in-flight list: its later answer, time-out or failure is
    /// ignored.
    void CancelRequest(const NetworkRequestPtr& request);
    void CancelAllRequests();
    /// Takes out, in list order, every request with `RetryWhenErred` except URL requests that
    /// need neither connection nor login.
    std::vector<NetworkRequestPtr> ExtractRequestsForSocketReconnecting();
    /// The in-flight list, in the order requests were handed over.
    const std::vector<NetworkRequestPtr>& Requests() const noexcept { return _requests; }

    /// The form fields of a JSON object: one per member; a 32-bit integer as its digits, a text
    /// as itself, other values as their JSON text. URL-encoded, in member order.
    static std::string JsonToForm(const JsonObjectPtr& json);

private:
    struct Life;
    struct Attempt;
    struct Pump;

    bool SendSocketRequest(const NetworkRequestPtr& request);
    bool SendWwwRequest(const NetworkRequestPtr& request);
    static Task WwwRequestTask(std::shared_ptr<Life> life, NetworkRequestPtr request);
    std::vector<NetworkRequestPtr> TearDown();
    void UpdatePomeloEvents();
    void HandleState(const std::shared_ptr<Attempt>& attempt, PomeloState state);
    void HandleHandshake(const std::shared_ptr<Attempt>& attempt);
    void HandleResponse(const std::shared_ptr<Attempt>& attempt, std::uint32_t id,
                        const JsonObjectPtr& reply);
    void DispatchEvent(const std::string& name, const JsonObjectPtr& body);
    bool IsCurrent(const Attempt* attempt) const noexcept;

    void ProcessRequests();
    /// Subscribes the request pass to the live Loom unless it already is.
    void FollowLoom();
    void ProcessRequest(const NetworkRequestPtr& request);
    bool IsStale(const NetworkRequestPtr& request) const;
    void Remove(const NetworkRequestPtr& request);
    void OnRequestResponded(const NetworkRequestPtr& request, const JsonObjectPtr& reply);
    void OnRequestTimeouted(const NetworkRequestPtr& request);
    void OnRequestErred(const NetworkRequestPtr& request, const std::string& error);

    using Registrants = std::vector<std::pair<const void*, std::vector<NetworkEventHandlerPtr>>>;

    ErredCallback _erred;
    PomeloClientOptions clientOptions_;
    std::shared_ptr<Life> life_;
    std::shared_ptr<Attempt> _client;  // the current attempt and its client
    std::vector<NetworkRequestPtr> _requests;
    std::map<std::string, Registrants> _events;
    bool _socketConnected = false;
    std::uint64_t loomSerial_ = 0;  // the Loom whose frames process the requests
    Event<>::Id updateSubscription_ = 0;
    std::shared_ptr<Pump> pump_;  // drives the current connection on the main thread
    std::int32_t pollerId_ = 0;
};

}  // namespace dova
