/*
 * Packs a message into the body of a data package and unpacks it again. The layout is a flag byte,
 * an id, a route and then the body up to the end; HasId and HasRoute tell both Encode and Decode
 * which middle parts are present, so a change there alters both directions together. Both ends
 * need the same dictionary content, since a compressed route is only a code into it. Decode moves
 * a single offset forward and checks what is left before it reads.
 */
#include "net/protocol/PomeloMessage.h"

#include "json/JsonLite.h"

namespace dova {
namespace {

// From the low end, the flag byte holds the route bit, three type bits, the gzip bit and three
// reserved bits. A request with a route code is 0x01, and a push with a text route is 0x06.
constexpr std::uint8_t kRouteCompressedBit = 0x01;
constexpr std::uint8_t kTypeMask = 0x07;
constexpr std::uint8_t kGzipBit = 0x10;
constexpr std::uint8_t kReservedBits = 0xE0;

using DecodeResult = ProtocolResult<PomeloMessage>;

}  // namespace

bool PomeloMessage::HasId(MessageType type) noexcept {
    return type == MessageType::Request || type == MessageType::Response;
}

bool PomeloMessage::HasRoute(MessageType type) noexcept {
    return type == MessageType::Request || type == MessageType::Notify || type == MessageType::Push;
}

ProtocolResult<std::string> PomeloMessage::Encode(const PomeloMessage& message,
                                                  const RouteDictionary* dict) {
    const auto type = static_cast<std::uint8_t>(message.Type);
    // An enum class can hold a value that has no name. Type 8, shifted left by one, would set the
    // gzip bit.
    if (type > static_cast<std::uint8_t>(MessageType::Push)) {
        return ProtocolResult<std::string>::Fail("unknown message type " + std::to_string(type));
    }
    std::optional<std::uint16_t> code;
    const bool hasRoute = HasRoute(message.Type);
    if (hasRoute && dict) code = dict->CodeOf(message.Route);
    // The limit concerns text routes only: a 300-byte route that the dictionary holds still goes
    // out as two bytes.
    if (hasRoute && !code && message.Route.size() > kMaxRouteLength) {
        return ProtocolResult<std::string>::Fail(
            "route of " + std::to_string(message.Route.size()) + " bytes is too long");
    }
    std::string out;
    out.reserve(1 + kMaxIdBytes + 1 + message.Route.size() + message.Body.size());
    out.push_back(static_cast<char>((type << 1) | (code ? kRouteCompressedBit : 0)));
    if (HasId(message.Type)) {
        std::uint32_t id = message.Id;
        // Each byte carries seven bits, with the top bit set while more follow: id 300 becomes
        // 0xAC 0x02. The do-while form makes id 0 write one byte too, which Decode expects.
        do {
            std::uint8_t group = id & 0x7F;
            id >>= 7;
            if (id != 0) group |= 0x80;
            out.push_back(static_cast<char>(group));
        } while (id != 0);
    }
    if (hasRoute) {
        if (code) {
            // The high byte goes first, so code 258 is sent as 0x01 0x02.
            out.push_back(static_cast<char>((*code >> 8) & 0xFF));
            out.push_back(static_cast<char>(*code & 0xFF));
        } else {
            out.push_back(static_cast<char>(message.Route.size()));
            out.append(message.Route);
        }
    }
    out.append(message.Body);
    return ProtocolResult<std::string>::Ok(std::move(out));
}

ProtocolResult<PomeloMessage> PomeloMessage::Decode(std::string_view bytes,
                                                    const RouteDictionary* dict) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t offset = 0;
    if (size == 0) return DecodeResult::Fail("empty message");
    const std::uint8_t flag = data[offset++];
    if (flag & kGzipBit) return DecodeResult::Fail("compressed message bodies are not supported");
    if (flag & kReservedBits) return DecodeResult::Fail("reserved message flag bits are set");
    // Three bits can hold 0 to 7 but only 0 to 3 are types, so flag 0x08 yields type 4 and is
    // refused.
    const std::uint8_t type = (flag >> 1) & kTypeMask;
    if (type > static_cast<std::uint8_t>(MessageType::Push)) {
        return DecodeResult::Fail("unknown message type " + std::to_string(type));
    }
    PomeloMessage message;
    message.Type = static_cast<MessageType>(type);
    message.RouteCompressed = (flag & kRouteCompressedBit) != 0;

    if (HasId(message.Type)) {
        // Five groups of seven bits make 35, so the id is gathered in 64 bits and compared with
        // the 32-bit limit afterwards. A 32-bit variable would lose the excess bits unnoticed.
        std::uint64_t id = 0;
        for (std::size_t i = 0;; ++i) {
            // A fifth byte that still asks for more ends up here, which bounds the loop and keeps
            // the shift at 28 or less.
            if (i == kMaxIdBytes) return DecodeResult::Fail("message id is too long");
            if (offset >= size) return DecodeResult::Fail("message id is cut off");
            const std::uint8_t group = data[offset++];
            id |= std::uint64_t{group & 0x7Fu} << (7 * i);
            if ((group & 0x80) == 0) break;
        }
        if (id > 0xFFFFFFFFu) return DecodeResult::Fail("message id is too large");
        message.Id = static_cast<std::uint32_t>(id);
    }

    if (HasRoute(message.Type)) {
        if (message.RouteCompressed) {
            // offset never passes size, so this unsigned subtraction cannot wrap round.
            if (size - offset < 2) return DecodeResult::Fail("route code is cut off");
            const auto code = static_cast<std::uint16_t>((data[offset] << 8) | data[offset + 1]);
            offset += 2;
            const std::string* route = dict ? dict->RouteOf(code) : nullptr;
            if (!route) return DecodeResult::Fail("unknown route code " + std::to_string(code));
            message.Route = *route;
        } else {
            if (offset >= size) return DecodeResult::Fail("route length is cut off");
            const std::size_t length = data[offset++];
            if (size - offset < length) return DecodeResult::Fail("route is cut off");
            message.Route.assign(bytes.substr(offset, length));
            offset += length;
            if (!IsValidUtf8(message.Route)) return DecodeResult::Fail("route is not UTF-8");
        }
    } else if (message.RouteCompressed) {
        // A response has no route field, so the bit contradicts the type, and the bytes after the
        // id could not be told apart from the body.
        return DecodeResult::Fail("response flagged with a compressed route");
    }
    // The body has no length of its own and takes whatever remains. With nothing left, substr at
    // the end position gives an empty view.
    message.Body.assign(bytes.substr(offset));
    return DecodeResult::Ok(std::move(message));
}

ProtocolResult<JsonObjectPtr> PomeloMessage::ParseJsonBody(std::string_view body) {
    if (body.empty()) return ProtocolResult<JsonObjectPtr>::Ok(JsonObject::Create());
    Value value;
    if (!JsonLite::TryDeserializeObject(body, value)) {
        return ProtocolResult<JsonObjectPtr>::Fail("message body is not JSON");
    }
    auto object = value.AsObject();
    // Valid JSON such as [1] gets this far and is refused with a reason of its own.
    if (!object) return ProtocolResult<JsonObjectPtr>::Fail("message body is not a JSON object");
    return ProtocolResult<JsonObjectPtr>::Ok(std::move(object));
}

bool IsValidUtf8(std::string_view text) noexcept {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t cp;
        // The lead byte tells how many continuation bytes follow and supplies the top bits of the
        // code point. A stray 0x80, or a lead of 0xF8 and above, fits no pattern.
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // n - i counts the lead byte as well, so equality already means that one byte is missing.
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: 0xE2 0x82 0xAC grows from 0x2 to 0x82 to
            // 0x20AC.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The smallest code point that needs each length, indexed by extra. 0xC0 0x80 decodes to
        // 0, which is below 0x80, and is refused as overlong.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace dova
