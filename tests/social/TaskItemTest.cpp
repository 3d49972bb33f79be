/*
 * Opens the task window from its asset template and checks what its rows show for different
 * statuses and remaining times. Two tests publish a list reply on the store themselves, which
 * gives them exact control over status and time without a login. The last one logs in, lets the
 * window ask for its list and follows a status change to the server and back into the row. Rows
 * are cells of a grid, so tests look them up by data index among the active cells.
 */
#include "social/TaskItem.h"

#include <gtest/gtest.h>

#include "market/UIItemList.h"

#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "social/UITaskWindow.h"
#include "tests/social/SocialWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class TaskItemTest : public test::SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        AddAssetWindow("TaskWindow");
    }
    UITaskWindow* OpenWith(const char* reply) {
        auto* window = Open<UITaskWindow>("TaskWindow", Value(std::string("cardlobby")));
        EXPECT_NE(window, nullptr);
        // Delivers the reply under the key the window listens to, so it must come after the window
        // is open.
        Store::Root().Do(UITaskWindow::kGotList, JsonLite::DeserializeObject(reply));
        return window;
    }
    TaskItem* Row(UITaskWindow* window, int index) {
        RectTransform* content = window->Grid.Get()->GetContent();
        for (std::size_t k = 0; k < content->GetNode().ChildCount(); ++k) {
            Node* cell = content->GetNode().Child(k);
            auto* row = cell->GetComponent<TaskItem>();
            // A cell's position among the children need not match its data index, and inactive
            // cells are not on display, so both are checked.
            if (cell->ActiveSelf() && row && row->index == index) return row;
        }
        // Null means that no active cell shows this index.
        return nullptr;
    }
    static std::string TextOf(const ComponentRef<Text>& ref) { return ref.Get() ? ref.Get()->GetText() : ""; }
    static bool Shown(NodeHandle& h) { return h.Get() && h.Get()->ActiveSelf(); }
};

TEST_F(TaskItemTest, TheCountdownRunsFromTheReplyAndARedrawDoesNotRestartIt) {
    UITaskWindow* window = OpenWith(
        R"({"challenges":[{"_id":"a","title":"t","endTime":3661,"status":1},
                          {"_id":"b","title":"u","endTime":86400,"status":1}],"slogans":["s"]})");
    TaskItem* row = Row(window, 0);
    ASSERT_NE(row, nullptr);
    // 3661 seconds are 3600 + 60 + 1, hence 01:01:01; 86400 seconds are a full day and are shown
    // in days.
    EXPECT_EQ(TextOf(row->CD), "01:01:01");
    EXPECT_EQ(TextOf(Row(window, 1)->CD), "1天");
    Advance(1);
    EXPECT_EQ(TextOf(row->CD), "01:01:00");
    Advance(60);
    row->UpdateData();  // a redraw, as after scrolling or a status change
    // 61 seconds have passed, so 3661 - 61 = 3600 remain. A redraw that started again from endTime
    // would show 01:01:01.
    EXPECT_EQ(TextOf(row->CD), "01:00:00");
    // Uses up the remaining 3600 seconds, after which the row changes from countdown to its
    // expired look without a new reply.
    Advance(3600);
    Advance(0);
    EXPECT_EQ(TextOf(row->CD), "");
    EXPECT_TRUE(Shown(row->ExpireBtn));
    EXPECT_EQ(TextOf(row->ExpireText), "进行中");
    EXPECT_TRUE(Shown(row->ExpireMark));
    EXPECT_FALSE(Shown(row->FinishedMark));
    EXPECT_FALSE(Shown(row->Buttons[1].node));
}

TEST_F(TaskItemTest, StatusesShowTheirButtonsAndMarks) {
    struct Case { int status; int endTime; bool finished; bool expired; const char* caption; int button; };
    // With time left, the visible button has the index of the status; -1 means no button and a
    // caption instead. At endTime 0, status 2 counts as expired but status 3 still counts as
    // finished.
    const Case cases[] = {
        {2, 100, true, false, "", 2},
        {2, 0, false, true, "领 取", -1},
        {3, 0, true, false, "已领取", -1},
        {0, 100, false, false, "", 0},
    };
    for (const Case& c : cases) {
        UITaskWindow* window = OpenWith(("{\"challenges\":[{\"_id\":\"a\",\"status\":" + std::to_string(c.status) +
                                         ",\"endTime\":" + std::to_string(c.endTime) + "}]}").c_str());
        TaskItem* row = Row(window, 0);
        ASSERT_NE(row, nullptr);
        // Puts both inputs in one number for failure messages: status 2 with endTime 100 reads
        // 2100.
        SCOPED_TRACE(c.status * 1000 + c.endTime);
        EXPECT_EQ(Shown(row->FinishedMark), c.finished);
        EXPECT_EQ(Shown(row->ExpireMark), c.expired);
        // None of these statuses shows a countdown, even with 100 seconds left.
        EXPECT_EQ(TextOf(row->CD), "");
        if (c.button < 0) EXPECT_EQ(TextOf(row->ExpireText), c.caption);
        // Checks the hidden buttons too, so no two can be visible together.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(row->Buttons[i].node), i == c.button) << i;
    }
}

TEST_F(TaskItemTest, TheWindowAsksTheStandInAndAStatusChangeRewritesTheRow) {
    Login();
    auto* window = Open<UITaskWindow>("TaskWindow", Value(std::string("gametable")));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return window->IsShow(); }));
    EXPECT_TRUE(Shown(window->VerticalClose));
    EXPECT_FALSE(Shown(window->HorizontalClose));
    ASSERT_GT(window->Grid.Get()->GetDataCount(), 0);
    TaskItem* row = nullptr;
    // Takes the first drawn row with status 2; indices without an active cell give null and are
    // passed over.
    for (int i = 0; i < window->Grid.Get()->GetDataCount() && !row; ++i)
        if (TaskItem* r = Row(window, i); r && JsonUtil::GetInt(r->itemData, "status") == 2) row = r;
    ASSERT_NE(row, nullptr);
    // The reward is an item cell of the row: 2000 gold.
    ASSERT_NE(row->list.Get(), nullptr);
    ASSERT_NE(row->list.Get()->GetData(), nullptr);
    EXPECT_EQ(row->list.Get()->GetData()->Count(), 1u);
    EXPECT_EQ(JsonUtil::GetLong(row->list.Get()->GetData()->At(0), "amount"), 2000);
    const std::int64_t cash = server->Players().Amount(uid, "cash");
    row->RequestChangeStatus();
    // The change arrives in the data of the same row, so the pointer found above stays in use.
    ASSERT_TRUE(PumpUntil([&] { return JsonUtil::GetInt(row->itemData, "status") == 3; }));
    // The request carries the status before the change, 2, not the 3 it leads to.
    EXPECT_EQ(JsonUtil::GetInt(Value(Sent(TaskItem::kChangeRoute)[0]), "curStatus"), 2);
    EXPECT_TRUE(Shown(row->Buttons[3].node));
    // The server pays out the same 2000 that the row displayed as its reward.
    EXPECT_EQ(server->Players().Amount(uid, "cash"), cash + 2000);
}

}  // namespace
}  // namespace dova
