#pragma once

#include <optional>

#include "rules/Card.h"

namespace dova {

/// Kind of a typed meld.
enum class MeldType { Unknown = 0, ThreeOfAKind = 1, FourOfAKind = 2, Straight = 3, Pair = 4 };

/// Where a meld's tiles came from.
enum class MeldOrigin { Hand = 0, Stolen = 1, Selfdrawn = 2 };

/// A group of tiles with its kind, origin and the tile that formed it.
struct Meld {
    Meld(CardList cards, MeldType type, MeldOrigin origin, CardPtr key)
        : Cards(std::move(cards)), Type(type), Origin(origin), Key(std::move(key)) {}

    int Id = 0;
    CardList Cards;
    MeldType Type;
    MeldOrigin Origin;
    CardPtr Key;

    /// Same kind, same key face and the same faces in the same order; false for an absent meld.
    bool Same(const Meld* other) const;
};

/// Recogniser of one kind of meld: turns a list of tiles into a `Meld`.
class MeldRule {
public:
    virtual ~MeldRule() = default;

    /// The kind this rule recognises.
    MeldType Type() const noexcept { return type_; }

    /// A meld of the tiles (ordered by `OrderCards`), or none when they do not form one. The
    /// base version accepts any tiles.
    virtual std::optional<Meld> ParseCards(const CardList& cards, MeldOrigin origin,
                                           const CardPtr& key) const;
    /// A new list sorted by id, ascending.
    virtual CardList OrderCards(const CardList& cards) const;
    /// Value of a meld; 0 in the base version.
    virtual int GetMeldValue(const CardList& orderedCards, MeldOrigin origin) const;

protected:
    /// Call from the concrete rule's constructor with its `InitType`.
    explicit MeldRule(MeldType type) : type_(type) {}

private:
    MeldType type_;
};

}  // namespace dova
