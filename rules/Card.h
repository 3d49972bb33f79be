#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace dova {

/// Suit of a tile. The values are bit flags so that groups of suits can be tested with a mask;
/// a tile's own type is always `Unknown` or one of the seven single kinds.
enum class CardType : int {
    Unknown = 0,
    Dots = 1,
    Bamboo = 2,
    Characters = 4,
    Winds = 8,
    Dragons = 16,
    Honors = 24,  // mask: Winds or Dragons
    Flowers = 32,
    Seasons = 64,
    Bonus = 96,  // mask: Flowers or Seasons
};

/// Face of a tile.
enum class CardNumber : int {
    Unknown = 0,
    One = 1,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    East = 10,
    South,
    West,
    North,
    Red = 14,
    Green,
    White,
    Plum = 17,
    Orchid,
    Chrysanthemum,
    Bamboo = 20,
    Spring,
    Summer,
    Autumn,
    Winter = 24,
};

class Card;
/// Tiles are shared and immutable; a tile's identity is the object (two objects of one face are
/// two different tiles).
using CardPtr = std::shared_ptr<const Card>;
using CardList = std::vector<CardPtr>;

/// One mahjong tile as the server numbers it: id = suit digit x 100 + face digit x 10 + copy
/// digit. Only ids of real faces are accepted, so every `Code` lies in 0..47.
class Card {
public:
    /// Parses a server tile id; throws std::invalid_argument "Undefine card id: {id}" for an id
    /// that names no face (negative, 1000 or more, or a face digit outside its suit).
    explicit Card(int id);
    /// The tile of a face with copy digit 0. Throws "undefine." for a number above 24 and
    /// "Undefine card id: {id}" when the number does not belong to the type.
    Card(CardType type, CardNumber number);

    /// A new back tile (a face this client does not see).
    static CardPtr CreateBackCard();
    /// A new shared tile for a server id (same checks as the constructor).
    static CardPtr Create(int id) { return std::make_shared<const Card>(id); }

    int Id() const noexcept { return id_; }
    CardType Type() const noexcept { return type_; }
    CardNumber Number() const noexcept { return number_; }
    bool IsBack() const noexcept { return id_ == 0; }
    /// The face without its copy digit (`Id` / 10): characters 11-19, dots 21-29, bamboo 31-39,
    /// winds 41-44, dragons 45-47, seasons 1-4, flowers 5-8, back tile 0.
    int Code() const noexcept { return id_ / 10; }

    /// Same face (type and number), the copy digit ignored; false for an absent tile.
    bool Same(const Card* other) const noexcept {
        return other && other->type_ == type_ && other->number_ == number_;
    }
    bool Same(const CardPtr& other) const noexcept { return Same(other.get()); }

    /// The tile's Chinese name; "背面" for a tile whose type or number is unknown.
    std::string ToString() const;
    /// Identity hash: that of the object, not of the face.
    std::size_t GetHashCode() const noexcept;

    /// Type of a tile code (`Code`), or throws std::out_of_range for a code that names no face.
    static CardType TypeOfCode(int code);
    /// Parses an id without making a tile; throws like the constructor.
    static CardType TypeOfId(int id);

private:
    void Parse();

    int id_;
    CardType type_ = CardType::Unknown;
    CardNumber number_ = CardNumber::Unknown;
};

}  // namespace dova
