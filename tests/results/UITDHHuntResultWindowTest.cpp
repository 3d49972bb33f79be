// The hunt result window: scores, the shots at the hunted, the hunt result and the waiting
// panel with its outcome captions and leave confirmation.
#include "results/UITDHHuntResultWindow.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/support/ResultWindowFixture.h"

namespace dova {
namespace {

// Plays the hunt result window through its stages by advancing time: scores, a shot for the hunted
// seat, the hunt result and then the waiting panel. The tests read the shots from the raised
// events and the rest from the window's own fields. The second test also feeds new data to a
// window that is already open.
class UITDHHuntResultWindowTest : public test::ResultWindowFixture {};

// Seat 1 is the one with killed set, so the shot and the losing animation belong to it. Seat 3 has
// no result at all and must not stop the sequence.
TEST_F(UITDHHuntResultWindowTest, OneHuntedOutIsShotThenTheHuntResultAndThePanel) {
    auto* w = Open<UITDHHuntResultWindow>("HuntResultWindow_dztdh", R"({"finishedInfo": {"type": 0}, "players": [
        {"uid": 103, "nickname": "猎神", "orientation": 0,
         "gainsItems": {"room": [{"key": "cash", "amount": 1200}], "box": [{"key": "masterScore", "amount": 10}]},
         "result": {"score": 1200, "huntInfo": {"killCount": 1, "killed": 0, "rank": 1}}},
        {"uid": 201, "orientation": 5, "result": {"score": -1200, "huntInfo": {"killed": 1, "rank": 2}}},
        {"uid": 202, "orientation": 2, "result": {"score": 0, "huntInfo": {"killed": 0, "rank": 3}}},
        {"uid": 203, "orientation": 3}]})");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Scores[0].Get()->GetText(), "+1200");
    EXPECT_EQ(Sprite(w->ScoreBGs[2]), "loseBG") << "a zero score sits on the losing ground";
    EXPECT_EQ(w->Scores[2].Get()->GetText(), "+0");
    EXPECT_EQ(Raised("OnShowShootEffect"), 0);
    // The waits add up from the start: 2.05 s is just past the shot, 3.65 s is in the hunt result
    // and 5.75 s is in the panel.
    RunFor(2.05);
    // The size is asserted first because the next line indexes the list; an empty one would be
    // read out of bounds.
    ASSERT_EQ(ContextsOf("OnShowShootEffect").size(), 1u) << "the shot comes 2 s after the start";
    EXPECT_EQ(JsonUtil::GetInt(ContextsOf("OnShowShootEffect")[0], "index"), 1);
    RunFor(1.6);
    EXPECT_EQ(w->HuntResultAni[1].Get()->CurrentAnimation(), "yblsDX");
    EXPECT_EQ(w->HuntResultAni[0].Get()->CurrentAnimation(), "lscgDX");
    EXPECT_FALSE(w->PeaceAni.Get()->GetNode().ActiveSelf());
    EXPECT_EQ(Sprite(w->ranks[0]), "1st");
    EXPECT_EQ(Sprite(w->ranks[1]), "2nd_2");
    EXPECT_EQ(w->Direction[0].Get()->GetText(), "东");
    EXPECT_EQ(w->Direction[1].Get()->GetText(), "") << "an unknown wind leaves the label";
    RunFor(2.1);
    ASSERT_TRUE(w->Ended());
    // This is the viewer's killCount; the icon and both captions below also go by the viewer's
    // huntInfo.
    EXPECT_EQ(w->Count.Get()->GetText(), "1");
    EXPECT_EQ(Sprite(w->Icon), "win");
    EXPECT_FALSE(w->Tips.Get()->ActiveSelf());
    EXPECT_EQ(Sprite(w->ContinueBtnText), "text_JX");
    EXPECT_EQ(Sprite(w->SaveBtnText), "text_CD");
    EXPECT_TRUE(w->ItemsContainer.Get()->ActiveSelf());
    EXPECT_EQ(w->MasterScoreAmount.Get()->GetText(), "x10");
    EXPECT_EQ(w->QuitText(), "存档后下次将能免报名费入场（但连胜将重新累计），是否存档退出？");
    w->OnClickNext();
    ASSERT_EQ(ContextsOf("board.join.room").size(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(ContextsOf("board.join.room")[0], "type"), 5);
}

// Nobody is hunted in the first data set, and the seats without a result count as not hunted,
// which gives the peace outcome. The second set has three hunted out, the viewer among them.
TEST_F(UITDHHuntResultWindowTest, PeaceAndTheHuntedViewerAtOnce) {
    auto* w = Open<UITDHHuntResultWindow>("HuntResultWindow_dztdh", R"({"finishedInfo": {"skipSettlement": 1}, "players": [
        {"uid": 103, "gainsItems": {"room": []}, "result": {"score": 0, "huntInfo": {"killed": 0}}},
        {"uid": 201}, {"uid": 202}, {"uid": 203}]})");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PeaceAni.Get()->CurrentAnimation(), "hpscDX");
    EXPECT_FALSE(w->HuntResultAni[0].Get()->GetNode().ActiveSelf());
    RunFor(2.1);
    ASSERT_TRUE(w->Ended());
    EXPECT_EQ(Raised("OnShowShootEffect"), 0) << "no shots with the skip flag";
    EXPECT_EQ(Sprite(w->Icon), "peace");
    EXPECT_TRUE(w->Tips.Get()->ActiveSelf());
    // The room list is empty, so the tip takes the place of the item container.
    EXPECT_FALSE(w->ItemsContainer.Get()->ActiveSelf());
    EXPECT_TRUE(w->ItemsTips.Get()->ActiveSelf());

    // The window stays open and takes the data again, so the ranks, animations, icon and captions
    // of the peace result must all be replaced.
    w->SetWindowData(Parse(R"({"finishedInfo": {"skipSettlement": 1}, "players": [
        {"uid": 103, "result": {"score": -800, "huntInfo": {"killed": 1, "rank": 2}}},
        {"uid": 201, "result": {"huntInfo": {"killed": 1}}}, {"uid": 202, "result": {"huntInfo": {"killed": 1}}},
        {"uid": 203, "result": {"score": 800}}]})"));
    RunFor(2.1);
    EXPECT_EQ(Sprite(w->ranks[0]), "2nd_2");
    // Seat 3 is the survivor; with a single hunted seat the survivor's animation was lscgDX.
    EXPECT_EQ(w->HuntResultAni[3].Get()->CurrentAnimation(), "lsqcDX") << "three hunted out";
    EXPECT_EQ(Sprite(w->Icon), "lose");
    EXPECT_EQ(Sprite(w->ContinueBtnText), "text_CXBM");
    EXPECT_EQ(Sprite(w->SaveBtnText), "text_FHDT");
    EXPECT_EQ(w->QuitText(), "是否确认回到大厅");
}

}  // namespace
}  // namespace dova
