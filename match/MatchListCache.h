#pragma once

#include <map>
#include <string>

#include "json/JsonValue.h"

namespace dova {

/// The competition configuration "resource.match": the types in button order and the refresh
/// period. An entry of "types" that is not an object is left out; the period is at least one
/// second whatever the configuration says (absent, zero or negative included).
struct MatchConfig {
    JsonArrayPtr Types;
    float RefreshSeconds = 1;
    /// Reads "resource.match" from the root store.
    [[nodiscard]] static MatchConfig Read();
};

/// Per competition type, the last list the server sent and the cache token it came with. The
/// records are the server's objects, shared with the cells that show them.
class MatchListCache {
public:
    /// The token to send for the type (empty when none).
    [[nodiscard]] std::string Token(int type) const;
    /// Applies an OK list reply: a reply with "cacheToken" brings a new list, one without leaves
    /// the held list.
    void Apply(int type, const JsonObjectPtr& reply);
    /// The held list of the type; null when none.
    [[nodiscard]] JsonArrayPtr List(int type) const;

private:
    std::map<int, JsonArrayPtr> _matchDatas;
    std::map<int, std::string> _cacheTokens;
};

}  // namespace dova
