#pragma once

#include <memory>
#include <string_view>

#include "rules/Rule.h"

namespace dova {

/// Makes the rule set of a game type.
struct RuleFactory {
    /// "nnmj" Nanning, "xlmj" XueLiu, "xzdd" XueZhan, any other (also empty) TuiDaoHu.
    static std::unique_ptr<Rule> Create(std::string_view gameType);
};

}  // namespace dova
