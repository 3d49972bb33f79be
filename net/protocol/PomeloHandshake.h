#pragma once

#include <string>
#include <string_view>

#include "json/JsonValue.h"
#include "net/protocol/ProtocolResult.h"
#include "net/protocol/RouteDictionary.h"

namespace dova {

/// The handshake texts of a Pomelo session, for both ends.
///
/// The client sends {"sys": {"type", "version"}, "user": {...}}; the server answers
/// {"code": 200, "sys": {"heartbeat": seconds, "dict": {route: code}, ...}}; any other code
/// refuses the client.
struct PomeloHandshake {
    /// The code of an accepted handshake.
    static constexpr int kCodeOk = 200;

    /// The server's answer as a client reads it.
    struct ServerReply {
        int Code = 0;
        /// Heartbeat interval in seconds; 0 when the server wants no heartbeats.
        double HeartbeatSeconds = 0;
        RouteDictionary Dict;
        /// The whole reply object.
        JsonObjectPtr Json;
    };

    /// The client's handshake body. `user` may be null (sent as an empty object).
    static std::string ClientText(std::string_view clientType, std::string_view clientVersion,
                                  const JsonObjectPtr& user);

    /// Reads a server's answer from untrusted bytes. Refused when it is not a JSON object with an
    /// integer "code", when "sys.heartbeat" is not a finite number of at least 0, or when the
    /// route dictionary is malformed. A refusing code (not 200) is a valid reply.
    static ProtocolResult<ServerReply> ParseServerReply(std::string_view body);

    /// The server's answer text: {"code", "sys": {"heartbeat", "dict"?}, "user"?}.
    static std::string ServerText(int code, double heartbeatSeconds, const RouteDictionary* dict,
                                  const JsonObjectPtr& user = nullptr);
};

}  // namespace dova
