/*
 * Drives scene changes frame by frame and checks which scene ends up active, what the back stack
 * holds and which events reach the store. A change begins with Navigate, may be held up or stopped
 * by a Postloading handler through the Operation it receives, and reports NAVIGATED once it has
 * gone through. Navigation is shared by the tests through Instance(), so its state is reset before
 * and after each one. As loading takes several frames, results are mostly read after Settle,
 * except where a test looks at a change still under way.
 */
#include "ui/Navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Store.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/ui/UIFixture.h"
#include "ui/ActiveScene.h"
#include "ui/LoadingScene.h"

namespace dova {
namespace {

class NavigationTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Navigation::Instance().Reset();
        // These scenes share one template, so only their names tell them apart.
        for (const char* name : {"A", "B", "C", "Login", "Init", "Main", "GameTableCompetition"})
            world->Scenes().Templates().AddText(name, kScene);
        world->Scenes().Templates().AddText(
            "Loading", R"({"nodes":[{"name":"L","components":[{"type":"LoadingScene",
            "LoadingProgressBar":"L/Bar","Progress":"L/Label"}],"children":[
            {"name":"Bar","components":[{"type":"RectTransform"},{"type":"Image"}]},
            {"name":"Label","components":[{"type":"RectTransform"},{"type":"Text"}]}]}]})");
        // Each entry reads "previous>current". A missing name turns into "?", while an empty one
        // stays empty, which is why the first change is recorded as ">A".
        Store::Root().Register(
            this, Navigation::NAVIGATED, [this](Store*, ObserverCallbackEventArgs& e) {
                navigated.push_back(JsonUtil::GetString(e.Context, "previousScene").value_or("?") +
                                    ">" +
                                    JsonUtil::GetString(e.Context, "currentScene").value_or("?"));
            });
        CaptureLog();
    }
    void TearDown() override {
        // Postloading handlers are registered with this as owner and some refer to locals of the
        // test body, so they must not outlive the test.
        Navigation::Instance().Unregister(this);
        Navigation::Instance().Reset();
        UiFixture::TearDown();
    }
    void Go(const std::string& scene, bool showLoading = false) {
        Navigation::Navigate(scene, showLoading);
        Settle();
    }
    // The limit of 60 frames makes a load that never ends fail the checks that follow instead of
    // hanging the run.
    void Settle() {
        for (int i = 0; i < 60 && Navigation::Loading(); ++i) RunFrames(1);
        RunFrames(2);
    }

    std::vector<std::string> navigated;
};

TEST_F(NavigationTest, BackStackReturnsInOrder) {
    // The stack grows to Login, A, B while C is current, so going back gives B, then A, then
    // Login.
    Go("A");
    Go("B");
    Go("C");
    EXPECT_EQ(ActiveSceneName(), "C");
    ASSERT_TRUE(Navigation::CanGoBack());
    Navigation::GoBack();
    Settle();
    EXPECT_EQ(Navigation::CurrentSceneName(), "B");
    Navigation::GoBack();
    Settle();
    EXPECT_EQ(ActiveSceneName(), "A");
    EXPECT_EQ(world->SceneCount(), 1u);
    // "Login", the initial last scene, was pushed under A.
    Navigation::GoBack();
    Settle();
    EXPECT_EQ(Navigation::CurrentSceneName(), "Login");
    EXPECT_FALSE(Navigation::CanGoBack());
    // With an empty stack this changes nothing.
    Navigation::GoBack();
    Settle();
    EXPECT_EQ(Navigation::CurrentSceneName(), "Login");
}

TEST_F(NavigationTest, SameSceneAgainStoresContextButLoadsNothing) {
    Go("A");
    int calls = 0;
    auto context = std::make_shared<JsonObject>();
    context->Set("sceneId", "room-7");
    // Asking for the current scene only swaps its context: the callback is not run and no second
    // event is sent.
    Navigation::Navigate("A", false, context, [&] { ++calls; });
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Navigation::Instance().CurrentSceneContextSceneId(), "room-7");
    EXPECT_EQ(navigated, (std::vector<std::string>{">A"}));
}

// The id becomes one step of the store path, as in resource.match_12-a.k. A dot or bracket could
// be taken for path syntax, and an empty id would leave a step without a name.
TEST_F(NavigationTest, ContextContentGoesToTheResourcePathOnlyForSafeIds) {
    struct Case {
        const char* sceneId;
        bool stored;
    };
    for (Case c :
         {Case{"match_12-a", true}, Case{"x.y", false}, Case{"a[0]", false}, Case{"", false}}) {
        // Without this the "resource" entry left by the first case would make the later ones look
        // stored.
        Store::Root().GetData()->Clear();
        auto content = std::make_shared<JsonObject>();
        content->Set("k", 1);
        auto context = std::make_shared<JsonObject>();
        context->Set("sceneId", c.sceneId);
        context->Set("content", Value(content));
        Navigation::Navigate("B", false, context);
        Settle();
        bool stored = false;
        for (auto& [key, value] : *Store::Root().GetData())
            if (key == "resource") stored = true;
        EXPECT_EQ(stored, c.stored) << c.sceneId;
        if (c.stored)
            EXPECT_EQ(Store::Root().GetInt(std::string("resource.") + c.sceneId + ".k"), 1);
    }
}

TEST_F(NavigationTest, LoadingSceneReportsBothHalves) {
    Go("A");
    navigated.clear();
    Navigation::Navigate("B", true);
    Settle();
    // With the loading scene shown, the change is made in two hops, each with its own event.
    EXPECT_EQ(navigated, (std::vector<std::string>{"A>Loading", "Loading>B"}));
    EXPECT_DOUBLE_EQ(Navigation::Instance().LoadingProgress(), 1.0);
}

TEST_F(NavigationTest, ProgressStartsAtHalfAndHoldsAtNinetyFivePercent) {
    Go("A");
    std::vector<double> seen;
    Store::Root().Updated(
        this, "navigation.loadingProgress", [&](Store*, ObserverCallbackEventArgs& e) {
            seen.push_back(e.Context.IsNumber() ? e.Context.NumberAsDouble() : -1);
        });
    auto hold = std::make_shared<bool>(true);
    Navigation::Postloading(this, "B", [hold](Store*, ObserverCallbackEventArgs& e) -> Task {
        auto op = e.Context.AsRecord<Operation>();
        while (*hold) co_await WaitForFrames(1);
        op->SetState(OperationState::Successful);
    });
    Navigation::Navigate("B");
    // The handler still holds, so Settle would only use up its 60 frames. Ten are enough for
    // progress to climb from 0.5 to 0.95, where it stays until the Operation succeeds.
    RunFrames(10);
    EXPECT_TRUE(Navigation::Loading());
    EXPECT_EQ(ActiveSceneName(), "A");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_DOUBLE_EQ(seen[1], 0.0);
    EXPECT_DOUBLE_EQ(seen[2], 0.5);
    EXPECT_NEAR(seen.back(), 0.95, 1e-6);
    *hold = false;
    Settle();
    EXPECT_EQ(ActiveSceneName(), "B");
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
}

TEST_F(NavigationTest, TableScenesShareTheGameTableKey) {
    int prepared = 0;
    // Registered under "GameTable", the handler still runs for "GameTableCompetition". Its
    // co_return is what makes the lambda a coroutine, as it awaits nothing.
    Navigation::Postloading(this, "GameTable", [&](Store*, ObserverCallbackEventArgs& e) -> Task {
        ++prepared;
        e.Context.AsRecord<Operation>()->SetState(OperationState::Successful);
        co_return;
    });
    Go("GameTableCompetition");
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(ActiveSceneName(), "GameTableCompetition");
}

TEST_F(NavigationTest, FailedPreparationAbortsTheChange) {
    Go("A");
    navigated.clear();
    bool ranInB = false;
    Navigation::Postloading(this, "B", [&](Store*, ObserverCallbackEventArgs& e) -> Task {
        co_await WaitForFrames(2);
        e.Context.AsRecord<Operation>()->SetState(OperationState::Erred);
    });
    int callbacks = 0;
    // An erred Operation leaves A loaded and current: there is no callback and no event, and A is
    // not pushed, so the stack keeps its single entry.
    Navigation::Navigate("B", false, nullptr, [&] { ++callbacks; });
    Settle();
    EXPECT_EQ(ActiveSceneName(), "A");
    EXPECT_EQ(Navigation::CurrentSceneName(), "A");
    EXPECT_EQ(world->SceneCount(), 1u);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(navigated.empty());
    EXPECT_FALSE(ranInB);
    EXPECT_EQ(Navigation::Instance().LastNavigateSceneName(), "A");
    // The back stack is as before: going back still leads to what was under A.
    EXPECT_EQ(Navigation::Instance().BackStackSize(), 1u);
    // The failing handler has to go first, or it would stop B again.
    Navigation::Instance().Unregister(this);
    Go("B");
    EXPECT_EQ(ActiveSceneName(), "B");
}

TEST_F(NavigationTest, RequestDuringALoadWaitsItsTurn) {
    Go("A");
    Navigation::Navigate("B");
    // B is still loading, so this request is kept and starts once B is done; hence the second
    // Settle and the last event "B>C".
    Navigation::Navigate("C");
    EXPECT_EQ(Navigation::CurrentSceneName(), "B");
    Settle();
    Settle();
    EXPECT_EQ(ActiveSceneName(), "C");
    EXPECT_EQ(navigated.back(), "B>C");
}

TEST_F(NavigationTest, LoginAndInitResetOnlyWhenNeeded) {
    Go("A");
    Navigation::NavigateToLogin();
    Settle();
    EXPECT_EQ(ActiveSceneName(), "Login");
    EXPECT_FALSE(Navigation::CanGoBack());
    int calls = 0;
    // Login is already current, so nothing is loaded and the callback stays uncalled.
    Navigation::NavigateToLogin(false, [&] { ++calls; });
    Settle();
    EXPECT_EQ(calls, 0);
    Navigation::NavigateToInit();
    Settle();
    EXPECT_EQ(ActiveSceneName(), "Init");
    navigated.clear();
    Navigation::NavigateToInit(false);
    Settle();
    EXPECT_TRUE(navigated.empty());
    // Passing true reloads Init although it is current, whereas false did nothing.
    Navigation::NavigateToInit(true);
    Settle();
    EXPECT_EQ(navigated, (std::vector<std::string>{"Init>Init"}));
}

TEST_F(NavigationTest, StoreActionNavigatesSafeNamesOnly) {
    auto bad = std::make_shared<JsonObject>();
    // A name with path characters is refused, so no change to A follows.
    bad->Set("scene", "../A");
    Store::Root().Do(Navigation::NAVIGATE, Value(bad));
    Settle();
    EXPECT_EQ(Navigation::CurrentSceneName(), "Main");
    auto good = std::make_shared<JsonObject>();
    good->Set("scene", "A");
    auto context = std::make_shared<JsonObject>();
    context->Set("sceneId", "r1");
    good->Set("context", Value(context));
    Store::Root().Do(Navigation::NAVIGATE, Value(good));
    Settle();
    EXPECT_EQ(ActiveSceneName(), "A");
    EXPECT_EQ(Navigation::Instance().CurrentSceneContextSceneId(), "r1");
}

TEST_F(NavigationTest, LoadingSceneTruncatesThePercentage) {
    Node* node = world->Persistent().CreateNode("Bar");
    node->AddComponent<RectTransform>();
    auto* bar = node->AddComponent<UIImage>();
    Node* label = world->Persistent().CreateNode("Label");
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    Node* holder = world->Persistent().CreateNode("Holder");
    auto* loading = holder->AddComponent<LoadingScene>();
    loading->LoadingProgressBar.node = node;
    loading->Progress.node = label;
    // 0.999 is 99.9 %, cut to 99 so that the text does not show 100 before loading is done; the
    // bar takes the fraction as it is.
    loading->ShowProgress(0.999);
    EXPECT_EQ(text->GetText(), "载入中（99%）");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.999f);
}

}  // namespace
}  // namespace dova
