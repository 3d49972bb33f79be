#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "json/JsonValue.h"
#include "net/PomeloClientSink.h"
#include "net/PomeloState.h"
#include "net/protocol/PomeloPackageDecoder.h"

namespace dova {

/// Settings of a `PomeloClient`.
struct PomeloClientOptions {
    /// What the client announces in the handshake's "sys".
    std::string ClientType = "dova-cpp";
    std::string ClientVersion = "0.1.0";
    /// Time for opening and handshake together, counted from `Connect`; zero means no limit.
    std::chrono::milliseconds ConnectTimeout{5000};
    /// Largest package body accepted from the server.
    std::size_t MaxBodyLength = PomeloPackageDecoder::kDefaultMaxBodyLength;
    /// The connection counts as lost when nothing arrives for this many heartbeat intervals.
    double HeartbeatTimeoutFactor = 2.0;
    /// The owner's thread runs the connection itself through `Poll` and `WaitFor`; the worker
    /// only stands in while the owner has not done so for `StandbyAfter` (or after
    /// `Disconnect` and destruction). A reply then wakes the owner's thread directly instead of
    /// a worker that hands it over.
    bool DrivenByOwner = false;
    std::chrono::milliseconds StandbyAfter{100};
};

/// Client of one Pomelo connection over TCP, run on a worker thread of its own, or driven by its
/// owner's thread (`DrivenByOwner`) with the worker standing in while the owner is away.
///
/// Every call is thread-safe and returns at once (but `WaitFor`); the work happens on the thread
/// driving the client, which reports to the sink, one call at a time. A session goes: `Connect` (state Connecting), TCP open (state Connected, then
/// `OnPomeloOpened`), `Handshake` (or the user data given to `Connect`), the server's answer
/// (`OnPomeloHandshake`; the client acknowledges it and keeps the heartbeats going), then
/// requests, notifications and pushes. A session ends once, with one state report:
/// - Error: the socket could not be opened, the server refused the handshake, or it sent bytes
///   this client does not accept (the connection is closed; see `LastError`);
/// - Timeout: opening and handshake took longer than `ConnectTimeout`;
/// - Disconnected: the server closed or dropped the connection, kicked the client, or sent
///   nothing for `HeartbeatTimeoutFactor` heartbeat intervals;
/// - Closed: `Disconnect` was called.
/// A new `Connect` ends the running session silently and starts another. Replies to requests
/// that were under way when a session ended never come.
///
/// Destroying the client never waits for the worker (which may be waiting for the main thread);
/// the worker finishes on its own and is joined later. A sink call already under way may still
/// complete after `SetSink(nullptr)`, `Disconnect` or destruction; the sink is kept alive for it.
class PomeloClient {
public:
    explicit PomeloClient(std::shared_ptr<PomeloClientSink> sink, PomeloClientOptions options = {});
    ~PomeloClient();
    PomeloClient(const PomeloClient&) = delete;
    PomeloClient& operator=(const PomeloClient&) = delete;

    /// Replaces the sink; null unsubscribes. No call starts on the old sink after this returns.
    void SetSink(std::shared_ptr<PomeloClientSink> sink);

    /// Opens a connection to host and port. With `handshakeUser` the handshake starts as soon as
    /// the connection is open, with that object as its "user" member.
    void Connect(std::string host, int port, JsonObjectPtr handshakeUser = nullptr);
    /// Starts the handshake of an open connection with `user` as its "user" member.
    void Handshake(JsonObjectPtr user);

    /// Sends a request; its reply comes to `OnPomeloResponse` with the returned id (1, 2, ...).
    /// 0 when it was not sent: no accepted handshake, a route too long for the wire, or a
    /// message that cannot be written as JSON (nested too deeply).
    [[nodiscard]] std::uint32_t Request(const std::string& route, const JsonObjectPtr& message);
    /// Sends a notification, which has no reply; false when it was not sent.
    [[nodiscard]] bool Notify(const std::string& route, const JsonObjectPtr& message);

    /// Closes the connection; the state Closed is reported. A client driven by its owner is
    /// run by the worker from now on until the next `Connect`.
    void Disconnect();

    /// With `DrivenByOwner`: runs what is ready (socket input, timers, queued work) on the
    /// calling thread without blocking; sink calls come from inside it. While the worker
    /// stands in, it asks the worker to hand the client back and returns. Otherwise nothing.
    void Poll();
    /// With `DrivenByOwner`: runs the client on the calling thread until one piece of work ran,
    /// `Wake` was called or `seconds` passed (the worker, if it stands in, hands the client back
    /// first). False at once without `DrivenByOwner` or when called from inside a sink call.
    [[nodiscard]] bool WaitFor(double seconds);
    /// Ends the running `WaitFor`, or the next one when none runs. Any thread.
    void Wake();

    /// True from the accepted handshake until the session ends.
    bool IsReady() const noexcept;
    /// The last state reported.
    PomeloState State() const noexcept;
    /// The failure that ended the last failed session.
    PomeloError LastError() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
    std::thread worker_;
};

}  // namespace dova
