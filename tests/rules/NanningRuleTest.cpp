/*
 * Exercises NanningRule by three routes: the win test on a complete hand, the search for winning
 * tiles on a hand one tile short, and the static shape checks. Rule options travel inside the
 * board JSON, so the board source is set before the rule is asked. Thirteen orphans wins only with
 * an `ssy` value of 1, while seven pairs and standard hands need no configuration.
 */
#include "rules/NanningRule.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "tests/rules/RuleSetFixture.h"

namespace dova {
namespace {

using test::BoardOf;
using test::Hand;
using test::TableJson;

const char* const kOrphans = "19p 19s 19m 1234567z 7z";

// `ssy` stands second, behind an unrelated entry, so a lookup that just took the first entry would
// read 5.
std::string SsyConfig(int value) {
    return R"({"intData":[{"key":"other","values":[5]},{"key":"ssy","values":[)" +
           std::to_string(value) + "]}]}";
}

struct WinCase {
    const char* what;
    const char* hand;
    std::string config;
    bool wins;
};

TEST(NanningRuleTest, WinTest) {
    // This entry has no `key`, so only a match on the hash of the name can switch the option on.
    const std::string hashed = R"({"intData":[{"hash":)" +
                               std::to_string(DataUtil::GetStringHash("ssy")) +
                               R"(,"values":[1]}]})";
    const WinCase cases[] = {
        {"thirteen orphans allowed", kOrphans, SsyConfig(1), true},
        {"thirteen orphans, entry found by hash", kOrphans, hashed, true},
        {"thirteen orphans switched off", kOrphans, SsyConfig(0), false},
        {"thirteen orphans without configuration", kOrphans, "", false},
        {"fourteenth tile outside the thirteen", "19p 19s 19m 1234567z 5p", SsyConfig(1), false},
        {"one face three times", "19p 19s 19m 1234567z 77z", SsyConfig(1), false},
        {"seven pairs with winds and a four", "11z 22z 5555p 11s 99m 33m", "", true},
        {"seven pairs, odd group", "11z 222z 555p 11s 99m 33m", "", false},
        {"standard hand with honours", "123p 456s 789m 111z 77z", "", true},
        {"honours form no runs", "123z 456s 789m 111p 77z", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NanningRule rule;
        CardList hand = Hand(c.hand);
        rule.SetBoardSource(BoardOf(TableJson(hand, "[]", "", c.config)));
        EXPECT_EQ(rule.CanWin(hand, RuleUtil::SortBySame(hand)), c.wins);
        // The search path sees the same answers.
        CardList thirteen(hand.begin(), hand.end() - 1);
        ReadHandInfo info = rule.GetWinCards(thirteen, nullptr);
        bool listed = false;
        for (const auto& r : info.ReadHandList) listed = listed || r.Mahjong->Same(hand.back());
        // The "one face three times" row has 15 tiles; without its last tile it still has 14,
        // which is not a waiting hand, so its listing is not compared.
        if (hand.size() == 14) {
            EXPECT_EQ(listed, c.wins);
        }
    }
}

TEST(NanningRuleTest, ShapeChecksOnTheGroupedHand) {
    CardList orphans = Hand(kOrphans);
    EXPECT_TRUE(NanningRule::IsThirteenOrphans(orphans, RuleUtil::SortBySame(orphans)));
    CardList fifteen = Hand("19p 19s 19m 1234567z 77z");
    EXPECT_FALSE(NanningRule::IsThirteenOrphans(fifteen, RuleUtil::SortBySame(fifteen)));
    CardList pairs = Hand("11z 22z 5555p 11s 99m 33m");
    EXPECT_TRUE(NanningRule::IsSevenPairs(pairs, RuleUtil::SortBySame(pairs)));
    EXPECT_FALSE(NanningRule::IsSevenPairs(orphans, RuleUtil::SortBySame(orphans)));
}

TEST(NanningRuleTest, ThirteenOrphansWaitsInDeckOrderWithoutPoints) {
    NanningRule rule;
    CardList hand = Hand("19p 19s 19m 1234567z");
    // 475 and 476 are two more white dragons besides the 471 in hand, which leaves 4 - 1 - 2 = 1.
    // The other twelve faces lose only the copy in hand and keep three.
    rule.SetBoardSource(BoardOf(TableJson(hand, "[]", R"({"discards":[475,476]})", SsyConfig(1))));
    EXPECT_TRUE(rule.CanWinThirteenOrphans());
    ReadHandInfo info = rule.GetWinCards(hand, nullptr);
    EXPECT_EQ(test::WaitsText(info),
              "21:3:0 29:3:0 31:3:0 39:3:0 11:3:0 19:3:0 41:3:0 42:3:0 43:3:0 44:3:0 45:3:0 "
              "46:3:0 47:1:0");
    EXPECT_EQ(info.Total, 12 * 3 + 1);
}

}  // namespace
}  // namespace dova
