#pragma once

#include <optional>
#include <string>

#include "rules/Card.h"

namespace dova {

/// One player's hand laid open at the end of a round.
struct ShowCardInfo {
    /// The tiles to show; empty until the maker fills it.
    CardList Cards;
    /// The player has won tiles.
    bool IsWinner = false;
    /// Seat index of the winner and seat index the winning tile came from, where known.
    std::optional<int> Index;
    std::optional<int> OriginIndex;

    /// "Index:{0} , OriginIndex:{1}"; an absent value prints as nothing.
    std::string ToString() const;
};

}  // namespace dova
