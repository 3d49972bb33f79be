/*
 * Runs a TCP listener and its sessions on one io_context thread and answers requests from
 * handlers, scripted rules or stored replies. Accept creates the sessions; an incoming message
 * goes through Dispatch, which picks the source of the answer, then Finish, which stores it for
 * re-sends, then Deliver, which applies the rule's fault and pushes. The maps and lists are
 * guarded by mutex_, which is not recursive, so handlers run with it released. Once the thread
 * runs, the listener is opened and closed on that thread.
 */
#include "devserver/DevConnector.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>

#include "json/JsonLite.h"

namespace dova {

extern const std::string_view kGarbageBytes;

namespace {

using asio::ip::tcp;

JsonObjectPtr ErrorReply(int code, const std::string& text) {
    auto reply = JsonObject::Create();
    reply->Set("code", static_cast<std::int64_t>(code));
    reply->Set("msg", text);
    return reply;
}

}  // namespace

DevConnector::DevConnector() = default;

// Stop joins the thread first; destroying a std::thread that is still joinable would terminate the
// process.
DevConnector::~DevConnector() {
    Stop();
}

bool DevConnector::Start(int port, std::string* error) {
    // A second call on a running connector succeeds without looking at its port argument, so the
    // first port stays in use.
    if (running_) return true;
    port_ = port;
    try {
        // The listener opens on the calling thread, before the connector's own thread exists, so a
        // taken port is reported here as false with the error text.
        OpenAcceptor();
    } catch (const std::exception& e) {
        if (error)
            *error =
                "connector cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + e.what();
        return false;
    }
    running_ = true;
    Accept();
    thread_ = std::thread([this] {
        for (;;) {
            // An exception thrown by a task leaves run(), and the loop enters it again to go on
            // with the remaining tasks. A normal return comes after io_.stop(), because work_
            // keeps run() from ending when it is merely idle.
            try {
                io_.run();
                return;
            } catch (...) {
                // A failing handler must not stop the whole connector.
            }
        }
    });
    return true;
}

void DevConnector::Stop() {
    if (!running_) return;
    running_ = false;
    // Closing is posted so that it happens on the thread that uses the listener and the sessions.
    // The caller must be on another thread, since a thread cannot join itself.
    asio::post(io_, [this] {
        CloseAcceptor();
        for (auto& session : Sessions()) session->CloseNow();
        io_.stop();
    });
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    sessions_.clear();
}

void DevConnector::OpenAcceptor() {
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_));
    acceptor_.open(endpoint.protocol());
    // This option has to be set between open and bind to have an effect on the bind.
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    // Reads back the real port: a start with 0 may end up with, say, 49731. Reopening after a
    // refusal then binds that same number, so clients find the connector where it was.
    port_ = acceptor_.local_endpoint().port();
}

void DevConnector::CloseAcceptor() {
    std::error_code ignored;
    // The error_code overload does not throw. Closing also cancels the pending accept, whose
    // callback then finds the listener closed and ends the accept chain.
    acceptor_.close(ignored);
}

void DevConnector::Accept() {
    acceptor_.async_accept([this](std::error_code ec, tcp::socket socket) {
        if (!acceptor_.is_open()) return;
        if (!ec) {
            std::shared_ptr<DevSession> session;
            {
                std::lock_guard lock(mutex_);
                session = std::make_shared<DevSession>(*this, std::move(socket), nextSessionId_++);
                sessions_.push_back(session);
                ++accepted_;
            }
            // Started after the lock is released, so that code reached from here can take mutex_
            // itself.
            session->Start();
        } else {
            // Out of descriptors (or another passing failure): pause instead of spinning; the
            // open sessions are served meanwhile.
            {
                std::lock_guard lock(mutex_);
                ++acceptFailures_;
            }
            // The timer takes over re-arming, hence the return below: falling through to Accept
            // would start a second chain. The listener may be closed during the pause, so it is
            // checked again.
            After(0.1, [this] {
                if (acceptor_.is_open()) Accept();
            });
            return;
        }
        Accept();
    });
}

void DevConnector::Handle(const std::string& route, RouteHandler handler) {
    std::lock_guard lock(mutex_);
    handlers_[route] = std::move(handler);
}

void DevConnector::SetScenario(const DevScenario& scenario) {
    {
        std::lock_guard lock(mutex_);
        rules_ = scenario.Routes;
        // Cursors restart with the new rules, so the next request on a route gets its first rule.
        ruleCursor_.clear();
    }
    // Called outside the block above because SetScript locks mutex_ itself. A scenario without a
    // connector part leaves the current settings alone.
    if (scenario.HasConnector) SetScript(scenario.Connector);
}

void DevConnector::SetScript(const ConnectorScript& script) {
    bool refuseChanged;
    {
        std::lock_guard lock(mutex_);
        refuseChanged = script_->RefuseConnections != script.RefuseConnections;
        // A new object replaces the old one instead of changing it, so a holder of CurrentScript()
        // keeps reading one consistent set of settings.
        script_ = std::make_shared<ConnectorScript>(script);
    }
    if (!refuseChanged || !running_) return;
    auto apply = [this, refuse = script.RefuseConnections] {
        if (refuse) {
            CloseAcceptor();
        } else if (!acceptor_.is_open()) {
            try {
                OpenAcceptor();
                Accept();
            } catch (const std::exception&) {
                // The port was taken meanwhile; connections stay refused.
            }
        }
    };
    // On the connector's own thread, waiting for a posted task would block the very thread that
    // has to run it, so the change is applied directly.
    if (io_.get_executor().running_in_this_thread()) return apply();
    // Wait until the listener really is in the new state, so a test can connect right away.
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    asio::post(io_, [apply, done] {
        apply();
        done->set_value();
    });
    future.wait();
}

ConnectorScript DevConnector::Script() const {
    return *CurrentScript();
}

std::shared_ptr<const ConnectorScript> DevConnector::CurrentScript() const {
    std::lock_guard lock(mutex_);
    return script_;
}

void DevConnector::Post(std::function<void()> task) {
    // Counted before posting, so Dispatch can see that a handler queued something. A task posted
    // by another thread at that moment merely sends the reply through the queue too. After() does
    // not count, so a timer alone does not hold a reply back.
    queued_.fetch_add(1, std::memory_order_relaxed);
    asio::post(io_, std::move(task));
}

void DevConnector::After(double seconds, std::function<void()> task) {
    auto timer = std::make_shared<asio::steady_timer>(
        io_, std::chrono::duration_cast<asio::steady_timer::duration>(
                 std::chrono::duration<double>(std::max(0.0, seconds))));
    // The callback owns the timer; without that capture the timer would be destroyed on return and
    // its wait cancelled. A negative delay counts as zero.
    timer->async_wait([timer, task = std::move(task)](std::error_code ec) {
        if (!ec) task();
    });
}

std::vector<std::shared_ptr<DevSession>> DevConnector::Sessions() const {
    // Returning a copy lets callers loop without the lock, and its shared pointers keep a session
    // alive even if Forget removes it meanwhile.
    std::lock_guard lock(mutex_);
    return sessions_;
}

void DevConnector::Broadcast(const std::string& route, const JsonObjectPtr& body) {
    for (auto& session : Sessions()) session->Push(route, body);
}

void DevConnector::KickAll(const std::string& reason) {
    for (auto& session : Sessions()) session->Kick(reason);
}

std::vector<ReceivedRequest> DevConnector::Received() const {
    std::lock_guard lock(mutex_);
    return {received_.begin(), received_.end()};
}

int DevConnector::HandledCount(const std::string& route) const {
    std::lock_guard lock(mutex_);
    auto it = handled_.find(route);
    return it == handled_.end() ? 0 : it->second;
}

std::uint64_t DevConnector::AcceptFailures() const {
    std::lock_guard lock(mutex_);
    return acceptFailures_;
}

std::uint64_t DevConnector::AcceptedCount() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

void DevConnector::Forget(DevSession* session) {
    std::lock_guard lock(mutex_);
    std::erase_if(sessions_, [session](const auto& s) { return s.get() == session; });
}

// Chooses the answer in a fixed order: a stored reply for the same identity, then a scripted
// reply, then the handler. Choices are made under the lock and carried out after it.
void DevConnector::Dispatch(const std::shared_ptr<DevSession>& session, std::uint32_t id,
                            std::string route, JsonObjectPtr message, bool notification) {
    RouteHandler handler;
    ReplyRule rule;
    bool scripted = false;
    std::string replayKey;
    {
        std::lock_guard lock(mutex_);
        // Recorded before any decision, so replayed and unhandled messages appear in Received()
        // too. The entry stays at the back while the lock is held, which the Replayed mark below
        // relies on.
        received_.push_back({session->Id(), route, message, notification, false});
        if (received_.size() > kReceivedCapacity) received_.pop_front();
        // The first message that carries the client information tells the session's device,
        // also when its answer is replayed and its handler does not run.
        if (session->DeviceId.empty()) {
            if (auto* client = message->Get("client").ObjectPtr()) {
                if (auto* device = client->Find("deviceId"); device && device->IsString()) {
                    session->DeviceId = device->AsString();
                }
            }
        }
        if (auto it = handlers_.find(route); it != handlers_.end()) handler = it->second;
        if (!notification) {
            // Without an identity replayKey stays empty, which tells Finish to store nothing.
            if (const Value* identity = message->Find("identity");
                identity && !identity->IsNull()) {
                // Answers belong to the client's run (its handshake "launch"), as a real
                // server's dedupe keeps them per session: a later run never gets them.
                replayKey = session->DeviceId + '\x1f' + session->Launch() + '\x1f' + route +
                            '\x1f' + JsonLite::SerializeObject(*identity);
                // One lookup both finds a stored answer and makes the entry of a new one.
                if (auto [it, fresh] = replay_.try_emplace(replayKey); !fresh) {
                    received_.back().Replayed = true;
                    // No reply yet means the first request is still being answered. The re-send is
                    // noted with its own id, and Finish answers it later.
                    if (!it->second.Reply) {
                        it->second.Waiting.emplace_back(session, id);
                        return;
                    }
                    // Replays leave before the rules are consulted, so they neither advance the
                    // cursor nor repeat a fault, delay or push.
                    auto reply = it->second.Reply;
                    session->SendResponse(id, reply);
                    return;
                }
                replayOrder_.push_back(replayKey);
                // Only new keys are appended, so a replay does not renew an entry's age. The
                // 4097th key pushes out the first.
                while (replayOrder_.size() > kReplayCapacity) {
                    replay_.erase(replayOrder_.front());
                    replayOrder_.pop_front();
                }
            }
            if (auto it = rules_.find(route); it != rules_.end() && !it->second.empty()) {
                std::size_t& cursor = ruleCursor_[route];
                // The last rule repeats once the list is used up: with two rules, successive
                // requests get rules 0, 1, 1, 1.
                rule = it->second[std::min(cursor, it->second.size() - 1)];
                ++cursor;
                scripted = true;
            }
        }
        if (handler || (scripted && rule.Reply)) ++handled_[route];
    }

    // A scripted reply takes the handler's place. A rule without one still lets the handler run,
    // and its delay, fault and pushes apply to the handler's reply.
    if (scripted && rule.Reply) return Finish(session, id, replayKey, rule, rule.Reply);
    if (!handler) {
        if (!notification) {
            Finish(session, id, replayKey, rule, ErrorReply(500, "no handler for " + route));
        }
        return;
    }
    DevRequest request;
    request.Session = session;
    request.Route = route;
    request.Message = message;
    request.Id = id;
    request.IsNotification = notification;
    std::shared_ptr<std::atomic<bool>> answered;
    if (!notification) {
        // Shared by every copy of Respond and the direct path at the end, so the first answer wins
        // and later ones are dropped.
        answered = std::make_shared<std::atomic<bool>>(false);
        // The weak pointer keeps a late answer from holding a closed session alive. Finish then
        // receives null, but still stores the answer and serves waiting re-sends.
        request.Respond = [this, weak = std::weak_ptr<DevSession>(session), id, replayKey, rule,
                           answered](JsonObjectPtr reply) {
            if (answered->exchange(true)) return;
            // Respond may be called from another thread, so the work moves to the connector's. A
            // null reply becomes an empty object, because null in a replay entry means "not
            // answered yet".
            asio::post(io_, [this, weak, id, replayKey, rule, reply = std::move(reply)] {
                Finish(weak.lock(), id, replayKey, rule, reply ? reply : JsonObject::Create());
            });
        };
    }
    const std::uint64_t queuedBefore = queued_.load(std::memory_order_relaxed);
    JsonObjectPtr reply;
    try {
        reply = handler(request);
    } catch (const std::exception& e) {
        reply = ErrorReply(500, e.what());
    }
    // A null return means the handler will answer later through Respond. For a notification the
    // return value is ignored.
    if (!reply || notification) return;
    // What the handler queued (pushes, tasks) goes out before its reply: the reply waits its turn
    // then. Otherwise it is sent now, which spares the round trip a pass through the queue.
    if (queued_.load(std::memory_order_relaxed) != queuedBefore) {
        return request.Respond(std::move(reply));
    }
    if (!answered->exchange(true)) Finish(session, id, replayKey, rule, std::move(reply));
}

// Stores the answer before delivering it, so a client whose first answer was delayed or lost to a
// scripted fault can fetch it by sending the request again.
void DevConnector::Finish(const std::shared_ptr<DevSession>& session, std::uint32_t id,
                          const std::string& replayKey, const ReplyRule& rule,
                          JsonObjectPtr reply) {
    if (!replayKey.empty()) {
        std::vector<std::pair<std::weak_ptr<DevSession>, std::uint32_t>> waiting;
        {
            std::lock_guard lock(mutex_);
            // Looked up with find, not [], because the key may have been evicted; an entry
            // recreated here would be absent from replayOrder_ and never be evicted.
            if (auto it = replay_.find(replayKey); it != replay_.end()) {
                it->second.Reply = reply;
                waiting.swap(it->second.Waiting);
            }
        }
        for (auto& [weak, waitingId] : waiting) {
            if (auto s = weak.lock()) s->SendResponse(waitingId, reply);
        }
    }
    if (!session) return;
    if (rule.DelaySeconds > 0) {
        // The capture holds the session until the delay is over. Waiting re-sends were already
        // answered above, without this delay.
        After(rule.DelaySeconds,
              [this, session, id, rule, reply] { Deliver(session, id, rule, reply); });
    } else {
        Deliver(session, id, rule, reply);
    }
}

void DevConnector::Deliver(const std::shared_ptr<DevSession>& session, std::uint32_t id,
                           const ReplyRule& rule, const JsonObjectPtr& reply) {
    // Pushes marked to go first are sent whatever the fault. Those due afterwards still follow a
    // Silent fault, but Drop, Kick and Garbage return before reaching them.
    if (rule.PushesFirst) SendPushes(session, rule.Pushes);
    switch (rule.Fault) {
        case ReplyFault::None:
            session->SendResponse(id, reply);
            break;
        case ReplyFault::Silent:
            break;
        case ReplyFault::Drop:
            session->CloseNow();
            return;
        case ReplyFault::Kick: {
            auto body = JsonObject::Create();
            body->Set("reason", rule.KickReason);
            session->SendPackage(PackageType::Kick, JsonLite::SerializeObject(body));
            // Closes after writing, so the kick package gets out first; Drop above closes at once.
            session->CloseAfterWrite();
            return;
        }
        case ReplyFault::Garbage:
            session->SendRaw(kGarbageBytes);
            return;
    }
    if (!rule.PushesFirst) SendPushes(session, rule.Pushes);
}

void DevConnector::SendPushes(const std::shared_ptr<DevSession>& session,
                              const std::vector<ScriptedPush>& pushes) {
    for (const auto& push : pushes) {
        // The delay counts from this call, not from the request: a rule delayed by 1 second with a
        // push delayed by 2 sends that push about 3 seconds after the answer was ready. Pushes
        // without a delay go out at once, in list order.
        if (push.DelaySeconds > 0) {
            After(push.DelaySeconds, [session, push] { session->SendPush(push.Route, push.Body); });
        } else {
            session->SendPush(push.Route, push.Body);
        }
    }
}

}  // namespace dova
