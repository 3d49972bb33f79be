#pragma once

#include <utility>
#include <vector>

#include "rules/Card.h"

namespace dova {

/// A hand grouped by face: the representative tile of each face (by identity) with the hand's
/// tiles of that face in input order.
class SortedCards {
public:
    using Entry = std::pair<CardPtr, CardList>;

    /// The tiles of a face, or null when the face has no entry.
    const CardList* Find(const Card* face) const noexcept;
    CardList* Find(const Card* face) noexcept;
    /// Appends a tile to its face's list, creating the entry at the end when absent.
    void Add(CardPtr face, CardPtr card);
    /// Removes that very tile from its face's list and drops the entry once it is empty.
    /// False when the face has no entry or the tile is not in it.
    bool Remove(const Card* face, const Card* card);

    std::size_t Count() const noexcept { return entries_.size(); }
    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace dova
