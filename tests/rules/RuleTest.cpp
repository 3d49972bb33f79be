/*
 * Tests what the rule sets have in common: creation by game type, decks, counting of visible
 * tiles, the ready-hand search and meld recognition. Ids on the board are gathered by
 * GetUsedCards, GetRemain takes them off the rule's deck, and the searches report each wait with
 * the count that is left. The tests therefore set the board source before asking for counts or
 * waits. The block at the end defines small recognisers to show the order in which they are asked.
 */
#include "rules/Rule.h"

#include <gtest/gtest.h>

#include "rules/NanningRule.h"
#include "rules/RuleFactory.h"
#include "rules/RuleUtil.h"
#include "rules/TuidaohuRule.h"
#include "rules/XueZhanRule.h"
#include "rules/XueliuRule.h"
#include "tests/rules/RulesTestUtil.h"

namespace dova {
namespace {

using test::BoardOf;
using test::Hand;

// Returns -99 for a face the deck has no entry for, which keeps that case apart from a count of 0.
int RemainOf(const CardDeck& deck, int code) {
    const int* n = deck.Find(RuleUtil::ByCode(code).get());
    return n ? *n : -99;
}

TEST(RuleTest, FactoryChoosesByGameType) {
    // The temporary rule lives until the end of the full expression, so the cast still sees a live
    // object.
    EXPECT_NE(dynamic_cast<NanningRule*>(RuleFactory::Create("nnmj").get()), nullptr);
    EXPECT_NE(dynamic_cast<XueliuRule*>(RuleFactory::Create("xlmj").get()), nullptr);
    EXPECT_NE(dynamic_cast<XueZhanRule*>(RuleFactory::Create("xzdd").get()), nullptr);
    EXPECT_NE(dynamic_cast<TuidaohuRule*>(RuleFactory::Create("dztdh").get()), nullptr);
    EXPECT_NE(dynamic_cast<TuidaohuRule*>(RuleFactory::Create("").get()), nullptr);
    EXPECT_NE(dynamic_cast<TuidaohuRule*>(RuleFactory::Create("other").get()), nullptr);
}

TEST(RuleTest, DecksOfTheRuleSets) {
    XueZhanRule xz;
    XueliuRule xl;
    TuidaohuRule tdh;
    NanningRule nn;
    EXPECT_EQ(xz.Deck().Total(), 108);
    // Suit order is part of the rule set: this deck opens with characters, Nanning's with dots.
    EXPECT_EQ(xz.Deck().Entries().front().first, RuleUtil::Static().OneCharacter);
    EXPECT_EQ(xz.Deck().Entries()[9].first, RuleUtil::Static().OneDot);
    EXPECT_EQ(xl.Deck().Total(), 108);
    // The numbers fit 27 suit faces of four, eight bonus tiles of one and four red dragons: 108 +
    // 8 + 4 = 120 tiles in 27 + 8 + 1 = 36 faces.
    EXPECT_EQ(tdh.Deck().Total(), 120);
    EXPECT_EQ(tdh.Deck().Count(), 36u);
    EXPECT_EQ(tdh.Deck().Entries().back().first, RuleUtil::Static().Red);
    EXPECT_EQ(tdh.LaiziCode, 45);
    EXPECT_EQ(nn.Deck().Total(), 136);
    EXPECT_EQ(nn.Deck().Entries().front().first, RuleUtil::Static().OneDot);
    EXPECT_EQ(xz.LaiziCode, 0);
    EXPECT_EQ(xz.ExcludeType, CardType::Unknown);
}

TEST(RuleTest, OrderParseAndPlay) {
    XueZhanRule rule;
    CardList ordered = rule.OrderCards(
        {Card::Create(452), Card::Create(113), Card::Create(71), Card::Create(211)});
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered[0]->Id(), 71);
    EXPECT_EQ(ordered[1]->Id(), 113);
    EXPECT_EQ(ordered[2]->Id(), 211);
    EXPECT_EQ(ordered[3]->Id(), 452);
    for (const char* type : {"xzdd", "xlmj", "dztdh", "nnmj"}) {
        auto rule2 = RuleFactory::Create(type);
        // Even three equal tiles give no meld under these four rule sets; WithRecognisers below
        // shows the same call with recognisers registered.
        EXPECT_FALSE(rule2->ParseCards(Hand("111p"), MeldOrigin::Hand, nullptr).has_value());
        EXPECT_TRUE(rule2->CanPlayCard(Card::Create(451)));
    }
}

// Seat 0 shows real ids, while hidden tiles of other seats are 0 and must not count as seen. The
// last seat has no `cards` or `melds`, so absent keys have to be accepted.
const char* const kTable = R"({"players":[
    {"cards":[211,212,213,451],"discards":[221],
     "melds":[{"type":201,"cards":[231,232,233],"card":231}]},
    {"cards":[0,0,0,0],"discards":[251,241],
     "huCards":[{"type":401,"card":261,"cards":[271,272]}]},
    {"cards":[0,0],"discards":[],
     "melds":[{"type":202,"cards":[241,242,243],"card":241}]},
    {"discards":[0,11]}
]})";

TEST(RuleTest, TilesSeenOnTheTable) {
    XueZhanRule rule;
    rule.SetBoardSource(BoardOf(kTable));
    CardList used = rule.GetUsedCards();
    std::vector<int> ids;
    for (const auto& c : used) ids.push_back(c->Id());
    // Sorting keeps the comparison independent of the order in which the seats are read.
    std::sort(ids.begin(), ids.end());
    // 241 is both a discard and in another seat's meld: once. The win entry gives 261 only.
    EXPECT_EQ(ids, (std::vector<int>{11, 211, 212, 213, 221, 231, 232, 233, 241, 242, 243, 251, 261,
                                     451}));
    CardDeck remain = rule.GetRemain();
    // 211, 212 and 213 are visible, so one of four is left. Code 24 also ends at 1, because 241
    // counts once along with 242 and 243; counted twice it would give 0.
    EXPECT_EQ(RemainOf(remain, 21), 1);
    EXPECT_EQ(RemainOf(remain, 22), 3);
    EXPECT_EQ(RemainOf(remain, 23), 1);
    EXPECT_EQ(RemainOf(remain, 24), 1);
    EXPECT_EQ(RemainOf(remain, 26), 3);
    EXPECT_EQ(RemainOf(remain, 27), 4);  // the win entry's "cards" are not read
    EXPECT_EQ(RemainOf(remain, 11), 4);
    EXPECT_EQ(remain.Total(), 108 - 12);  // the red dragon and the spring lack a face here
    TuidaohuRule tdh;
    tdh.SetBoardSource(BoardOf(kTable));
    // This deck does have both faces: one red of four is gone, and the single spring drops to 0.
    EXPECT_EQ(RemainOf(tdh.GetRemain(), 45), 3);
    EXPECT_EQ(RemainOf(tdh.GetRemain(), 1), 0);
}

TEST(RuleTest, NoTableMeansFullDeck) {
    // The three boards are no object at all, an object without `players`, and one whose `players`
    // is null.
    for (const char* board : {"", "{}", R"({"players":null})"}) {
        XueliuRule rule;
        rule.SetBoardSource(BoardOf(board));
        EXPECT_TRUE(rule.GetUsedCards().empty());
        CardDeck remain = rule.GetRemain();
        EXPECT_EQ(remain.Total(), 108);
        EXPECT_EQ(remain.Count(), 27u);
    }
}

TEST(RuleTest, BadIdsOnTheTableAreErrors) {
    // 4294967507 is 2^32 + 211, so narrowing it to 32 bits before the check would turn it into a
    // valid one of dots.
    for (const char* board :
         {R"({"players":[{"discards":[1215]}]})", R"({"players":[{"cards":[-3]}]})",
          R"({"players":[{"melds":[{"type":201,"cards":[5]}]}]})",
          R"({"players":[{"discards":[4294967507]}]})"}) {
        SCOPED_TRACE(board);
        XueZhanRule rule;
        rule.SetBoardSource(BoardOf(board));
        EXPECT_THROW(rule.GetRemain(), std::invalid_argument);
        EXPECT_THROW(rule.GetWinCards(Hand("1112345678999m"), nullptr), std::invalid_argument);
    }
}

TEST(RuleTest, UsedCardsSetSkipsTheBackId) {
    std::set<int> ids;
    // Id 0 shows no face, so it must not reduce any count; the set absorbs the repeated 211.
    Rule::UserdCardsAdd(ids, 0);
    Rule::UserdCardsAdd(ids, 211);
    Rule::UserdCardsAdd(ids, 211);
    EXPECT_EQ(ids, (std::set<int>{211}));
}

TEST(RuleTest, ReadyCardsShareInfoBetweenCopies) {
    XueZhanRule rule;
    rule.ExcludeType = CardType::Bamboo;
    rule.SetBoardSource(BoardOf(""));
    CardList hand = Hand("11p 123456789m 3p 55p");
    ReadyCards ready = rule.GetReadyCards(hand, nullptr);
    // Discarding a one, the three or a five of dots leaves a ready hand; nothing else does.
    ASSERT_EQ(ready.size(), 5u);
    // In `hand`, 0 and 1 are the ones of dots, 2 to 10 the characters, 11 the three and 12 and 13
    // the fives.
    const int expectedPositions[] = {0, 1, 11, 12, 13};
    for (std::size_t i = 0; i < ready.size(); ++i) {
        EXPECT_EQ(ready[i].Tile, hand[expectedPositions[i]]);  // the caller's own tiles
    }
    // Discarding either copy of a face leaves the same faces in hand, so both entries point to one
    // result object.
    EXPECT_EQ(ready[0].Info.get(), ready[1].Info.get());
    EXPECT_EQ(ready[3].Info.get(), ready[4].Info.get());
    EXPECT_NE(ready[2].Info.get(), ready[3].Info.get());
    ASSERT_EQ(ready[3].Info->ReadHandList.size(), 1u);
    // Without one five, 11 is the pair and 3 and 5 wait for the four.
    EXPECT_EQ(ready[3].Info->ReadHandList[0].Mahjong, RuleUtil::Static().FourDot);
    EXPECT_EQ(ready[3].Info->ReadHandList[0].Remain, 4);
    ASSERT_EQ(ready[2].Info->ReadHandList.size(), 2u);  // one or five of dots
    EXPECT_EQ(ready[2].Info->ReadHandList[0].Mahjong, RuleUtil::Static().OneDot);
    EXPECT_EQ(ready[2].Info->ReadHandList[1].Mahjong, RuleUtil::Static().FiveDot);
    // Two waits of four copies each. Seen tiles come from the board only, so the ones and fives in
    // the hand passed in are not subtracted.
    EXPECT_EQ(ready[2].Info->Total, 8);  // without a table no copy has been seen
}

TEST(RuleTest, NoDiscardLeavesAReadyHand) {
    XueZhanRule rule;
    rule.SetBoardSource(BoardOf(""));
    // Discards that leave no wait are left out, so the result is an empty list and not fourteen
    // entries with empty waits.
    EXPECT_TRUE(rule.GetReadyCards(Hand("147m 258p 369m 1357p 9m"), nullptr).empty());
}

TEST(RuleTest, SearchLeavesTheHandAlone) {
    XueZhanRule rule;
    rule.SetBoardSource(BoardOf(""));
    CardList hand = Hand("1112345678999m");
    CardList before = hand;
    SortedCards sorted = RuleUtil::SortBySame(hand);
    // The caller's own grouping is passed in. The checks after the call make sure no tile tried
    // during the search stays behind in it or in the hand.
    ReadHandInfo info = rule.GetWinCards(hand, nullptr, sorted, rule.GetRemain());
    // This hand is completed by each of the nine characters, so the search succeeds nine times
    // before the lists are compared.
    EXPECT_EQ(info.ReadHandList.size(), 9u);
    EXPECT_EQ(hand, before);
    EXPECT_EQ(sorted.Count(), 9u);
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

// A recogniser of runs only, to show how registered recognisers are asked.
class RunRule : public MeldRule {
public:
    RunRule() : MeldRule(MeldType::Straight) {}
    std::optional<Meld> ParseCards(const CardList& cards, MeldOrigin origin,
                                   const CardPtr& key) const override {
        // An empty result means "not mine" and lets the rule ask the next recogniser.
        if (!RuleUtil::IsStraight(cards)) return std::nullopt;
        // The base class sorts the tiles, which is why 342p comes back with 221 in front.
        return MeldRule::ParseCards(cards, origin, key);
    }
};

class AnyRule : public MeldRule {
public:
    AnyRule() : MeldRule(MeldType::Pair) {}
};

class WithRecognisers : public Rule {
public:
    // Init has to run from this constructor: while the Rule part is being constructed, a virtual
    // call would not reach the InitMeldRules below.
    WithRecognisers() { Init(); }

protected:
    void InitMeldRules() override {
        // Registered before the straight on purpose of the check: the order of asking must come
        // from the kind, not from the order of insertion.
        MeldRules[MeldType::Pair] = std::make_unique<AnyRule>();
        MeldRules[MeldType::Straight] = std::make_unique<RunRule>();
    }
};

TEST(RuleTest, RecognisersAreAskedInKindOrder) {
    WithRecognisers rule;
    EXPECT_EQ(rule.Deck().Total(), 144);  // the base deck
    // Straight (3) comes before Pair (4): a run is recognised as such, anything else falls
    // through to the recogniser that takes any tiles.
    auto run = rule.ParseCards(test::Hand("342p"), MeldOrigin::Stolen, nullptr);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->Type, MeldType::Straight);
    EXPECT_EQ(run->Cards.front()->Id(), 221);
    auto other = rule.ParseCards(test::Hand("11z"), MeldOrigin::Hand, nullptr);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->Type, MeldType::Pair);
}

}  // namespace
}  // namespace dova
