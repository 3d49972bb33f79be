/*
 * Keeps a one-to-one table of routes and codes in two maps, codes_ for encoding and routes_ for
 * decoding. Add changes both together, and FromJson builds through it, so an announced table
 * follows the same rule. RouteOf points into routes_, so its result must not outlive that entry.
 */
#include "net/protocol/RouteDictionary.h"

#include <map>

namespace dova {

ProtocolResult<RouteDictionary> RouteDictionary::FromJson(const JsonObject& dict) {
    RouteDictionary result;
    for (const auto& [route, value] : dict) {
        // A value that holds neither integer type leaves -1 here and fails the same range check as
        // a negative code.
        std::int64_t code = -1;
        if (auto i = value.TryGet<std::int64_t>())
            code = *i;
        else if (auto j = value.TryGet<std::int32_t>())
            code = *j;
        if (code < 0 || code > 0xFFFF) {
            return ProtocolResult<RouteDictionary>::Fail("route dictionary entry \"" + route +
                                                         "\" has no valid code");
        }
        if (!result.Add(route, static_cast<std::uint16_t>(code))) {
            return ProtocolResult<RouteDictionary>::Fail("route dictionary code " +
                                                         std::to_string(code) + " is not unique");
        }
    }
    return ProtocolResult<RouteDictionary>::Ok(std::move(result));
}

bool RouteDictionary::Add(std::string route, std::uint16_t code) {
    // The test precedes any change, so a refused call leaves both maps as they were. Adding a pair
    // that is already present succeeds.
    if (auto taken = routes_.find(code); taken != routes_.end() && taken->second != route) {
        return false;
    }
    // A route that moves from code 5 to 9 must give up 5, or RouteOf(5) would still find it.
    if (auto old = codes_.find(route); old != codes_.end()) routes_.erase(old->second);
    // The route is copied here and moved in the next statement; in the other order an already
    // moved string would be stored.
    routes_[code] = route;
    codes_[std::move(route)] = code;
    return true;
}

std::optional<std::uint16_t> RouteDictionary::CodeOf(std::string_view route) const {
    auto it = codes_.find(std::string(route));
    if (it == codes_.end()) return std::nullopt;
    return it->second;
}

const std::string* RouteDictionary::RouteOf(std::uint16_t code) const {
    auto it = routes_.find(code);
    return it == routes_.end() ? nullptr : &it->second;
}

JsonObjectPtr RouteDictionary::ToJson() const {
    // Sorted by code so the announced table reads the same on every run.
    std::map<std::uint16_t, std::string> byCode(routes_.begin(), routes_.end());
    auto json = JsonObject::Create();
    for (const auto& [code, route] : byCode) json->Set(route, static_cast<std::int64_t>(code));
    return json;
}

}  // namespace dova
