/*
 * Checks XueZhanRule with tables of cases: whether a hand wins, whether it is seven pairs, what it
 * scores and which tiles it waits on. The win test depends on state set on the rule beforehand,
 * the excluded suit and a board with the player's own melds, while the points test passes hand,
 * melds and winning tile directly. The waits tests bring both together, as each listed face
 * carries its copies left and its points.
 */
#include "rules/XueZhanRule.h"

#include <gtest/gtest.h>

#include "tests/rules/RuleSetFixture.h"

namespace dova {
namespace {

using test::BoardOf;
using test::Hand;
using test::TableJson;

struct WinCase {
    const char* what;
    const char* hand;
    CardType exclude;
    const char* myMelds;
    bool wins;
};

TEST(XueZhanRuleTest, WinTest) {
    // A 201 meld of the excluded suit spoils the hand, while a 401 entry with the same tile does
    // not. With no excluded suit set, three suits are still refused, so the number of suits is a
    // check of its own.
    const WinCase cases[] = {
        {"seven pairs, two suits", "11p 44p 77p 22s 55s 88s 99s", CardType::Characters, "[]", true},
        {"seven pairs with a four", "1111p 44p 77p 22s 55s 88s", CardType::Characters, "[]", true},
        {"seven pairs with a three", "111p 4p 77p 22s 55s 88s 99s", CardType::Characters, "[]",
         false},
        {"all groups", "111p 222p 333s 444s 55s", CardType::Characters, "[]", true},
        {"one suit", "11123456789999p", CardType::Bamboo, "[]", true},
        {"kong in hand used as group and run", "1111p 23p 555s 666s 77s", CardType::Characters,
         "[]", true},
        {"holds the excluded suit", "11p 44p 77p 22s 55s 88s 99m", CardType::Characters, "[]",
         false},
        {"complete but one excluded tile", "123p 456p 789p 11p 1m 11m", CardType::Characters, "[]",
         false},
        {"three suits", "123m 456p 789s 111p 22p", CardType::Unknown, "[]", false},
        {"melds bring a third suit", "123m 456m 789m 11m 55p", CardType::Bamboo,
         R"([{"type":201,"cards":[311,312,313],"card":311}])", false},
        {"melds of the excluded suit", "123m 456m 789m 55m", CardType::Dots,
         R"([{"type":201,"cards":[211,212,213],"card":211}])", false},
        {"win entries are left out of the pig test", "123m 456m 789m 55m", CardType::Dots,
         R"([{"type":401,"card":211,"cards":[211]}])", true},
        {"kong meld, two suits", "123m 456m 789m 55m", CardType::Dots,
         R"([{"type":302,"cards":[311,312,313,314],"card":311}])", true},
        {"not complete", "123m 456m 789m 5m 6p 7p", CardType::Bamboo, "[]", false},
        {"back tile", "123m 456m 789m 5m x", CardType::Bamboo, "[]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XueZhanRule rule;
        rule.ExcludeType = c.exclude;
        CardList hand = Hand(c.hand);
        // CanWin takes no melds, so the row's melds reach the rule only through this board, which
        // has to be set before the call.
        rule.SetBoardSource(BoardOf(TableJson(hand, c.myMelds)));
        EXPECT_EQ(rule.CanWin(hand, RuleUtil::SortBySame(hand)), c.wins);
    }
}

TEST(XueZhanRuleTest, SevenPairsCheck) {
    // A four counts as two pairs. The second hand has only pairs but twelve tiles, and the third
    // has fourteen with a three and a single, so both the size and even counts matter.
    EXPECT_TRUE(XueZhanRule::CheckSevenPairs(Hand("1111p 44p 77p 22s 55s 88s")));
    EXPECT_FALSE(XueZhanRule::CheckSevenPairs(Hand("11p 44p 77p 22s 55s 88s")));
    EXPECT_FALSE(XueZhanRule::CheckSevenPairs(Hand("111p 44p 77p 22s 55s 88s 9s")));
}

struct PointsCase {
    const char* what;
    const char* hand;
    const char* ting;
    const char* melds;
    int points;
};

TEST(XueZhanRuleTest, Points) {
    const char* fourMelds =
        R"([{"type":201,"cards":[211,212,213],"card":211},
            {"type":201,"cards":[221,222,223],"card":221},
            {"type":201,"cards":[311,312,313],"card":311},
            {"type":302,"cards":[321,322,323,324],"card":321}])";
    // The rows fit a product that starts at 1: all groups 2, seven pairs 4, one suit 4, a four or
    // kong 2, a lone pair winning on its own face 2. Seven pairs in one suit with a four would be
    // 4 * 4 * 2 = 32 and is held at 16.
    const PointsCase cases[] = {
        {"plain, two suits", "123p 456p 789s 11s 234s", "4s", "[]", 1},
        {"seven pairs, two suits", "11p 44p 77p 22s 55s 88s 99s", "9s", "[]", 4},
        {"seven pairs with a four", "1111p 44p 77p 22s 55s 88s", "8s", "[]", 8},
        {"seven pairs, one suit, a four: capped", "1111p 22p 33p 44p 55p 66p", "6p", "[]", 16},
        {"all groups, two suits", "111p 222p 333s 444s 55s", "5s", "[]", 2},
        {"all groups with a kong meld", "111p 222p 333s 55s", "5s",
         R"([{"type":302,"cards":[361,362,363,364],"card":361}])", 4},
        {"pair alone after four melds", "55s", "5s", fourMelds, 8},
        {"pair alone, other tile won", "55s", "4s", fourMelds, 4},
        {"one suit; four nines count as a kong", "11123456789999p", "9p", "[]", 8},
        {"one suit", "11123455678999p", "5p", "[]", 4},
        {"one suit and all groups", "111p 222p 333p 444p 55p", "5p", "[]", 8},
        {"meld card of another suit", "111p 222p 333p 444p 55p", "5p",
         R"([{"type":201,"cards":[311,312,313],"card":311}])", 2},
        {"a win entry counts in the suit test", "11123456789999p", "9p",
         R"([{"type":401,"card":111}])", 2},
    };
    // No excluded suit and no board are set, so the points rest on the three arguments alone.
    XueZhanRule rule;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CardList ting = Hand(c.ting);
        EXPECT_EQ(rule.GetPoints(Hand(c.hand), test::JsonArrayOf(c.melds), ting.front()), c.points);
    }
    // Null melds and a null winning tile are accepted and give the same 1 as the first row.
    EXPECT_EQ(rule.GetPoints(Hand("123p 456p 789s 11s 234s"), nullptr, nullptr), 1);
}

TEST(XueZhanRuleTest, WaitsCountWhatOthersShow) {
    XueZhanRule rule;
    rule.ExcludeType = CardType::Bamboo;
    CardList hand = Hand("123m 456m 789m 11p 45p");
    // Seat 1 claimed three of the three of dots and discarded the fourth; seat 2 shows a six.
    rule.SetBoardSource(BoardOf(TableJson(hand, "[]",
                                          R"({"cards":[0,0],"discards":[234,261],
                                              "melds":[{"type":201,"cards":[231,232,233]}]},
                                             {"discards":[0,0]})")));
    ReadHandInfo info = rule.GetWinCards(hand, nullptr);
    // The four threes of dots are used up, yet the face stays listed with 0 left; one discarded
    // six leaves 3. The zeros in the last seat's discards change neither count.
    EXPECT_EQ(test::WaitsText(info), "23:0:1 26:3:1");
    EXPECT_EQ(info.Total, 3);
    EXPECT_EQ(info.ReadHandList[0].Mahjong, RuleUtil::Static().ThreeDot);
}

TEST(XueZhanRuleTest, WaitingOnEveryFace) {
    // The nine-gate hand waits on all nine faces of its suit.
    XueZhanRule rule;
    rule.ExcludeType = CardType::Dots;
    rule.SetBoardSource(BoardOf(""));
    ReadHandInfo info = rule.GetWinCards(Hand("1112345678999s"), nullptr);
    EXPECT_EQ(info.ReadHandList.size(), 9u);
    EXPECT_EQ(info.ReadHandList.front().Mahjong, RuleUtil::Static().OneBamboo);
    // Waits come in rising face order, so index 4 is the five and the last one the nine. Winning
    // on the nine makes 9999, which doubles the 4 to 8.
    EXPECT_EQ(info.ReadHandList[4].BasePoints, 4);      // one suit
    EXPECT_EQ(info.ReadHandList.back().BasePoints, 8);  // and the four nines
}

}  // namespace
}  // namespace dova
