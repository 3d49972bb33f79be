/*
 * Maps a game type string to a newly built rule set; an unmatched name falls through to
 * TuidaohuRule, so the result is never null.
 */
#include "rules/RuleFactory.h"

#include "rules/NanningRule.h"
#include "rules/TuidaohuRule.h"
#include "rules/XueZhanRule.h"
#include "rules/XueliuRule.h"

namespace dova {

std::unique_ptr<Rule> RuleFactory::Create(std::string_view gameType) {
    if (gameType == "nnmj") return std::make_unique<NanningRule>();
    if (gameType == "xlmj") return std::make_unique<XueliuRule>();
    if (gameType == "xzdd") return std::make_unique<XueZhanRule>();
    return std::make_unique<TuidaohuRule>();
}

}  // namespace dova
