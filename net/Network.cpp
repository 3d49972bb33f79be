/*
 * Keeps one socket connection and one list of in-flight requests, socket and HTTP alike, and
 * completes them on the main thread. ConnectSocket replaces the current Attempt, whose sink queues
 * what the client reports for the handlers here. Requests enter through Request, are sent or timed
 * out by ProcessRequest, and end in OnRequestResponded, OnRequestTimeouted or OnRequestErred.
 * Presence in `_requests` is what makes a request live: once it is removed, a later outcome is
 * ignored. Life lets queued work and HTTP tasks outlast the Network object.
 */
#include "net/Network.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "core/DataUtil.h"
#include "core/Loom.h"
#include "json/JsonLite.h"
#include "engine/runtime/ThreadPool.h"
#include "net/HttpExchange.h"
#include "net/NetworkLog.h"

namespace dova {

// What queued main-thread work and worker threads share with the transport: the transport
// itself while it lives (read on the main thread only) and the current attempt (read anywhere).
struct Network::Life {
    Network* network = nullptr;
    std::atomic<const Attempt*> current{nullptr};
};

// One connection attempt: its address, its client and the sink of that client. The sink runs
// on the thread driving the client (the main thread inside a poll or wait, else the client's
// worker) and only compares, flags and queues, so the order of delivery is the queue's.
struct Network::Attempt : PomeloClientSink, std::enable_shared_from_this<Attempt> {
    std::shared_ptr<Life> life;
    std::string host;
    int port = 0;
    std::string tag;
    std::function<void()> onSocketConnected;
    std::shared_ptr<PomeloClient> client;
    // Written by the pool job that starts the timer and read by the handshake and the teardown,
    // possibly on other threads, hence atomic; 0 until the timer is started.
    std::atomic<std::int32_t> connectTimer{0};
    // Once set, a late handshake is ignored, so an attempt reported as timed out does not turn
    // into a connection afterwards.
    std::atomic<bool> timedOut{false};

    std::mutex boundLock;
    std::unordered_set<std::string> bound;  // push names bound to this client

    // Maps the ids of this connection to their requests. A cancelled or timed-out request keeps
    // its entry until the reply or the teardown; IsStale then decides whether the answer still
    // counts.
    std::unordered_map<std::uint32_t, NetworkRequestPtr> pending;  // main thread only

    // TearDown clears `life->current`, so an old attempt sees false here on whichever thread it
    // asks, without touching the Network object.
    bool Current() const { return life->current.load(std::memory_order_acquire) == this; }

    // Runs `work` on the main thread with the transport, if it still lives then.
    template <class F>
    void OnMain(F work) {
        if (!Loom::Exists()) return;
        // The queued lambda keeps the attempt alive until it runs. It reads `network` only then,
        // because the destructor may have cleared it after the work was queued.
        Loom::Instance().InvokeOnMainThread(
            [self = shared_from_this(), work = std::move(work)]() mutable {
                if (Network* network = self->life->network) work(*network, self);
            });
    }

    void OnPomeloState(PomeloState state) override {
        OnMain([state](Network& network, const std::shared_ptr<Attempt>& self) {
            network.HandleState(self, state);
        });
    }
    void OnPomeloOpened() override {
        if (!Current() || timedOut.load()) return;
        auto user = JsonObject::Create();
        user->Set("tag", tag);
        // Answers a server keeps for re-sent requests belong to this run only.
        user->Set("launch", DataUtil::LaunchId());
        client->Handshake(user);
    }
    void OnPomeloHandshake(const JsonObjectPtr&) override {
        if (!Current() || timedOut.load()) return;
        // The timer covers opening and handshake together, so it is stopped here rather than when
        // the queued HandleHandshake runs. If it has already fired, `timedOut` makes that handler
        // give up.
        if (Loom::Exists()) Loom::Instance().CancelInvoke(connectTimer.load());
        OnMain([](Network& network, const std::shared_ptr<Attempt>& self) {
            network.HandleHandshake(self);
        });
    }
    void OnPomeloResponse(std::uint32_t id, const JsonObjectPtr& reply) override {
        OnMain([id, reply](Network& network, const std::shared_ptr<Attempt>& self) {
            network.HandleResponse(self, id, reply);
        });
    }
    void OnPomeloPush(const std::string& route, const JsonObjectPtr& body) override {
        {
            // UpdatePomeloEvents rewrites this set on the main thread while the client's worker
            // may be reading it. A push nobody handles is discarded here and costs no main-thread
            // work.
            std::lock_guard lock(boundLock);
            if (!bound.count(route)) return;
        }
        OnMain([route, body](Network& network, const std::shared_ptr<Attempt>&) {
            network.DispatchEvent(route, body);
        });
    }
};

// The main thread's side of the current connection: `Loom` polls it every pass and waits in
// it, so the protocol client runs on the main thread and its replies need no hand-off.
struct Network::Pump : MainThreadPoller {
    mutable std::mutex lock;
    std::shared_ptr<PomeloClient> client;  // the current connection's; guarded by lock

    // Returns a copy, so polling and waiting go on without the lock: Set is not held up by a long
    // wait, and a client replaced meanwhile lives until the call returns.
    std::shared_ptr<PomeloClient> Client() const {
        std::lock_guard guard(lock);
        return client;
    }
    void Set(std::shared_ptr<PomeloClient> current) {
        std::lock_guard guard(lock);
        client = std::move(current);
    }
    void Poll() override {
        if (auto c = Client()) c->Poll();
    }
    bool Wait(double seconds) override {
        auto c = Client();
        return c && c->WaitFor(seconds);
    }
    void Wake() override {
        if (auto c = Client()) c->Wake();
    }
};

Network::Network(ErredCallback erred, PomeloClientOptions clientOptions)
    : _erred(std::move(erred)),
      clientOptions_(std::move(clientOptions)),
      life_(std::make_shared<Life>()),
      pump_(std::make_shared<Pump>()) {
    // These two settings override the caller's: ConnectSocket runs its own timer, and Pump drives
    // the client from the main thread.
    clientOptions_.ConnectTimeout = std::chrono::milliseconds(0);
    clientOptions_.DrivenByOwner = true;
    life_->network = this;
    FollowLoom();
}

// Called from the constructor, ConnectSocket and Request, so a new Loom is noticed the next time
// the transport is used.
void Network::FollowLoom() {
    // A Loom destroyed and made again (a restart in the same process) has none of our
    // subscriptions: without this no request would ever be sent late or time out.
    if (Loom::Exists() && Loom::Instance().Serial() == loomSerial_) return;
    Loom& loom = Loom::Instance();
    loomSerial_ = loom.Serial();
    updateSubscription_ = loom.Updated.Subscribe([this] { ProcessRequests(); });
    pollerId_ = loom.AddPoller(pump_);
}

Network::~Network() {
    // The stored ids mean something only to the Loom that issued them, so a different one is left
    // alone.
    if (Loom::Exists() && Loom::Instance().Serial() == loomSerial_) {
        Loom::Instance().Updated.Unsubscribe(updateSubscription_);
        Loom::Instance().RemovePoller(pollerId_);
    }
    // Cleared before TearDown so that work already queued finds no transport when it runs.
    life_->network = nullptr;
    TearDown();  // no callbacks while the owner goes away
}

bool Network::IsCurrent(const Attempt* attempt) const noexcept {
    return _client && _client.get() == attempt;
}

// ---- Connection ------------------------------------------------------------------------------

void Network::ConnectSocket(const std::string& host, int port, const std::string& tag,
                            std::function<void()> onSocketConnected) {
    // The old connection goes first: its socket requests fail and its attempt stops being current
    // before the new one exists.
    DisconnectSocket();
    auto attempt = std::make_shared<Attempt>();
    attempt->life = life_;
    attempt->host = host;
    attempt->port = port;
    attempt->tag = tag;
    attempt->onSocketConnected = std::move(onSocketConnected);
    attempt->client = std::make_shared<PomeloClient>(attempt, clientOptions_);
    _client = attempt;
    FollowLoom();
    pump_->Set(attempt->client);
    // Published before the job is posted, because the job gives up unless its attempt is current.
    life_->current.store(attempt.get(), std::memory_order_release);

    // The job holds only a weak reference, so an attempt dropped before the pool gets to it is
    // neither kept alive nor connected.
    std::weak_ptr<Attempt> weak = attempt;
    ThreadPool::Shared().Post([weak] {
        auto self = weak.lock();
        if (!self || !self->Current() || !Loom::Exists()) return;
        self->timedOut.store(false);
        std::weak_ptr<Attempt> timerWeak = self;
        // Started before Connect, so the 5 seconds cover the opening of the socket as well as the
        // handshake.
        self->connectTimer.store(Loom::Instance().InvokeOnMainThread(
            [timerWeak] {
                auto attempt = timerWeak.lock();
                if (!attempt) return;
                Network* network = attempt->life->network;
                if (!network || !network->IsCurrent(attempt.get())) return;
                // Set before the report, so a handshake already queued behind this call is refused
                // by HandleHandshake.
                attempt->timedOut.store(true);
                network->HandleState(attempt, PomeloState::Timeout);
            },
            SOCKET_CONNECT_TIMEOUT));
        self->client->Connect(self->host, self->port);
    });
}

void Network::DisconnectSocket() {
    // The list is already stripped when the first OnErred runs, so a handler may add or cancel
    // requests without disturbing the loop below.
    auto dropped = TearDown();
    for (const auto& request : dropped) {
        NetworkLog::Erred("Disconnected", request->Route,
                          request->SendDate().value_or(NetworkLog::Now()), request->Message);
        request->OnErred();
    }
}

// Returns the removed requests and leaves it to the caller whether to tell them. URL requests need
// no socket and stay: [url A, socket B, url C, socket D] keeps A, C and returns B, D.
std::vector<NetworkRequestPtr> Network::TearDown() {
    std::vector<NetworkRequestPtr> dropped;
    auto kept = std::stable_partition(_requests.begin(), _requests.end(),
                                      [](const NetworkRequestPtr& r) { return r->IsUrl(); });
    dropped.assign(kept, _requests.end());
    _requests.erase(kept, _requests.end());
    if (_client) {
        _socketConnected = false;
        // The local reference keeps the attempt alive until its client is closed, while the rest
        // of the class already sees no connection.
        auto attempt = std::move(_client);
        _client.reset();
        pump_->Set(nullptr);
        life_->current.store(nullptr, std::memory_order_release);
        attempt->client->SetSink(nullptr);
        {
            std::lock_guard lock(attempt->boundLock);
            attempt->bound.clear();
        }
        attempt->client->Disconnect();
        attempt->pending.clear();
        if (Loom::Exists()) Loom::Instance().CancelInvoke(attempt->connectTimer.load());
    }
    return dropped;
}

// A failure only lowers the flag and tells the owner. The attempt and the socket requests stay in
// place, so the owner can still extract the retryable ones before the next teardown fails them.
void Network::HandleState(const std::shared_ptr<Attempt>& attempt, PomeloState state) {
    NetworkLog::State(state);
    if (!IsCurrent(attempt.get())) return;
    auto error = NetworkErrorOf(state, attempt->client->LastError());
    if (!error) return;
    _socketConnected = false;
    if (_erred) _erred(*error, nullptr);
}

void Network::HandleHandshake(const std::shared_ptr<Attempt>& attempt) {
    if (!IsCurrent(attempt.get()) || attempt->timedOut.load()) return;
    // The order matters: the callback may send a request at once, and Request refuses socket
    // requests while this flag is false.
    _socketConnected = true;
    UpdatePomeloEvents();
    if (attempt->onSocketConnected) attempt->onSocketConnected();
}

void Network::HandleResponse(const std::shared_ptr<Attempt>& attempt, std::uint32_t id,
                             const JsonObjectPtr& reply) {
    // An unknown id is ignored, which also covers replies queued before a teardown, since that
    // empties `pending`. The entry is erased before the callback, so one id is answered at most
    // once.
    auto it = attempt->pending.find(id);
    if (it == attempt->pending.end()) return;
    auto request = std::move(it->second);
    attempt->pending.erase(it);
    OnRequestResponded(request, reply);
}

// ---- Push registry ---------------------------------------------------------------------------

void Network::RegisterEvent(const void* registrant, const std::string& name,
                            NetworkEventHandlerPtr handler) {
    // Registrants are kept in a vector, so DispatchEvent calls them in the order in which each
    // first registered for the name.
    auto& registrants = _events[name];
    auto it = std::find_if(registrants.begin(), registrants.end(),
                           [registrant](const auto& entry) { return entry.first == registrant; });
    if (it == registrants.end()) {
        registrants.emplace_back(registrant, std::vector<NetworkEventHandlerPtr>{});
        it = std::prev(registrants.end());
    }
    it->second.push_back(std::move(handler));
    UpdatePomeloEvents();
}

void Network::UnregisterEvent(const void* registrant, const std::string& name,
                              const NetworkEventHandlerPtr& handler) {
    auto named = _events.find(name);
    if (named == _events.end()) return;
    auto& registrants = named->second;
    auto it = std::find_if(registrants.begin(), registrants.end(),
                           [registrant](const auto& entry) { return entry.first == registrant; });
    if (it == registrants.end()) return;
    auto found = std::find(it->second.begin(), it->second.end(), handler);
    if (found == it->second.end()) return;
    it->second.erase(found);
    // Empty lists are pruned on both levels, because UpdatePomeloEvents binds each name still
    // present in `_events`.
    if (it->second.empty()) registrants.erase(it);
    if (registrants.empty()) _events.erase(named);
    UpdatePomeloEvents();
}

void Network::UnregisterEvent(const void* registrant) {
    for (auto named = _events.begin(); named != _events.end();) {
        auto& registrants = named->second;
        std::erase_if(registrants, [registrant](const auto& e) { return e.first == registrant; });
        named = registrants.empty() ? _events.erase(named) : std::next(named);
    }
    UpdatePomeloEvents();
}

void Network::UpdatePomeloEvents() {
    // Without a connection there is nothing to bind; HandleHandshake calls this again once one is
    // up.
    if (!_client) return;
    std::lock_guard lock(_client->boundLock);
    _client->bound.clear();
    for (const auto& [name, registrants] : _events) _client->bound.insert(name);
}

// The copied list also shares ownership of the handlers, so one that is unregistered during the
// dispatch stays valid and is still called this time.
void Network::DispatchEvent(const std::string& name, const JsonObjectPtr& body) {
    NetworkLog::ServerEvent(name, body);
    auto named = _events.find(name);
    if (named == _events.end()) return;
    // Handlers may change the registry; they run over the registry as it stood.
    auto registrants = named->second;
    for (const auto& [registrant, handlers] : registrants) {
        for (const auto& handler : handlers) (*handler)(body);
    }
}

// ---- Requests --------------------------------------------------------------------------------

bool Network::Request(const NetworkRequestPtr& request) {
    if (!request->IsUrl() && !_socketConnected) return false;
    FollowLoom();
    request->Refresh();
    _requests.push_back(request);
    // The request may be finished before this returns: a socket notification completes inside the
    // call, so true does not mean it is still in the list.
    ProcessRequest(request);
    return true;
}

// No callback runs. A socket reply or a running HTTP exchange may still finish later, and IsStale
// then discards its result.
void Network::CancelRequest(const NetworkRequestPtr& request) {
    Remove(request);
}

void Network::CancelAllRequests() {
    _requests.clear();
}

std::vector<NetworkRequestPtr> Network::ExtractRequestsForSocketReconnecting() {
    std::vector<NetworkRequestPtr> extracted;
    std::vector<NetworkRequestPtr> kept;
    for (auto& request : _requests) {
        // A socket request needs only RetryWhenErred to be taken; a URL request needs
        // ConnectedOnly or LoginedOnly as well.
        bool take = request->RetryWhenErred &&
                    !(request->IsUrl() && !request->ConnectedOnly && !request->LoginedOnly);
        (take ? extracted : kept).push_back(std::move(request));
    }
    _requests = std::move(kept);
    return extracted;
}

// Callbacks can change the list during the pass, so the index moves on only if its slot still
// holds the same request. With [A, B], when A times out and is removed, B slides into slot 0 and
// is handled next.
void Network::ProcessRequests() {
    for (std::size_t i = 0; i < _requests.size();) {
        auto request = _requests[i];
        ProcessRequest(request);
        if (i < _requests.size() && _requests[i] == request) ++i;
    }
}

void Network::ProcessRequest(const NetworkRequestPtr& request) {
    // A request that could not be sent stays in the list and is tried again on the next pass; its
    // time-out is not checked until it has been sent.
    if (!request->Sent()) {
        bool sent = request->IsUrl() ? SendWwwRequest(request) : SendSocketRequest(request);
        if (!sent) return;
        // Must precede the log call, which dereferences SendDate() without a check.
        request->OnSent();
        NetworkLog::Request(request->Route, *request->SendDate(), request->Message);
        // No reply will come for a socket notification, so it completes with a null reply as soon
        // as it is sent.
        if (request->IsNotification && !request->IsUrl()) {
            OnRequestResponded(request, nullptr);
            return;
        }
    }
    if (request->IsTimeout()) OnRequestTimeouted(request);
}

bool Network::SendSocketRequest(const NetworkRequestPtr& request) {
    if (!_socketConnected || !_client) return false;
    auto message = request->Message ? request->Message : JsonObject::Create();
    if (request->IsNotification) {
        (void)_client->client->Notify(request->Route, message);
        return true;
    }
    // A request the client could not put on the wire is never answered: its time-out governs.
    if (auto id = _client->client->Request(request->Route, message); id != 0)
        _client->pending[id] = request;
    return true;
}

bool Network::SendWwwRequest(const NetworkRequestPtr& request) {
    Loom::Instance().Start(WwwRequestTask(life_, request));
    return true;
}

// Static, with parameters held by value in the coroutine frame, so the task can be resumed after
// the Network object is gone.
Task Network::WwwRequestTask(std::shared_ptr<Life> life, NetworkRequestPtr request) {
    std::optional<std::string> form;
    if (request->Message) form = JsonToForm(request->Message);
    HttpExchange::Options options;
    options.MaxBodyBytes = HttpReplyMaxBytes;
    auto exchange = HttpExchange::Start(request->Route, std::move(form), options);
    while (!exchange->IsDone()) co_await WaitForFrames(1);
    // Read after the last suspension, since the transport may have been destroyed during the wait.
    Network* network = life->network;
    if (!network) co_return;
    if (!exchange->Error().empty()) {
        network->OnRequestErred(request, exchange->Error());
        co_return;
    }
    Value parsed;
    JsonObjectPtr reply;
    // A body that does not parse still counts as an answer: the request completes with a null
    // reply, not as an error.
    if (JsonLite::TryDeserializeObject(exchange->Body(), parsed)) reply = parsed.AsObject();
    network->OnRequestResponded(request, reply);
}

// {"a": 1, "b": "x", "c": null} becomes a=1&b=x&c= because a null keeps its key with an empty
// value.
std::string Network::JsonToForm(const JsonObjectPtr& json) {
    std::string form;
    if (!json) return form;
    for (const auto& [key, value] : *json) {
        if (!form.empty()) form += '&';
        form += HttpExchange::EscapeFormValue(key);
        form += '=';
        std::string text;
        if (value.IsString()) {
            text = value.AsString();
        } else if (!value.IsNull()) {
            text = JsonLite::SerializeObject(value);
        }
        form += HttpExchange::EscapeFormValue(text);
    }
    return form;
}

bool Network::IsStale(const NetworkRequestPtr& request) const {
    return std::find(_requests.begin(), _requests.end(), request) == _requests.end();
}

void Network::Remove(const NetworkRequestPtr& request) {
    auto it = std::find(_requests.begin(), _requests.end(), request);
    if (it != _requests.end()) _requests.erase(it);
}

void Network::OnRequestResponded(const NetworkRequestPtr& request, const JsonObjectPtr& reply) {
    if (IsStale(request)) return;
    NetworkLog::Response(request->Route, request->SendDate().value_or(NetworkLog::Now()), reply,
                         request->Message);
    // Removed before the callback, so the handler may hand the same request in again and a second
    // outcome of this sending finds it stale. The two methods below keep the same order.
    Remove(request);
    request->OnResponded(reply);
}

void Network::OnRequestTimeouted(const NetworkRequestPtr& request) {
    if (IsStale(request)) return;
    NetworkLog::Timeout(request->Route, request->SendDate().value_or(NetworkLog::Now()),
                        request->Message);
    Remove(request);
    request->OnTimeouted();
    // The owner hears of it after the request's own handler and may put the same request under way
    // again.
    if (_erred) _erred(NetworkError::RequestTimeout, request);
}

void Network::OnRequestErred(const NetworkRequestPtr& request, const std::string& error) {
    if (IsStale(request)) return;
    NetworkLog::Erred(error, request->Route, request->SendDate().value_or(NetworkLog::Now()),
                      request->Message);
    Remove(request);
    request->OnErred();
    if (_erred) _erred(NetworkError::RequestError, request);
}

}  // namespace dova
