// The XueLiu gold result window: seat scores and hand types, the waiting panel, the closing
// hooks and the frame's lock and time-out.
#include "results/UIXLGoldResultWindow.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "core/Operation.h"
#include "engine/scene/Node.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/support/ResultWindowFixture.h"

namespace dova {
namespace {

// Follows the XueLiu gold result window from the seat scores to the waiting panel and on to the
// next game or the exit. One test waits for the stages and then answers the join with events
// through the store. The other uses the skip flag with a time limit that has already passed, so
// the window fills its panel and leaves within two frames.
class UIXLGoldResultWindowTest : public test::ResultWindowFixture {};

// One hand with four kinds of seat: the viewer who wins, a loser, an empty seat with uid 0, and a
// seat with a score of 0. An expiredTimer of 0 sets no limit, so the count-down cannot close the
// window while the stages are checked.
constexpr const char* kHand = R"({"finishedInfo": {"type": 0, "expiredTimer": 0}, "players": [
    {"uid": 103, "nickname": "血流高手小明同学", "score": 12800,
     "gainsItems": {"box": [{"key": "masterScore", "amount": 15}]},
     "result": {"score": 2400, "isWinner": true, "winStreakCount": 2, "huTypeInfo": ["清一色"], "isPosition": 1}},
    {"uid": 201, "result": {"score": -800, "huTypeInfo": ["未胡"]}},
    {"uid": 0},
    {"uid": 203, "result": {"score": 0, "huTypeInfo": ["七对"]}}]})";

TEST_F(UIXLGoldResultWindowTest, StagesEndInTheWaitingPanel) {
    // Must be stored before the window opens: the position task is raised for the entry whose uid
    // is the viewer's own.
    Store::Root().Set("user.uid", Value(103));
    auto* w = Open<UIXLGoldResultWindow>("GoldResultWindow_xlmj", kHand);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Panel.ButtonsContainer.Get()->ActiveSelf()) << "the buttons wait for the stages";
    EXPECT_EQ(w->Scores[0].Get()->GetText(), "+2400");
    EXPECT_EQ(Sprite(w->ScoreBGs[0]), "winBG");
    EXPECT_EQ(w->Scores[1].Get()->GetText(), "-800");
    EXPECT_EQ(Sprite(w->ScoreBGs[1]), "loseBG");
    EXPECT_FALSE(w->ScoreBGs[2].Get()->GetNode().ActiveSelf()) << "an empty seat has no slot";
    EXPECT_EQ(w->Scores[3].Get()->GetText(), "+0");
    EXPECT_EQ(Sprite(w->HuType[0]), "text_QYS");
    EXPECT_FALSE(w->HuType[1].Get()->GetNode().ActiveSelf()) << "未胡 hides the image";
    EXPECT_FALSE(w->HuType[3].Get()->GetNode().ActiveSelf()) << "七对 is not a XueLiu row type";
    EXPECT_FALSE(w->CanClick());
    RunFor(3.2);
    ASSERT_TRUE(w->Ended());
    EXPECT_TRUE(w->Panel.ButtonsContainer.Get()->ActiveSelf());
    // The name has eight characters; the first six stay and two dots replace the rest.
    EXPECT_EQ(w->Panel.Name.Get()->GetText(), "血流高手小明..");
    // This is the player's score of 12800, cut to 1.2万, and not the hand's 2400, which goes to
    // deltaScore.
    EXPECT_EQ(w->Panel.Score.Get()->GetText(), "1.2万");
    EXPECT_EQ(w->Panel.winStreakText.Get()->GetText(), "2连胜");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Sprite(w->Panel.stars[k]), k < 2 ? "starFG" : "starBG");
    EXPECT_EQ(Sprite(w->Panel.BoxIcon), "win_gold");
    EXPECT_EQ(w->Panel.deltaScore.Get()->GetText(), "+2400");
    auto* gradient = w->Panel.deltaScore.Get()->GetNode().GetComponent<UIGradient>();
    ASSERT_NE(gradient, nullptr);
    // Colour channels run from 0 to 1. One byte step is about 0.0039, so a tolerance of 0.001
    // still tells 188 from 187 or 189.
    EXPECT_NEAR(gradient->topColor.g, 188 / 255.0f, 1e-3);
    EXPECT_EQ(w->Panel.MasterScoreAmount.Get()->GetText(), "x15");
    EXPECT_EQ(Raised("resultWindow.positionTask.show"), 1) << "the viewer's entry counts for the task";

    // Next game once per answer; a successful match stops the view-table toggle.
    w->OnClickNext();
    w->OnClickNext();
    EXPECT_EQ(Raised("board.join.room"), 1);
    auto done = std::make_shared<Operation>();
    done->SetState(OperationState::Successful);
    // Success keeps the toggle shut, so the replay click below must leave the buttons visible.
    Store::Root().Do("board.info.showed", Value(RecordPtr(done)));
    EXPECT_FALSE(w->CanClick());
    w->OnClickReplay();
    EXPECT_TRUE(w->Panel.ButtonsContainer.Get()->ActiveSelf());
    EXPECT_EQ(Hidden().back(), "PositionTaskDetailWindow");
    Store::Root().Do("chip.increased", Value(30000));
    // The context replaces the score, as 12800 + 30000 would give 4.2万. A whole number is written
    // without a decimal.
    EXPECT_EQ(w->Panel.Score.Get()->GetText(), "3万");
}

TEST_F(UIXLGoldResultWindowTest, ASkipFillsAtOnceAndAPassedLimitLeavesTheRoom) {
    CaptureLog();
    // A limit just before the server's time counts as passed on the first check, unlike 0.
    const auto past = DataUtil::ToTimestamp(DataUtil::ServerTime(), true) - 5;
    auto* w = Open<UIXLGoldResultWindow>("GoldResultWindow_xlmj",
        R"({"finishedInfo": {"skipSettlement": 1, "expiredTimer": )" + std::to_string(past) + R"(}, "players": [
        {"uid": 103, "score": 50, "result": {"score": -50, "isWinner": false}}, {"uid": 201}, {"uid": 202}, {"uid": 203}]})");
    ASSERT_NE(w, nullptr);
    RunFrames(2);
    EXPECT_TRUE(w->Ended()) << "no waits with the skip flag";
    EXPECT_EQ(Sprite(w->Panel.BoxIcon), "lose_gold");
    EXPECT_FALSE(w->Panel.winStreakBG.Get()->ActiveSelf());
    EXPECT_EQ(w->Panel.deltaScore.Get()->GetText(), "-50");
    EXPECT_EQ(w->Scores[1].Get()->GetText(), "+0") << "a seat without result counts 0";
    EXPECT_FALSE(w->Frame().HasEndTime());
    // Kept in a variable so that begin and end of the range below belong to the same vector.
    auto hidden = Hidden();
    ASSERT_GE(hidden.size(), 3u);
    // The size check above makes end() - 2 valid. Just the last two names are compared, so windows
    // hidden earlier do not matter.
    EXPECT_EQ(std::vector<std::string>(hidden.end() - 2, hidden.end()),
              (std::vector<std::string>{"PositionTaskDetailWindow", "GetItemsWindow"}));
}

}  // namespace
}  // namespace dova
