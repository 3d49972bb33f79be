#pragma once

#include <cstdint>
#include <string>

#include "json/JsonValue.h"
#include "net/PomeloState.h"

namespace dova {

/// Receives everything a `PomeloClient` reports. Every call comes on the thread driving the
/// client (its worker, or with `DrivenByOwner` the owner's thread inside `Poll`/`WaitFor` and the
/// worker while it stands in), one at a time, in the order the events happened; an
/// implementation should only hand the data on (the transport queues it for the main thread)
/// and must not wait for the owner's thread. Exceptions thrown here are dropped.
class PomeloClientSink {
public:
    virtual ~PomeloClientSink() = default;

    /// A change of the client's state (see `PomeloClient` for when each one comes).
    virtual void OnPomeloState(PomeloState state) {}
    /// The TCP connection is open; the handshake may start.
    virtual void OnPomeloOpened() {}
    /// The server accepted the handshake; requests may be sent from now on. `reply` is the
    /// server's whole handshake answer.
    virtual void OnPomeloHandshake(const JsonObjectPtr& reply) {}
    /// The reply to the request with this id.
    virtual void OnPomeloResponse(std::uint32_t requestId, const JsonObjectPtr& reply) {}
    /// A push under its route name.
    virtual void OnPomeloPush(const std::string& route, const JsonObjectPtr& body) {}
    /// The server kicked this client (the state report Disconnected follows).
    virtual void OnPomeloKick(const JsonObjectPtr& body) {}
};

}  // namespace dova
