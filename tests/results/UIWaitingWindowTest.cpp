// The wait-for-next-game window: gold and hunt panels, the play-on lock, and the count-down
// that leaves by itself.
#include "results/UIWaitingWindow.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "core/Operation.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/support/ResultWindowFixture.h"

namespace dova {
namespace {

// Opens the waiting window with the gold, hunt and plain room types and checks what each one
// shows. The room type picks the panel, and the streak or hunt info fills it. Events sent through
// the store then release the play-on lock and update the gold, and a timer that has already passed
// makes the window leave without a click.
class UIWaitingWindowTest : public test::ResultWindowFixture {};

TEST_F(UIWaitingWindowTest, GoldShowsTheStreakStarsAndTheAward) {
    auto* w = Open<UIWaitingWindow>("WaitingWindow", R"({"game": "xzdd", "configId": 1, "name": "新手场",
        "roomType": 2, "timer": 0, "winStreakCount": 3, "score": -1200,
        "gamePrizes": [], "gamePrizesCount": {},
        "goldRoomInfo": {"cashChip": 15800, "gainsItems": {"box": [{"key": "masterScore", "amount": 15}]}}})");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Gold.Get()->ActiveSelf());
    EXPECT_FALSE(w->Hunt.Get()->ActiveSelf());
    EXPECT_EQ(w->RoomTypeName.Get()->GetText(), "赚金场");
    // 15800 is 1.58万, cut to one decimal and not rounded up to 1.6.
    EXPECT_EQ(w->GoldCount.Get()->GetText(), "1.5万");
    EXPECT_EQ(w->winStreakText.Get()->GetText(), "3连胜");
    // A streak of 3 lights stars 0 to 2 and leaves 3 and 4 on the background sprite.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Sprite(w->stars[i]), i < 3 ? "starFG" : "starBG") << i;
    // The score is -1200 and the icon is still the winning one, so it is not chosen by the sign of
    // the score.
    EXPECT_EQ(Sprite(w->BoxIcon), "win_gold");
    EXPECT_EQ(w->deltaScore.Get()->GetText(), "-1200");
    EXPECT_EQ(w->MasterScoreAmount.Get()->GetText(), "x15");
    EXPECT_EQ(w->MasterScore.Get()->Parent(), w->GameAward.Get()) << "the award lines up with the others";
    EXPECT_EQ(Raised("updateGameRound"), 1);
    ASSERT_EQ(ContextsOf("room_config_change").size(), 1u);
    EXPECT_EQ(JsonUtil::GetString(ContextsOf("room_config_change")[0], "roomTypeName").value_or(""), "gold");
    EXPECT_FALSE(w->HasEndTime()) << "a timer of 0 never counts down";

    // Play on is locked until the join attempt fails.
    w->OnClickNext();
    // The second click comes before any answer and must not raise another join; the count of 1
    // below proves it.
    w->OnClickNext();
    ASSERT_EQ(Raised("board.join.room"), 1);
    EXPECT_EQ(JsonUtil::GetInt(ContextsOf("board.join.room")[0], "isContinueGame"), 1);
    auto failed = std::make_shared<Operation>();
    failed->SetState(OperationState::Erred);
    // The answer arrives as an Operation record in the event's context. Its Erred state opens the
    // lock, so the third click raises the second join.
    Store::Root().Do("board.info.showed", Value(RecordPtr(failed)));
    w->OnClickNext();
    EXPECT_EQ(Raised("board.join.room"), 2);

    // The context is the new total and not an amount to add: 15800 + 25000 would be 40800, not
    // 2.5万.
    Store::Root().Do("chip.increased", Value(25000));
    EXPECT_EQ(w->GoldCount.Get()->GetText(), "2.5万");

    // New data on the open window must undo the streak display: a count of 0 hides its background,
    // and a score of 0 is written with a plus.
    w->SetWindowData(Parse(R"({"game": "xzdd", "roomType": 2, "winStreakCount": 0, "score": 0,
                               "goldRoomInfo": {"cashChip": 10, "gainsItems": {"box": []}}})"));
    EXPECT_FALSE(w->winStreakBG.Get()->ActiveSelf());
    EXPECT_EQ(Sprite(w->BoxIcon), "lose_gold");
    EXPECT_EQ(w->deltaScore.Get()->GetText(), "+0");
}

TEST_F(UIWaitingWindowTest, HuntShowsTheOutcomeAndItsCaptions) {
    struct Case { const char* info; const char* result; const char* next; const char* save; bool tips; };
    // The second case has both killed and isPeace set. Peace decides the icon and the tips, while
    // the captions still follow killed, so they match those of the first case.
    for (const Case& c : {Case{R"({"killed": true, "isPeace": 0})", "lose", "text_CXBM", "text_FHDT", false},
                          Case{R"({"killed": true, "isPeace": 1})", "peace", "text_CXBM", "text_FHDT", true},
                          Case{R"({"killed": false, "killCount": 2})", "win", "text_JX", "text_CD", false}}) {
        auto* w = Open<UIWaitingWindow>("WaitingWindow", std::string(R"({"game": "dztdh", "configId": 101,
            "roomType": 5, "timer": 0, "huntRoomInfo": )") + c.info + "}");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Sprite(w->HuntResultIcon), c.result) << c.info;
        EXPECT_EQ(Sprite(w->ContinueBtnText), c.next) << c.info;
        EXPECT_EQ(Sprite(w->SaveBtnText), c.save) << c.info;
        EXPECT_EQ(w->Tips.Get()->ActiveSelf(), c.tips) << c.info;
        EXPECT_EQ(w->RoomTypeName.Get()->GetText(), "猎神场");
        // Each case closes its window and gives it time to go before the next one opens under the
        // same name.
        UIWindowController::SetWindowState("WaitingWindow", UIWindowState::Hide);
        RunFor(0.5);
    }
}

TEST_F(UIWaitingWindowTest, APassedTimerLeavesAtOnce) {
    CaptureLog();
    // The end time lies before the server's present time. It must differ from 0, which stands for
    // no count-down.
    const auto past = DataUtil::ToTimestamp(DataUtil::ServerTime(), true) - 1000;
    auto* w = Open<UIWaitingWindow>("WaitingWindow", R"({"game": "nnmj", "roomType": 1, "timer": )" +
                                                        std::to_string(past) + "}");
    ASSERT_NE(w, nullptr);
    RunFrames(2);
    EXPECT_FALSE(w->HasEndTime());
    EXPECT_EQ(Raised("board.leave"), 1) << "a room that is neither gold nor hunt leaves locally";
    EXPECT_EQ(Hidden().front(), "PositionTaskDetailWindow");
    int warnings = 0;
    for (const auto& line : logLines) warnings += line.Text == "时间到!!!!!!!!!!!!!";
    // Two frames have run since the opening, and one warning means the time-out was handled a
    // single time.
    EXPECT_EQ(warnings, 1);
    w->OnClickReplay();
    EXPECT_EQ(Raised("toast.pop"), 1);
}

}  // namespace
}  // namespace dova
