// The boost award window, its rows, and the referred-player row of the referral window.
#include "social/UIBoostAwardWindow.h"

#include <gtest/gtest.h>

#include "devserver/DevShareRoutes.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/MarketComponents.h"
#include "social/UIShareTemplateWindow.h"
#include "social/UISubPlayerTaskItem.h"
#include "tests/social/SocialWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova::test {
namespace {

// Both window templates come from the assets, and the market components are registered before
// either window is created.
class BoostAwardTest : public SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        // Templates name their component types by string, so a type has to be in the registry
        // before a window that uses it is built.
        RegisterMarketComponents(ComponentRegistry::Default());
        // The name is a lookup key with this exact spelling. OpenWith passes the same string, so
        // changing one without the other leaves the window unfound.
        AddAssetWindow("BoostAwardWiindow");
        AddAssetWindow("ShareTemplateWindow");
    }
    // Opens the window on two fixed referred players plus the given boosters. The two frames give
    // the grid time to lay out its cells before a test reads them.
    UIBoostAwardWindow* OpenWith(const char* helpers) {
        // The numbers fit the expectations of the tests: 12000 is shown in units of ten thousand,
        // and the count of 2 matches the two players below.
        auto data = Json(R"({"historyLuckCard": 12000, "totalPlayersCount": 2})");
        // The list travels as a string of JSON text inside the object, not as a nested array, so
        // the window has to parse it itself. The first nickname has eight characters and the
        // second seven, one on each side of the cut.
        data->Set("playersInfo", std::string(R"([
            {"avatar":"","nickname":"一二三四五六七八","uid":20001,"luckCard":12000,"experience":300,"date":"2026-12-01"},
            {"avatar":"","nickname":"一二三四五六七","uid":20002,"luckCard":9999,"date":"2026-12-20"}])"));
        // Null leaves the key out altogether, which is a different input from "[]", where the key
        // exists and holds an empty list.
        if (helpers) data->Set("helpPlayersInfo", std::string(helpers));
        auto* w = Open<UIBoostAwardWindow>("BoostAwardWiindow", Value(data));
        RunFrames(2);
        return w;
    }
    /// The rows the grid shows, in order.
    static std::vector<UIBoostAwardItem*> Rows(UIBoostAwardWindow& w) {
        std::vector<UIBoostAwardItem*> rows;
        Node& content = w.ItemList->GetContent()->GetNode();
        // A cell keeps its own active flag when its parent is switched off, so the content is
        // checked first. Without this, a hidden list would still report its rows.
        if (!content.ActiveSelf()) return rows;
        // Inactive cells are passed over, as are children without the row component, so the result
        // holds what is on display and its size can be compared with the data.
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (Node* cell = content.Child(i); cell->ActiveSelf())
                if (auto* row = cell->GetComponent<UIBoostAwardItem>()) rows.push_back(row);
        return rows;
    }
    // Reads the node's own flag and not its parents'. A handle that points to nothing counts as
    // not shown.
    static bool Shown(const NodeHandle& h) { return h.Get() && h.Get()->ActiveSelf(); }
};

// Follows one window from the first tab to the boosters and back, so each switch must also undo
// what the other tab changed in the rows.
TEST_F(BoostAwardTest, ReferredPlayersFirstThenBoostersWithTheirExperience) {
    auto* w = OpenWith(R"([{"avatar":"","nickname":"帮手","uid":30001,"luckCard":5,"experience":12000,"date":"2026-12-29"}])");
    ASSERT_NE(w, nullptr);
    // 12000 / 10000 = 1.2, written with the sign for ten thousand. The 9999 of the second row
    // stays below that limit and is written out in full.
    EXPECT_EQ(w->HistoryLuckCardNum->GetText(), "1.2万");
    EXPECT_EQ(w->SubPlayersCount->GetText(), "2");
    // No toggle has been clicked yet, so this is the tab the window picks by itself.
    EXPECT_EQ(w->CurrentToggle(), w->NewPlayers.Get());
    auto rows = Rows(*w);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Nickname->GetText(), "一二三四五六七..") << "eight characters are cut";
    EXPECT_EQ(rows[1]->Nickname->GetText(), "一二三四五六七") << "seven are whole";
    EXPECT_EQ(rows[0]->UID->GetText(), "ID:20001");
    EXPECT_EQ(rows[0]->LuckCardNum->GetText(), "1.2万");
    EXPECT_EQ(rows[1]->LuckCardNum->GetText(), "9999");
    EXPECT_EQ(rows[0]->Date->GetText(), "加入:2026-12-01");
    // The first player's record does carry an experience of 300. The box stays hidden because the
    // tab decides, not the presence of the value.
    EXPECT_FALSE(Shown(rows[0]->ExperienceContainer));

    w->OnClickToggle(w->BoostAward.Get());
    // The rows are collected anew after each switch, since the earlier vector describes the cells
    // of the other tab: two players before, one booster now.
    rows = Rows(*w);
    ASSERT_EQ(rows.size(), 1u);
    // The same date field gets another caption here: last active for boosters, joined for referred
    // players.
    EXPECT_EQ(rows[0]->Date->GetText(), "最近活跃:2026-12-29");
    EXPECT_TRUE(Shown(rows[0]->ExperienceContainer));
    EXPECT_EQ(rows[0]->ExperienceNum->GetText(), "1.2万");

    w->OnClickToggle(w->NewPlayers.Get());
    rows = Rows(*w);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->Date->GetText(), "加入:2026-12-20");
}

TEST_F(BoostAwardTest, AnAbsentOrUnreadableBoosterListShowsTheEmptyMark) {
    // The cast gives the braced list one element type. A bare nullptr next to string literals
    // would leave the compiler with two candidates and no deduction.
    for (const char* helpers : {static_cast<const char*>(nullptr), "[]", "[{broken"}) {
        // The null case needs a name of its own, since a null pointer cannot be printed as text.
        SCOPED_TRACE(helpers ? helpers : "(absent)");
        auto* w = OpenWith(helpers);
        ASSERT_NE(w, nullptr);
        w->OnClickToggle(w->BoostAward.Get());
        // All three inputs must end alike: no rows and the mark on display. Broken JSON is treated
        // as an empty list, not as an error that stops the window.
        EXPECT_TRUE(Rows(*w).empty());
        EXPECT_TRUE(Shown(w->ItemList->EmptyMark));
        // Each pass closes its window and lets the closing run out, so the next OpenWith starts
        // afresh with its own data.
        w->GetComponent<UIWindow>()->HideWindow();
        Advance(0.5);
        RunFrames(2);
    }
}

TEST_F(BoostAwardTest, ShareOpensTheArchiveCardsOnlyOnAnOkReply) {
    Login();
    // One card is stored on the server for this player. The reply puts the default card in front
    // of it, which makes the two entries counted below.
    AddDevShareCard(*server, uid, Json(R"({"key":"JDCard50","desc":"2026-12-30兑换成功"})"));
    auto* w = OpenWith("[]");
    ASSERT_NE(w, nullptr);
    w->OnClickShare();
    ASSERT_TRUE(PumpUntil([] { return UIWindowController::CheckWindow("ShareTemplateWindow"); }));
    // The window is already open at this point, so the call serves to get hold of it by name.
    auto* cards = UIWindowController::CreateWindow("ShareTemplateWindow")
                      ->GetNode().GetComponent<UIShareTemplateWindow>();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->ShareInfo()->Count(), 2u) << "the default card, then the kept one";
    EXPECT_EQ(JsonUtil::GetInt((*cards->ShareInfo())[0], "isDefault"), 1);
    EXPECT_EQ(JsonUtil::GetString((*cards->ShareInfo())[1], "key").value_or(""), "JDCard50");
    // The first card window has to be gone before the refusal is tried, or the last check would
    // find this one still open.
    cards->GetComponent<UIWindow>()->HideWindow();
    Advance(0.5);
    RunFrames(2);
    // A refusal opens nothing.
    server->Connector().Handle(UIBoostAwardWindow::kShareRoute, [](DevRequest&) {
        return JsonLite::DeserializeObject(R"({"code":500})").AsObject();
    });
    // The successful click above has already sent one request. Counting from there makes the wait
    // end on the second request and not at once on the first.
    const std::size_t before = Sent(UIBoostAwardWindow::kShareRoute).size();
    w->OnClickShare();
    ASSERT_TRUE(WaitSent(UIBoostAwardWindow::kShareRoute, before + 1));
    // Leaves time for the refusal to arrive and be handled. Checked straight after sending, the
    // window would be absent in any case.
    PumpFor(0.1);
    EXPECT_FALSE(UIWindowController::CheckWindow("ShareTemplateWindow"));
}

/// Records what the single task cell was given.
class RecordingTaskCell : public UIGridItem {
public:
    // Counts the calls and draws nothing. The record itself can be read from the inherited
    // itemData.
    void UpdateData() override { ++filled; }
    int filled = 0;
};

// Tests one row alone, built from the small inline template below, with a recording cell where a
// real task cell would sit.
class SubPlayerRowTest : public SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        // Has to come before CreateWindow, because kRow names this type for the single cell and
        // for the list's cell template.
        ComponentRegistry::Default().Register<RecordingTaskCell>("RecordingTaskCell");
        windows.AddText("Row", kRow);
        UIWindow* w = UIWindowController::CreateWindow("Row");
        ASSERT_NE(w, nullptr);
        row = w->GetNode().GetComponent<UISubPlayerTaskItem>();
        ASSERT_NE(row, nullptr);
        RunFrames(1);
    }
    // Wraps the record under "itemData" before handing it over, the shape UpdateItem reads.
    // Repeated calls refill the same row.
    void Fill(const char* record) {
        auto cell = JsonObject::Create();
        cell->Set("itemData", JsonLite::DeserializeObject(record));
        row->UpdateItem(Value(cell));
    }
    static bool Shown(const NodeHandle& h) { return h.Get() && h.Get()->ActiveSelf(); }

    // The component fields refer to other nodes by path from the root, such as "Single/Task", so
    // renaming a node means changing its path too. The list's cell template is inactive and lies
    // outside the scrolled content, so it is not itself an entry.
    static constexpr const char* kRow = R"({"name":"Row","components":[{"type":"RectTransform"},
        {"type":"UISubPlayerTaskItem","Avatar":"Avatar","Nickname":"Nickname","UID":"UID",
         "LuckCardNum":"Luck","SingleTaskContainer":"Single","SingleTask":"Single/Task",
         "TaskListContainer":"List","TaskList":"List/Grid","NewIcon":"New"}],"children":[
        {"name":"Avatar","components":[{"type":"RectTransform"},{"type":"Image"}]},
        {"name":"Nickname","components":[{"type":"RectTransform"},{"type":"Text"}]},
        {"name":"UID","components":[{"type":"RectTransform"},{"type":"Text"}]},
        {"name":"Luck","components":[{"type":"RectTransform"},{"type":"Text"}]},
        {"name":"New","components":[{"type":"RectTransform"}]},
        {"name":"Single","components":[{"type":"RectTransform"}],"children":[
          {"name":"Task","components":[{"type":"RectTransform"},{"type":"RecordingTaskCell"}]}]},
        {"name":"List","components":[{"type":"RectTransform"}],"children":[
          {"name":"Grid","components":[{"type":"RectTransform","sizeDelta":[600,200]},
            {"type":"ScrollRect","content":"List/Grid/Content","horizontal":false},
            {"type":"UIGrid","CellTemplate":"List/Cell","Column":1,"Scroll":"List/Grid",
             "MaskWidth":600,"MaskHeight":200}],"children":[
            {"name":"Content","components":[{"type":"RectTransform","sizeDelta":[600,0],
              "anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1]}]}]},
          {"name":"Cell","active":false,"components":[{"type":"RectTransform","sizeDelta":[600,40]},
            {"type":"RecordingTaskCell"}]}]}]})";

    UISubPlayerTaskItem* row = nullptr;
};

// The three records go into one row in turn, so marks and containers left on by one record must be
// switched off by the next.
TEST_F(SubPlayerRowTest, ShowsThePlayerAndOneTaskInItsCellOrSeveralInTheList) {
    Fill(R"({"isNew":1,"nickname":"一二三四五六七","uid":7,"luckCard":12000,
             "tasks":[{"title":"对局3局"}]})");
    EXPECT_TRUE(Shown(row->NewIcon));
    EXPECT_EQ(row->Nickname->GetText(), "一二三四五六七");
    EXPECT_EQ(row->UID->GetText(), "ID:7");
    EXPECT_EQ(row->LuckCardNum->GetText(), "1.2万");
    EXPECT_TRUE(Shown(row->SingleTaskContainer));
    EXPECT_FALSE(Shown(row->TaskListContainer));
    auto* single = static_cast<RecordingTaskCell*>(row->SingleTask.Get());
    // Exactly one fill is expected for one UpdateItem, so a second redraw of the cell would show
    // up here.
    EXPECT_EQ(single->filled, 1);
    EXPECT_EQ(JsonUtil::GetString(single->itemData, "title").value_or(""), "对局3局");

    Fill(R"({"nickname":"一二三四五六七八","tasks":[{"title":"a"},{"title":"b"}]})");
    EXPECT_FALSE(Shown(row->NewIcon)) << "no \"isNew\", no mark";
    EXPECT_EQ(row->Nickname->GetText(), "一二三四五六七..");
    // This record has no uid, and a missing number reads as 0.
    EXPECT_EQ(row->UID->GetText(), "ID:0");
    EXPECT_FALSE(Shown(row->SingleTaskContainer));
    EXPECT_TRUE(Shown(row->TaskListContainer));
    EXPECT_EQ(row->TaskList->GetDataCount(), 2);

    // With no tasks neither container applies. The list shown by the previous record must go, and
    // the single cell must not come back.
    Fill(R"({"nickname":"x","tasks":[]})");
    EXPECT_FALSE(Shown(row->SingleTaskContainer));
    EXPECT_FALSE(Shown(row->TaskListContainer));
}

}  // namespace
}  // namespace dova::test
