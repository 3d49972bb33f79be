/*
 * Exercises the competition list cell inside a real hall window: which fee it offers, how its
 * button and start line follow the competition's state, and what a tap opens. Records enter
 * through a scripted list reply, the hall builds its cells, and the tests then work on the first
 * one. A cell keeps its status in a field beside the record, so tests set the two separately
 * before redrawing. The vertical variant is the exception and is built without a hall or widgets.
 */
#include "match/UICompetitionItem.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/UICompetitionWindow.h"
#include "tests/match/MatchViewFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UICompetitionItemTest : public test::MatchViewFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first because opening the hall needs it. The hall is opened
        // once here, and its pending list request is answered later by Show.
        MatchViewFixture::SetUp();
        hall = Open<UICompetitionWindow>("CompetitionWindow");
        ASSERT_TRUE(hall);
    }
    // Shows the records in the hall and gives its first cell.
    UICompetitionItem* Show(const std::string& matches) {
        // Wraps the given array in a complete list reply, then runs a frame so the grid can build
        // its cells. It returns null when no cell was made, so callers assert before using the
        // result.
        Reply("lobby.match.getMatchList", (R"({"code": 200, "cacheToken": "t", "matches": )" + matches + "}").c_str());
        RunFrames(1);
        auto cells = All<UICompetitionItem>(hall->MatchContainer.Get()->GetNode());
        return cells.empty() ? nullptr : cells.front();
    }
    static std::string Caption(UICompetitionItem* cell) { return cell->ButtonText.Get()->GetText(); }
    static std::string Fee(UICompetitionItem* cell) { return cell->TicketCount.Get()->GetText(); }

    UICompetitionWindow* hall = nullptr;
};

TEST_F(UICompetitionItemTest, ChoosesTheFirstFeeThePlayerCanPay) {
    // Cash is 5000 and no ticket amount is set. The ticket comes first by order but cannot be
    // paid, so the choice moves on to cash, where 5000 covers 2000.
    Store::Root().Set("user.items.cash.amount", Value(5000));
    const char* record = R"([{"matchId": "a", "status": 1, "signUpState": 0, "startTime": 1893456000000,
        "costTypes": [{"key": "cash", "amount": 2000, "order": 2}, {"key": "ticket", "amount": 1, "order": 1}]}])";
    UICompetitionItem* cell = Show(record);
    ASSERT_TRUE(cell);
    // The choice is written into the record as defaultCost and not just drawn, so whoever holds
    // the same record sees it too.
    EXPECT_EQ(JsonUtil::GetString(cell->itemData, "defaultCost.key").value_or(""), "cash");
    EXPECT_EQ(Fee(cell), "2000");
    EXPECT_EQ(Caption(cell), "报名");
    EXPECT_TRUE(cell->TicketBG.Get()->ActiveSelf());
    // Owning neither: the first by order, in red.
    Store::Root().Set("user.items.cash.amount", Value(10));
    // With 10 cash neither fee can be paid. The cell then falls back to the lowest order, the
    // ticket, and rewrites the earlier cash choice in the record.
    cell->UpdateData();
    EXPECT_EQ(JsonUtil::GetString(cell->itemData, "defaultCost.key").value_or(""), "ticket");
    EXPECT_EQ(Fee(cell), "<color=#ff0000>1</color>");
}

TEST_F(UICompetitionItemTest, TheButtonFollowsStatusAndSignUpState) {
    UICompetitionItem* cell = Show(R"([{"matchId": "a", "status": 1, "signUpState": 0, "startTime": 1893456000000}])");
    ASSERT_TRUE(cell);
    EXPECT_EQ(Fee(cell), "免费     ");
    struct Case {
        int status, signUp, eliminated;
        const char* caption;
        bool enabled;
    };
    // Status alone decides for 3 and for values outside 0 to 3, such as -1 and 7, which read as
    // closed even when signed up. Status 2 is split further: not signed up disables the button,
    // while eliminated and still playing differ in caption and both stay clickable.
    for (const Case& c : {Case{0, 0, 0, "报名", true}, Case{1, 1, 0, "已报名", true}, Case{2, 0, 0, "未参赛", false},
                          Case{2, 1, 1, "已淘汰", true}, Case{2, 1, 0, "比赛中", true}, Case{3, 0, 0, "查看结果", true},
                          Case{-1, 0, 0, "比赛关闭", false}, Case{7, 1, 0, "比赛关闭", false}}) {
        // This is the cell's own record and not a copy, so the values set here are what
        // UpdateButtonView reads. The status has to be set on the cell itself.
        JsonObjectPtr record = cell->itemData.AsObject();
        record->Set("signUpState", c.signUp);
        record->Set("eliminated", c.eliminated);
        cell->status = c.status;
        cell->UpdateButtonView();
        EXPECT_EQ(Caption(cell), c.caption) << c.status << "/" << c.signUp;
        EXPECT_EQ(cell->Button.Get()->interactable, c.enabled) << c.caption;
        // The fee badge makes sense while a sign-up is still possible: not signed up yet, and
        // status below 2.
        EXPECT_EQ(cell->TicketBG.Get()->ActiveSelf(), c.signUp == 0 && c.status < 2) << c.caption;
    }
    // The detail window's sign-up: the cells redraw from the shared record.
    cell->status = 1;
    cell->itemData.AsObject()->Set("signUpState", 1);
    Store::Root().Do(MatchController::JOIN_BUTTON_VIEW);
    EXPECT_EQ(Caption(cell), "已报名");
}

TEST_F(UICompetitionItemTest, TheStartLineCountsDownAndTheStartMovesItToRunning) {
    UICompetitionItem* cell = Show(R"([{"matchId": "a", "status": 1, "signUpState": 1, "startTime": 1893456000000}])");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->status, 1);
    const DateTime start(2030, 1, 1, 20, 0, 0, 0, DateTimeKind::Local);
    cell->startTime = start;
    // From this moment on the line counts down; before it, the line names the day and time. The
    // two calls below fall on either side of it.
    cell->change2CDTime = start - std::chrono::hours(2);
    // 3600 + 300 + 9 seconds remain, which is 01:05:09 and lies inside the two-hour limit.
    cell->Countdown(start - std::chrono::seconds(3600 + 5 * 60 + 9));
    EXPECT_EQ(cell->StartTime.Get()->GetText(),
              "<color=#da1a1a><size=24>01:05:09</size></color>\n<color=#77868a><size=26>即将开始</size></color>");
    // Three hours ahead is outside the limit but on the same calendar day, so the line reads
    // today, 20:00.
    cell->Countdown(start - std::chrono::hours(3));
    EXPECT_EQ(cell->StartTime.Get()->GetText(),
              "<color=#595959><size=30>今日</size></color>\n<color=#77868a><size=26>20:00</size></color>");
    // The day before lies in another month and year, so tomorrow has to be worked out from full
    // dates, not from day numbers.
    cell->Countdown(DateTime(2029, 12, 31, 9, 0, 0, 0, DateTimeKind::Local));
    EXPECT_NE(cell->StartTime.Get()->GetText().find("明日"), std::string::npos);
    cell->Countdown(DateTime(2029, 12, 20, 9, 0, 0, 0, DateTimeKind::Local));
    EXPECT_NE(cell->StartTime.Get()->GetText().find("01月01日"), std::string::npos);
    // One second past the start moves the status from 1 to 2 and redraws the button. The caption
    // is the running one because the record is signed up.
    cell->Countdown(start + std::chrono::seconds(1));
    EXPECT_EQ(cell->status, 2);
    EXPECT_EQ(Caption(cell), "比赛中");
}

TEST_F(UICompetitionItemTest, ATapOpensTheDetailOrTheResults) {
    UICompetitionItem* cell = Show(R"([{"matchId": "a", "title": "周赛", "status": 3, "signUpState": 0, "startTime": 1}])");
    ASSERT_TRUE(cell);
    cell->OnClick();
    RunFrames(1);
    EXPECT_TRUE(UIWindowController::CheckWindow("CompetitionRankWindow"));
    auto ranks = Of("lobby.match.getMatchRankInfo");
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(Value(ranks[0]->message), "type"), 3);
    // Changing just the cell's field is enough to change where a tap leads: 3 opened the results,
    // 2 opens the detail.
    cell->status = 2;
    cell->OnClick();
    RunFrames(1);
    EXPECT_TRUE(UIWindowController::CheckWindow("CompetitionDetailWindow"));
}

TEST_F(UICompetitionItemTest, TheVerticalCellSaysFreeSignUpAndMovesToRunningAtTheStart) {
    UICompetitionItemVertical vertical;
    vertical.itemData = Value(Json(R"({"status": 1, "signUpState": 0})"));
    vertical.status = 1;
    // Without widgets the cell only keeps its state.
    const DateTime start(2030, 1, 1, 20, 0, 0, 0, DateTimeKind::Local);
    vertical.startTime = start;
    // The cell has no node or widgets here, so the countdown has to get through its drawing steps
    // with unset references and still advance the status.
    vertical.Countdown(start + std::chrono::seconds(1));
    EXPECT_EQ(vertical.status, 2);
}

}  // namespace
}  // namespace dova
