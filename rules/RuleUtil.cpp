/*
 * Supplies the tile helpers that the rule sets build on: one shared representative per face, deck
 * building, grouping, the recursive win test and the pig test. Reps builds the representatives
 * once, and ByCode, GetStatic, the neighbour lookups and the decks all hand out those same
 * objects, so grouped tiles can be found by pointer. The win test turns tiles into counts plus a
 * number of wilds and then takes groups off recursively. The pig test gathers type bits from hand
 * and melds, and CodesAvoidingPig applies the same limits ahead of a draw.
 */
#include "rules/RuleUtil.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "rules/HandCounts.h"
#include "rules/MeldCode.h"

namespace dova {
namespace {

// Two views of the same objects: `named` for access by name and `byCode` for access by tile code.
// A slot whose code belongs to no tile stays null, which ByCode relies on to reject it.
struct Representatives {
    StaticCards named;
    std::array<CardPtr, 48> byCode;
};

CardPtr Make(CardType type, CardNumber number) {
    return std::make_shared<const Card>(type, number);
}

CardNumber Num(int n) {
    return static_cast<CardNumber>(n);
}

// The local static is built on first use and kept until the program ends, so references into it
// stay valid and initialisation is thread-safe.
const Representatives& Reps() {
    static const Representatives reps = [] {
        Representatives r;
        StaticCards& s = r.named;
        s.BackCard = Card::CreateBackCard();
        // These arrays hold the addresses of the named fields, so the loops can fill and index
        // them by number.
        CardPtr* dots[] = {&s.OneDot, &s.TwoDot,   &s.ThreeDot, &s.FourDot, &s.FiveDot,
                           &s.SixDot, &s.SevenDot, &s.EightDot, &s.NineDot};
        CardPtr* bamboo[] = {&s.OneBamboo,   &s.TwoBamboo,   &s.ThreeBamboo,
                             &s.FourBamboo,  &s.FiveBamboo,  &s.SixBamboo,
                             &s.SevenBamboo, &s.EightBamboo, &s.NineBamboo};
        CardPtr* chars[] = {&s.OneCharacter,   &s.TwoCharacter,   &s.ThreeCharacter,
                            &s.FourCharacter,  &s.FiveCharacter,  &s.SixCharacter,
                            &s.SevenCharacter, &s.EightCharacter, &s.NineCharacter};
        for (int n = 1; n <= 9; ++n) {
            *dots[n - 1] = Make(CardType::Dots, Num(n));
            *bamboo[n - 1] = Make(CardType::Bamboo, Num(n));
            *chars[n - 1] = Make(CardType::Characters, Num(n));
        }
        s.East = Make(CardType::Winds, CardNumber::East);
        s.South = Make(CardType::Winds, CardNumber::South);
        s.West = Make(CardType::Winds, CardNumber::West);
        s.North = Make(CardType::Winds, CardNumber::North);
        s.Red = Make(CardType::Dragons, CardNumber::Red);
        s.Green = Make(CardType::Dragons, CardNumber::Green);
        s.White = Make(CardType::Dragons, CardNumber::White);
        s.Plum = Make(CardType::Flowers, CardNumber::Plum);
        s.Orchid = Make(CardType::Flowers, CardNumber::Orchid);
        s.Chrysanthemum = Make(CardType::Flowers, CardNumber::Chrysanthemum);
        s.Bamboo = Make(CardType::Flowers, CardNumber::Bamboo);
        s.Spring = Make(CardType::Seasons, CardNumber::Spring);
        s.Summer = Make(CardType::Seasons, CardNumber::Summer);
        s.Autumn = Make(CardType::Seasons, CardNumber::Autumn);
        s.Winter = Make(CardType::Seasons, CardNumber::Winter);
        // Copies the pointers, not the tiles, so a lookup by code and one by name give the
        // identical object.
        for (const CardPtr* p : {&s.BackCard, &s.East, &s.South, &s.West, &s.North, &s.Red,
                                 &s.Green, &s.White, &s.Plum, &s.Orchid, &s.Chrysanthemum,
                                 &s.Bamboo, &s.Spring, &s.Summer, &s.Autumn, &s.Winter}) {
            r.byCode.at((*p)->Code()) = *p;
        }
        for (int n = 0; n < 9; ++n) {
            r.byCode.at((*dots[n])->Code()) = *dots[n];
            r.byCode.at((*bamboo[n])->Code()) = *bamboo[n];
            r.byCode.at((*chars[n])->Code()) = *chars[n];
        }
        return r;
    }();
    return reps;
}

void AddRange(CardDeck& deck, int firstCode, int lastCode, int count) {
    for (int code = firstCode; code <= lastCode; ++code) deck.Add(RuleUtil::ByCode(code), count);
}

// Neighbour of a face within its group, by tile code; 0 when there is none.
int Neighbour(int code, int step, bool loop) {
    // Finds the bounds of the group first, then steps inside them. For code 19 and step 1 the
    // group is 11 to 19, so 20 is out of range and the answer is 11 with loop and 0 without. Winds
    // and dragons are separate groups: 44 wraps to 41, never to 45.
    int first, last;
    if (code >= 11 && code <= 39) {
        first = code / 10 * 10 + 1;
        last = first + 8;
    } else if (code >= 41 && code <= 44) {
        first = 41, last = 44;
    } else {
        first = 45, last = 47;
    }
    int next = code + step;
    if (next >= first && next <= last) return next;
    if (!loop) return 0;
    return step > 0 ? first : last;
}

CardPtr NeighbourOf(const Card& card, int step, bool loop) {
    int code = card.Code();
    // Bonus tiles have codes below 11 and no neighbours, so they get the back card. A null result
    // means something else: the end of a group without loop.
    if (card.IsBack() || code < 11) return RuleUtil::Static().BackCard;
    int next = Neighbour(code, step, loop);
    return next ? RuleUtil::ByCode(next) : nullptr;
}

}  // namespace

// Gives the mask of codes that can be added without making the hand a pig, under the same two
// conditions as CheckPig. An empty mask means the held types already break one of them.
std::uint64_t RuleUtil::CodesAvoidingPig(unsigned typeBits, CardType excludeType) noexcept {
    const unsigned exclude = KindBit(excludeType);
    const int kinds = std::popcount(typeBits);
    if ((typeBits & exclude) || kinds > 2) return 0;
    // With two types held only those two may come; with fewer any type but the excluded one.
    const unsigned allowed = kinds == 2 ? typeBits : 0xFFu & ~exclude;
    return HandCounts::CodesOfTypes(allowed);
}

const StaticCards& RuleUtil::Static() {
    return Reps().named;
}

// Throws for a code outside the table, such as 48, and for an empty slot, so the returned pointer
// is never null.
const CardPtr& RuleUtil::ByCode(int code) {
    const auto& byCode = Reps().byCode;
    if (code < 0 || code >= static_cast<int>(byCode.size()) || !byCode[code]) {
        throw std::out_of_range("no tile has code " + std::to_string(code));
    }
    return byCode[code];
}

const CardPtr& RuleUtil::GetStatic(const Card& card) {
    return ByCode(card.Code());
}

CardPtr RuleUtil::GetFormer(const Card& card, bool loop) {
    return NeighbourOf(card, -1, loop);
}
CardPtr RuleUtil::GetLatter(const Card& card, bool loop) {
    return NeighbourOf(card, 1, loop);
}

void RuleUtil::AddDots(CardDeck& deck, int count) {
    AddRange(deck, 21, 29, count);
}
void RuleUtil::AddBamboos(CardDeck& deck, int count) {
    AddRange(deck, 31, 39, count);
}
void RuleUtil::AddCharacters(CardDeck& deck, int count) {
    AddRange(deck, 11, 19, count);
}
void RuleUtil::AddWinds(CardDeck& deck, int count) {
    AddRange(deck, 41, 44, count);
}
void RuleUtil::AddDragons(CardDeck& deck, int count) {
    AddRange(deck, 45, 47, count);
}

void RuleUtil::AddFlowers(CardDeck& deck, int count) {
    const auto& s = Static();
    // Added by name, so the deck keeps this order whatever codes the four tiles have.
    for (const CardPtr* p : {&s.Plum, &s.Orchid, &s.Chrysanthemum, &s.Bamboo}) deck.Add(*p, count);
}

void RuleUtil::AddSeasons(CardDeck& deck, int count) {
    AddRange(deck, 1, 4, count);
}

// Gives 34 faces with four copies plus eight bonus tiles with one, 144 in all. The order of these
// calls is the insertion order of the deck and so the order in which waits are listed.
CardDeck RuleUtil::GetDeck() {
    CardDeck deck;
    AddDots(deck, 4);
    AddBamboos(deck, 4);
    AddCharacters(deck, 4);
    AddWinds(deck, 4);
    AddDragons(deck, 4);
    AddFlowers(deck, 1);
    AddSeasons(deck, 1);
    return deck;
}

CardDeck RuleUtil::GetDeckWithoutFlowers() {
    CardDeck deck = GetDeck();
    // Codes 1 to 8 are the bonus tiles; 136 tiles remain.
    for (int code = 1; code <= 8; ++code) deck.Remove(ByCode(code).get());
    return deck;
}

bool RuleUtil::AllSame(const CardList& cards) {
    // An empty list counts as not the same, since all_of alone would return true for it.
    if (cards.empty()) return false;
    return std::all_of(cards.begin(), cards.end(),
                       [&](const CardPtr& c) { return c->Same(cards.front()); });
}

bool RuleUtil::AllSameType(const CardList& cards) {
    if (cards.empty()) return false;
    return std::all_of(cards.begin(), cards.end(),
                       [&](const CardPtr& c) { return c->Type() == cards.front()->Type(); });
}

bool RuleUtil::ContainsCard(const CardList& cards, const CardPtr& card) {
    return IndexOfCard(cards, card) >= 0;
}

int RuleUtil::IndexOfCard(const CardList& cards, const CardPtr& card) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]->Same(card)) return static_cast<int>(i);
    }
    return -1;
}

// Accepts a run of any length from two up, in any input order: 3, 1, 2 is sorted to 1, 2, 3 and
// passes. A repeated tile fails, because 2, 2, 3 needs a 3 in second place.
bool RuleUtil::IsStraight(const CardList& cards) {
    if (cards.size() < 2 || !AllSameType(cards)) return false;
    CardType type = cards.front()->Type();
    if (type != CardType::Dots && type != CardType::Bamboo && type != CardType::Characters) {
        return false;
    }
    CardList sorted = cards;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CardPtr& a, const CardPtr& b) { return a->Number() < b->Number(); });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // Without loop, so nine is not followed by one.
        if (!sorted[i]->Same(GetLatter(*sorted[i - 1], false))) return false;
    }
    return true;
}

SortedCards RuleUtil::SortBySame(const CardList& cards) {
    SortedCards sorted;
    for (const auto& card : cards) SortedCardsOfSortBySameAdd(sorted, card);
    return sorted;
}

// The key is the representative, not the tile itself. This lets different copies share a group and
// lets callers look a group up with ByCode(code).get().
void RuleUtil::SortedCardsOfSortBySameAdd(SortedCards& sortedCards, const CardPtr& card) {
    sortedCards.Add(GetStatic(*card), card);
}

bool RuleUtil::SortedCardsOfSortBySameRemove(SortedCards& sortedCards, const CardPtr& card) {
    // The group is found by its representative, but the tile to take out is named by its own
    // pointer, so an equal face held as another object is not a substitute.
    return sortedCards.Remove(GetStatic(*card).get(), card.get());
}

// Splits the hand into counts of real tiles and a number of wilds, then starts the recursion
// without eyes. One bonus or unknown tile makes the whole hand a loss.
bool RuleUtil::CanWin(const CardList& cards, int laiziCode) {
    WinCountMap map{};
    int wilds = 0;
    for (const auto& card : cards) {
        CardType type = card->Type();
        if (type == CardType::Unknown ||
            (static_cast<int>(type) & static_cast<int>(CardType::Bonus)) != 0) {
            return false;
        }
        int k = GetCountIndex(*card);
        if (k == laiziCode) {
            ++wilds;
        } else {
            map.at(k) += 1;
        }
    }
    return CanWin(map, false, wilds);
}

// Looks for groups of three and one pair, the eyes, by always settling the lowest remaining tile:
// as a triplet, as the eyes, then in a run. A failed choice is undone before the next. For 2, 2,
// 3, 3, 4, 4 and a pair of 9, taking 2, 2 as eyes fails at the threes, so the counts are restored
// and two runs 2, 3, 4 leave 9, 9 as eyes. The map is changed during the call but comes back as it
// was.
bool RuleUtil::CanWin(WinCountMap& map, bool hadEyes, int laiziCount) {
    // Counts at or below zero are skipped: a negative one marks a place filled by a wild, which
    // was already paid for from laiziCount.
    int i = 0;
    while (i < static_cast<int>(map.size()) && map[i] <= 0) ++i;
    // Once the real tiles are used up, leftover wilds form groups among themselves. Without eyes
    // they must leave two for the pair, so 2 or 5 wilds win and 3 do not; an empty hand has none
    // and loses.
    if (i == static_cast<int>(map.size())) return hadEyes || laiziCount % 3 == 2;
    int a = map[i];

    if (a + laiziCount >= 3) {
        // Wilds fill what the face lacks: two copies cost one wild, and four copies cost none and
        // leave one tile for the next call to settle.
        int spent = std::max(0, 3 - a);
        map[i] -= 3;
        bool won = CanWin(map, hadEyes, laiziCount - spent);
        map[i] += 3;
        if (won) return true;
    }
    if (!hadEyes && a + laiziCount >= 2) {
        // A single tile needs one wild to become the eyes; hadEyes is then passed on as true so
        // that no second pair is taken.
        int spent = std::max(0, 2 - a);
        map[i] -= 2;
        bool won = CanWin(map, true, laiziCount - spent);
        map[i] += 2;
        if (won) return true;
    }
    // Indexes from 40 up are honours, which form no runs, so the triplet and the eyes were their
    // only uses.
    if (i >= 40) return false;

    // The last digit is the number within the suit. Up to 7 a run can start here without crossing
    // into the next suit.
    int d = i % 10;
    if (d <= 7) {
        bool b1 = map[i + 1] >= 1, b2 = map[i + 2] >= 1;
        // At least one real neighbour is required. A lone tile with two wilds needs no run,
        // because the triplet step has already tried that use of the same wilds.
        if (!((b1 && b2) || (laiziCount >= 1 && (b1 || b2)))) return false;
        int spent = 0;
        for (int k = i; k <= i + 2; ++k) {
            map[k] -= 1;
            // A count that drops below zero is a missing tile replaced by a wild. With 4 and 6
            // held, the place of 5 goes to -1 and one wild is spent.
            if (map[k] < 0) ++spent;
        }
        bool won = CanWin(map, hadEyes, laiziCount - spent);
        for (int k = i; k <= i + 2; ++k) map[k] += 1;
        return won;
    }
    // An 8 and a 9 with a wild make 7, 8, 9. The 7 cannot be real here, since i is the lowest tile
    // left, so exactly one wild is used.
    if (d == 8 && laiziCount >= 1 && map[i + 1] >= 1) {
        for (int k = i - 1; k <= i + 1; ++k) map[k] -= 1;
        bool won = CanWin(map, hadEyes, laiziCount - 1);
        for (int k = i - 1; k <= i + 1; ++k) map[k] += 1;
        return won;
    }
    return false;
}

int RuleUtil::GetCardTypeIndex(CardType type) {
    int t = static_cast<int>(type);
    // The exact suits are matched first; the groups that span several types are then told apart by
    // their mask bits.
    switch (type) {
        case CardType::Unknown:
            return 0;
        case CardType::Dots:
            return 1;
        case CardType::Bamboo:
            return 2;
        case CardType::Characters:
            return 3;
        default:
            break;
    }
    if (t & static_cast<int>(CardType::Honors)) return 4;
    if (t & static_cast<int>(CardType::Bonus)) return 5;
    throw std::invalid_argument("undefine.");
}

// Numbers restart at 1 in each group, so one of a suit, East and Plum all give 1. The result
// identifies a face only together with its type.
int RuleUtil::GetCardnumberIndex(CardNumber number) {
    int n = static_cast<int>(number);
    if (n < 0 || n > 24) throw std::invalid_argument("undefine.");
    if (n <= 9) return n;
    if (n <= 16) return n - 9;  // East 1 .. White 7
    return n - 16;              // Plum 1 .. Winter 8
}

unsigned RuleUtil::PigMeldTypeBits(const JsonArray* myMelds) {
    unsigned bits = 0;
    if (!myMelds) return bits;
    for (const auto& item : *myMelds) {
        const JsonObject* meld = item.ObjectPtr();
        // Entries that are not objects are passed over, as are win entries, so a tile won on does
        // not add a type to the player's melds.
        if (!meld || MeldCode::IsWinEntry(BoardSnapshot::IntOf(*meld, "type"))) continue;
        const JsonArray* ids = BoardSnapshot::ArrayOf(*meld, "cards");
        if (!ids) continue;
        // One bit per type, so repeated tiles of a type change nothing and popcount later gives
        // the number of types.
        for (const auto& id : *ids) bits |= TypeBit(Card::TypeOfId(BoardSnapshot::IdOf(id)));
    }
    return bits;
}

bool RuleUtil::CheckPig(const CardList& handCards, CardType excludeType) {
    BoardSnapshot board = BoardSnapshot::Read();
    JsonArrayPtr melds = board.MyMelds();
    return CheckPig(handCards, excludeType, melds.get());
}

// True when the excluded suit is present or more than two types are held, melds included. Dots and
// bamboo in hand with a meld of characters make three types, so the hand is a pig even with
// nothing excluded.
bool RuleUtil::CheckPig(const CardList& handCards, CardType excludeType, const JsonArray* myMelds) {
    unsigned bits = PigMeldTypeBits(myMelds);
    for (const auto& card : handCards) bits |= TypeBit(card->Type());
    if (bits & KindBit(excludeType)) return true;
    return std::popcount(bits) > 2;
}

bool RuleUtil::CheckPig(CardType excludeType) {
    return CheckPig(excludeType, BoardSnapshot::Read());
}

// Hand and melds come from the one snapshot passed in, so they describe the same moment of the
// table. Without a hand on the board the answer is false, whatever the melds hold.
bool RuleUtil::CheckPig(CardType excludeType, const BoardSnapshot& board) {
    JsonArrayPtr cards = board.MyCards();
    if (!cards) return false;
    CardList hand;
    hand.reserve(cards->Count());
    for (const auto& id : *cards) hand.push_back(Card::Create(BoardSnapshot::IdOf(id)));
    JsonArrayPtr melds = board.MyMelds();
    return CheckPig(hand, excludeType, melds.get());
}

}  // namespace dova
