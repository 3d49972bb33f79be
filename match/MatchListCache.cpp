/*
 * Reads the competition configuration and holds, per competition type, the last list with its
 * cache token. A caller sends Token with its list request and gives the reply to Apply, after
 * which List returns the current list.
 */
#include "match/MatchListCache.h"

#include <algorithm>

#include "core/JsonUtil.h"
#include "core/Store.h"

namespace dova {

MatchConfig MatchConfig::Read() {
    MatchConfig config;
    const Value match = Store::Root().GetObject("resource.match");
    config.Types = JsonArray::Create();
    if (JsonArrayPtr types = JsonUtil::GetArray(match, "types"))
        for (const Value& type : *types)
            if (type.IsObject()) config.Types->Add(type);
    config.RefreshSeconds = std::max(1.f, static_cast<float>(JsonUtil::GetDouble(match, "refreshTime", 0)));
    return config;
}

std::string MatchListCache::Token(int type) const {
    auto it = _cacheTokens.find(type);
    return it == _cacheTokens.end() ? std::string() : it->second;
}

void MatchListCache::Apply(int type, const JsonObjectPtr& reply) {
    // The token, not the matches, marks a new list: a reply with "cacheToken" but no "matches"
    // stores an empty array, while an error reply changes nothing.
    if (!JsonUtil::Ok(reply) || !reply->Contains("cacheToken")) return;
    const Value token = reply->Get("cacheToken");
    _cacheTokens[type] = token.IsString() ? token.AsString() : std::string();
    JsonArrayPtr matches = JsonUtil::GetArray(Value(reply), "matches");
    _matchDatas[type] = matches ? matches : JsonArray::Create();
}

JsonArrayPtr MatchListCache::List(int type) const {
    auto it = _matchDatas.find(type);
    return it == _matchDatas.end() ? nullptr : it->second;
}

}  // namespace dova
