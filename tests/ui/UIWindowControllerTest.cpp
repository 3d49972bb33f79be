/*
 * Tests the window controller through its static functions: CreateWindow builds a window from a
 * named template under an active controller, SetWindowState reaches running windows by name, and
 * PopWindow queues popups that open one after another. Flags in each template decide whether a
 * window is shared, kept after hiding or held in front. Hiding changes the state at once but
 * removes the window only after a fade, so many tests must run time between a call and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UIFixture.h"

namespace dova {
namespace {

class UIWindowControllerTest : public test::UiFixture {
protected:
    // Each template gets just the flag its tests need, given as a fragment of JSON; "Tip" has none
    // and shows the plain behaviour. Templates are registered before the scene loads, and the
    // frame lets the scene's controller become active.
    void SetUp() override {
        UiFixture::SetUp();
        AddWindow("Rooms", R"("Monopolize":true)");
        AddWindow("Tip");
        AddWindow("Kept", R"("AutoDestroy":false)");
        AddWindow("Top", R"("StickTop":true)");
        AddWindow("MessageBox_ann");
        AddWindow("SyMessageBox");
        LoadScene();
        RunFrames(1);
    }
    // Keeps the list's order, so comparing the result also checks the order of the windows.
    static std::vector<std::string> Names(const std::vector<UIWindow*>& windows) {
        std::vector<std::string> names;
        for (auto* w : windows) names.push_back(w->WindowName);
        return names;
    }
};

// With Monopolize set, a second create returns the window that is already there instead of
// building another.
TEST_F(UIWindowControllerTest, ExclusiveWindowShownTwiceMakesOneObject) {
    std::vector<bool> activeWhenData;
    UIWindow* a = UIWindowController::CreateWindow("Rooms", UIWindowState::Show, Value(1));
    UIWindow* b = UIWindowController::CreateWindow("Rooms", UIWindowState::Show, Value(2));
    EXPECT_EQ(a, b);
    EXPECT_EQ(Windows()->ChildCount(), 1u);
}

TEST_F(UIWindowControllerTest, PlainWindowTwiceMakesTwoAndStateReachesBoth) {
    UIWindow* a = UIWindowController::CreateWindow("Tip");
    UIWindow* b = UIWindowController::CreateWindow("Tip");
    EXPECT_NE(a, b);
    EXPECT_EQ(UIWindowController::RunningWindows().size(), 2u);
    // The call acts on every running window of that name and marks both hidden at once. Once the
    // fade has removed them, the same call finds nothing and returns false.
    EXPECT_TRUE(UIWindowController::SetWindowState("Tip", UIWindowState::Hide));
    EXPECT_EQ(a->CurrentWindowState(), UIWindowState::Hide);
    EXPECT_EQ(b->CurrentWindowState(), UIWindowState::Hide);
    RunFor(0.5);
    EXPECT_EQ(Windows()->ChildCount(), 0u);
    EXPECT_TRUE(UIWindowController::RunningWindows().empty());
    EXPECT_FALSE(UIWindowController::SetWindowState("Tip", UIWindowState::Hide));
}

TEST_F(UIWindowControllerTest, UnknownTemplateOpensNothing) {
    CaptureLog();
    int completed = 0;
    auto id = UIWindowController::OnCreateWindowCompleted.Subscribe(
        [&](UIWindowControllerMessage& m) { completed += m.Window ? 10 : 1; });
    EXPECT_EQ(UIWindowController::CreateWindow("Nope"), nullptr);
    // The event is static and the handler refers to a local variable, so it must be removed before
    // the test returns.
    UIWindowController::OnCreateWindowCompleted.Unsubscribe(id);
    EXPECT_EQ(completed, 1);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back().Text, "Can not find Nope!");
}

// A new window starts at alpha 0 and is fully visible within 0.4 s. The finished events are raised
// at the end of the fades, which is why a handler added after CreateWindow still sees "shown".
TEST_F(UIWindowControllerTest, EventsRunInOrderAndFadeEnds) {
    std::vector<std::string> order;
    windows.AddText("Ev",
                    R"({"name":"Ev","components":[{"type":"CanvasGroup"},{"type":"UIWindow"}]})");
    // Subscribe through the completion event: the window exists by then, data came before.
    UIWindow* w = UIWindowController::CreateWindow("Ev", UIWindowState::Show, Value(5));
    ASSERT_NE(w, nullptr);
    w->OnShowWindowFinished.Subscribe([&] { order.push_back("shown"); });
    w->OnHideWindow.Subscribe([&] { order.push_back("hide"); });
    w->OnHideWindowFinished.Subscribe([&] { order.push_back("hidden"); });
    EXPECT_EQ(w->WindowPanel()->alpha, 0.0f);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(w->WindowPanel()->alpha, 1.0f);
    w->HideWindow();
    RunFor(0.4);
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "hide", "hidden"}));
}

// Show arrives 0.1 s into the hide. The fade-in starts again from alpha 0, not from the value
// reached so far, and the half second that follows would have been enough for the hide to finish
// and destroy the window.
TEST_F(UIWindowControllerTest, ShowDuringHideCancelsTheHide) {
    UIWindow* w = UIWindowController::CreateWindow("Tip");
    RunFor(0.4);
    bool finished = false;
    w->OnHideWindowFinished.Subscribe([&] { finished = true; });
    w->HideWindow();
    RunFor(0.1);
    w->ShowWindow();
    EXPECT_EQ(w->WindowPanel()->alpha, 0.0f);
    RunFor(0.5);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(w->IsAlive());
}

// With AutoDestroy false, hiding only deactivates the node. WindowCount then leaves the window out
// while CheckWindow still finds it by name, so the two are not interchangeable. Showing it by name
// reuses the same object.
TEST_F(UIWindowControllerTest, KeptWindowIsNotCountedOnceHiddenAndShowsAgainByName) {
    UIWindow* w = UIWindowController::CreateWindow("Kept");
    EXPECT_EQ(UIWindowController::WindowCount(), 1);
    w->HideWindow();
    RunFor(0.5);
    EXPECT_TRUE(w->IsAlive());
    EXPECT_FALSE(w->GetNode().ActiveSelf());
    EXPECT_EQ(UIWindowController::WindowCount(), 0);
    EXPECT_TRUE(UIWindowController::CheckWindow("Kept"));
    EXPECT_TRUE(UIWindowController::SetWindowState("Kept", UIWindowState::Show, Value(3)));
    EXPECT_TRUE(w->GetNode().ActiveSelf());
    EXPECT_EQ(UIWindowController::WindowCount(), 1);
}

TEST_F(UIWindowControllerTest, StickTopWindowStaysInFront) {
    UIWindowController::CreateWindow("Top");
    UIWindowController::CreateWindow("Tip");
    UIWindowController::CreateWindow("Rooms");
    Node* parent = Windows();
    // The last child is drawn in front. Top was created first, so it must have been moved behind
    // the newer siblings in the child order.
    EXPECT_EQ(parent->Child(parent->ChildCount() - 1)->Name(), "Top");
}

// A name that merely contains "MessageBox" is not spared: SyMessageBox is hidden along with Tip,
// and only MessageBox_ann stays. The states are read without running time, because hidden windows
// drop out of the list after their fade.
TEST_F(UIWindowControllerTest, ClearWindowSparesMessageBoxesOnly) {
    UIWindowController::CreateWindow("MessageBox_ann");
    UIWindowController::CreateWindow("SyMessageBox");
    UIWindowController::CreateWindow("Tip");
    UIWindowController::ClearWindow();
    std::vector<std::string> hidden;
    for (auto* w : UIWindowController::RunningWindows())
        if (w->CurrentWindowState() == UIWindowState::Hide) hidden.push_back(w->WindowName);
    EXPECT_EQ(hidden, (std::vector<std::string>{"SyMessageBox", "Tip"}));
}

// Three frames pass and still only the first popup is open, with two left in the queue. Hiding it
// releases exactly one more on the next frame.
TEST_F(UIWindowControllerTest, PopupsOpenOneAtATime) {
    UIWindowController::PopWindow("Tip", Value(1));
    UIWindowController::PopWindow("Rooms", Value(2));
    UIWindowController::PopWindow("Kept", Value(3));
    RunFrames(3);
    EXPECT_EQ(Names(UIWindowController::RunningWindows()), (std::vector<std::string>{"Tip"}));
    EXPECT_EQ(UIWindowController::PopWindowQueueCount(), 2u);
    UIWindowController::SetWindowState("Tip", UIWindowState::Hide);
    RunFrames(1);
    EXPECT_TRUE(UIWindowController::CheckWindow("Rooms"));
    EXPECT_EQ(UIWindowController::PopWindowQueueCount(), 1u);
}

// A kept window is never destroyed when it hides, so the queue cannot wait for destruction; the
// popup being hidden and deactivated has to be enough to let Tip open.
TEST_F(UIWindowControllerTest, DeactivatedPopupFreesTheQueue) {
    UIWindowController::PopWindow("Kept");
    UIWindowController::PopWindow("Tip");
    RunFrames(2);
    EXPECT_FALSE(UIWindowController::CheckWindow("Tip"));
    UIWindowController::SetWindowState("Kept", UIWindowState::Hide);
    RunFor(0.5);
    EXPECT_TRUE(UIWindowController::CheckWindow("Kept"));  // kept, only deactivated
    EXPECT_TRUE(UIWindowController::CheckWindow("Tip"));
    EXPECT_EQ(UIWindowController::PopWindowQueueCount(), 0u);
}

// Both controllers are active, yet one request must give one window. Here it lands under the
// controller added second, and the first stays empty.
TEST_F(UIWindowControllerTest, TwoActiveControllersMakeOneWindow) {
    Node* second = world->Find("Canvas")->CreateChild("Windows2");
    second->AddComponent<RectTransform>();
    second->AddComponent<UIWindowController>();
    UIWindow* w = UIWindowController::CreateWindow("Tip");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetNode().Parent(), second);
    EXPECT_EQ(Windows()->ChildCount(), 0u);
    EXPECT_EQ(UIWindowController::RunningWindows().size(), 1u);
}

// The list is static but must not carry over: after the second scene loads, Tip is gone from it
// and only Rooms is listed.
TEST_F(UIWindowControllerTest, NewSceneStartsANewWindowList) {
    UIWindowController::CreateWindow("Tip");
    LoadScene("Table");
    RunFrames(1);
    UIWindowController::CreateWindow("Rooms");
    EXPECT_EQ(Names(UIWindowController::RunningWindows()), (std::vector<std::string>{"Rooms"}));
}

// The Tip template is still registered; what is lacking is an active controller to hold the
// window, so the call returns null.
TEST_F(UIWindowControllerTest, NoControllerCreatesNothing) {
    world->Find("Canvas/Windows")->SetActive(false);
    EXPECT_FALSE(UIWindowController::Check());
    EXPECT_EQ(UIWindowController::CreateWindow("Tip"), nullptr);
}

}  // namespace
}  // namespace dova
