#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "json/JsonValue.h"
#include "net/protocol/ProtocolResult.h"

namespace dova {

/// The route compression table a server announces in its handshake ("dict": {route: code}).
/// Routes found here travel as 2-byte codes; all others travel as text.
class RouteDictionary {
public:
    RouteDictionary() = default;

    /// Reads a {route: code} object. Refused when a code is not an integer from 0 to 65535, or
    /// when two routes share a code (the table would be ambiguous).
    static ProtocolResult<RouteDictionary> FromJson(const JsonObject& dict);

    /// Adds or replaces one entry; false when the code is already taken by another route.
    [[nodiscard]] bool Add(std::string route, std::uint16_t code);

    std::optional<std::uint16_t> CodeOf(std::string_view route) const;
    /// The route of a code, or null when the code is unknown.
    const std::string* RouteOf(std::uint16_t code) const;
    bool Empty() const noexcept { return codes_.empty(); }
    std::size_t Count() const noexcept { return codes_.size(); }
    /// The {route: code} object, as a server sends it.
    JsonObjectPtr ToJson() const;

private:
    std::unordered_map<std::string, std::uint16_t> codes_;
    std::unordered_map<std::uint16_t, std::string> routes_;
};

}  // namespace dova
