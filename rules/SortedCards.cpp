/*
 * Keeps the groups in a flat vector searched from the front, so entries stand in the order their
 * faces first arrived. Keys and tiles are both matched by address: an equal tile that is a
 * different object is not found.
 */
#include "rules/SortedCards.h"

#include <algorithm>

namespace dova {

CardList* SortedCards::Find(const Card* face) noexcept {
    for (auto& [key, cards] : entries_) {
        if (key.get() == face) return &cards;
    }
    return nullptr;
}

const CardList* SortedCards::Find(const Card* face) const noexcept {
    // The cast only reuses the search above, which changes nothing, and the result becomes const
    // again on return.
    return const_cast<SortedCards*>(this)->Find(face);
}

void SortedCards::Add(CardPtr face, CardPtr card) {
    if (auto* cards = Find(face.get())) {
        cards->push_back(std::move(card));
        return;
    }
    entries_.emplace_back(std::move(face), CardList{std::move(card)});
}

bool SortedCards::Remove(const Card* face, const Card* card) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [face](const Entry& e) { return e.first.get() == face; });
    if (it == entries_.end()) return false;
    auto& cards = it->second;
    auto pos = std::find_if(cards.begin(), cards.end(),
                            [card](const CardPtr& c) { return c.get() == card; });
    if (pos == cards.end()) return false;
    cards.erase(pos);
    // Erasing from the inner list leaves the entry iterator valid, so it can still be used here.
    if (cards.empty()) entries_.erase(it);
    return true;
}

}  // namespace dova
