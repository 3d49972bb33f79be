/*
 * Runs one client connection as a chain of asynchronous reads: received bytes go into the decoder,
 * and each finished package goes to HandlePackage, where the phase decides whether it counts. The
 * handshake moves the phase from Init over WaitAck to Working, and application data flows only in
 * Working. Outgoing packages gather in pending_, and Write hands them to the socket with at most
 * one asynchronous write in flight. Each asynchronous handler holds a shared_ptr to the session,
 * which keeps it alive until that handler has run. The public calls for other threads post their
 * work to the connector, so phase and buffers are used without a lock.
 */
#include "devserver/DevSession.h"

#include "json/JsonLite.h"
#include "devserver/DevConnector.h"
#include "net/protocol/PomeloHandshake.h"
#include "net/protocol/PomeloMessage.h"

namespace dova {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxClientBody = 1024 * 1024;
// A client that reads nothing while this much waits to be sent is dropped.
constexpr std::size_t kMaxPendingBytes = 64 * 1024 * 1024;

// The explicit cast is needed because floating-point seconds do not convert implicitly to integer
// clock ticks. Fractions survive down to one tick, so 1.5 stays one and a half seconds.
Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

/// Bytes that no Pomelo peer can read: the first byte is no package type.
extern const std::string_view kGarbageBytes;
// The length is explicit because the third byte is zero, where construction from a plain C string
// would stop. Four leading bytes and 20 characters of text make 24. The extern declaration gives
// this constant external linkage, which a const at namespace scope otherwise lacks.
const std::string_view kGarbageBytes("\xFF\xFE\x00\x10not a pomelo package", 24);

DevSession::DevSession(DevConnector& connector, asio::ip::tcp::socket socket, std::uint64_t id)
    : connector_(connector),
      socket_(std::move(socket)),
      watchdog_(connector.Io()),
      id_(id),
      decoder_(kMaxClientBody) {}

// The phase is checked by SendPush when the posted call runs, not here, so a push queued before
// the session starts working can still go out.
void DevSession::Push(std::string route, JsonObjectPtr body) {
    connector_.Post([self = shared_from_this(), route = std::move(route), body = std::move(body)] {
        self->SendPush(route, body);
    });
}

void DevSession::Kick(std::string reason) {
    connector_.Post([self = shared_from_this(), reason = std::move(reason)] {
        // The session may have closed between the call to Kick and this point. Any other phase
        // will do, so a client can be kicked before its handshake is done.
        if (self->phase_ == Phase::Closed) return;
        auto body = JsonObject::Create();
        body->Set("reason", reason);
        self->SendPackage(PackageType::Kick, JsonLite::SerializeObject(body));
        self->CloseAfterWrite();
    });
}

void DevSession::Close() {
    connector_.Post([self = shared_from_this()] { self->CloseNow(); });
}

// Kept apart from the constructor because Read calls shared_from_this(), which needs a shared_ptr
// that already owns the session.
void DevSession::Start() {
    std::error_code ignored;
    // Small packages leave at once instead of being held back to be merged. Errors from both
    // options are ignored, and the session runs on without them.
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    // Writes are tried at once and only wait in the reactor when the socket is full.
    socket_.non_blocking(true, ignored);
    // Gives the watchdog a real starting point instead of the clock's epoch.
    lastReceived_ = Clock::now();
    Read();
}

void DevSession::Read() {
    socket_.async_read_some(asio::buffer(readBuffer_),
                            [self = shared_from_this()](std::error_code ec, std::size_t n) {
                                // Closing the socket ends an outstanding read with an error, so
                                // this handler still runs once after a close and must do nothing
                                // then.
                                if (self->phase_ == Phase::Closed) return;
                                if (ec) return self->CloseNow();
                                self->lastReceived_ = Clock::now();
                                self->decoder_.Feed(std::string_view(self->readBuffer_.data(), n));
                                PomeloPackage package;
                                // One read may bring part of a package or several at once, so the
                                // decoder is drained until it asks for more. The next read starts
                                // only after the loop, so readBuffer_ is not overwritten while it
                                // is in use.
                                for (;;) {
                                    auto status = self->decoder_.Next(package);
                                    if (status == PomeloPackageDecoder::Status::NeedMore) break;
                                    if (status == PomeloPackageDecoder::Status::Error) {
                                        return self->CloseNow();
                                    }
                                    self->HandlePackage(package);
                                    // Handling a package can close the session, for example on a
                                    // bad message or a kick. Packages decoded after it are then
                                    // dropped and no new read starts.
                                    if (self->phase_ == Phase::Closed) return;
                                }
                                self->Read();
                            });
}

// A package that does not fit the phase is ignored, not treated as an error: a second handshake
// while Working changes nothing. A kick from the client closes in whatever phase it arrives.
void DevSession::HandlePackage(PomeloPackage& package) {
    switch (package.Type) {
        case PackageType::Handshake:
            if (phase_ == Phase::Init) OnHandshake(package.Body);
            return;
        case PackageType::HandshakeAck:
            if (phase_ == Phase::WaitAck) OnAck();
            return;
        case PackageType::Heartbeat:
            // Reads the connector's current script, not script_, so heartbeat answers can be
            // switched during a running session.
            if (phase_ == Phase::Working && connector_.CurrentScript()->AnswerHeartbeats) {
                SendPackage(PackageType::Heartbeat, {});
            }
            return;
        case PackageType::Data:
            if (phase_ == Phase::Working) OnData(package.Body);
            return;
        case PackageType::Kick:
            return CloseNow();
    }
}

std::string DevSession::Launch() const {
    if (!handshakeUser_) return {};
    const Value* launch = handshakeUser_->Find("launch");
    return launch && launch->IsString() ? launch->AsString() : std::string();
}

void DevSession::OnHandshake(const std::string& body) {
    const auto script = connector_.CurrentScript();
    // Both this mode and the garbage one leave the phase at Init and the connection open, so a
    // later handshake is looked at afresh.
    if (script->Handshake == HandshakeMode::Silent) return;
    if (script->Handshake == HandshakeMode::Garbage) return SendRaw(kGarbageBytes);
    Value parsed;
    const JsonObject* message = nullptr;
    if (JsonLite::TryDeserializeObject(body, parsed)) message = parsed.ObjectPtr();
    // Text that is no JSON object, or one without an object under "sys", is refused with code 500,
    // and the connection closes once that answer is out.
    if (!message || !message->Get("sys").IsObject()) {
        SendPackage(PackageType::Handshake, PomeloHandshake::ServerText(500, 0, nullptr));
        CloseAfterWrite();
        return;
    }
    // Stored before the script's code is looked at, so it is also available for a handshake that
    // is then refused.
    handshakeUser_ = message->Get("user").AsObject();
    if (script->HandshakeCode != PomeloHandshake::kCodeOk) {
        SendPackage(PackageType::Handshake,
                    PomeloHandshake::ServerText(script->HandshakeCode, 0, nullptr));
        CloseAfterWrite();
        return;
    }
    script_ = script;  // the dictionary announced now holds for the whole session
    heartbeatSeconds_ = script->HeartbeatSeconds;
    SendPackage(
        PackageType::Handshake,
        PomeloHandshake::ServerText(PomeloHandshake::kCodeOk, heartbeatSeconds_, &script->Dict));
    phase_ = Phase::WaitAck;
}

void DevSession::OnAck() {
    phase_ = Phase::Working;
    // An interval of zero turns off both the first heartbeat and the watchdog. With 3 seconds the
    // watchdog first looks after 6.
    if (heartbeatSeconds_ > 0) {
        // As the framework does: the first heartbeat answers the ack, later ones answer the
        // client's; a client silent for two intervals is dropped.
        SendPackage(PackageType::Heartbeat, {});
        ScheduleWatchdog(Seconds(heartbeatSeconds_ * 2));
    }
}

void DevSession::OnData(const std::string& body) {
    // script_ is set here, because Working is only reached through a handshake that stored it.
    auto decoded = PomeloMessage::Decode(body, &script_->Dict);
    if (!decoded) return CloseNow();
    auto& message = decoded.Value();
    if (message.Type != MessageType::Request && message.Type != MessageType::Notify) {
        return CloseNow();
    }
    auto json = PomeloMessage::ParseJsonBody(message.Body);
    if (!json) return CloseNow();
    // Only Route and the parsed body are moved from. Id and Type are separate members and stay
    // readable.
    connector_.Dispatch(shared_from_this(), message.Id, std::move(message.Route),
                        std::move(json).Value(), message.Type == MessageType::Notify);
}

// A response is matched by its request id and carries no route, so no dictionary is needed. A null
// reply is sent as an empty object, and an answer that comes after the close is dropped.
void DevSession::SendResponse(std::uint32_t requestId, const JsonObjectPtr& reply) {
    if (phase_ != Phase::Working) return;
    PomeloMessage message;
    message.Type = MessageType::Response;
    message.Id = requestId;
    message.Body = JsonLite::SerializeObject(reply ? reply : JsonObject::Create());
    auto encoded = PomeloMessage::Encode(message);
    if (encoded) SendPackage(PackageType::Data, encoded.Value());
}

void DevSession::SendPush(const std::string& route, const JsonObjectPtr& body) {
    if (phase_ != Phase::Working) return;
    PomeloMessage message;
    message.Type = MessageType::Push;
    message.Route = route;
    message.Body = JsonLite::SerializeObject(body ? body : JsonObject::Create());
    // Uses the dictionary announced in this session's handshake, so both sides agree on the routes
    // even if the connector's script has changed since.
    auto encoded = PomeloMessage::Encode(message, &script_->Dict);
    if (encoded) SendPackage(PackageType::Data, encoded.Value());
}

void DevSession::SendPackage(PackageType type, std::string_view body) {
    if (phase_ == Phase::Closed) return;
    // Counts what waits in pending_; bytes already moved to outgoing_ are not part of the sum.
    if (pending_.size() + body.size() > kMaxPendingBytes) return CloseNow();
    if (!PomeloPackage::EncodeTo(type, body, pending_)) return;
    // While a write is in flight the bytes just stay in pending_, and its completion handler sends
    // them.
    if (!writing_) Write();
}

void DevSession::SendRaw(std::string_view bytes) {
    if (phase_ == Phase::Closed) return;
    pending_.append(bytes);
    if (!writing_) Write();
}

// Must only run while writing_ is false, since an asynchronous write reads directly from
// outgoing_. The swap leaves pending_ free to collect new packages meanwhile.
void DevSession::Write() {
    outgoing_.swap(pending_);
    pending_.clear();
    // A reply almost always fits the socket's buffer: writing it now saves the completion's trip
    // through the reactor, which a round trip would otherwise wait for.
    std::error_code ec;
    std::size_t written = socket_.write_some(asio::buffer(outgoing_), ec);
    // A full socket buffer is no failure: nothing was taken, so the asynchronous write below
    // starts from byte 0.
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
        written = 0;
    } else if (ec) {
        return CloseNow();
    }
    if (written == outgoing_.size()) {
        if (closeAfterWrite_) CloseNow();
        return;
    }
    // Only the rest is left to the reactor: if 10,000 of 70,000 bytes were taken, it writes 60,000
    // from offset 10,000.
    writing_ = true;
    asio::async_write(socket_, asio::buffer(outgoing_.data() + written, outgoing_.size() - written),
                      [self = shared_from_this()](std::error_code ec, std::size_t) {
                          self->writing_ = false;
                          if (self->phase_ == Phase::Closed) return;
                          if (ec) return self->CloseNow();
                          // Waiting bytes go before the close, so a farewell queued behind an
                          // earlier write still leaves.
                          if (!self->pending_.empty()) return self->Write();
                          if (self->closeAfterWrite_) self->CloseNow();
                      });
}

void DevSession::CloseAfterWrite() {
    closeAfterWrite_ = true;
    if (!writing_ && pending_.empty()) CloseNow();
}

// Reads do not touch the timer; they only stamp lastReceived_. On expiry the silence is measured
// and the timer set for the remainder: with a 3 second interval the limit is 6, so a client last
// heard 2 seconds ago is checked again in 4.
void DevSession::ScheduleWatchdog(Clock::duration after) {
    watchdog_.expires_after(after);
    watchdog_.async_wait([self = shared_from_this()](std::error_code ec) {
        if (ec || self->phase_ == Phase::Closed) return;
        const auto timeout = Seconds(self->heartbeatSeconds_ * 2);
        const auto silent = Clock::now() - self->lastReceived_;
        if (silent >= timeout) return self->CloseNow();
        self->ScheduleWatchdog(timeout - silent);
    });
}

// The phase is set first, so a repeated call returns at once and the handlers ended by the cancel
// and the socket close find Closed. open_ repeats the state as an atomic for IsOpen.
void DevSession::CloseNow() {
    if (phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    open_.store(false);
    std::error_code ignored;
    watchdog_.cancel();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    connector_.Forget(this);
}

}  // namespace dova
