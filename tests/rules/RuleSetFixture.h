#pragma once

#include <string>

#include "rules/ReadHand.h"
#include "rules/Rule.h"
#include "rules/RuleUtil.h"
#include "tests/rules/RulesTestUtil.h"

namespace dova::test {

/// JSON text of a list of tile ids.
inline std::string IdsJson(const CardList& cards) {
    std::string s = "[";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i) s += ",";
        s += std::to_string(cards[i]->Id());
    }
    return s + "]";
}

/// A table whose seat 0 holds `hand` and `myMelds` (JSON array text), with `others` as the
/// further seat objects (JSON text of the seats, comma separated, may be empty) and an optional
/// "config" object.
inline std::string TableJson(const CardList& hand, const std::string& myMelds = "[]",
                             const std::string& others = "", const std::string& config = "") {
    std::string s = R"({"players":[{"cards":)" + IdsJson(hand) + R"(,"melds":)" + myMelds + "}";
    if (!others.empty()) s += "," + others;
    s += "]";
    if (!config.empty()) s += R"(,"config":)" + config;
    return s + "}";
}

/// "code:remain:points" of each wait, for compact comparisons.
inline std::string WaitsText(const ReadHandInfo& info) {
    std::string s;
    for (const auto& r : info.ReadHandList) {
        if (!s.empty()) s += " ";
        s += std::to_string(r.Mahjong->Code()) + ":" + std::to_string(r.Remain) + ":" +
             std::to_string(r.BasePoints);
    }
    return s;
}

}  // namespace dova::test
