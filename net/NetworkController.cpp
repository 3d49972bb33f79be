/*
 * Takes the client from a gate request over HTTP through resource loading and the connector socket
 * to the Connected state, and holds back requests until they may go. Connect begins each start and
 * raises `_connectGeneration`, which lets a gate reply of an earlier start be recognised. Requests
 * that CanRequest refuses wait in `_pendingRequests`; a successful login or connector entry
 * releases those that have become possible. Failures reach Network_Erred, which re-sends the
 * request, opens the error box or hands over to AutoReconnect, and the box in turn can call
 * Connect again.
 */
#include "net/NetworkController.h"

#include <algorithm>
#include <cstdlib>

#include "core/Cache.h"
#include "core/Configuration.h"
#include "core/DataUtil.h"
#include "core/Loom.h"
#include "core/Operation.h"
#include "core/JsonUtil.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Log.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/GateReply.h"
#include "net/ResourceController.h"
#include "core/SceneRequest.h"
#include "net/WebAddress.h"

namespace dova {

namespace {
constexpr const char* kStatePath = "network.state";
constexpr const char* kGateUrlPath = "network.gateUrl";
// Stands for the local host address in ConnectWithGate; it is not an index into the list of gate
// URLs.
constexpr int kLocalGateIndex = -1;
constexpr int kLastGateIndex = static_cast<int>(Configuration::GATE_SERVER_COUNT) - 1;

// Looks at the "type" field inside the message, not at the route.
bool IsSync(const NetworkRequestPtr& request) {
    auto type = JsonUtil::GetString(Value(request->Message), "type");
    return type && *type == "sync";
}
}  // namespace

NetworkController::NetworkController(PomeloClientOptions clientOptions) {
    _network = std::make_unique<Network>(
        [this](NetworkError error, const NetworkRequestPtr& request) {
            Network_Erred(error, request);
        },
        std::move(clientOptions));
    _gameServerChanged = MakeNetworkEventHandler(
        [this](const JsonObjectPtr& message) { OnGameServerChanged(message); });
    _network->RegisterEvent(this, GAME_SERVER_CHANGED_NETWORK_EVENT_NAME, _gameServerChanged);
    Store::Root().Register(this, "user.logined", [this](Store*, ObserverCallbackEventArgs& e) {
        auto operation = e.Context.AsRecord<Operation>();
        // The event alone is not enough: only an operation that ended successfully marks the user
        // as logged in and releases waiting requests.
        if (!operation || operation->State() != OperationState::Successful) return;
        _logined = true;
        RequestPendingRequests();
    });
    Store::Root().Register(this, "user.logouted",
                           [this](Store*, ObserverCallbackEventArgs&) { _logined = false; });
    Cache::SetRequestSender([this](const std::string& route, const JsonObjectPtr& message,
                                   bool loginedOnly, Cache::Responded responded) {
        // Cache traffic is always retryable and waits for the Connected state; only the login
        // condition is left to Cache.
        Request(route, message, std::move(responded), loginedOnly, true, true);
    });
}

NetworkController::~NetworkController() {
    *_alive = false;
    // The sender, the store handlers and the transport all hold `this`, so they are cut off before
    // the members go away.
    Cache::SetRequestSender(nullptr);
    Store::Root().Unregister(this);
    _network.reset();
}

// ---- State and settings ----------------------------------------------------------------------

namespace {
Value NetworkMask() {
    auto context = JsonObject::Create();
    context->Set("key", NetworkController::NETWORK_MASK_KEY);
    return Value(context);
}
}  // namespace

NetworkState NetworkController::State() const {
    return static_cast<NetworkState>(Get<std::int32_t>(kStatePath, 0));
}

// The mask follows the state: Connecting shows it and every other state hides it, under the one
// key that NetworkMask supplies.
void NetworkController::SetState(NetworkState state) {
    Set(kStatePath, static_cast<std::int32_t>(state));
    Store::Root().Do(state == NetworkState::Connecting ? "ShowMask" : "HideMask", NetworkMask());
}

// Forces a stored value into the valid range, so it can index the URL list: -5 gives 0, a value
// past the end gives kLastGateIndex, and -1 passes through as the local gate.
int NetworkController::GateServerIndex() {
    int index = Cache::GetInt(GATE_SERVER_INDEX_CACHE_KEY, 0);
    if (index == kLocalGateIndex) return index;
    return std::clamp(index, 0, kLastGateIndex);
}

void NetworkController::SetGateServerIndex(int index) {
    if (index != kLocalGateIndex) index = std::clamp(index, 0, kLastGateIndex);
    // A missing key reads as 0, so choosing gate 0 for the first time would look like no change;
    // the HasKey test makes sure it is stored all the same.
    if (Cache::GetInt(GATE_SERVER_INDEX_CACHE_KEY, 0) != index ||
        !Preferences::Default().HasKey(GATE_SERVER_INDEX_CACHE_KEY))
        Cache::SetInt(GATE_SERVER_INDEX_CACHE_KEY, index);
}

std::string NetworkController::GateUrl() const {
    return GetString(kGateUrlPath).value_or("");
}

void NetworkController::SetGateUrl(const std::string& url) {
    Set(kGateUrlPath, url);
}

// 0, also the result for a missing setting, means no override: MakeRequest then leaves the
// request's own time-out.
double NetworkController::RequestTimeout() const {
    return GetDouble("resource.requestTimeout", 0);
}

int NetworkController::RequestErredRetryCount() const {
    return GetInt("resource.requestErrorRetryCount", 0);
}

int NetworkController::AutoReconnectCount() const {
    return GetInt("resource.autoReconnectCount", 0);
}

JsonObjectPtr NetworkController::GetClientInfo() {
    auto info = JsonObject::Create();
    info->Set("app", Configuration::APP);
    info->Set("device", DeviceInfo::PlatformName());
    info->Set("packageVersion", static_cast<std::int32_t>(Configuration::VERSION_CODE));
    info->Set("resourceVersion", static_cast<std::int32_t>(ResourceController::VersionCode()));
    auto channel = Bridge::GetChannel();
    info->Set("channel", channel.empty() ? std::string("official") : channel);
    info->Set("deviceId", DataUtil::GetDeviceId());
    return info;
}

// A variable that is set but empty counts as unset and gives the default.
std::string NetworkController::ClientToken() {
    const char* token = std::getenv("DOVA_CLIENT_TOKEN");
    return token && *token ? std::string(token) : std::string(DEFAULT_CLIENT_TOKEN);
}

// ---- Requests --------------------------------------------------------------------------------

NetworkRequestPtr NetworkController::MakeRequest(const std::string& route, JsonObjectPtr message,
                                                 Responded responded, bool loginedOnly,
                                                 bool retryWhenErrord, bool connectedOnly) const {
    // Every message made here carries an identity. One already present is kept; otherwise it is
    // written into the caller's own object, not into a copy.
    if (!message) {
        message = JsonUtil::CreateIdentity();
    } else if (!message->Contains(JsonUtil::IDENTITY_KEY)) {
        message->Set(JsonUtil::IDENTITY_KEY, DataUtil::GenerateIdentity());
    }
    auto request = NetworkRequest::Create();
    request->Route = route;
    request->ConnectedOnly = connectedOnly;
    request->LoginedOnly = loginedOnly;
    request->RetryWhenErred = retryWhenErrord;
    request->Message = std::move(message);
    request->Responded = std::move(responded);
    if (double timeout = RequestTimeout(); timeout > 0) request->Timeout = timeout;
    return request;
}

NetworkRequestPtr NetworkController::Request(const std::string& route, JsonObjectPtr message,
                                             Responded responded, bool loginedOnly,
                                             bool retryWhenErrord, bool connectedOnly) {
    auto request = MakeRequest(route, std::move(message), std::move(responded), loginedOnly,
                               retryWhenErrord, connectedOnly);
    Request(request);
    return request;
}

NetworkRequestPtr NetworkController::Request(const std::string& route, Responded responded,
                                             bool loginedOnly, bool retryWhenErrord,
                                             bool connectedOnly) {
    return Request(route, JsonObjectPtr{}, std::move(responded), loginedOnly, retryWhenErrord,
                   connectedOnly);
}

NetworkRequestPtr NetworkController::RequestWithMask(const std::string& route, JsonObjectPtr message,
                                                     Responded responded, bool loginedOnly,
                                                     bool retryWhenErrord, bool connectedOnly) {
    auto request = MakeRequest(route, std::move(message), std::move(responded), loginedOnly,
                               retryWhenErrord, connectedOnly);
    // Must be set before Request, which calls ShowMask first.
    request->MaskKey = route;
    Request(request);
    return request;
}

void NetworkController::Request(const NetworkRequestPtr& request) {
    // Comes before the check, so a request that has to wait in the queue has its mask shown too.
    request->ShowMask();
    if (CanRequest(request)) {
        (void)_network->Request(request);
        return;
    }
    // A newer sync takes the place of a queued one instead of lining up behind it: [A, sync1, B]
    // becomes [A, sync2, B].
    if (IsSync(request)) {
        auto queued = std::find_if(_pendingRequests.begin(), _pendingRequests.end(), IsSync);
        if (queued != _pendingRequests.end()) {
            *queued = request;
            return;
        }
    }
    _pendingRequests.push_back(request);
}

// ConnectedOnly asks for the Connected state, which is reached only after the connector entry.
// Without it an open socket is enough, and that is how the entry request itself gets through while
// the state is still Connecting.
bool NetworkController::CanRequest(const NetworkRequestPtr& request) const {
    if (request->LoginedOnly && !_logined) return false;
    if (request->ConnectedOnly && State() != NetworkState::Connected) return false;
    return request->IsUrl() || _network->SocketConnected();
}

void NetworkController::RequestPendingRequests() {
    for (std::size_t i = 0; i < _pendingRequests.size();) {
        auto request = _pendingRequests[i];
        if (!CanRequest(request)) {
            ++i;
            continue;
        }
        // Taken out before it is handed over, because Request may run callbacks that change this
        // queue. The index stays put, as the next request has moved into its slot.
        _pendingRequests.erase(_pendingRequests.begin() + static_cast<std::ptrdiff_t>(i));
        Request(request);
    }
}

// ---- Push registry ---------------------------------------------------------------------------

void NetworkController::RegisterNetworkEvent(const void* registrant, const std::string& name,
                                             NetworkEventHandlerPtr handler) {
    _network->RegisterEvent(registrant, name, std::move(handler));
}

void NetworkController::UnregisterNetworkEvent(const void* registrant, const std::string& name,
                                               const NetworkEventHandlerPtr& handler) {
    _network->UnregisterEvent(registrant, name, handler);
}

void NetworkController::UnregisterNetworkEvent(const void* registrant) {
    _network->UnregisterEvent(registrant);
}

// ---- Connection ------------------------------------------------------------------------------

void NetworkController::ConnectWithGate(std::optional<std::string> gateUrl) {
    if (!gateUrl) {
        int index = GateServerIndex();
        gateUrl = index == kLocalGateIndex ? Configuration::LOCAL_HOST_URL()
                                           : Configuration::GATE_SERVER_URLS()[index];
    }
    if (!IsWebAddress(*gateUrl)) {
        // The working link stays: an address no request can reach would leave it for nothing.
        Log::Warning("gate refused: not an http(s) address");
        return;
    }
    SetGateUrl(*gateUrl);
    // A start over asks afresh: a box of an earlier start that nobody answered (its scene went
    // with it) would otherwise keep every failure of this one from showing.
    DropPrompt();
    // Null means there is no known connector, so Connect asks the gate.
    Connect(nullptr);
}

// The stored state stays as it is and Network_Erred is not called, so no reconnect follows from
// this.
void NetworkController::Disconnect() {
    _network->DisconnectSocket();
}

void NetworkController::Connect(JsonObjectPtr socketInfo) {
    SetState(NetworkState::Connecting);
    // Must happen before either branch below, since both tear down the old connection and that
    // completes its remaining socket requests as failed. The extracted ones wait here for the new
    // connection.
    for (auto& request : _network->ExtractRequestsForSocketReconnecting())
        _pendingRequests.push_back(std::move(request));
    _socketInfo = std::move(socketInfo);
    // Makes the reply and the running OnGateResponded task of an earlier start recognisable as
    // outdated.
    ++_connectGeneration;
    // A gate request of an earlier start must not steer this one.
    if (_gateRequest) {
        _network->CancelRequest(_gateRequest);
        _gateRequest.reset();
    }
    // With known socket info the gate is skipped, which is the usual path of a reconnect and of a
    // server change.
    if (_socketInfo) {
        ConnectSocket(_socketInfo);
    } else {
        RequestSocketInfoFromGate();
    }
}

void NetworkController::RequestSocketInfoFromGate() {
    _network->DisconnectSocket();
    auto message = GetClientInfo();
    message->Set("scene", SceneRequest::CurrentSceneName());
    message->Set("token", ClientToken());
    // Built directly rather than through MakeRequest, so it gets neither an identity nor the
    // configured time-out.
    auto request = NetworkRequest::Create();
    request->Route = GateUrl();
    request->Message = message;
    std::weak_ptr<bool> alive = _alive;
    std::uint64_t generation = _connectGeneration;
    request->Responded = [this, alive, generation](const NetworkRequestPtr& r,
                                                   const JsonObjectPtr& reply) {
        if (alive.expired()) return;
        Loom::Instance().Start(OnGateResponded(r, reply, generation));
    };
    // The transport reports the same failure to Network_Erred after this handler. If that prompts
    // too, the box is already open and `_promptReconnect` remains true, so confirming still
    // reconnects.
    request->Timeouted = [this](const NetworkRequestPtr&) {
        SetState(NetworkState::Erred);
        PromptError(NetworkError::RequestTimeout, true);
    };
    request->Erred = [this](const NetworkRequestPtr&) {
        SetState(NetworkState::Erred);
        PromptError(NetworkError::DeviceError, true);
    };
    // Remembered before sending, so that a newer Connect can cancel it.
    _gateRequest = request;
    Request(request);
}

// Runs the reply's commands, then the resource step, then opens the socket. Each step may take
// time or start another connection, so lifetime and generation are checked again before going on.
Task NetworkController::OnGateResponded(NetworkRequestPtr request, JsonObjectPtr reply,
                                        std::uint64_t generation) {
    std::weak_ptr<bool> alive = _alive;
    // A newer start may have stored its own request here, which must not be cleared.
    if (_gateRequest == request) _gateRequest.reset();
    // Checked first, so a reply with such a number runs none of its commands.
    if (const auto bad = GateReply::OutOfRangeNumber(reply); !bad.empty()) {
        Log::Error("gate reply refused: \"" + bad + "\" is out of range");
        SetState(NetworkState::Erred);
        PromptError(NetworkError::ServerError, true);
        co_return;
    }
    auto operation = std::make_shared<Operation>();
    operation->SetState(OperationState::Processing);
    CommandController::ProcessCommand(JsonUtil::GetString(Value(reply), "cmds").value_or(""));
    // A "gate" command among them has started another connection.
    if (alive.expired() || generation != _connectGeneration) co_return;
    co_await ResourceController::Init(reply, operation);
    if (alive.expired() || generation != _connectGeneration) co_return;
    if (operation->State() != OperationState::Erred) {
        // Post commands take over from here: when there are any, the socket is not opened by this
        // task, even if the reply has an "ip".
        auto postcmds = JsonUtil::GetString(Value(reply), "postcmds").value_or("");
        if (!postcmds.empty()) {
            CommandController::ProcessCommand(postcmds);
            co_return;
        }
        if (!JsonUtil::GetString(Value(reply), "ip").value_or("").empty()) {
            operation->SetState(OperationState::Successful);
        } else {
            // Nothing would ever take the client on: say so instead of connecting forever.
            SetState(NetworkState::Erred);
            PromptError(NetworkError::ServerError, true);
            co_return;
        }
    }
    if (operation->State() == OperationState::Successful) {
        // Kept so that later reconnects go straight to this connector without asking the gate.
        _socketInfo = reply;
        ConnectSocket(reply);
    }
}

// Takes a gate reply or a server change message alike, reading "ip", "port" and "tag"; missing
// fields become an empty text or 0.
void NetworkController::ConnectSocket(const JsonObjectPtr& socketInfo) {
    Value info(socketInfo);
    auto host = JsonUtil::GetString(info, "ip").value_or("");
    int port = JsonUtil::GetInt(info, "port", 0);
    auto tag = JsonUtil::GetString(info, "tag").value_or("");
    _network->ConnectSocket(host, port, tag, [this] { InitConnector(); });
}

// Runs after each answered handshake. The request is not connected-only, because the state is
// still Connecting and it would wait in the queue forever. It is not retryable either, since the
// next connection sends an entry of its own.
void NetworkController::InitConnector() {
    auto message = JsonObject::Create();
    message->Set("client", GetClientInfo());
    Request(
        CONNECTOR_ENTRY_ROUTE, message,
        [this](const NetworkRequestPtr& request, const JsonObjectPtr& reply) {
            OnConnectorEntered(request, reply);
        },
        false, false, false);
}

void NetworkController::OnConnectorEntered(const NetworkRequestPtr& request,
                                           const JsonObjectPtr& reply) {
    if (!JsonUtil::Ok(reply)) {
        // A refused entry is no connection: the commands still run, then it counts as a failure.
        CommandController::ProcessMessage(reply, "cmds");
        _logined = false;
        AutoReconnect(NetworkError::ServerError, request);
        return;
    }
    // Comes before the commands and the queue, because CanRequest holds connected-only requests
    // back until the state is Connected. Requests that need a login go on waiting for the login
    // event.
    SetState(NetworkState::Connected);
    Store::Root().Do("HideMask", NetworkMask());
    CommandController::ProcessMessage(reply, "cmds");
    InitAutoReconnect();
    RequestPendingRequests();
}

// A null request means the connection itself failed; otherwise the given request timed out or
// erred.
void NetworkController::Network_Erred(NetworkError error, const NetworkRequestPtr& request) {
    if (request) {
        // With a retry count of 2, a SendCount() of 1 or 2 sends the request again and 3 gives up.
        if (request->RetryWhenErred && RequestErredRetryCount() >= request->SendCount()) {
            Request(request);
            return;
        }
        // A failed URL request says nothing about the socket, so the user is told but login and
        // connection are left alone.
        if (request->IsUrl()) {
            PromptError(error, false);
            return;
        }
    }
    // What remains is a lost link or a socket request that ran out of retries; both count as a
    // broken connection, and the login has to be made again.
    _logined = false;
    AutoReconnect(error, request);
}

void NetworkController::AutoReconnect(NetworkError error, const NetworkRequestPtr&) {
    // With AutoReconnectCount() at 2, failures at counts 0 and 1 schedule another Connect, and at
    // count 2 the user is asked instead.
    if (_currentAutoReconnectCount < AutoReconnectCount()) {
        std::weak_ptr<bool> alive = _alive;
        Loom::Instance().InvokeOnMainThread(
            [this, alive] {
                if (alive.expired()) return;
                ++_currentAutoReconnectCount;
                // Reads `_socketInfo` when the delay is over, not when it began; if it is null,
                // Connect goes through the gate.
                Connect(_socketInfo);
            },
            AUTO_RECONNECT_INTERVAL);
        return;
    }
    SetState(NetworkState::Erred);
    PromptError(error, true);
}

// The message serves as the new socket info, so the client moves to the server it names and later
// reconnects go there too.
void NetworkController::OnGameServerChanged(const JsonObjectPtr& message) {
    Connect(message);
}

// ---- Error box -------------------------------------------------------------------------------

std::string NetworkController::ErrorText(NetworkError error) {
    switch (error) {
        case NetworkError::DeviceError:
            return "当前网络环境不佳，是否重连？";
        case NetworkError::ConnectTimeout:
            return "连接超时，重新连接。";
        case NetworkError::ServerError:
            return "服务器出了一个问题，重新连接。";
        case NetworkError::ServerClosed:
            return "关服了！重新连接。";
        case NetworkError::ServerDisconnect:
            return "服务器断了！重新连接。";
        case NetworkError::RequestTimeout:
            return "请求超时，重新连接。";
        case NetworkError::RequestError:
            return "请求出了一个问题，重新连接。";
        // Covers any value without a text of its own, so the box is never empty.
        default:
            return "发生了什么事？重新连接。";
    }
}

void NetworkController::PromptError(NetworkError error, bool willReconnect) {
    if (GetBool("resource.serverStop", false)) return;
    // Noted before the early return, so a failure that needs a reconnect upgrades a box already
    // open. If a URL failure opened it and the link then breaks, the first text stays but
    // confirming now reconnects.
    if (willReconnect) _promptReconnect = true;
    if (_prompting) return;
    _prompting = true;
    // ConfirmPrompt shows the mask again if it goes on to reconnect.
    Store::Root().Do("HideMask", NetworkMask());
    std::weak_ptr<bool> alive = _alive;
    const std::uint64_t prompt = ++_promptGeneration;
    _promptBox = MessageBox::Create(ErrorText(error), [this, alive, prompt] {
        // A dropped box's button belongs to a start that is over.
        if (!alive.expired() && prompt == _promptGeneration) ConfirmPrompt();
    });
    Store::Root().Do(MessageBox::SHOW, Value(_promptBox));
}

void NetworkController::DropPrompt() {
    // Raised before the box is closed, so its button does nothing even if pressed or triggered
    // later.
    ++_promptGeneration;
    _prompting = false;
    _promptReconnect = false;
    if (auto box = std::move(_promptBox)) Store::Root().Do(MessageBox::CLOSE, Value(box));
}

void NetworkController::ConfirmPrompt() {
    // Cleared before Connect, so that a failure of the new start can open a box again.
    _prompting = false;
    _promptBox.reset();
    if (!_promptReconnect) return;
    Store::Root().Do("ShowMask", NetworkMask());
    _promptReconnect = false;
    // The user's consent starts a fresh round of automatic reconnects.
    _currentAutoReconnectCount = 0;
    Connect(_socketInfo);
}

}  // namespace dova
