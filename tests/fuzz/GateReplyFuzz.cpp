// Property: a gate reply (a body from an untrusted host) that the check lets through can be
// read the way the start-up reads it without any error.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "net/GateReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    Value parsed;
    if (!JsonLite::TryDeserializeObject(
            std::string_view(reinterpret_cast<const char*>(data), size), parsed))
        return 0;
    auto reply = parsed.AsObject();
    if (!reply) return 0;
    if (!GateReply::OutOfRangeNumber(reply).empty()) return 0;
    try {
        const Value whole(reply);
        (void)JsonUtil::GetString(whole, "ip");
        (void)JsonUtil::GetString(whole, "tag");
        (void)JsonUtil::GetInt(whole, "port", 0);
        (void)JsonUtil::GetInt(whole, "env.assetBundle.manifestBundleVersion", 0);
        (void)JsonUtil::GetInt(whole, "userEnv.assetBundle.manifestBundleVersion", 0);
    } catch (...) {
        std::abort();
    }
    return 0;
}
