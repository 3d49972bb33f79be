#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "json/JsonValue.h"
#include "net/protocol/ProtocolResult.h"
#include "net/protocol/RouteDictionary.h"

namespace dova {

/// Kinds of message inside a data package (bits 1 to 3 of the flag byte).
enum class MessageType : std::uint8_t {
    Request = 0,
    Notify = 1,
    Response = 2,
    Push = 3,
};

/// One Pomelo message: the body of a data package.
///
/// Requests and responses carry an id (base-128, least significant group first, at most 5
/// bytes); requests, notifications and pushes carry a route, sent as a 2-byte code when the
/// route dictionary holds it and as length-prefixed UTF-8 text otherwise. The body is JSON text.
struct PomeloMessage {
    /// Longest route that travels as text (its length is one byte).
    static constexpr std::size_t kMaxRouteLength = 255;
    /// Most bytes a message id may take.
    static constexpr std::size_t kMaxIdBytes = 5;

    MessageType Type = MessageType::Request;
    std::uint32_t Id = 0;
    std::string Route;
    std::string Body;
    /// After decoding: the route came as a dictionary code.
    bool RouteCompressed = false;

    /// True for the types that carry an id (request, response).
    static bool HasId(MessageType type) noexcept;
    /// True for the types that carry a route (request, notify, push).
    static bool HasRoute(MessageType type) noexcept;

    /// The wire form. The route is compressed when `dict` holds it. Refused when a text route is
    /// longer than `kMaxRouteLength` bytes.
    static ProtocolResult<std::string> Encode(const PomeloMessage& message,
                                              const RouteDictionary* dict = nullptr);

    /// Reads a message from untrusted bytes. Refused when the flag names an unknown type or a
    /// feature this client does not speak (compressed bodies), when the id or route is cut off or
    /// too long, when a route is not UTF-8, or when a route code is missing from `dict`.
    static ProtocolResult<PomeloMessage> Decode(std::string_view bytes,
                                                const RouteDictionary* dict = nullptr);

    /// Reads a JSON body that must be an object; an empty body reads as an empty object.
    static ProtocolResult<JsonObjectPtr> ParseJsonBody(std::string_view body);
};

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text) noexcept;

}  // namespace dova
