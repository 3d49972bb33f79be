/*
 * Checks the position task detail window: its countdown, its empty panel, its list of winners and
 * the way a server push refreshes it. The tests hand SetData a store path, a record, a position
 * name and a flag, then read the title and the grid after a few frames. The fixture collects each
 * "resultWindow.positionTask.stateChanged" context as text, which shows when the window reports
 * itself open or closed. The last test goes through CommandController instead, so the new data
 * reaches the open window by way of the root store.
 */
#include "lobby/UIPositionTask.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "devserver/DevPositionTasks.h"
#include "net/CommandController.h"
#include "engine/ui/Text.h"
#include "tests/lobby/LobbyViewFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UIPositionTaskTest : public test::LobbyViewFixture {
protected:
    void SetUp() override {
        LobbyViewFixture::SetUp();
        // The tests create the window by this name through UIWindowController, so it has to be
        // known before they run.
        AddAssetWindow("PositionTaskDetailWindow");
        Store::Root().Register(this, "resultWindow.positionTask.stateChanged",
                               [this](Store*, ObserverCallbackEventArgs& e) {
                                   states.push_back(JsonLite::SerializeObject(e.Context));
                               });
    }
    void TearDown() override {
        Store::Root().Unregister(this);
        LobbyViewFixture::TearDown();
    }
    // Gives a moment relative to the server's clock, in milliseconds: InSeconds(-5) lies 5000 ms
    // in the past.
    static double InSeconds(double seconds) {
        return static_cast<double>(DataUtil::ToTimestamp(DataUtil::ServerTime(), true)) + seconds * 1000;
    }
    std::vector<std::string> states;
};

TEST_F(UIPositionTaskTest, TheCountdownRunsUntilDoublingAndStopsOnAFullPool) {
    auto* window = UIWindowController::CreateWindow("PositionTaskDetailWindow", UIWindowState::Show);
    ASSERT_NE(window, nullptr);
    auto* detail = window->GetComponent<UIPositionTaskDetailWindow>();
    auto record = JsonLite::DeserializeObject(R"({"isOpen": 2, "count": 1, "value": 5, "double": 0,
        "task": {"name": "定位赛", "explain": "快来", "gains": [{"key": "cash", "amount": 12345}]}})")
                      .AsObject();
    // 3725.5 s is 3600 + 120 + 5.5. The half second is slack: the time spent opening the window
    // and running a frame may use it up and the text still reads 01:02:05.
    record->Set("doubleTime", InSeconds(3725.5));  // 1 h 2 min 5 s away
    // The last argument separates the two ways of opening: with true the window closes by itself
    // after a while, with false, as in the other tests, it stays.
    detail->SetData("resource.positionTask.xzdd_gold_1", record, "result", true);
    RunFrames(1);
    UIPositionTaskTitle& title = *detail->TitleInfo.Get();
    EXPECT_EQ(title.TitleCD.Get()->GetText(), "01:02:05");
    EXPECT_EQ(title.TitleTotalAmount.Get()->GetText(), "/5份");
    EXPECT_EQ(title.TitleAwardAmount.Get()->GetText(), "1.2万");
    // The record has no "playerRewardValue", so the empty panel is shown, with the task's
    // "explain" as its text.
    EXPECT_TRUE(detail->ListPanelEmpty.Get()->ActiveSelf());
    EXPECT_EQ(detail->EmptyDesc.Get()->GetText(), "快来");
    EXPECT_EQ(states.back(), R"({"position":"result","show":true})");

    // Passed: 00:00:00 until the server marks it doubled.
    EXPECT_EQ(UIPositionTaskTitle::Remaining(InSeconds(-5)), "00:00:00");
    // A full pool stops the countdown and leaves the text as it was.
    record->Set("count", 5);
    // The window works on this same record object, so the new count is seen without another
    // SetData. 5 of 5 shares are taken, and UpdateCD returns false to say that there is nothing
    // left to count down.
    EXPECT_FALSE(title.UpdateCD());
    EXPECT_EQ(title.TitleCD.Get()->GetText(), "01:02:05");

    // Opened from a result window it closes by itself after 10 s and says so.
    RunFor(11);
    EXPECT_EQ(states.back(), R"({"position":"result","show":false})");
}

TEST_F(UIPositionTaskTest, WinnersListThePlayersOwnLineInGold) {
    // This uid matches the second winner below, which makes row 1 the player's own line.
    Store::Root().Set("user.uid", 7);
    auto* window = UIWindowController::CreateWindow("PositionTaskDetailWindow", UIWindowState::Show);
    auto* detail = window->GetComponent<UIPositionTaskDetailWindow>();
    auto record = JsonLite::DeserializeObject(R"({"isOpen": 2, "count": 2, "value": 5, "double": 1,
        "task": {"name": "定位赛", "gains": [{"key": "cash", "amount": 800}]},
        "playerRewardValue": [{"time": 0, "uid": 3, "nickname": "别人", "double": 0},
                              {"time": 0, "uid": 7, "nickname": "我", "double": 1}]})")
                      .AsObject();
    detail->SetData("resource.positionTask.xzdd_gold_1", record, "result", false);
    RunFrames(2);
    EXPECT_TRUE(detail->ListPanelGrid.Get()->ActiveSelf());
    std::vector<UIPositionTaskItem*> rows;
    detail->GridList.Get()->GetContent()->GetNode().GetComponentsInChildren(rows);
    ASSERT_EQ(rows.size(), 2u);
    for (UIPositionTaskItem* row : rows) {
        // The rows are told apart by their index, so the test does not depend on the order in
        // which the children are found.
        const bool mine = row->index == 1;
        EXPECT_EQ(row->Name.Get()->GetText(), mine ? "<color=#ffeaa2>我</color>" : "别人");
        // 800 is below ten thousand and is printed in full, unlike the 12345 of the first test,
        // which becomes 1.2万.
        EXPECT_EQ(row->AwardAmount.Get()->GetText(), mine ? "<color=#ffeaa2>800</color>" : "800");
        EXPECT_EQ(row->MyBg.Get()->ActiveSelf(), mine);
        // The mark follows each winner's own "double" value, which in this data is 1 only for the
        // player's line.
        EXPECT_EQ(row->DoubleMark.Get()->ActiveSelf(), mine);
    }
    // Opened by the banner's button it stays.
    RunFor(12);
    EXPECT_TRUE(UIWindowController::CheckWindow("PositionTaskDetailWindow"));
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

// What the stand-in pushes when a pool changes, run as the client runs a push: the record lands
// in the server configuration and the open detail window reloads it.
TEST_F(UIPositionTaskTest, APushedPoolChangeReachesTheDetailWindow) {
    // The controller is a shared instance, so a Processor set earlier in the same run would still
    // be in place here.
    CommandController::Instance().Processor = nullptr;
    auto record = JsonLite::DeserializeObject(R"({"isOpen": 2, "count": 0, "value": 5, "double": 1,
        "task": {"name": "定位赛", "explain": "快来", "gains": [{"key": "cash", "amount": 800}]}})")
                      .AsObject();
    Store::Root().Set("resource.positionTask.xzdd_gold_2", Value(record));
    auto* window = UIWindowController::CreateWindow("PositionTaskDetailWindow", UIWindowState::Show);
    ASSERT_NE(window, nullptr);
    auto* detail = window->GetComponent<UIPositionTaskDetailWindow>();
    detail->SetData("resource.positionTask.xzdd_gold_2", record, "result", false);
    RunFrames(2);
    EXPECT_TRUE(detail->ListPanelEmpty.Get()->ActiveSelf());

    // A copy is changed, because the window and the store hold the original. Editing that one
    // would let the new count show up without the push having done anything.
    auto changed = JsonUtil::Copy(record);
    changed->Set("count", 1);
    changed->Set("playerRewardValue", JsonLite::DeserializeObject(
                                          R"([{"time": 0, "uid": 9, "nickname": "新赢家", "double": 1}])"));
    // A neighbouring pool with a value of its own, so a push that replaced the whole
    // "resource.positionTask" branch would be noticed below.
    Store::Root().Set("resource.positionTask.xzdd_gold_1.count", Value(4));
    auto push = JsonObject::Create();
    push->Set("cmds", DevPositionTasks::Commands("xzdd_gold_2", changed));
    CommandController::ProcessMessage(push);
    RunFrames(2);
    EXPECT_EQ(Store::Root().GetInt("resource.positionTask.xzdd_gold_2.count"), 1);
    EXPECT_EQ(detail->TitleInfo.Get()->TitleCurAmount.Get()->GetText(), "1");
    EXPECT_TRUE(detail->ListPanelGrid.Get()->ActiveSelf());
    // The one pushed winner is enough to swap the empty panel for the grid.
    EXPECT_EQ(detail->GridList.Get()->GetDataCount(), 1);
    // The rest of the server configuration is untouched.
    EXPECT_EQ(Store::Root().GetInt("resource.positionTask.xzdd_gold_1.count"), 4);
    EXPECT_TRUE(Store::Root().GetJsonObject("resource.itemCfg.cash"));
}

}  // namespace
}  // namespace dova
