/*
 * Checks the win test, waits, points and ready discards of TuidaohuRule, where face 45, the red
 * dragon, can stand for other tiles. Hands are written as text, and a board source is set before
 * each search because the remaining copies are counted from the board, not from the hand argument.
 * The same hand can therefore show other counts on an empty board.
 */
#include "rules/TuidaohuRule.h"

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
    bool wins;
};

TEST(TuidaohuRuleTest, WinTestWithRedDragonsWild) {
    // The row with four dragons would be complete otherwise, with 1m and one wild as the pair and
    // three wilds as a group. It shows that the refusal is a rule of its own.
    const WinCase cases[] = {
        {"three red dragons as a group", "123p 456p 789s 555z 11m", true},
        {"a fourth red dragon refuses the hand", "123p 456p 789s 5555z 1m", false},
        {"a wild fills a run", "12p 5z 456p 789s 111m 22m", true},
        {"a wild fills the pair", "123p 456p 789s 111m 2m 5z", true},
        {"a wild plays the seven below eight and nine", "89p 5z 456p 789s 111m 22m", true},
        {"two wilds fill one run", "1p 55z 456p 789s 111m 22m", true},
        {"no wild, not complete", "124p 456p 789s 111m 22m", false},
        {"a bonus tile", "123p 456p 789s 111m 2m 1f", false},
        {"seven pairs are not a shape here", "11p 44p 77p 22s 55s 88s 99s", false},
        {"other honours are not wild", "12p 1z 456p 789s 111m 22m", false},
    };
    TuidaohuRule rule;
    rule.SetBoardSource(BoardOf(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CardList hand = Hand(c.hand);
        EXPECT_EQ(rule.CanWin(hand, RuleUtil::SortBySame(hand)), c.wins);
    }
}

TEST(TuidaohuRuleTest, WaitsListTheRedDragonOutsideTheTotal) {
    TuidaohuRule rule;
    CardList hand = Hand("123p 456p 789s 111m 2m");
    rule.SetBoardSource(BoardOf(TableJson(hand, "[]", R"({"discards":[451,225,11]})")));
    ReadHandInfo info = rule.GetWinCards(hand, nullptr);
    // Each entry reads face, copies left, points. The hand holds one 2m, so 3 are left, 3m has 4,
    // and one discarded dragon leaves 3. The total is 3 + 4, without the dragon's 3.
    EXPECT_EQ(test::WaitsText(info), "12:3:3 13:4:3 45:3:3");
    EXPECT_EQ(info.Total, 7);
    EXPECT_EQ(rule.GetPoints(hand, nullptr, nullptr), 3);
}

TEST(TuidaohuRuleTest, ThreeWildsWaitOnEverySuitedFace) {
    TuidaohuRule rule;
    rule.SetBoardSource(BoardOf(""));
    ReadHandInfo info = rule.GetWinCards(Hand("555z 123p 456p 789s 1m"), nullptr);
    // The fourth red dragon would refuse the hand, and bonus tiles never win.
    ASSERT_EQ(info.ReadHandList.size(), 27u);
    EXPECT_EQ(info.ReadHandList.front().Mahjong, RuleUtil::Static().OneCharacter);
    EXPECT_EQ(info.ReadHandList.back().Mahjong, RuleUtil::Static().NineBamboo);
    // The empty board shows no tile, so even faces held in the hand count four copies.
    EXPECT_EQ(info.Total, 27 * 4);
}

TEST(TuidaohuRuleTest, ReadyCardsWithWilds) {
    TuidaohuRule rule;
    rule.SetBoardSource(BoardOf(""));
    CardList hand = Hand("555z 123p 456p 789s 1m 9m");
    ReadyCards ready = rule.GetReadyCards(hand, nullptr);
    // Any discard leaves three wilds and a ready hand, also discarding a red dragon.
    ASSERT_EQ(ready.size(), hand.size());
    EXPECT_EQ(ready[0].Info.get(), ready[1].Info.get());
    const ReadHandInfo& afterRed = *ready[0].Info;
    // With one dragon gone, drawing another makes three, below the four that refuse a hand: 1m
    // takes one wild as the pair, 9m two as a group.
    EXPECT_EQ(afterRed.ReadHandList.back().Mahjong, RuleUtil::Static().Red);
    EXPECT_EQ(afterRed.ReadHandList.back().BasePoints, 3);
}

}  // namespace
}  // namespace dova
