#include "net/PomeloClient.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include <asio.hpp>

#include "core/json/JsonLite.h"
#include "net/protocol/PomeloHandshake.h"
#include "net/protocol/PomeloMessage.h"
#include "net/protocol/PomeloPackage.h"

namespace dova {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

/// Joins the workers of destroyed clients once they have finished, so a destructor never blocks
/// on a worker that waits for the thread running the destructor. What is left is joined at exit.
class WorkerReaper {
public:
    static WorkerReaper& Instance() {
        static WorkerReaper reaper;
        return reaper;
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

    ~WorkerReaper() {
        for (auto& w : workers_) {
            if (w.thread.joinable() && w.thread.get_id() != std::this_thread::get_id()) {
                w.thread.join();
            } else if (w.thread.joinable()) {
                w.thread.detach();
            }
        }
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

    std::shared_ptr<PomeloSession> session;  // worker thread only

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

/// One connection attempt and its session; lives on the worker thread only.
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

    void SendMessage(MessageType type, std::uint32_t id, const std::string& route,
                     std::string body) {
        if (phase_ != Phase::Working) return;
        PomeloMessage message;
        message.Type = type;
        message.Id = id;
        message.Route = route;
        message.Body = std::move(body);
        auto encoded = PomeloMessage::Encode(message, &dict_);
        if (!encoded) return;  // routes were checked by the caller; nothing else can fail
        SendPackage(PackageType::Data, encoded.Value());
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
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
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
        heartbeatSeconds_ = reply.HeartbeatSeconds;
        phase_ = Phase::Working;
        SendPackage(PackageType::HandshakeAck, {});
        if (heartbeatSeconds_ > 0) {
            ScheduleHeartbeat();
            ScheduleWatchdog(HeartbeatTimeout());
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

    void SendPackage(PackageType type, std::string_view body) {
        if (Ended()) return;
        if (!PomeloPackage::EncodeTo(type, body, pending_)) return;
        if (!writing_) Write();
    }

    void Write() {
        writing_ = true;
        outgoing_.swap(pending_);
        pending_.clear();
        asio::async_write(socket_, asio::buffer(outgoing_),
                          [self = shared_from_this()](std::error_code ec, std::size_t) {
                              self->writing_ = false;
                              if (self->Ended()) return;
                              if (ec) {
                                  return self->EndWithSocketError(PomeloState::Disconnected, ec);
                              }
                              if (!self->pending_.empty()) self->Write();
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
    std::string pending_;
    std::string outgoing_;
    bool writing_ = false;
};

PomeloClient::PomeloClient(std::shared_ptr<PomeloClientSink> sink, PomeloClientOptions options)
    : core_(std::make_shared<Core>(std::move(options))) {
    core_->sink = std::move(sink);
    worker_ = std::thread([core = core_] {
        for (;;) {
            try {
                core->io.run();
                break;
            } catch (...) {
                // Handlers catch what they can; anything else must not end the worker early.
            }
        }
        if (core->session) core->session.reset();
        core->finished->store(true);
    });
}

PomeloClient::~PomeloClient() {
    SetSink(nullptr);
    core_->ready.store(false);
    asio::post(core_->io, [core = core_] {
        if (auto session = core->session) session->End(PomeloState::Closed, {}, false);
        core->session.reset();
        core->work.reset();
    });
    auto finished = core_->finished;
    WorkerReaper::Instance().Adopt(std::move(worker_), std::move(finished));
}

void PomeloClient::SetSink(std::shared_ptr<PomeloClientSink> sink) {
    std::lock_guard lock(core_->sinkMutex);
    core_->sink = std::move(sink);
}

void PomeloClient::Connect(std::string host, int port, JsonObjectPtr handshakeUser) {
    core_->ready.store(false);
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
    const std::uint32_t id = core_->NextId();
    std::string body = message ? JsonLite::SerializeObject(message) : std::string("{}");
    asio::post(core_->io, [core = core_, id, route, body = std::move(body)]() mutable {
        if (auto session = core->session) {
            session->SendMessage(MessageType::Request, id, route, std::move(body));
        }
    });
    return id;
}

bool PomeloClient::Notify(const std::string& route, const JsonObjectPtr& message) {
    if (!core_->ready.load() || route.size() > PomeloMessage::kMaxRouteLength) return false;
    std::string body = message ? JsonLite::SerializeObject(message) : std::string("{}");
    asio::post(core_->io, [core = core_, route, body = std::move(body)]() mutable {
        if (auto session = core->session) {
            session->SendMessage(MessageType::Notify, 0, route, std::move(body));
        }
    });
    return true;
}

void PomeloClient::Disconnect() {
    core_->ready.store(false);
    asio::post(core_->io, [core = core_] {
        if (auto session = core->session) session->End(PomeloState::Closed, {});
    });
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
