// The competition result windows: rows, marks and the hand-over to the competition panels
// through the store.
#include "results/UIXLCompetitionResultWindow.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "results/UITDHCompetitionResultWindow.h"
#include "tests/support/ResultWindowFixture.h"

namespace dova {
namespace {

// Covers both competition result windows, the XueLiu and the TuiDaoHu one, from the rows to what
// follows them. The windows reach the competition panels through store events, so the tests look
// for window.show and competition.waitingPanel.setState among the raised contexts. What comes
// after the rows depends on gameOver, on isFinalTable in the board config and on the viewer's
// isRoundEmpty.
class CompetitionResultWindowTest : public test::ResultWindowFixture {};

// Seat 2 has uid 0 and is empty: it shows no row and sends no total, which is why the total-score
// event below comes three times and not four.
TEST_F(CompetitionResultWindowTest, XueLiuRowsThenThePanelWhenTheGameIsOver) {
    auto* w = Open<UIXLCompetitionResultWindow>("CompetitionResultWindow_xlmj", R"({"gameOver": true,
        "timestamp": 1700000000000, "finishedInfo": {}, "players": [
        {"uid": 103, "score": 3200, "result": {"score": 1200, "huTypeInfo": ["碰碰胡"], "matchInfos": {"matchRank": 3}}},
        {"uid": 201, "score": 2600, "result": {"score": -400, "huTypeInfo": ["七对"]}},
        {"uid": 0}, {"uid": 203, "score": 900, "result": {"score": 0}}]})");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Scores[0].Get()->GetText(), "+1200");
    EXPECT_EQ(w->TotalScores[0].Get()->GetText(), "3200");
    EXPECT_EQ(Sprite(w->HuType[0]), "text_PPH");
    EXPECT_FALSE(w->HuType[1].Get()->GetNode().ActiveSelf()) << "七对 hides the image";
    EXPECT_FALSE(w->ScoreBGs[2].Get()->GetNode().ActiveSelf());
    EXPECT_EQ(Raised("competition.totalScore.setData"), 3);
    // The click stays off until the stages are over, as there is no panel to toggle before that.
    EXPECT_FALSE(w->CanClick());
    RunFor(3.1);
    ASSERT_TRUE(w->Ended());
    EXPECT_TRUE(w->CanClick());
    // Starts as a value that is no object, so the assert after the loop fails if no matching
    // window.show was raised. Other windows in the list are passed over.
    Value panel;
    for (const auto& c : ContextsOf("window.show"))
        if (JsonUtil::GetString(c, "name").value_or("") == "CompetitionWaitingPanel") panel = c;
    ASSERT_TRUE(panel.IsObject()) << "the between-round panel opens";
    // Read as a double because 1700000000000 does not fit in 32 bits; a double holds it exactly.
    EXPECT_EQ(JsonUtil::GetDouble(panel, "context.data.timestamp"), 1700000000000.0);
    EXPECT_FALSE(JsonUtil::GetBool(panel, "context.isRoundEmpty"));
    const auto states = ContextsOf("competition.waitingPanel.setState");
    // The panel is first told to hide and then to show, so both the count and the order matter.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_FALSE(JsonUtil::GetBool(states[0], "state"));
    EXPECT_TRUE(JsonUtil::GetBool(states[1], "state"));
    w->OnClickReplay();
    // The click adds another setState event; back() picks that one and not the two from the
    // opening.
    EXPECT_TRUE(JsonUtil::GetBool(ContextsOf("competition.waitingPanel.setState").back(), "toggle"));
}

TEST_F(CompetitionResultWindowTest, AByeShowsNoScoresAndTheFinalTableOpensTheAward) {
    // The config has to be in the store before the window opens, because the path after the rows
    // depends on it.
    Store::Root().Set("board.config", Parse(R"({"isFinalTable": 1})"));
    CaptureLog();
    auto* w = Open<UIXLCompetitionResultWindow>("CompetitionResultWindow_xlmj", R"({"gameOver": true, "players": [
        {"uid": 103, "score": 3200, "result": {"score": 0, "matchInfos": {"isRoundEmpty": 1}}}, {"uid": 201}]})");
    ASSERT_NE(w, nullptr);
    RunFrames(2);
    EXPECT_TRUE(w->IsRoundEmpty());
    // All four slots are checked although the data has two players, so the missing seats are
    // covered as well.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(w->ScoreBGs[i].Get()->GetNode().ActiveSelf()) << i;
    // Two frames suffice: a bye has no rows to wait for.
    EXPECT_TRUE(w->Ended());
    EXPECT_FALSE(w->CanClick()) << "the final table has no panel to toggle";
    bool award = false;
    for (const auto& c : ContextsOf("window.show"))
        award = award || JsonUtil::GetString(c, "name").value_or("") == "CompetitionRankAwardWindow";
    EXPECT_TRUE(award);
}

TEST_F(CompetitionResultWindowTest, TuiDaoHuMarksTheDiscarderAndKeepsThePanelWhileTheGameGoesOn) {
    // huTypeScore and score differ on purpose, 4 and 12 for seat 0, so the text tells which stage
    // is showing. Seat 1 has 0 in both and appears in the final stage only.
    auto* w = Open<UITDHCompetitionResultWindow>("CompetitionResultWindow_dztdh", R"({"gameOver": false, "players": [
        {"uid": 103, "score": 30, "huCards": [{"index": 0, "originIndex": 2}],
         "result": {"score": 12, "huTypeScore": 4, "bonuses": [{"type": 1}, {"type": 0}, {"type": 1}, {"type": 1}, {"type": 0}]}},
        {"uid": 201, "result": {"score": 0, "huTypeScore": 0}},
        {"uid": 202, "result": {"score": -12, "huTypeScore": -4}}, {"uid": 203, "result": {"score": 0}}]})");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(ContextsOf("OnShowMask").empty());
    // The context is a bare bool, not an object: the first event dims the table and the last one,
    // after the hide, lifts it.
    EXPECT_TRUE(*ContextsOf("OnShowMask")[0].TryGet<bool>()) << "the table dims for the points";
    EXPECT_FALSE(w->ScoreBGs[1].Get()->GetNode().ActiveSelf()) << "no points, no row yet";
    EXPECT_EQ(w->Scores[0].Get()->GetText(), "+4");
    RunFor(3.1);
    EXPECT_TRUE(w->ScoreBGs[1].Get()->GetNode().ActiveSelf());
    EXPECT_EQ(Sprite(w->HuInfo[2]), "dianpao_c");
    EXPECT_FALSE(w->HuInfo[0].Get()->GetNode().ActiveSelf());
    // Three of the five bonuses have type 1.
    EXPECT_EQ(w->MaCounts[0].Get()->GetText(), "×3");
    EXPECT_EQ(w->Scores[0].Get()->GetText(), "+12");
    RunFor(3.1);
    ASSERT_TRUE(w->Ended());
    EXPECT_FALSE(w->CanClick()) << "the game goes on: the panel stays hidden";
    for (const auto& c : ContextsOf("window.show"))
        EXPECT_NE(JsonUtil::GetString(c, "name").value_or(""), "CompetitionWaitingPanel");
    UIWindowController::SetWindowState("CompetitionResultWindow_dztdh", UIWindowState::Hide);
    RunFor(0.5);
    EXPECT_FALSE(*ContextsOf("OnShowMask").back().TryGet<bool>()) << "hiding lifts the table's mask";
}

}  // namespace
}  // namespace dova
