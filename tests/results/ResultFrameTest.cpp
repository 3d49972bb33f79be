// Finish scenarios against the stand-in table: a XueLiu and a TuiDaoHu gold hand, a TuiDaoHu
// hunt hand and a competition hand each end in their own result window with the hand's texts;
// the gold window counts down to the stand-in's "expiredTimer".
#include "results/ResultFrame.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "results/ResultContext.h"
#include "market/MarketComponents.h"
#include "results/ResultsComponents.h"
#include "results/UITDHCompetitionResultWindow.h"
#include "results/UITDHGoldResultWindow.h"
#include "results/UITDHHuntResultWindow.h"
#include "results/UIXLGoldResultWindow.h"
#include "tests/support/TableSceneFixture.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

// One scenario: the game and room type choose the table that is played, and the window name is
// what has to open. The same name also locates the template file and selects the component type to
// check.
struct Finish {
    const char* game;
    int roomType;
    const char* window;
};

class ResultFrameTest : public test::TableSceneFixture, public ::testing::WithParamInterface<Finish> {
protected:
    void SetUp() override {
        TableSceneFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());
        RegisterResultsComponents(ComponentRegistry::Default());
        std::string lower;
        // The folder is the window name in lower case while the file keeps its capitals, as in
        // goldresultwindow_xlmj/GoldResultWindow_xlmj.json.
        for (char c : std::string(GetParam().window)) lower += static_cast<char>(std::tolower(c));
        windows.AddFile(GetParam().window, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/" +
                                               lower + "/" + GetParam().window + ".json");
        UIWindowController::SetWindowLoader([this](std::string_view n) { return windows.Find(n); });
        const std::string name = GetParam().window;
        // Only the window of this scenario is reported as existing. The name is copied into the
        // function, so it does not refer back to the local variable.
        GameTableController::WindowExists = [name](const std::string& n) { return n == name; };
        // The address of finishContext is the owner key for both observers, so a single Unregister
        // in TearDown removes the two together.
        Store::Root().Register(&finishContext, "board.finished", [this](Store*, ObserverCallbackEventArgs& e) {
            finishContext = e.Context;
        }, 1000);
        // Turns the show request into a window: it notes the name for failure messages, then
        // creates the window with the nested "context" object as its data.
        Store::Root().Register(&finishContext, "window.show", [this](Store*, ObserverCallbackEventArgs& e) {
            const std::string n = JsonUtil::GetString(e.Context, "name").value_or("");
            shown += n + " ";
            UIWindowController::CreateWindow(n, UIWindowState::Show, JsonUtil::GetObject(e.Context, "context"));
        }, 1000);
        TakeOverOnceDealt();
    }
    void TearDown() override {
        // Both observers write to members of this fixture, so they have to go before the fixture
        // is taken down.
        Store::Root().Unregister(&finishContext);
        TableSceneFixture::TearDown();
    }
    // Searches the running windows for the first one that carries the component T and returns null
    // when there is none. The caller has to check.
    template <class T>
    T* Window() const {
        for (UIWindow* w : UIWindowController::RunningWindows())
            if (auto* r = w->GetComponent<T>()) return r;
        return nullptr;
    }
    TemplateLibrary windows;
    Value finishContext;
    std::string shown;
};

TEST_P(ResultFrameTest, AHandEndsInItsResultWindowWithTheHandsScores) {
    LoadTable();
    CaptureLog();
    DevTableOptions options;
    options.Game = GetParam().game;
    options.RoomType = GetParam().roomType;
    options.Seed = 7;
    // Delays of a fraction of a second let a complete hand play out within the time the test runs.
    options.ThinkSeconds = 0.02;
    options.StartSeconds = 0.1;
    options.TurnSeconds = 0.3;
    options.ClaimSeconds = 0.3;
    options.ChooseSeconds = 0.3;
    // The clock starts at a fixed 1.7e12 ms, and 600 seconds of play-on time put the limit at
    // 1700000600000. That is later than the table's start but long past by real time, and the
    // "xlmj" branch below checks both.
    options.EpochMs = 1.7e12;
    options.PlayOnSeconds = 600;
    OpenTable(options);
    PlayHand();
    // A fatal assertion inside PlayHand only leaves that function. Without this check the test
    // would carry on with a hand that never finished.
    ASSERT_FALSE(HasFatalFailure());
    RunFor(16);
    ASSERT_TRUE(finishContext.IsObject()) << "the hand finished";
    const ResultContext ctx(finishContext);
    EXPECT_NE(shown.find(GetParam().window), std::string::npos) << shown;
    // The stand-in names every seat's hand type and, for a win or a loss, the other side.
    for (int i = 0; i < 4; ++i) {
        const Value r = ctx.Result(i);
        EXPECT_FALSE(JsonUtil::GetString(r, "huTypeInfo[0]").value_or("").empty()) << i;
        // Only a winner with a score other than zero must name the other side; a seat with zero
        // may leave it out.
        if (JsonUtil::GetDouble(r, "score", 0) != 0 && JsonUtil::GetBool(r, "isWinner")) {
            auto with = JsonUtil::GetArray(r, "uidWith");
            EXPECT_TRUE(with && !with->Empty()) << i;
        }
    }
    // The four windows are separate types that offer the same Ended() and Scores, so a generic
    // lambda can check them all.
    auto check = [&](auto* window) {
        // Warnings and errors are gathered only for the failure message, where they help to
        // explain why no window opened.
        std::string logs;
        for (const auto& l : logLines)
            if (l.Kind != LogKind::Information) logs += l.Text + "\n";
        ASSERT_NE(window, nullptr) << GetParam().window << " shown: " << shown << logs;
        EXPECT_TRUE(window->Ended());
        for (int i = 0; i < 4; ++i) {
            // An empty seat has uid 0 and no score to compare, so its row is skipped.
            if (JsonUtil::GetDouble(ctx.Seat(i), "uid", 0) == 0) continue;
            const auto s = static_cast<std::int64_t>(JsonUtil::GetDouble(ctx.Result(i), "score", 0));
            EXPECT_EQ(window->Scores[i].Get()->GetText(), ResultContext::SeatScore(s)) << i;
        }
    };
    if (std::string(GetParam().window) == "GoldResultWindow_xlmj") {
        auto* w = Window<UIXLGoldResultWindow>();
        check(w);
        // The stand-in's limit lies 10 minutes after the table's own clock started.
        EXPECT_GT(ctx.ExpiredTimer(), static_cast<std::int64_t>(1.7e12));
        EXPECT_FALSE(w->Frame().HasEndTime()) << "a moment long past leaves the room at once";
    } else if (std::string(GetParam().window) == "GoldResultWindow_dztdh") {
        check(Window<UITDHGoldResultWindow>());
    } else if (std::string(GetParam().window) == "HuntResultWindow_dztdh") {
        check(Window<UITDHHuntResultWindow>());
    } else {
        // The last branch takes whatever name is left, so a new scenario with another window type
        // needs its own branch above.
        check(Window<UITDHCompetitionResultWindow>());
    }
}

// The three "dztdh" hands differ only in room type: 2 leads to the gold window, 5 to the hunt
// window and 4 to the competition window.
INSTANTIATE_TEST_SUITE_P(Finishes, ResultFrameTest,
                         ::testing::Values(Finish{"xlmj", 2, "GoldResultWindow_xlmj"},
                                           Finish{"dztdh", 2, "GoldResultWindow_dztdh"},
                                           Finish{"dztdh", 5, "HuntResultWindow_dztdh"},
                                           Finish{"dztdh", 4, "CompetitionResultWindow_dztdh"}));

}  // namespace
}  // namespace dova
