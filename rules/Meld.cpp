/*
 * Compares melds position by position and supplies the default behaviour of meld rules, where
 * parsing sorts a copy of the tiles first.
 */
#include "rules/Meld.h"

#include <algorithm>

namespace dova {

bool Meld::Same(const Meld* other) const {
    if (!other || other->Type != Type) return false;
    // A meld without a key matches nothing, not even itself.
    if (!Key || !Key->Same(other->Key)) return false;
    if (other->Cards.size() != Cards.size()) return false;
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        if (!Cards[i] || !Cards[i]->Same(other->Cards[i])) return false;
    }
    return true;
}

std::optional<Meld> MeldRule::ParseCards(const CardList& cards, MeldOrigin origin,
                                         const CardPtr& key) const {
    return Meld(OrderCards(cards), type_, origin, key);
}

CardList MeldRule::OrderCards(const CardList& cards) const {
    CardList ordered = cards;
    // The copy digit is the lowest, so equal faces end up adjacent and sorted melds line up for
    // Same.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CardPtr& a, const CardPtr& b) { return a->Id() < b->Id(); });
    return ordered;
}

int MeldRule::GetMeldValue(const CardList& orderedCards, MeldOrigin origin) const {
    return 0;
}

}  // namespace dova
