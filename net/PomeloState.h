#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "net/NetworkError.h"

namespace dova {

/// States a Pomelo client reports to its sink.
enum class PomeloState {
    Closed = 0,
    Connecting = 1,
    Connected = 2,
    Disconnected = 3,
    Timeout = 4,
    Error = 5,
};

/// The state's name as the log writes it: "CLOSED", "CONNECTING", "CONNECTED", "DISCONNECTED",
/// "TIMEOUT" or "ERROR".
const char* PomeloStateName(PomeloState state) noexcept;

/// The last failure of a Pomelo client: what ended (or refused) its connection.
struct PomeloError {
    enum class Kind {
        None,              ///< no failure
        Socket,            ///< the socket layer failed; see `SocketError`
        Protocol,          ///< the peer sent bytes this client cannot accept
        HandshakeRefused,  ///< the server answered the handshake with a code other than 200
        HeartbeatTimeout,  ///< nothing arrived for twice the heartbeat interval
        Kicked,            ///< the server sent a kick package
        PeerClosed,        ///< the server closed the connection
        ConnectTimeout,    ///< opening and handshake took longer than allowed
    };

    Kind ErrorKind = Kind::None;
    std::error_code SocketError;
    std::string Message;

    bool IsSocketFailure() const noexcept { return ErrorKind == Kind::Socket; }
    /// True for the socket failures that mean the server is unreachable: the connection was
    /// refused or timed out (Windows socket codes 10061 and 10060).
    bool IsServerUnreachable() const noexcept;
    /// The transport's error for an error report with this failure: no failure or a failure that
    /// is not a socket failure gives Unknown; an unreachable server ServerError; any other socket
    /// failure DeviceError.
    NetworkError ToNetworkError() const noexcept;
};

/// The transport's error for a state report: Disconnected gives ServerDisconnect, Timeout
/// ConnectTimeout, Error the mapping of `error`; Closed, Connecting and Connected give none.
std::optional<NetworkError> NetworkErrorOf(PomeloState state, const PomeloError& error) noexcept;

}  // namespace dova
