/*
 * Checks the win test, points and waits of XueliuRule against tables of hands. The win test reads
 * the excluded suit and the player's melds from state set on the rule, so each row builds a fresh
 * rule and board; the points test passes its melds as an argument and reuses one rule. The last
 * test runs a search whose entries combine copies left with points.
 */
#include "rules/XueliuRule.h"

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

TEST(XueliuRuleTest, WinTest) {
    // Seven scattered pairs cannot be cut into groups and fail, while 112233p 445566s 77s passes
    // as 123p twice, 456s twice and the pair 77s.
    const WinCase cases[] = {
        {"plain, two suits", "123p 456p 789s 11s 234s", CardType::Characters, "[]", true},
        {"seven pairs are no shape of their own", "11p 44p 77p 22s 55s 88s 99s",
         CardType::Characters, "[]", false},
        {"seven pairs that also form groups", "112233p 445566s 77s", CardType::Characters, "[]",
         true},
        {"holds the excluded suit", "123p 456p 789s 11s 234m", CardType::Characters, "[]", false},
        {"three suits", "123p 456p 789s 11s 234m", CardType::Unknown, "[]", false},
        {"meld of the excluded suit", "123p 456p 789p 11p", CardType::Bamboo,
         R"([{"type":201,"cards":[311,312,313]}])", false},
        {"kong in hand", "1111p 23p 555s 666s 77s", CardType::Characters, "[]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XueliuRule rule;
        rule.ExcludeType = c.exclude;
        CardList hand = Hand(c.hand);
        rule.SetBoardSource(BoardOf(TableJson(hand, c.myMelds)));
        EXPECT_EQ(rule.CanWin(hand, RuleUtil::SortBySame(hand)), c.wins);
    }
}

struct PointsCase {
    const char* what;
    const char* hand;
    const char* melds;
    int points;
};

TEST(XueliuRuleTest, Points) {
    const char* kong302 = R"([{"type":302,"cards":[341,342,343,344],"card":341}])";
    const char* kong301 = R"([{"type":301,"cards":[341,342,343,344],"card":341}])";
    const char* twoDotKongs =
        R"([{"type":301,"cards":[261,262,263,264]},{"type":301,"cards":[271,272,273,274]}])";
    // All groups are worth 6, one suit 8, both together 14, and a hand with neither 3. A kong meld
    // adds 1 as type 302 and 2 as type 301, so two 301 kongs bring 14 to 18.
    const PointsCase cases[] = {
        {"plain, two suits", "123p 456p 789s 11s 234s", "[]", 3},
        {"all groups", "111p 222p 333s 444s 55s", "[]", 6},
        {"one suit", "11123455678999p", "[]", 8},
        {"one suit, all groups", "111p 222p 333p 444p 55p", "[]", 14},
        {"kong meld 302", "111p 222p 333s 55s", kong302, 7},
        {"kong meld 301", "111p 222p 333s 55s", kong301, 8},
        {"two concealed kongs, one suit, all groups", "111p 222p 55p", twoDotKongs, 18},
        {"a run meld rules out all groups", "111p 222p 333s 55s",
         R"([{"type":101,"cards":[341,351,361]}])", 3},
        {"a win entry rules out all groups", "111p 222p 333s 55s",
         R"([{"type":401,"card":341,"cards":[341]}])", 3},
        {"a group meld keeps it", "111p 222p 333s 55s", R"([{"type":201,"cards":[341,342,343]}])",
         6},
        {"four in hand is no kong and keeps all groups", "1111p 222p 333p 55p",
         R"([{"type":201,"cards":[261,262,263]}])", 14},
        {"meld tiles join the suit test", "111p 222p 333p 444p 55p",
         R"([{"type":201,"cards":[311,312,313]}])", 6},
    };
    XueliuRule rule;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CardList hand = Hand(c.hand);
        EXPECT_EQ(rule.GetPoints(hand, test::JsonArrayOf(c.melds), hand.back()), c.points);
    }
    EXPECT_EQ(rule.GetPoints(Hand("111p 222p 333p 444p 55p"), nullptr, nullptr), 14);
    // A meld tile with id 9 has face code 0 and must raise an exception instead of being scored.
    EXPECT_THROW(
        rule.GetPoints(Hand("55p"), test::JsonArrayOf(R"([{"type":201,"cards":[9]}])"), nullptr),
        std::invalid_argument);
}

TEST(XueliuRuleTest, WaitsCarryPoints) {
    XueliuRule rule;
    rule.ExcludeType = CardType::Characters;
    // The hand completes in two ways: 4s or 5s turns a pair into a group, while 3s or 6s leaves
    // 33s as the pair beside two runs, 345s twice or 345s and 456s.
    CardList hand = Hand("111p 222p 333s 44s 55s");
    rule.SetBoardSource(BoardOf(TableJson(hand, "[]", R"({"discards":[345,355,356]})")));
    ReadHandInfo info = rule.GetWinCards(hand, nullptr);
    // 4s or 5s give all groups of three over two suits; 3s and 6s a plain hand.
    EXPECT_EQ(test::WaitsText(info), "33:1:3 34:1:6 35:0:6 36:4:3");
    // The sum is 1 + 1 + 0 + 4: 5s stays listed although two in the hand and two discarded use up
    // its copies.
    EXPECT_EQ(info.Total, 6);
}

}  // namespace
}  // namespace dova
