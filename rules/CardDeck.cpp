/*
 * Keeps a small list of tile and count pairs, searched linearly by object address, so a second
 * tile of the same face is a separate entry.
 */
#include "rules/CardDeck.h"

#include <algorithm>
#include <stdexcept>

namespace dova {

void CardDeck::Add(CardPtr face, int count) {
    if (Find(face.get())) throw std::logic_error("face already in the deck: " + face->ToString());
    entries_.emplace_back(std::move(face), count);
}

int* CardDeck::Find(const Card* face) noexcept {
    for (auto& [card, count] : entries_) {
        // Points into the vector, so a later Add or Remove can invalidate it.
        if (card.get() == face) return &count;
    }
    return nullptr;
}

const int* CardDeck::Find(const Card* face) const noexcept {
    // The cast shares one search, which itself modifies nothing.
    return const_cast<CardDeck*>(this)->Find(face);
}

bool CardDeck::Remove(const Card* face) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [face](const Entry& e) { return e.first.get() == face; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

int CardDeck::Total() const noexcept {
    int total = 0;
    for (const auto& entry : entries_) total += entry.second;
    return total;
}

}  // namespace dova
