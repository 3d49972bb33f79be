// The XueZhan gold result window: a gold hand against the stand-in ends in it with the hand's
// own texts, and its next-game lock, count-down and leave.
#include "results/UIXZGoldResultWindow.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "core/Operation.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "results/ResultContext.h"
#include "results/ResultsComponents.h"
#include "tests/support/TableSceneFixture.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

// Tests the XueZhan gold result window both at the end of a played hand and on hand-written
// results, and its ResultFrame alone. The played hand runs through the table, whose finish raises
// window.show; the fixture answers that event by creating the window. Expected texts then come
// from the finish data the fixture has kept. The frame tests need no window: they call Next and
// Tick with chosen times. The last test measures the layout over the loaded table.
constexpr const char* kName = "GoldResultWindow_xzdd";

// Adds to the table scene what the result window needs: its component types, its template, a
// window loader and listeners for the finish and for window.show.
class UIXZGoldResultWindowTest : public test::TableSceneFixture {
protected:
    void SetUp() override {
        TableSceneFixture::SetUp();
        // The component types have to be known before the window's template is turned into nodes.
        RegisterResultsComponents(ComponentRegistry::Default());
        windows.AddFile(kName, std::string(DOVA_SOURCE_DIR) +
                                   "/assets/bundles/window/goldresultwindow_xzdd/" + kName + ".json");
        UIWindowController::SetWindowLoader([this](std::string_view n) { return windows.Find(n); });
        // Tells the table that this one result window exists and any other name does not.
        GameTableController::WindowExists = [](const std::string& n) { return n == kName; };
        // Keeps the finish data, so a test can work out the expected texts from the same input the
        // window got. The address of joins is the key for both listeners.
        Store::Root().Register(&joins, "board.finished", [this](Store*, ObserverCallbackEventArgs& e) {
            finishContext = e.Context;
        }, 1000);
        Store::Root().Register(&joins, "window.show", [this](Store*, ObserverCallbackEventArgs& e) {
            // The app's listener across scenes does this; the fixture has none.
            const std::string name = JsonUtil::GetString(e.Context, "name").value_or("");
            shown += name + " ";
            // The payload for the window sits one level down, under "context"; the outer object
            // holds the name.
            UIWindowController::CreateWindow(name, UIWindowState::Show,
                                             JsonUtil::GetObject(e.Context, "context"));
        }, 1000);
        TakeOverOnceDealt();
    }
    void TearDown() override {
        // One call with the shared key removes both listeners. They capture this, so they must be
        // gone before the fixture is destroyed.
        Store::Root().Unregister(&joins);
        TableSceneFixture::TearDown();
    }
    // Returns the first running window that carries the component, or null if there is none, so
    // callers assert on it before use.
    UIXZGoldResultWindow* Window() const {
        for (UIWindow* w : UIWindowController::RunningWindows())
            if (auto* r = w->GetComponent<UIXZGoldResultWindow>()) return r;
        return nullptr;
    }
    std::string Logs() const {
        std::string out;
        // Leaves out plain information lines, so the failure message shows the warnings and
        // errors.
        for (const auto& l : logLines)
            if (l.Kind != LogKind::Information) out += l.Text + "\n";
        return out;
    }
    TemplateLibrary windows;
    Value finishContext;
    int joins = 0;
    std::string shown;
};

TEST_F(UIXZGoldResultWindowTest, AGoldHandEndsInTheWindowWithItsOwnTexts) {
    LoadTable();
    CaptureLog();
    // Waits of 0.02 to 0.3 s keep the hand short, and the seed is fixed. The options must be
    // filled in before OpenTable receives them.
    DevTableOptions options;
    options.Game = "xzdd";
    options.Seed = 11;
    options.ThinkSeconds = 0.02;
    options.StartSeconds = 0.1;
    options.TurnSeconds = 0.3;
    options.ClaimSeconds = 0.3;
    options.ChooseSeconds = 0.3;
    OpenTable(options);
    PlayHand();
    // A fatal assert inside a helper returns from that helper alone; without this check the test
    // would go on after a failed hand.
    ASSERT_FALSE(HasFatalFailure());
    RunFor(12);  // the table's waits, then the window's stages
    UIXZGoldResultWindow* window = Window();
    // The message gathers the finish count, the windows asked for and the log, which tell whether
    // the finish, the event or the creation went missing.
    ASSERT_NE(window, nullptr) << "the finish opens " << kName << " finished " << finishedCount
                               << " windows " << UIWindowController::WindowCount() << " shown "
                               << shown << Logs();
    ASSERT_TRUE(window->Ended());
    EXPECT_TRUE(window->CanClick());

    // The test states no result of its own for the hand, so each expected text is computed from
    // the kept finish data.
    const ResultContext ctx(finishContext);
    const Value r = ctx.Result(0);
    const auto total = static_cast<std::int64_t>(JsonUtil::GetDouble(r, "score", 0));
    // Zero and positive totals get a plus in front; a negative number brings its own minus from
    // FormatNumber.
    EXPECT_EQ(window->TotalScoreText.Get()->GetText(),
              std::string(total < 0 ? "" : "+") + DataUtil::FormatNumber(total));
    EXPECT_EQ(window->WinTypeText.Get()->GetText(), ctx.WinTypeText());
    for (int i = 0; i < 4; ++i) {
        // An empty seat has uid 0 and no score text to compare.
        if (JsonUtil::GetDouble(ctx.Seat(i), "uid", 0) == 0) continue;
        const auto s = static_cast<std::int64_t>(JsonUtil::GetDouble(ctx.Result(i), "score", 0));
        EXPECT_EQ(window->Scores[i].Get()->GetText(), ResultContext::SeatScore(s)) << i;
    }
    EXPECT_TRUE(window->InfoContainer.Get()->ActiveSelf());
}

// Type 6 is the partial finish, type 0 the full one. Both go through the same window in turn, so
// the second data set must bring back the mask that the first one hid.
TEST_F(UIXZGoldResultWindowTest, APartialFinishShowsOnlyTheBoardAndASkipShowsAllAtOnce) {
    LoadTable();
    const char* partial = R"({"finishedInfo": {"type": 6}, "players": [
        {"uid": 103, "result": {"score": 0, "huMethod": ["自摸"], "uidWith": [201, 202, 203],
                                "winStreakCount": 1}},
        {"uid": 201}, {"uid": 202}, {"uid": 203}]})";
    UIWindowController::CreateWindow(kName, UIWindowState::Show, Value(Parse(partial)));
    RunFrames(2);
    UIXZGoldResultWindow* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Ended()) << "no stage waits for a partial finish";
    EXPECT_FALSE(window->Mask.Get()->ActiveSelf());
    EXPECT_FALSE(window->ScoreContainer.Get()->ActiveSelf());
    EXPECT_TRUE(window->QRCodeNode.Get()->ActiveSelf());
    // The 3 is the number of uids in uidWith.
    EXPECT_EQ(window->WinTypeText.Get()->GetText(), "自摸3家");
    EXPECT_EQ(window->TotalScoreText.Get()->GetText(), "+0");
    // The text node itself is not the one that is hidden; its parent is the panel, hence the step
    // up.
    EXPECT_FALSE(window->WinStreakCountText.Get()->GetNode().Parent()->ActiveSelf())
        << "a one-hand streak keeps its panel hidden";

    const char* skipped = R"({"finishedInfo": {"type": 0, "skipSettlement": 1}, "players": [
        {"uid": 103, "result": {"score": -5}}, {"uid": 0},
        {"uid": 202, "huOrder": 1, "result": {"score": 5, "isZimo": true}}, {"uid": 203}]})";
    window->SetWindowData(Value(Parse(skipped)));
    RunFrames(1);
    EXPECT_TRUE(window->Ended());
    EXPECT_TRUE(window->Mask.Get()->ActiveSelf());
    EXPECT_EQ(window->Scores[0].Get()->GetText(), "-5");
    EXPECT_FALSE(window->ScoreBGs[1].Get()->GetNode().ActiveSelf()) << "an empty seat has no row";
    EXPECT_EQ(window->Scores[2].Get()->GetText(), "+5");
    EXPECT_EQ(window->Scores[3].Get()->GetText(), "+0");
    // Seat 2 has won by its own draw, but this text is about the viewer, who has no win in this
    // data.
    EXPECT_EQ(window->WinTypeText.Get()->GetText(), "未胡");
}

TEST_F(UIXZGoldResultWindowTest, NextGameIsLockedUntilTheMatchAnswerOrATimeOut) {
    int raised = 0;
    // The listener holds references to locals of this test, so it is removed again before the
    // function returns. Its checks run for each join that is raised, and the expected type and
    // game are the frame's first two constructor arguments.
    Store::Root().Register(&raised, "board.join.room", [&](Store*, ObserverCallbackEventArgs& e) {
        ++raised;
        EXPECT_EQ(JsonUtil::GetInt(e.Context, "type", 0), 2);
        EXPECT_EQ(JsonUtil::GetString(e.Context, "game").value_or(""), "xzdd");
    }, 10000);
    ResultFrame frame(2, "xzdd", "lobby.game.quitGoldRoom");
    // The frame is switched on before the first tap and off at the end, because the answer reaches
    // it through the store.
    frame.Activate();
    EXPECT_TRUE(frame.Next());
    EXPECT_FALSE(frame.Next()) << "a second tap before the answer sends nothing";
    EXPECT_EQ(raised, 1);

    auto failed = std::make_shared<Operation>();
    failed->SetState(OperationState::Erred);
    Store::Root().Do("board.info.showed", Value(RecordPtr(failed)));
    EXPECT_TRUE(frame.CanClickNext());
    // The failure opens the lock and is also remembered.
    EXPECT_TRUE(frame.InfoFailed());

    EXPECT_TRUE(frame.Next());
    (void)frame.Tick(ResultFrame::kUnlockSeconds / 2, 0);
    // Half of the unlock time has gone by since the second accepted tap, so the lock still holds.
    EXPECT_FALSE(frame.CanClickNext());
    (void)frame.Tick(ResultFrame::kUnlockSeconds / 2 + 0.01, 0);
    // The two halves plus 0.01 s take the sum just past the limit, clear of rounding at the
    // boundary.
    EXPECT_TRUE(frame.CanClickNext()) << "a lost answer never leaves the button stuck";
    // The time-out opens the lock without sending a join itself: the two raises belong to the two
    // accepted taps.
    EXPECT_EQ(raised, 2);
    frame.Deactivate();
    Store::Root().Unregister(&raised);
}

TEST_F(UIXZGoldResultWindowTest, TheCountDownShowsTotalHoursAndLeavesOnceAtZero) {
    CaptureLog();
    ResultFrame frame(2, "xzdd", "lobby.game.quitGoldRoom");
    const std::int64_t now = 1'700'000'000'000;
    // Times are in milliseconds: 25 h is 90,000,000 ms. The text counts hours past 24 and does not
    // wrap to 01:00:00.
    frame.SetEndTime(now + 25LL * 3600 * 1000);
    // Tick returns a text just when it changes; value_or turns a missing one into a plain mismatch
    // instead of an access to an empty optional.
    EXPECT_EQ(frame.Tick(0, now).value_or(""), "25:00:00");
    EXPECT_FALSE(frame.Tick(0, now).has_value()) << "an unchanged text is not set again";
    // At the exact end the remaining time is 0: the last text is still delivered and the end time
    // is cleared, so the tick an hour later has nothing to do.
    EXPECT_EQ(frame.Tick(0, now + 25LL * 3600 * 1000).value_or(""), "00:00:00");
    EXPECT_FALSE(frame.HasEndTime());
    int warnings = 0;
    for (const auto& line : logLines) warnings += line.Text == "时间到!!!!!!!!!!!!!";
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(frame.Tick(0, now + 26LL * 3600 * 1000).has_value()) << "it leaves once";
}

// Over the live table, at the art's own sizes: every win-order badge stays on screen (the left
// row's too), and the window's top texts keep clear of the table's corner controls, which show
// through the window's dimming.
TEST_F(UIXZGoldResultWindowTest, BadgesStayOnScreenAndTopTextsClearTheTableControls) {
    LoadTable();
    // The sprites are registered before the window is created, because the badges take their size
    // from them. Only the sizes matter here, so all entries share one plain texture and overlap on
    // it.
    auto atlas = std::make_shared<SpriteAtlas>("ResultAtlas", Texture::Solid("result-art", 128, 64, ~0u));
    for (int i = 1; i <= 4; ++i) atlas->Add("winOrder" + std::to_string(i), {0, 0, 96, 48});
    for (const char* name : {"text_JBH", "text_QYS", "text_QD"}) atlas->Add(name, {0, 0, 96, 40});
    for (const char* name : {"winBG", "loseBG", "text_ZM_Y", "text_ZM_G"}) atlas->Add(name, {0, 0, 96, 48});
    SpriteAtlas::Register(atlas);
    // The atlas registry outlives the test, and a failed ASSERT returns early; a destructor
    // removes the atlas on either way out.
    struct Drop {
        ~Drop() { SpriteAtlas::Unregister("ResultAtlas"); }
    } drop;
    // Each seat has a huOrder, so all four badges are visible, and the skip flag brings the final
    // layout within two frames.
    const char* all = R"({"finishedInfo": {"type": 0, "skipSettlement": 1}, "players": [
        {"uid": 103, "huOrder": 3, "result": {"score": 3, "huTypeInfo": ["七对"]}},
        {"uid": 201, "huOrder": 4, "result": {"score": -9, "huTypeInfo": ["平胡"]}},
        {"uid": 202, "huOrder": 1, "result": {"score": 4, "isZimo": true, "huTypeInfo": ["清一色"]}},
        {"uid": 203, "huOrder": 2, "result": {"score": 2, "huTypeInfo": ["平胡"]}}]})";
    UIWindowController::CreateWindow(kName, UIWindowState::Show, Value(Parse(all)));
    RunFrames(2);
    UIXZGoldResultWindow* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Ended());
    auto rectOf = [](Node& n) { return n.GetComponent<RectTransform>()->WorldRect(); };
    // The comparisons are strict, so touching edges are no overlap: a box from 0 to 96 and one
    // starting at 96 are clear of each other.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(window->HuOrder[i].Get()->GetNode().ActiveInHierarchy()) << i;
        const Rect r = rectOf(window->HuOrder[i].Get()->GetNode());
        EXPECT_EQ(r.width, 96.0f) << "the badge takes its sprite's size";
        EXPECT_GE(r.x, 0.0f) << "row " << i;
        EXPECT_GE(r.y, 0.0f) << "row " << i;
        // 1334 by 750 is the size of the screen area the rectangles are measured in.
        EXPECT_LE(r.x + r.width, 1334.0f) << "row " << i;
        EXPECT_LE(r.y + r.height, 750.0f) << "row " << i;
        const Rect caption = rectOf(window->HuType[i].Get()->GetNode());
        // The height shared by badge and caption, negative when they are apart. A badge from 100
        // to 148 and a caption from 140 to 180 share 148 - 140 = 8, which just passes.
        const float covered = std::min(r.y + r.height, caption.y + caption.height) -
                              std::max(r.y, caption.y);
        EXPECT_LE(covered, 8.0f) << "row " << i << ": the badge leaves its caption readable";
    }
    std::vector<Node*> tableControls;
    for (const char* path : {"Canvas/Overlay/Return", "Canvas/Overlay/RoomInfo",
                             "Canvas/Overlay/TakeOverButton", "Canvas/Overlay/Clock",
                             "Canvas/Overlay/Signal"}) {
        Node* n = world->Find(path);
        // A renamed control fails here by its path instead of dropping out of the overlap check.
        ASSERT_NE(n, nullptr) << path;
        tableControls.push_back(n);
    }
    Node* qr = window->QRCodeNode.Get();
    ASSERT_NE(qr, nullptr);
    ASSERT_TRUE(qr->ActiveInHierarchy());
    std::vector<Node*> mine = {&window->TimeRemain.Get()->GetNode(), qr};
    for (std::size_t c = 0; c < qr->ChildCount(); ++c) mine.push_back(qr->Child(c));
    // Find gives null if the toggle is not there, and the count below then comes out one short.
    if (Node* toggle = window->GetNode().Find("Panel/ScoreState")) mine.push_back(toggle);
    // The time text, the QR node, its one child and the toggle make four. With the five table
    // controls that is 20 pairs to compare.
    ASSERT_EQ(mine.size(), 4u);
    for (Node* n : mine)
        for (Node* control : tableControls)
            EXPECT_FALSE(overlap(rectOf(*n), rectOf(*control))) << n->Name() << " over " << control->Name();
}

}  // namespace
}  // namespace dova
