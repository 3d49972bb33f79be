/*
 * Pins down the helpers that rule sets build on: one shared tile per face, neighbouring faces,
 * decks, list predicates, grouping by face, count indices and the pig test. The shared tiles from
 * Static() are single objects, so results can be compared with them by pointer. The pig test is
 * run with explicit melds and also through the default board source, which is shared state that
 * the test replaces and clears at its end.
 */
#include "rules/RuleUtil.h"

#include <gtest/gtest.h>

#include "tests/rules/RulesTestUtil.h"

namespace dova {
namespace {

using test::Hand;

TEST(RuleUtilTest, RepresentativesAreOnePerFace) {
    const auto& s = RuleUtil::Static();
    EXPECT_EQ(s.OneDot->Code(), 21);
    EXPECT_EQ(s.NineCharacter->Code(), 19);
    EXPECT_EQ(s.Bamboo->Type(), CardType::Flowers);
    EXPECT_EQ(s.Bamboo->Code(), 7);
    EXPECT_TRUE(s.BackCard->IsBack());
    Card copy(253);
    // Any copy leads to the shared tile of its face: 253 is a tile of its own but maps to FiveDot.
    EXPECT_EQ(RuleUtil::GetStatic(copy), s.FiveDot);
    EXPECT_EQ(RuleUtil::GetStatic(Card(0)), s.BackCard);
    EXPECT_THROW(RuleUtil::ByCode(9), std::out_of_range);
    EXPECT_THROW(RuleUtil::ByCode(48), std::out_of_range);
}

TEST(RuleUtilTest, Neighbours) {
    const auto& s = RuleUtil::Static();
    // The flag asks for wrapping at the end of a group; without it the end gives null.
    EXPECT_EQ(RuleUtil::GetLatter(*s.NineDot, true), s.OneDot);
    EXPECT_EQ(RuleUtil::GetLatter(*s.NineDot, false), nullptr);
    EXPECT_EQ(RuleUtil::GetLatter(*s.ThreeBamboo, false), s.FourBamboo);
    // Dragons and winds are separate rings: white precedes red, and north precedes east.
    EXPECT_EQ(RuleUtil::GetFormer(*s.Red, true), s.White);
    EXPECT_EQ(RuleUtil::GetFormer(*s.Red, false), nullptr);
    EXPECT_EQ(RuleUtil::GetFormer(*s.East, true), s.North);
    EXPECT_EQ(RuleUtil::GetLatter(*s.North, true), s.East);
    EXPECT_EQ(RuleUtil::GetFormer(*s.OneCharacter, true), s.NineCharacter);
    // The plum and the back tile yield BackCard here and not null, so a null check alone does not
    // detect that there is no next face.
    EXPECT_EQ(RuleUtil::GetLatter(*s.Plum, true), s.BackCard);
    EXPECT_EQ(RuleUtil::GetLatter(*s.BackCard, false), s.BackCard);
}

TEST(RuleUtilTest, Decks) {
    CardDeck deck = RuleUtil::GetDeck();
    // 34 faces of four and eight bonus tiles of one: 42 faces and 136 + 8 = 144 tiles.
    EXPECT_EQ(deck.Count(), 42u);
    EXPECT_EQ(deck.Total(), 144);
    EXPECT_EQ(deck.Entries().front().first, RuleUtil::Static().OneDot);
    EXPECT_EQ(deck.Entries()[27].first, RuleUtil::Static().East);
    EXPECT_EQ(deck.Entries()[34].first, RuleUtil::Static().Plum);
    // The deck does not follow code order here: chrysanthemum (8) comes before bamboo (7).
    EXPECT_EQ(deck.Entries()[36].first, RuleUtil::Static().Chrysanthemum);
    EXPECT_EQ(deck.Entries()[37].first, RuleUtil::Static().Bamboo);
    EXPECT_EQ(deck.Entries().back().first, RuleUtil::Static().Winter);
    CardDeck plain = RuleUtil::GetDeckWithoutFlowers();
    EXPECT_EQ(plain.Total(), 136);
    EXPECT_EQ(plain.Entries().back().first, RuleUtil::Static().White);
    // The deck already holds the dots; adding a face again is an error and does not raise its
    // count.
    EXPECT_THROW(RuleUtil::AddDots(deck, 1), std::logic_error);
}

TEST(RuleUtilTest, ListPredicates) {
    // An empty list counts as neither all the same face nor all the same type, so callers get no
    // vacuous true.
    EXPECT_FALSE(RuleUtil::AllSame({}));
    EXPECT_TRUE(RuleUtil::AllSame(Hand("555p")));
    EXPECT_FALSE(RuleUtil::AllSame(Hand("556p")));
    EXPECT_FALSE(RuleUtil::AllSameType({}));
    EXPECT_TRUE(RuleUtil::AllSameType(Hand("159p")));
    EXPECT_FALSE(RuleUtil::AllSameType(Hand("15p 9s")));
    CardList hand = Hand("1p 2s 3m");
    // The search goes by face: this 321 is a new object, not the tile in the hand.
    EXPECT_TRUE(RuleUtil::ContainsCard(hand, Card::Create(321)));
    EXPECT_EQ(RuleUtil::IndexOfCard(hand, Card::Create(133)), 2);
    EXPECT_EQ(RuleUtil::IndexOfCard(hand, Card::Create(411)), -1);
    EXPECT_FALSE(RuleUtil::ContainsCard({}, Card::Create(321)));
    // Input order does not matter and two tiles are enough: 4253 covers 2 to 5. A repeated number,
    // a step from 9 to 1, honours or mixed suits break the run.
    EXPECT_TRUE(RuleUtil::IsStraight(Hand("4253p")));
    EXPECT_TRUE(RuleUtil::IsStraight(Hand("89s")));
    EXPECT_FALSE(RuleUtil::IsStraight(Hand("9p")));
    EXPECT_FALSE(RuleUtil::IsStraight(Hand("2334p")));
    EXPECT_FALSE(RuleUtil::IsStraight(Hand("91p")));
    EXPECT_FALSE(RuleUtil::IsStraight(Hand("123z")));
    EXPECT_FALSE(RuleUtil::IsStraight(Hand("12p 3s")));
}

TEST(RuleUtilTest, GroupingByFace) {
    CardList hand = Hand("1p 2s 1p 1p");
    SortedCards sorted = RuleUtil::SortBySame(hand);
    ASSERT_EQ(sorted.Count(), 2u);
    const CardList* ones = sorted.Find(RuleUtil::Static().OneDot.get());
    ASSERT_NE(ones, nullptr);
    ASSERT_EQ(ones->size(), 3u);
    // Tiles within a group keep their hand order: the ones come from positions 0, 2 and 3.
    EXPECT_EQ((*ones)[0], hand[0]);
    EXPECT_EQ((*ones)[2], hand[3]);
    // Another object of the same face is not in the list: false, entry kept.
    EXPECT_FALSE(RuleUtil::SortedCardsOfSortBySameRemove(sorted, Card::Create(211)));
    EXPECT_EQ(sorted.Find(RuleUtil::Static().OneDot.get())->size(), 3u);
    EXPECT_FALSE(RuleUtil::SortedCardsOfSortBySameRemove(sorted, Card::Create(111)));
    // Removal goes by tile object. Taking the last tile of a face drops its entry, so Find gives
    // null, and adding the tile again creates the entry anew at the end.
    EXPECT_TRUE(RuleUtil::SortedCardsOfSortBySameRemove(sorted, hand[1]));
    EXPECT_EQ(sorted.Find(RuleUtil::Static().TwoBamboo.get()), nullptr);
    RuleUtil::SortedCardsOfSortBySameAdd(sorted, hand[1]);
    EXPECT_EQ(sorted.Entries().back().first, RuleUtil::Static().TwoBamboo);
}

TEST(RuleUtilTest, IndicesOfTheCountArray) {
    // The index is not the code: the one of characters has code 11 but index 31, since dots take
    // 11 and bamboo 21. The values fit type index times ten plus number index, as in 4 * 10 + 5
    // for red.
    EXPECT_EQ(RuleUtil::GetCountIndex(Card(211)), 11);
    EXPECT_EQ(RuleUtil::GetCountIndex(Card(311)), 21);
    EXPECT_EQ(RuleUtil::GetCountIndex(Card(111)), 31);
    EXPECT_EQ(RuleUtil::GetCountIndex(Card(451)), 45);
    EXPECT_EQ(RuleUtil::GetCountIndex(Card(51)), 51);
    EXPECT_EQ(RuleUtil::GetCardTypeIndex(CardType::Honors), 4);
    EXPECT_EQ(RuleUtil::GetCardTypeIndex(CardType::Bonus), 5);
    EXPECT_EQ(RuleUtil::GetCardnumberIndex(CardNumber::Winter), 8);
    EXPECT_EQ(RuleUtil::GetCardnumberIndex(CardNumber::White), 7);
    try {
        RuleUtil::GetCardTypeIndex(static_cast<CardType>(3));
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "undefine.");
    }
    EXPECT_THROW(RuleUtil::GetCardnumberIndex(static_cast<CardNumber>(25)), std::invalid_argument);
}

// `pig` is expected when hand and melds together hold more than two types, or any tile of
// `exclude`. Unknown excludes nothing.
struct PigCase {
    const char* hand;
    const char* melds;
    CardType exclude;
    bool pig;
};

TEST(RuleUtilTest, PigTest) {
    // Melds of type 201 and 301 count towards the types, but the 401 win entry does not: its
    // bamboo tile leaves the fourth row false although bamboo is excluded.
    const PigCase cases[] = {
        {"123m 456p", R"([{"type":201,"cards":[111,112,113]}])", CardType::Bamboo, false},
        {"123m 456p 1z", "[]", CardType::Bamboo, true},  // three types
        {"123m 456p", R"([{"type":201,"cards":[311,312,313]}])", CardType::Dots, true},
        {"123m", R"([{"type":401,"card":311,"cards":[311]}])", CardType::Bamboo, false},
        {"123m 4s", "[]", CardType::Bamboo, true},  // holds the excluded suit
        {"123m 456p", R"([{"type":301,"cards":[321,322,323,324]}])", CardType::Unknown, true},
        {"123m", "[]", CardType::Unknown, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        JsonArrayPtr melds = test::JsonArrayOf(c.melds);
        EXPECT_EQ(RuleUtil::CheckPig(Hand(c.hand), c.exclude, melds.get()), c.pig);
    }
}

TEST(RuleUtilTest, PigTestReadsTheViewingPlayer) {
    // The overloads without a meld argument read seat 0 of this source; its hand holds characters
    // and dots, its meld bamboo.
    BoardSnapshot::SetDefaultSource(test::BoardOf(
        R"({"players":[{"cards":[111,121,211],"melds":[{"type":201,"cards":[311,312,313]}]},
                       {"cards":[0,0,0]}]})"));
    EXPECT_TRUE(RuleUtil::CheckPig(CardType::Characters));
    EXPECT_TRUE(RuleUtil::CheckPig(CardType::Winds));               // three suits
    EXPECT_TRUE(RuleUtil::CheckPig(Hand("1m"), CardType::Bamboo));  // the meld is bamboo
    // An explicit null means no melds, whereas leaving the argument out takes them from the board,
    // as the line above shows.
    EXPECT_FALSE(RuleUtil::CheckPig(Hand("1m"), CardType::Bamboo, nullptr));
    BoardSnapshot::SetDefaultSource(test::BoardOf(R"({"players":[{"melds":[]}]})"));
    EXPECT_FALSE(RuleUtil::CheckPig(CardType::Dots));
    // Clears the shared source so that later tests do not see this board; the check after it
    // covers having no source at all.
    BoardSnapshot::SetDefaultSource({});
    EXPECT_FALSE(RuleUtil::CheckPig(CardType::Dots));
}

TEST(RuleUtilTest, PigTestRejectsBadMeldIds) {
    JsonArrayPtr melds = test::JsonArrayOf(R"([{"type":201,"cards":[1215]}])");
    // A bad id inside a meld throws, so it cannot slip through as a tile of some other suit.
    EXPECT_THROW(RuleUtil::CheckPig(Hand("1m"), CardType::Dots, melds.get()),
                 std::invalid_argument);
}

}  // namespace
}  // namespace dova
