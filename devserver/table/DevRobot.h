#pragma once

#include <vector>

#include "json/JsonValue.h"
#include "rules/Rule.h"

namespace dova {

/// The robots' strategy, also used when the table plays for a taken-over player. Decisions only:
/// the table checks legality and applies them.
struct DevRobot {
    /// Three tiles of one suit to give away: the suit held least (of at least three tiles),
    /// its most isolated tiles first.
    static std::vector<int> PickExchange(const std::vector<int>& hand);
    /// The suit to exclude as a type code (10 characters, 20 dots, 30 bamboo): the suit held
    /// least, the lowest on a tie.
    static int PickExcluded(const std::vector<int>& hand);
    /// The tile to discard from a full hand: the excluded suit first; then a discard that keeps
    /// the hand ready with the most waits (asked of `rule`); then the most isolated tile; never
    /// the wild tile while another tile is left.
    static int PickDiscard(const std::vector<int>& hand, int excludedTypeCode, int wildCode,
                           const Rule& rule, const JsonArrayPtr& melds);
    /// Whether a group of three on `card` helps: the pair is not part of a run in the making.
    static bool WantsPung(const std::vector<int>& hand, int card);
    /// How isolated a tile is in the hand (higher: discard sooner).
    static int Isolation(const std::vector<int>& hand, int id);
};

}  // namespace dova
