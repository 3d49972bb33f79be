#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "json/JsonValue.h"
#include "net/protocol/ProtocolResult.h"
#include "net/protocol/RouteDictionary.h"

namespace dova {

/// What the stand-in connector does wrong with one request.
enum class ReplyFault {
    None,     ///< answer normally
    Silent,   ///< handle the request but never send the answer
    Drop,     ///< handle the request, then close the connection without answering
    Kick,     ///< handle the request, then kick the client instead of answering
    Garbage,  ///< handle the request, then send bytes that are no Pomelo package
};

/// A push the connector sends after (or before) an answer.
struct ScriptedPush {
    std::string Route;
    JsonObjectPtr Body;
    double DelaySeconds = 0;
};

/// How the connector treats one request on a route: the reply (or the route's handler when
/// absent), a delay, a fault and pushes.
struct ReplyRule {
    JsonObjectPtr Reply;
    double DelaySeconds = 0;
    ReplyFault Fault = ReplyFault::None;
    std::string KickReason = "kick";
    std::vector<ScriptedPush> Pushes;
    /// Send the pushes before the answer rather than after it.
    bool PushesFirst = false;
};

/// How the connector answers handshakes.
enum class HandshakeMode {
    Answer,   ///< answer with `HandshakeCode`
    Silent,   ///< never answer
    Garbage,  ///< answer with bytes that are no Pomelo package
};

/// Faults and settings of the stand-in connector as a whole.
struct ConnectorScript {
    double HeartbeatSeconds = 10;
    RouteDictionary Dict;
    HandshakeMode Handshake = HandshakeMode::Answer;
    int HandshakeCode = 200;
    /// Stop listening: connection attempts are refused.
    bool RefuseConnections = false;
    /// Answer the client's heartbeats (off: the client's heartbeat time-out fires).
    bool AnswerHeartbeats = true;
};

/// How the stand-in gate answers "/gate/entry".
enum class GateFault {
    None,       ///< the normal JSON reply
    Silent,     ///< never answer (the request hangs until the server stops)
    Http500,    ///< status 500 with a JSON body
    NonJson,    ///< status 200 with a body that is not JSON
    NoAddress,  ///< the normal reply without "ip", "port" and "tag"
};

/// Gate settings of a scenario.
struct GateScript {
    GateFault Fault = GateFault::None;
    /// Members merged into the reply (a null member removes that member).
    JsonObjectPtr Reply;
};

/// A scripted scenario for the stand-in server, read from a JSON file:
///
///     {"connector": {"heartbeat": 10, "dict": {"route": 1}, "handshake": "answer"|"silent"|
///                    "garbage", "handshakeCode": 200, "refuseConnections": false,
///                    "answerHeartbeats": true},
///      "gate": {"fault": "none"|"silent"|"http500"|"nonJson"|"noAddress", "reply": {...}},
///      "routes": {"some.route": rule or [rule, ...]}}
///
/// where a rule is {"reply": {...}, "delay": seconds, "fault": "none"|"silent"|"drop"|"kick"|
/// "garbage", "kickReason": text, "pushes": [{"route", "body", "delay"}], "pushesFirst": bool}.
/// The rules of a route are used one per request in order, the last one for all later requests.
struct DevScenario {
    ConnectorScript Connector;
    /// The scenario has a "connector" member; without one the connector keeps its settings.
    bool HasConnector = false;
    GateScript Gate;
    std::map<std::string, std::vector<ReplyRule>> Routes;
    /// The "table" member as written: settings of the stand-in tables (see DevTableOptions).
    JsonObjectPtr Table;
    /// The "match" member as written: the stand-in competitions (see DevMatches).
    JsonObjectPtr Match;

    /// Reads a scenario; refused with a message naming the bad member.
    static ProtocolResult<DevScenario> FromJson(const JsonObject& json);
    static ProtocolResult<DevScenario> FromText(std::string_view text);
    static ProtocolResult<DevScenario> FromFile(const std::filesystem::path& path);
};

}  // namespace dova
