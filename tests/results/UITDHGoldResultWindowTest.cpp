// The TuiDaoHu gold result window: the hand-type stage, the final scores with their marks and
// bonus hits.
#include "results/UITDHGoldResultWindow.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/support/ResultWindowFixture.h"

namespace dova {
namespace {

// Runs the TuiDaoHu gold result window on hand-written results and moves time forward to look at
// each stage. Without the skip flag the window shows huTypeScore first, then the final score with
// marks and bonus counts, and then ends. With the flag the final scores are there from the start
// and a short wait ends it.
class UITDHGoldResultWindowTest : public test::ResultWindowFixture {};

// Seat 0 wins on seat 2's card (index 0, originIndex 2). Seat 3's originIndex of 9 lies outside
// the four seats, and the window has to open and run through both stages with it.
TEST_F(UITDHGoldResultWindowTest, PointsThenFinalScoresWithMarksAndHits) {
    auto* w = Open<UITDHGoldResultWindow>("GoldResultWindow_dztdh", R"({"finishedInfo": {"type": 0}, "players": [
        {"uid": 103, "score": 900, "huCards": [{"index": 0, "originIndex": 2}],
         "result": {"score": 900, "huTypeScore": 300, "isWinner": true,
                    "bonuses": [{"card": 111, "type": 1}, {"card": 151, "type": 1}, {"card": 121, "type": 0}]}},
        {"uid": 201, "result": {"score": 0, "huTypeScore": 0}},
        {"uid": 202, "result": {"score": -900, "huTypeScore": -300, "bonuses": []}},
        {"uid": 203, "huCards": [{"index": 3, "originIndex": 9}], "result": {"score": 0}}]})");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Scores[0].Get()->GetText(), "+300");
    EXPECT_FALSE(w->ScoreBGs[1].Get()->GetNode().ActiveSelf()) << "no points, no slot in this stage";
    EXPECT_EQ(w->Scores[2].Get()->GetText(), "-300");
    EXPECT_FALSE(w->MaIcons[0].Get()->GetNode().ActiveSelf());
    // 3.2 s is enough to leave the first stage; the second wait of the same length covers the
    // final one.
    RunFor(3.2);
    EXPECT_EQ(Sprite(w->ScoreBGs[0]), "finalWinBG");
    EXPECT_TRUE(w->ScoreBGs[1].Get()->GetNode().ActiveSelf()) << "its final score is shown";
    EXPECT_EQ(w->Scores[1].Get()->GetText(), "+0");
    EXPECT_EQ(Sprite(w->ScoreBGs[2]), "finalLoseBG");
    EXPECT_FALSE(w->HuInfo[0].Get()->GetNode().ActiveSelf()) << "a win on a discard marks the discarder";
    EXPECT_EQ(Sprite(w->HuInfo[2]), "dianpao");
    EXPECT_TRUE(w->HuInfo[2].Get()->GetNode().ActiveSelf());
    // Entries of type 1 are counted: two of the three here. An empty list still gives a count of
    // 0, while a missing list hides the icon.
    EXPECT_EQ(w->MaCounts[0].Get()->GetText(), "×2");
    EXPECT_EQ(w->MaCounts[2].Get()->GetText(), "×0");
    EXPECT_FALSE(w->MaIcons[1].Get()->GetNode().ActiveSelf()) << "no bonuses, no icon";
    EXPECT_FALSE(w->Ended());
    RunFor(3.2);
    EXPECT_TRUE(w->Ended());
}

TEST_F(UITDHGoldResultWindowTest, ASelfDrawnWinMarksTheWinnerAndASkipFadesTheFinalScores) {
    auto* w = Open<UITDHGoldResultWindow>("GoldResultWindow_dztdh", R"({"finishedInfo": {"skipSettlement": 1}, "players": [
        {"uid": 103, "result": {"score": -300}},
        {"uid": 201, "huCards": [{"index": 1, "originIndex": 1}], "result": {"score": 900, "huTypeScore": 300}},
        {"uid": 202, "result": {"score": -300}}, {"uid": 203, "result": {"score": -300}}]})");
    ASSERT_NE(w, nullptr);
    // index and originIndex are both 1, so the winner drew the card and carries the mark himself.
    EXPECT_EQ(Sprite(w->HuInfo[1]), "zimo");
    EXPECT_EQ(w->Scores[1].Get()->GetText(), "+900") << "no hand-type stage with the skip flag";
    EXPECT_FALSE(w->Ended());
    RunFor(0.6);
    EXPECT_TRUE(w->Ended());
}

}  // namespace
}  // namespace dova
