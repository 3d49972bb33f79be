/*
 * Writes both handshake texts and reads the server's answer. ParseServerReply goes from the
 * outside in (object, code, then the optional heartbeat and dictionary) and stops at the first
 * refusal, so the caller gets either a complete ServerReply or a reason. ServerText writes the
 * shape that ParseServerReply reads, and the route table passes through RouteDictionary in both
 * directions.
 */
#include "net/protocol/PomeloHandshake.h"

#include <cmath>

#include "json/JsonLite.h"

namespace dova {

std::string PomeloHandshake::ClientText(std::string_view clientType, std::string_view clientVersion,
                                        const JsonObjectPtr& user) {
    auto sys = JsonObject::Create();
    sys->Set("type", std::string(clientType));
    sys->Set("version", std::string(clientVersion));
    auto root = JsonObject::Create();
    root->Set("sys", sys);
    root->Set("user", user ? user : JsonObject::Create());
    return JsonLite::SerializeObject(root);
}

ProtocolResult<PomeloHandshake::ServerReply> PomeloHandshake::ParseServerReply(
    std::string_view body) {
    using Result = ProtocolResult<ServerReply>;
    Value value;
    if (!JsonLite::TryDeserializeObject(body, value) || !value.IsObject()) {
        return Result::Fail("handshake reply is not a JSON object");
    }
    ServerReply reply;
    reply.Json = value.AsObject();
    const auto* code = reply.Json->Find("code");
    const auto* codeInt = code ? code->TryGet<std::int64_t>() : nullptr;
    // The range is checked before the cast to int, so 4294967496 is refused here and cannot wrap
    // round to 200.
    if (!codeInt || *codeInt < INT32_MIN || *codeInt > INT32_MAX) {
        return Result::Fail("handshake reply has no integer code");
    }
    reply.Code = static_cast<int>(*codeInt);
    if (auto* sys = reply.Json->Get("sys").ObjectPtr()) {
        // A missing or null heartbeat keeps the default of 0, while a value of another kind
        // refuses the whole reply.
        if (const auto* beat = sys->Find("heartbeat"); beat && !beat->IsNull()) {
            if (!beat->IsNumber()) return Result::Fail("handshake heartbeat is not a number");
            const double seconds = beat->NumberAsDouble();
            // NaN compares false with 0, so the sign test alone would let it through.
            if (!std::isfinite(seconds) || seconds < 0) {
                return Result::Fail("handshake heartbeat is out of range");
            }
            reply.HeartbeatSeconds = seconds;
        }
        if (auto* dict = sys->Get("dict").ObjectPtr()) {
            auto parsed = RouteDictionary::FromJson(*dict);
            // One bad entry refuses the handshake, because a partial table would leave later route
            // codes unreadable.
            if (!parsed) return Result::Fail(parsed.Error());
            reply.Dict = std::move(parsed).Value();
        }
    }
    return Result::Ok(std::move(reply));
}

std::string PomeloHandshake::ServerText(int code, double heartbeatSeconds,
                                        const RouteDictionary* dict, const JsonObjectPtr& user) {
    auto root = JsonObject::Create();
    root->Set("code", static_cast<std::int64_t>(code));
    // A refusal has no "sys" part: code 500 without a user gives just {"code": 500}, whatever
    // heartbeat and dictionary were passed.
    if (code == kCodeOk) {
        auto sys = JsonObject::Create();
        // Whole seconds go out as integers, as the framework writes them.
        if (heartbeatSeconds == std::floor(heartbeatSeconds)) {
            sys->Set("heartbeat", static_cast<std::int64_t>(heartbeatSeconds));
        } else {
            sys->Set("heartbeat", heartbeatSeconds);
        }
        if (dict && !dict->Empty()) sys->Set("dict", dict->ToJson());
        root->Set("sys", sys);
    }
    if (user) root->Set("user", user);
    return JsonLite::SerializeObject(root);
}

}  // namespace dova
