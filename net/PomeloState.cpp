/*
 * Maps the client's states to log names and its failures to the transport's NetworkError values,
 * without keeping any state of its own. For the Error state, NetworkErrorOf passes the failure on
 * to ToNetworkError, which in turn asks IsServerUnreachable.
 */
#include "net/PomeloState.h"

#include <asio/error.hpp>

namespace dova {

const char* PomeloStateName(PomeloState state) noexcept {
    switch (state) {
        case PomeloState::Closed:
            return "CLOSED";
        case PomeloState::Connecting:
            return "CONNECTING";
        case PomeloState::Connected:
            return "CONNECTED";
        case PomeloState::Disconnected:
            return "DISCONNECTED";
        case PomeloState::Timeout:
            return "TIMEOUT";
        case PomeloState::Error:
            return "ERROR";
    }
    // Reached only by a value cast from outside the enumeration.
    return "UNKNOWN";
}

bool PomeloError::IsServerUnreachable() const noexcept {
    return ErrorKind == Kind::Socket && (SocketError == asio::error::connection_refused ||
                                         SocketError == asio::error::timed_out);
}

NetworkError PomeloError::ToNetworkError() const noexcept {
    // SocketError is looked at only under Kind::Socket, so a Kicked or Protocol failure gives
    // Unknown whatever code it carries.
    if (ErrorKind != Kind::Socket) return NetworkError::Unknown;
    return IsServerUnreachable() ? NetworkError::ServerError : NetworkError::DeviceError;
}

std::optional<NetworkError> NetworkErrorOf(PomeloState state, const PomeloError& error) noexcept {
    switch (state) {
        case PomeloState::Disconnected:
            return NetworkError::ServerDisconnect;
        case PomeloState::Timeout:
            return NetworkError::ConnectTimeout;
        case PomeloState::Error:
            return error.ToNetworkError();
        default:
            return std::nullopt;
    }
}

}  // namespace dova
