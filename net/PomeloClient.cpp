#include "net/PomeloClient.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <asio.hpp>

#include "json/JsonLite.h"
#include "net/protocol/PomeloHandshake.h"
#include "net/protocol/PomeloMessage.h"
#include "net/protocol/PomeloPackage.h"

namespace dova {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

/// Joins the workers of destroyed clients once they have finished, so a destructor never blocks
/// on a worker that may be waiting for the thread running the destructor. The workers left at
/// exit are joined then (they have all been told to stop). It is never destroyed itself, so
/// clients destroyed during static destruction still find it.
class WorkerReaper {
public:
    static WorkerReaper& Instance() {
        static WorkerReaper* reaper = [] {
            auto* r = new WorkerReaper;
            std::atexit([] { Instance().JoinAll(); });
            return r;
        }();
        return *reaper;
    }

    void JoinAll() {
        std::vector<Worker> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(workers_);
        }
        for (auto& w : all) {
            if (w.thread.get_id() == std::this_thread::get_id()) {
                w.thread.detach();
            } else {
                w.thread.join();
            }
        }
    }

    void Adopt(std::thread thread, std::shared_ptr<std::atomic<bool>> finished) {
        std::vector<std::thread> done;
        {
            std::lock_guard lock(mutex_);
            workers_.push_back({std::move(thread), std::move(finished)});
            for (auto it = workers_.begin(); it != workers_.end();) {
                if (it->finished->load() && it->thread.get_id() != std::this_thread::get_id()) {
                    done.push_back(std::move(it->thread));
                    it = workers_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& t : done) t.join();
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mutex_;
    std::vector<Worker> workers_;
};

constexpr std::uint32_t kMaxRequestId = 0x7FFFFFFF;  // the reference decoder reads ids as int32
// Bytes waiting to be written before the connection counts as stuck.
constexpr std::size_t kMaxPendingBytes = 16 * 1024 * 1024;
// The server's heartbeat interval is untrusted: keep timers sane whatever it says.
constexpr double kMinHeartbeatSeconds = 0.01;
constexpr double kMaxHeartbeatSeconds = 24 * 3600;

/// The JSON text of a message, or null when it cannot be written (nested too deeply).
std::optional<std::string> BodyText(const JsonObjectPtr& message) {
    if (!message) return std::string("{}");
    try {
        return JsonLite::SerializeObject(message);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

class PomeloSession;

struct PomeloClient::Core {
    explicit Core(PomeloClientOptions opts) : options(std::move(opts)) {}

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    const PomeloClientOptions options;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);

    mutable std::mutex sinkMutex;
    std::shared_ptr<PomeloClientSink> sink;
    mutable std::mutex errorMutex;
    PomeloError lastError;
    std::atomic<bool> ready{false};
    std::atomic<int> state{static_cast<int>(PomeloState::Closed)};
    std::atomic<std::uint32_t> lastId{0};

    std::shared_ptr<PomeloSession> session;  // the driving thread only

    // Who runs `io`, with `DrivenByOwner`: the owner through `Poll`/`WaitFor`, or the worker
    // while the owner stays away. Never both at once, so sessions need no locks of their own.
    enum class Driver { None, Owner, Worker };
    std::mutex driveMutex;
    std::condition_variable driveChanged;  // the worker handed back, or the owner left for good
    Driver driver = Driver::None;          // guarded by driveMutex
    int ownerWaiting = 0;                  // owners blocked until the worker hands back; guarded
    bool released = false;                 // the owner left (Disconnect, destruction); guarded
    std::atomic<Clock::rep> ownerSeen{0};  // when the owner last drove or asked to

    Clock::duration Standby() const {
        return std::max<Clock::duration>(options.StandbyAfter, std::chrono::milliseconds(1));
    }
    void SeeOwner() { ownerSeen.store(Clock::now().time_since_epoch().count()); }
    Clock::time_point OwnerSeen() const {
        return Clock::time_point(Clock::duration(ownerSeen.load()));
    }
    void Nudge() {
        asio::post(io, [] {});
    }

    /// Makes the owner the driver; false when it cannot drive now (another driver, a nested
    /// call). With `wait`, a standing-in worker is asked to hand back and waited for.
    bool TakeForOwner(bool wait) {
        std::unique_lock lock(driveMutex);
        SeeOwner();
        if (driver == Driver::Owner) return false;
        if (driver == Driver::Worker) {
            Nudge();
            if (!wait) return false;
            ++ownerWaiting;
            driveChanged.wait(lock, [this] { return driver == Driver::None; });
            --ownerWaiting;
        }
        driver = Driver::Owner;
        return true;
    }

    void GiveBackFromOwner() {
        std::lock_guard lock(driveMutex);
        driver = Driver::None;
        SeeOwner();
        if (released) driveChanged.notify_all();
    }

    void Release(bool value) {
        {
            std::lock_guard lock(driveMutex);
            released = value;
        }
        driveChanged.notify_all();
    }

    /// The worker of a client driven by its owner: runs the client whenever the owner is away.
    void StandIn() {
        std::unique_lock lock(driveMutex);
        while (!io.stopped()) {
            const auto now = Clock::now();
            const auto away = OwnerSeen() + Standby();
            if (driver != Driver::None || ownerWaiting > 0 || (!released && now < away)) {
                driveChanged.wait_until(lock, driver == Driver::None && ownerWaiting == 0 && !released
                                                  ? away
                                                  : now + Standby());
                continue;
            }
            driver = Driver::Worker;
            lock.unlock();
            for (;;) {
                {
                    std::lock_guard check(driveMutex);
                    if (ownerWaiting > 0 || (!released && Clock::now() < OwnerSeen() + Standby()))
                        break;
                }
                if (io.stopped()) break;
                try {
                    io.run_one_for(Standby());
                } catch (...) {
                    // Handlers catch what they can; anything else must not end the worker early.
                }
            }
            lock.lock();
            driver = Driver::None;
            driveChanged.notify_all();
        }
    }

    // Callers write requests straight to the socket; this guards the write side of the working
    // session and `writable`, the session that accepts requests (null before the handshake).
    std::mutex writeMutex;
    std::shared_ptr<PomeloSession> writable;

    std::shared_ptr<PomeloClientSink> Sink() const {
        std::lock_guard lock(sinkMutex);
        return sink;
    }

    template <class F>
    void Tell(F&& call) {
        auto s = Sink();
        if (!s) return;
        try {
            call(*s);
        } catch (...) {
            // A failing sink must not take the worker down with it.
        }
    }

    void Report(PomeloState newState) {
        state.store(static_cast<int>(newState));
        Tell([&](PomeloClientSink& s) { s.OnPomeloState(newState); });
    }

    std::uint32_t NextId() {
        std::uint32_t current = lastId.load();
        std::uint32_t next;
        do {
            next = current >= kMaxRequestId ? 1 : current + 1;
        } while (!lastId.compare_exchange_weak(current, next));
        return next;
    }
};

/// One connection attempt and its session; lives on the thread driving the client only.
class PomeloSession : public std::enable_shared_from_this<PomeloSession> {
public:
    PomeloSession(PomeloClient::Core& core, JsonObjectPtr autoUser)
        : core_(core),
          resolver_(core.io),
          socket_(core.io),
          connectTimer_(core.io),
          heartbeatTimer_(core.io),
          watchdog_(core.io),
          decoder_(core.options.MaxBodyLength),
          autoUser_(std::move(autoUser)) {}

    void Start(const std::string& host, int port) {
        core_.Report(PomeloState::Connecting);
        if (core_.options.ConnectTimeout.count() > 0) {
            connectTimer_.expires_after(core_.options.ConnectTimeout);
            connectTimer_.async_wait([self = shared_from_this()](std::error_code ec) {
                if (ec || self->phase_ == Phase::Working) return;
                self->End(PomeloState::Timeout,
                          {PomeloError::Kind::ConnectTimeout, {}, "connect timed out"});
            });
        }
        if (port <= 0 || port > 65535) {
            End(PomeloState::Error,
                {PomeloError::Kind::Socket, make_error_code(asio::error::invalid_argument),
                 "invalid port " + std::to_string(port)});
            return;
        }
        resolver_.async_resolve(
            host, std::to_string(port),
            [self = shared_from_this()](std::error_code ec, tcp::resolver::results_type results) {
                if (self->Ended()) return;
                if (ec) return self->EndWithSocketError(PomeloState::Error, ec);
                asio::async_connect(
                    self->socket_, results, [self](std::error_code ec2, const tcp::endpoint&) {
                        if (self->Ended()) return;
                        if (ec2) {
                            return self->EndWithSocketError(PomeloState::Error, ec2);
                        }
                        self->OnOpened();
                    });
            });
    }

    void Handshake(const JsonObjectPtr& user) {
        if (phase_ != Phase::Open) return;
        phase_ = Phase::HandshakeSent;
        SendPackage(PackageType::Handshake,
                    PomeloHandshake::ClientText(core_.options.ClientType,
                                                core_.options.ClientVersion, user));
    }

    /// Queues a message of the working session; the caller holds `core.writeMutex`. Any thread.
    [[nodiscard]] bool SendMessageLocked(MessageType type, std::uint32_t id,
                                         const std::string& route, std::string body) {
        PomeloMessage message;
        message.Type = type;
        message.Id = id;
        message.Route = route;
        message.Body = std::move(body);
        auto encoded = PomeloMessage::Encode(message, &dict_);
        if (!encoded) return false;
        std::string bytes;
        if (!PomeloPackage::EncodeTo(PackageType::Data, encoded.Value(), bytes)) return false;
        // A lone request goes out at once; while replies are awaited, requests are left to the
        // worker, which writes them in batches. A client driven by its owner writes every one at
        // once: queued bytes would wait for the owner's next poll.
        const bool direct = unanswered_.load() == 0 || core_.options.DrivenByOwner;
        if (type == MessageType::Request) unanswered_.fetch_add(1);
        return QueueLocked(bytes, direct);
    }

    /// Ends the session: `report` false ends it silently (replaced or shut down).
    void End(PomeloState state, PomeloError error, bool report = true) {
        if (Ended()) return;
        phase_ = Phase::Ended;
        const bool current = core_.session.get() == this;
        std::error_code ignored;
        resolver_.cancel();
        connectTimer_.cancel();
        heartbeatTimer_.cancel();
        watchdog_.cancel();
        {
            // No caller may be writing to the socket while it closes (its descriptor could be
            // reused at once).
            std::lock_guard lock(core_.writeMutex);
            if (core_.writable.get() == this) core_.writable.reset();
            socket_.shutdown(tcp::socket::shutdown_both, ignored);
            socket_.close(ignored);
        }
        if (!current) return;
        core_.ready.store(false);
        core_.session.reset();  // `this` stays alive: the caller's handler holds a reference
        if (error.ErrorKind != PomeloError::Kind::None) {
            std::lock_guard lock(core_.errorMutex);
            core_.lastError = std::move(error);
        }
        if (report) core_.Report(state);
    }

    bool Ended() const noexcept { return phase_ == Phase::Ended; }

private:
    enum class Phase { Opening, Open, HandshakeSent, Working, Ended };

    void EndWithSocketError(PomeloState state, std::error_code ec) {
        End(state, {PomeloError::Kind::Socket, ec, ec.message()});
    }

    void OnOpened() {
        phase_ = Phase::Open;
        std::error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        lastReceived_ = Clock::now();
        Read();
        core_.Report(PomeloState::Connected);
        if (Ended()) return;
        core_.Tell([](PomeloClientSink& s) { s.OnPomeloOpened(); });
        if (autoUser_ && !Ended()) Handshake(autoUser_);
    }

    void Read() {
        socket_.async_read_some(asio::buffer(readBuffer_), [self = shared_from_this()](
                                                               std::error_code ec, std::size_t n) {
            if (self->Ended()) return;
            if (ec) {
                if (ec == asio::error::eof) {
                    return self->End(
                        PomeloState::Disconnected,
                        {PomeloError::Kind::PeerClosed, {}, "the server closed the connection"});
                }
                return self->EndWithSocketError(PomeloState::Disconnected, ec);
            }
            self->lastReceived_ = Clock::now();
            self->decoder_.Feed(std::string_view(self->readBuffer_.data(), n));
            PomeloPackage package;
            for (;;) {
                auto status = self->decoder_.Next(package);
                if (status == PomeloPackageDecoder::Status::NeedMore) break;
                if (status == PomeloPackageDecoder::Status::Error) {
                    return self->ProtocolFailure(self->decoder_.Error());
                }
                self->Handle(package);
                if (self->Ended()) return;
            }
            self->Read();
        });
    }

    void ProtocolFailure(const std::string& why) {
        End(PomeloState::Error, {PomeloError::Kind::Protocol, {}, why});
    }

    void Handle(PomeloPackage& package) {
        switch (package.Type) {
            case PackageType::Handshake:
                return OnHandshake(package.Body);
            case PackageType::HandshakeAck:
                return;  // only clients send it
            case PackageType::Heartbeat:
                return;  // arrival already counted
            case PackageType::Data:
                return OnData(package.Body);
            case PackageType::Kick:
                return OnKick(package.Body);
        }
    }

    void OnHandshake(const std::string& body) {
        if (phase_ != Phase::HandshakeSent) return ProtocolFailure("unexpected handshake");
        auto parsed = PomeloHandshake::ParseServerReply(body);
        if (!parsed) return ProtocolFailure(parsed.Error());
        auto& reply = parsed.Value();
        if (reply.Code != PomeloHandshake::kCodeOk) {
            return End(PomeloState::Error,
                       {PomeloError::Kind::HandshakeRefused,
                        {},
                        "handshake refused with code " + std::to_string(reply.Code)});
        }
        connectTimer_.cancel();
        dict_ = std::move(reply.Dict);
        heartbeatSeconds_ =
            reply.HeartbeatSeconds > 0
                ? std::clamp(reply.HeartbeatSeconds, kMinHeartbeatSeconds, kMaxHeartbeatSeconds)
                : 0;
        phase_ = Phase::Working;
        SendPackage(PackageType::HandshakeAck, {});
        if (heartbeatSeconds_ > 0) {
            ScheduleHeartbeat();
            ScheduleWatchdog(HeartbeatTimeout());
        }
        {
            std::lock_guard lock(core_.writeMutex);
            core_.writable = shared_from_this();
        }
        core_.ready.store(true);
        auto json = reply.Json;
        core_.Tell([&](PomeloClientSink& s) { s.OnPomeloHandshake(json); });
    }

    void OnData(const std::string& body) {
        if (phase_ != Phase::Working) return ProtocolFailure("data before the handshake");
        auto decoded = PomeloMessage::Decode(body, &dict_);
        if (!decoded) return ProtocolFailure(decoded.Error());
        auto& message = decoded.Value();
        if (message.Type == MessageType::Request || message.Type == MessageType::Notify) {
            return ProtocolFailure("the server sent a client message type");
        }
        auto json = PomeloMessage::ParseJsonBody(message.Body);
        if (!json) return ProtocolFailure(json.Error());
        const auto& object = json.Value();
        if (message.Type == MessageType::Response) {
            for (int n = unanswered_.load();
                 n > 0 && !unanswered_.compare_exchange_weak(n, n - 1);) {
            }
            core_.Tell([&](PomeloClientSink& s) { s.OnPomeloResponse(message.Id, object); });
        } else {
            core_.Tell([&](PomeloClientSink& s) { s.OnPomeloPush(message.Route, object); });
        }
    }

    void OnKick(const std::string& body) {
        auto json = PomeloMessage::ParseJsonBody(body);
        auto object = json ? json.Value() : JsonObject::Create();
        core_.Tell([&](PomeloClientSink& s) { s.OnPomeloKick(object); });
        std::string reason;
        if (auto* r = object->Find("reason"); r && r->IsString()) reason = r->AsString();
        End(PomeloState::Disconnected,
            {PomeloError::Kind::Kicked, {}, reason.empty() ? "kicked" : "kicked: " + reason});
    }

    Clock::duration HeartbeatTimeout() const {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
            heartbeatSeconds_ * core_.options.HeartbeatTimeoutFactor));
    }

    void ScheduleHeartbeat() {
        heartbeatTimer_.expires_after(std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(heartbeatSeconds_)));
        heartbeatTimer_.async_wait([self = shared_from_this()](std::error_code ec) {
            if (ec || self->Ended()) return;
            self->SendPackage(PackageType::Heartbeat, {});
            self->ScheduleHeartbeat();
        });
    }

    /// Checks for silence once per time-out period, measured from the last arrival.
    void ScheduleWatchdog(Clock::duration after) {
        watchdog_.expires_after(after);
        watchdog_.async_wait([self = shared_from_this()](std::error_code ec) {
            if (ec || self->Ended()) return;
            const auto timeout = self->HeartbeatTimeout();
            const auto silent = Clock::now() - self->lastReceived_;
            if (silent >= timeout) {
                return self->End(
                    PomeloState::Disconnected,
                    {PomeloError::Kind::HeartbeatTimeout, {}, "no heartbeat from the server"});
            }
            self->ScheduleWatchdog(timeout - silent);
        });
    }

    /// Queues a package of the session's own (handshake, ack, heartbeat). Driving thread.
    void SendPackage(PackageType type, std::string_view body) {
        if (Ended()) return;
        std::string bytes;
        if (!PomeloPackage::EncodeTo(type, body, bytes)) return;
        std::lock_guard lock(core_.writeMutex);
        (void)QueueLocked(bytes);
    }

    /// Sends bytes in order; the caller holds `core.writeMutex`. With `direct`, when nothing else
    /// waits to be written, the bytes go straight to the socket from the calling thread, which
    /// saves a wake-up of the worker; what the socket does not take at once is written by the
    /// worker. False when the socket is stuck (the session then ends).
    bool QueueLocked(std::string_view bytes, bool direct = true) {
        if (pending_.size() + bytes.size() > kMaxPendingBytes) {
            asio::post(core_.io, [self = shared_from_this()] {
                self->End(PomeloState::Error,
                          {PomeloError::Kind::Socket, make_error_code(asio::error::no_buffer_space),
                           "the server does not read what is sent"});
            });
            return false;
        }
        if (direct && !writing_ && pending_.empty()) {
            const ssize_t sent = ::send(socket_.native_handle(), bytes.data(), bytes.size(),
                                        MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent == static_cast<ssize_t>(bytes.size())) return true;
            // A failure is left to the worker's write, which reports it.
            bytes.remove_prefix(sent > 0 ? static_cast<std::size_t>(sent) : 0);
        }
        pending_.append(bytes);
        if (!writing_) {
            asio::post(core_.io, [self = shared_from_this()] {
                std::lock_guard lock(self->core_.writeMutex);
                if (!self->Ended() && !self->writing_ && !self->pending_.empty()) {
                    self->WriteLocked();
                }
            });
        }
        return true;
    }

    /// Starts writing what waits; driving thread, `core.writeMutex` held.
    void WriteLocked() {
        writing_ = true;
        outgoing_.swap(pending_);
        pending_.clear();
        asio::async_write(socket_, asio::buffer(outgoing_),
                          [self = shared_from_this()](std::error_code ec, std::size_t) {
                              {
                                  std::lock_guard lock(self->core_.writeMutex);
                                  self->writing_ = false;
                                  if (self->Ended()) return;
                                  if (!ec) {
                                      if (!self->pending_.empty()) self->WriteLocked();
                                      return;
                                  }
                              }
                              self->EndWithSocketError(PomeloState::Disconnected, ec);
                          });
    }

    PomeloClient::Core& core_;
    tcp::resolver resolver_;
    tcp::socket socket_;
    asio::steady_timer connectTimer_;
    asio::steady_timer heartbeatTimer_;
    asio::steady_timer watchdog_;
    PomeloPackageDecoder decoder_;
    RouteDictionary dict_;
    JsonObjectPtr autoUser_;
    Phase phase_ = Phase::Opening;
    double heartbeatSeconds_ = 0;
    Clock::time_point lastReceived_{};
    std::array<char, 64 * 1024> readBuffer_{};
    std::string pending_;             // guarded by core_.writeMutex
    bool writing_ = false;            // guarded by core_.writeMutex
    std::string outgoing_;            // the bytes of the write under way
    std::atomic<int> unanswered_{0};  // requests sent whose reply has not come
};

PomeloClient::PomeloClient(std::shared_ptr<PomeloClientSink> sink, PomeloClientOptions options)
    : core_(std::make_shared<Core>(std::move(options))) {
    core_->sink = std::move(sink);
    core_->SeeOwner();  // the owner made it: the worker does not stand in at once
    worker_ = std::thread([core = core_] {
        if (core->options.DrivenByOwner) {
            core->StandIn();
        } else {
            for (;;) {
                try {
                    core->io.run();
                    break;
                } catch (...) {
                    // Handlers catch what they can; anything else must not end the worker early.
                }
            }
        }
        if (core->session) core->session.reset();
        core->finished->store(true);
    });
}

PomeloClient::~PomeloClient() {
    SetSink(nullptr);
    core_->ready.store(false);
    {
        std::lock_guard lock(core_->writeMutex);
        core_->writable.reset();
    }
    asio::post(core_->io, [core = core_] {
        if (auto session = core->session) session->End(PomeloState::Closed, {}, false);
        core->session.reset();
        core->work.reset();
    });
    if (core_->options.DrivenByOwner) core_->Release(true);  // the worker runs it to its end
    auto finished = core_->finished;
    WorkerReaper::Instance().Adopt(std::move(worker_), std::move(finished));
}

void PomeloClient::SetSink(std::shared_ptr<PomeloClientSink> sink) {
    std::lock_guard lock(core_->sinkMutex);
    core_->sink = std::move(sink);
}

void PomeloClient::Connect(std::string host, int port, JsonObjectPtr handshakeUser) {
    if (core_->options.DrivenByOwner) core_->Release(false);
    core_->ready.store(false);
    {
        std::lock_guard lock(core_->writeMutex);
        core_->writable.reset();
    }
    asio::post(core_->io, [core = core_, host = std::move(host), port,
                           user = std::move(handshakeUser)]() mutable {
        if (auto old = core->session) {
            core->session.reset();
            old->End(PomeloState::Closed, {}, false);
        }
        auto session = std::make_shared<PomeloSession>(*core, std::move(user));
        core->session = session;
        session->Start(host, port);
    });
}

void PomeloClient::Handshake(JsonObjectPtr user) {
    asio::post(core_->io, [core = core_, user = std::move(user)] {
        if (auto session = core->session) session->Handshake(user);
    });
}

std::uint32_t PomeloClient::Request(const std::string& route, const JsonObjectPtr& message) {
    if (!core_->ready.load() || route.size() > PomeloMessage::kMaxRouteLength) return 0;
    auto body = BodyText(message);
    if (!body) return 0;
    std::lock_guard lock(core_->writeMutex);
    auto& session = core_->writable;
    if (!session) return 0;
    const std::uint32_t id = core_->NextId();
    if (!session->SendMessageLocked(MessageType::Request, id, route, std::move(*body))) return 0;
    return id;
}

bool PomeloClient::Notify(const std::string& route, const JsonObjectPtr& message) {
    if (!core_->ready.load() || route.size() > PomeloMessage::kMaxRouteLength) return false;
    auto body = BodyText(message);
    if (!body) return false;
    std::lock_guard lock(core_->writeMutex);
    auto& session = core_->writable;
    return session && session->SendMessageLocked(MessageType::Notify, 0, route, std::move(*body));
}

void PomeloClient::Disconnect() {
    core_->ready.store(false);
    {
        std::lock_guard lock(core_->writeMutex);
        core_->writable.reset();
    }
    asio::post(core_->io, [core = core_] {
        if (auto session = core->session) session->End(PomeloState::Closed, {});
    });
    if (core_->options.DrivenByOwner) core_->Release(true);
}

void PomeloClient::Poll() {
    if (!core_->options.DrivenByOwner || !core_->TakeForOwner(false)) return;
    try {
        core_->io.poll();
    } catch (...) {
        // As on the worker: a failing handler must not take the caller down.
    }
    core_->GiveBackFromOwner();
}

bool PomeloClient::WaitFor(double seconds) {
    if (!core_->options.DrivenByOwner || core_->io.stopped() || !core_->TakeForOwner(true))
        return false;
    try {
        core_->io.run_one_for(std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(0.0, seconds))));
    } catch (...) {
        // As on the worker: a failing handler must not take the caller down.
    }
    core_->GiveBackFromOwner();
    return true;
}

void PomeloClient::Wake() {
    core_->Nudge();
}

bool PomeloClient::IsReady() const noexcept {
    return core_->ready.load();
}

PomeloState PomeloClient::State() const noexcept {
    return static_cast<PomeloState>(core_->state.load());
}

PomeloError PomeloClient::LastError() const {
    std::lock_guard lock(core_->errorMutex);
    return core_->lastError;
}

}  // namespace dova
