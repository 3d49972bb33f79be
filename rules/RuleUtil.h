#pragma once

#include <array>

#include "json/JsonValue.h"
#include "rules/BoardSnapshot.h"
#include "rules/Card.h"
#include "rules/CardDeck.h"
#include "rules/SortedCards.h"

namespace dova {

/// The one shared tile of each face: the key of that face in every deck and grouped hand, and
/// the tile the ready-hand search offers as a wait.
struct StaticCards {
    CardPtr BackCard;
    CardPtr OneDot, TwoDot, ThreeDot, FourDot, FiveDot, SixDot, SevenDot, EightDot, NineDot;
    CardPtr OneBamboo, TwoBamboo, ThreeBamboo, FourBamboo, FiveBamboo, SixBamboo, SevenBamboo,
        EightBamboo, NineBamboo;
    CardPtr OneCharacter, TwoCharacter, ThreeCharacter, FourCharacter, FiveCharacter, SixCharacter,
        SevenCharacter, EightCharacter, NineCharacter;
    CardPtr East, South, West, North, Red, Green, White;
    CardPtr Plum, Orchid, Chrysanthemum, Bamboo, Spring, Summer, Autumn, Winter;
};

/// Counts of the recursive win test, indexed by count index (dots 11-19, bamboo 21-29,
/// characters 31-39, winds 41-44, dragons 45-47).
using WinCountMap = std::array<int, 48>;

/// Tool box of the rule engine: representative tiles, decks, neighbours of a face, grouping of a
/// hand, small list predicates, the win test with wild tiles and the flower-pig test.
/// Stateless and safe to call from any thread (the board source aside).
class RuleUtil {
public:
    /// The 43 representative tiles, created once.
    static const StaticCards& Static();
    /// The representative of a tile code (`Card::Code`); throws std::out_of_range for a code
    /// that names no face.
    static const CardPtr& ByCode(int code);
    /// The representative of the tile's face; `BackCard` for the back tile.
    static const CardPtr& GetStatic(const Card& card);

    /// The previous or next face within its suit, winds or dragons; at the ends none, or the
    /// face at the other end when `loop`. Bonus and back tiles give `BackCard`.
    static CardPtr GetFormer(const Card& card, bool loop);
    static CardPtr GetLatter(const Card& card, bool loop);

    /// Add each face with `count` copies, in face order; a face already present throws.
    static void AddDots(CardDeck& deck, int count);
    static void AddBamboos(CardDeck& deck, int count);
    static void AddCharacters(CardDeck& deck, int count);
    static void AddWinds(CardDeck& deck, int count);
    static void AddDragons(CardDeck& deck, int count);
    /// Plum, Orchid, Chrysanthemum, Bamboo.
    static void AddFlowers(CardDeck& deck, int count);
    static void AddSeasons(CardDeck& deck, int count);
    /// Dots, bamboo, characters, winds, dragons x4, then flowers and seasons x1 (144 tiles).
    static CardDeck GetDeck();
    /// `GetDeck` without the eight bonus faces (136 tiles).
    static CardDeck GetDeckWithoutFlowers();

    /// False for an empty list, else every tile has the first one's face.
    static bool AllSame(const CardList& cards);
    /// False for an empty list, else every tile has the first one's type.
    static bool AllSameType(const CardList& cards);
    /// Some tile has the face of `card`.
    static bool ContainsCard(const CardList& cards, const CardPtr& card);
    /// First position of a tile with the face of `card`, else -1.
    static int IndexOfCard(const CardList& cards, const CardPtr& card);
    /// At least two suited tiles of one suit forming an unbroken run (no repeated face).
    static bool IsStraight(const CardList& cards);

    /// The hand grouped by face, each list in input order.
    static SortedCards SortBySame(const CardList& cards);
    static void SortedCardsOfSortBySameAdd(SortedCards& sortedCards, const CardPtr& card);
    /// Removes that very tile; false when its face has no entry or the tile is not in it.
    static bool SortedCardsOfSortBySameRemove(SortedCards& sortedCards, const CardPtr& card);

    /// The standard win test on a whole concealed hand: every tile whose count index equals
    /// `laiziCode` is wild (0: none). False for a hand holding a back or bonus tile.
    static bool CanWin(const CardList& cards, int laiziCode);
    /// Its recursive core over counts by count index. The counts are restored before it
    /// returns.
    static bool CanWin(WinCountMap& map, bool hadEyes, int laiziCount);

    /// 0 Unknown, 1 Dots, 2 Bamboo, 3 Characters, 4 winds or dragons, 5 bonus; throws
    /// "undefine." for any other value.
    static int GetCardTypeIndex(CardType type);
    /// 0 Unknown, 1-9 for suits, 1-4 winds, 5-7 dragons, 1-8 bonus faces in enumeration order;
    /// throws "undefine." above 24.
    static int GetCardnumberIndex(CardNumber number);
    /// Count index of a tile: type index x 10 + number index.
    static int GetCountIndex(const Card& card) {
        return GetCardTypeIndex(card.Type()) * 10 + GetCardnumberIndex(card.Number());
    }

    /// The flower-pig test: the hand with the viewing player's melds (win entries left out)
    /// still holds the excluded suit, or shows more than two types. Reads the melds from the
    /// default board source.
    static bool CheckPig(const CardList& handCards, CardType excludeType);
    /// The same with the melds given ("players[0].melds" of the board; may be null).
    static bool CheckPig(const CardList& handCards, CardType excludeType, const JsonArray* myMelds);
    /// The pig test on the viewing player's concealed tiles from the board; false without them.
    static bool CheckPig(CardType excludeType);
    static bool CheckPig(CardType excludeType, const BoardSnapshot& board);

    /// Type bits of the tiles of the viewing player's melds that the pig test counts (win
    /// entries left out); `Unknown` counts as its own bit, `kUnknownTypeBit`.
    static unsigned PigMeldTypeBits(const JsonArray* myMelds);
    /// The bit of a type in a type mask: the type's own flag, `kUnknownTypeBit` for `Unknown`.
    static constexpr unsigned TypeBit(CardType type) noexcept {
        return type == CardType::Unknown ? kUnknownTypeBit : static_cast<unsigned>(type);
    }
    static constexpr unsigned kUnknownTypeBit = 128;
    /// `TypeBit` of a single kind; 0 for a mask such as `Honors`, which no tile has as its type.
    static constexpr unsigned KindBit(CardType type) noexcept {
        switch (type) {
            case CardType::Unknown:
                return kUnknownTypeBit;
            case CardType::Dots:
            case CardType::Bamboo:
            case CardType::Characters:
            case CardType::Winds:
            case CardType::Dragons:
            case CardType::Flowers:
            case CardType::Seasons:
                return static_cast<unsigned>(type);
            default:
                return 0;  // a mask is never a tile's own type
        }
    }
    /// Codes whose tile may join a hand of these type bits (hand and melds) without making it a
    /// pig hand; 0 when it already is one.
    static std::uint64_t CodesAvoidingPig(unsigned typeBits, CardType excludeType) noexcept;
};

}  // namespace dova
