#pragma once

#include <utility>
#include <vector>

#include "rules/Card.h"

namespace dova {

/// The faces of a rule set with their numbers of copies, keyed by the representative tiles of
/// `RuleUtil` (by identity) and kept in insertion order.
class CardDeck {
public:
    using Entry = std::pair<CardPtr, int>;

    /// Adds a face; throws std::logic_error when the face is already in the deck.
    void Add(CardPtr face, int count);
    /// The count of a face (by identity), or null when the face is not in the deck.
    int* Find(const Card* face) noexcept;
    const int* Find(const Card* face) const noexcept;
    /// Removes a face; true when it was in the deck.
    bool Remove(const Card* face);

    std::size_t Count() const noexcept { return entries_.size(); }
    /// Sum of the copies of every face.
    int Total() const noexcept;
    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace dova
