#pragma once

#include <memory>
#include <vector>

#include "rules/Card.h"

namespace dova {

/// One waiting tile of a ready hand.
struct ReadHand {
    /// The representative tile of the waiting face.
    CardPtr Mahjong;
    /// Copies of that face the viewing player has not seen yet; may be 0.
    int Remain = 0;
    /// The rule set's points for a win on that tile.
    int BasePoints = 0;
};

/// The waits of one hand, in the deck order of the rule set.
struct ReadHandInfo {
    std::vector<ReadHand> ReadHandList;
    /// Sum of `Remain` over the waits, the wild tile left out.
    int Total = 0;
};

/// One discard that leaves a ready hand: the caller's own tile and what the hand then waits
/// for. Copies of one face share one info object.
struct ReadyCard {
    CardPtr Tile;
    std::shared_ptr<const ReadHandInfo> Info;
};

/// The discards of a full hand that leave a ready hand, in the order of the hand.
using ReadyCards = std::vector<ReadyCard>;

}  // namespace dova
