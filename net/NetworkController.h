#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"
#include "engine/runtime/Task.h"
#include "net/Network.h"
#include "net/NetworkError.h"
#include "net/NetworkRequest.h"
#include "net/NetworkState.h"
#include "core/MessageBox.h"

namespace dova {

/// The client's one link to the game servers. It asks the HTTP gate which connector to use,
/// lets the resource start-up run on the gate's reply, opens the socket to the connector,
/// announces the client with the connector entry, and from then on carries every request and
/// push registration. It keeps the connection state at "network.state" (raising "ShowMask" while
/// connecting and "HideMask" otherwise, both under its own key `NETWORK_MASK_KEY`), holds back requests that may not go yet, re-sends and
/// reconnects after failures, and shows one error box at a time. Main thread only.
///
/// The production instance is `Instance()`; tests may make their own, which unregister
/// everything when destroyed.
class NetworkController : public SingletonStore<NetworkController> {
public:
    using Responded = NetworkRequest::RespondedCallback;

    static constexpr const char* GATE_SERVER_INDEX_CACHE_KEY = "GateServerIndex";
    static constexpr const char* GAME_SERVER_CHANGED_NETWORK_EVENT_NAME = "onChangeGameServer";
    static constexpr float AUTO_RECONNECT_INTERVAL = 1.5f;
    static constexpr const char* CONNECTOR_ENTRY_ROUTE = "connector.handler.entry";
    /// The client "token" of the gate request when the deployment sets none
    /// (`DOVA_CLIENT_TOKEN`).
    static constexpr const char* DEFAULT_CLIENT_TOKEN = "dovagate";

    explicit NetworkController(PomeloClientOptions clientOptions = {});
    ~NetworkController() override;

    /// Connects through the gate: the given URL, or the gate chosen by `GateServerIndex`. A start
    /// over: a box of an earlier start still waiting is closed and forgotten.
    void ConnectWithGate(std::optional<std::string> gateUrl = std::nullopt);
    /// Tears the socket down; the state stays and no box is shown.
    void Disconnect();

    /// The int at "network.state" (Closed when absent).
    NetworkState State() const;
    /// The stored gate index: -1 for the local gate, else a position 0 .. 6 (a stored value
    /// outside -1 .. 6 reads clamped to 0 .. 6). A write stores only a changed value.
    static int GateServerIndex();
    static void SetGateServerIndex(int index);
    /// The gate URL in use ("network.gateUrl").
    std::string GateUrl() const;
    /// Server settings, read afresh: "resource.requestTimeout" (0), "resource.
    /// requestErrorRetryCount" (0), "resource.autoReconnectCount" (0).
    double RequestTimeout() const;
    int RequestErredRetryCount() const;
    int AutoReconnectCount() const;

    /// Builds a request (the message gets an "identity" unless it has one; no message becomes
    /// {"identity": n}) and sends or queues it. The request is returned for the caller to keep.
    NetworkRequestPtr Request(const std::string& route, JsonObjectPtr message, Responded responded,
                              bool loginedOnly = true, bool retryWhenErrord = true,
                              bool connectedOnly = true);
    NetworkRequestPtr Request(const std::string& route, Responded responded,
                              bool loginedOnly = true, bool retryWhenErrord = true,
                              bool connectedOnly = true);
    /// `Request` under the wait mask of the route's own key: shown now, hidden on the reply,
    /// the failure or the time-out; other waits and the connection's mask are left alone.
    NetworkRequestPtr RequestWithMask(const std::string& route, JsonObjectPtr message,
                                      Responded responded, bool loginedOnly = true,
                                      bool retryWhenErrord = true, bool connectedOnly = true);
    /// The mask key of the connection's own wait.
    static constexpr const char* NETWORK_MASK_KEY = "network";
    /// Sends a ready request now when it may go, else queues it (a newer "sync" replaces a
    /// queued one). A request with a `MaskKey` shows its mask first.
    void Request(const NetworkRequestPtr& request);

    void RegisterNetworkEvent(const void* registrant, const std::string& name,
                              NetworkEventHandlerPtr handler);
    void UnregisterNetworkEvent(const void* registrant, const std::string& name,
                                const NetworkEventHandlerPtr& handler);
    void UnregisterNetworkEvent(const void* registrant);

    /// {"app", "device", "packageVersion", "resourceVersion", "channel", "deviceId"}.
    static JsonObjectPtr GetClientInfo();
    /// The client "token" sent to the gate: `DOVA_CLIENT_TOKEN`, else `DEFAULT_CLIENT_TOKEN`.
    static std::string ClientToken();

    /// Shows the error box for `error` unless the server stop switch is on; with
    /// `willReconnect`, confirming it reconnects. One box at a time.
    void PromptError(NetworkError error, bool willReconnect);
    /// The box text of an error.
    static std::string ErrorText(NetworkError error);
    /// The box this controller shows, null when none.
    const MessageBoxPtr& PromptingBox() const noexcept { return _promptBox; }

    /// The logged-in flag that `LoginedOnly` requests wait for.
    bool Logined() const noexcept { return _logined; }
    /// The requests that wait to be sent, in order.
    const std::vector<NetworkRequestPtr>& PendingRequests() const noexcept {
        return _pendingRequests;
    }
    /// The connector address of the last or next connection (null: ask the gate).
    const JsonObjectPtr& SocketInfo() const noexcept { return _socketInfo; }
    int CurrentAutoReconnectCount() const noexcept { return _currentAutoReconnectCount; }
    /// The transport.
    Network& GetNetwork() noexcept { return *_network; }

private:
    NetworkRequestPtr MakeRequest(const std::string& route, JsonObjectPtr message,
                                  Responded responded, bool loginedOnly, bool retryWhenErrord,
                                  bool connectedOnly) const;
    void SetState(NetworkState state);
    void SetGateUrl(const std::string& url);
    void Connect(JsonObjectPtr socketInfo);
    bool CanRequest(const NetworkRequestPtr& request) const;
    void RequestPendingRequests();
    void RequestSocketInfoFromGate();
    Task OnGateResponded(NetworkRequestPtr request, JsonObjectPtr reply, std::uint64_t generation);
    void ConnectSocket(const JsonObjectPtr& socketInfo);
    void InitConnector();
    void OnConnectorEntered(const NetworkRequestPtr& request, const JsonObjectPtr& reply);
    void Network_Erred(NetworkError error, const NetworkRequestPtr& request);
    void AutoReconnect(NetworkError error, const NetworkRequestPtr& request);
    void InitAutoReconnect() { _currentAutoReconnectCount = 0; }
    void OnGameServerChanged(const JsonObjectPtr& message);
    void ConfirmPrompt();
    /// Forgets the box of an earlier start (closing it where it still shows).
    void DropPrompt();

    std::unique_ptr<Network> _network;
    JsonObjectPtr _socketInfo;
    std::vector<NetworkRequestPtr> _pendingRequests;
    bool _logined = false;
    int _currentAutoReconnectCount = 0;
    bool _prompting = false;
    bool _promptReconnect = false;
    MessageBoxPtr _promptBox;
    std::uint64_t _promptGeneration = 0;  // grows with every box and every dropped one
    NetworkRequestPtr _gateRequest;
    std::uint64_t _connectGeneration = 0;  // grows with every connection start
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    NetworkEventHandlerPtr _gameServerChanged;
};

}  // namespace dova
