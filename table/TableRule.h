#pragma once

#include <memory>
#include <random>
#include <string>

#include "rules/Card.h"

namespace dova {

class Rule;

/// What the table view reads of the table shown: its rule set (set by the table controller,
/// none before), the game type, and the random source of the other seats' discard gestures,
/// which tests seed.
class TableRule {
public:
    static void Set(std::shared_ptr<const Rule> rule);
    [[nodiscard]] static const Rule* Current();
    /// The wild tile's code, 0 without a rule.
    [[nodiscard]] static int LaiziCode();
    [[nodiscard]] static CardType ExcludeType();
    /// "board.config.game", empty when absent.
    [[nodiscard]] static std::string GameType();
    /// A uniform index in 0 .. count - 1; 0 when count is 0 or less.
    [[nodiscard]] static int RandomIndex(int count);
    static void Seed(unsigned seed);
};

}  // namespace dova
