/*
 * Drives message boxes from data to window: a test builds a MessageBox record, hands it to
 * MessageBoxController or straight to UIMessageBox, runs frames, then reads the window through
 * UIMessageBox::OpenBoxes. The controller path opens the box only once frames run, while
 * UIMessageBox::ShowMessageBox opens it within the call. In the Init scene the same controller
 * calls become store actions for a separate start-up box. Navigation and the root store are
 * process-wide, so their state is shared by whatever a test touches.
 */
#include "ui/UIMessageBox.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/Store.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/ui/UIFixture.h"
#include "ui/MessageBoxController.h"
#include "ui/Navigation.h"
#include "ui/UIGameEventListenerAcrossScenes.h"
#include "ui/UIInitMessageBox.h"
#include "ui/UIMessageBoxButton.h"

namespace dova {
namespace {

using namespace std::chrono_literals;

class UIMessageBoxTest : public test::UiFixture {
protected:
    // The base fixture comes first because the world used here belongs to it. The listener is
    // created under the persistent root before any scene is loaded, so it does not depend on which
    // scene a test loads later.
    void SetUp() override {
        UiFixture::SetUp();
        Navigation::Instance().Reset();
        for (const char* name :
             {"MessageBox", "SyMessageBox", "MessageBox_ann", "MessageBox_Update"})
            AddAssetWindow(name);
        // The ordinary scene text is registered a second time as "Init", so a test can enter a
        // scene of that name without separate content.
        world->Scenes().Templates().AddText("Init", kScene);
        listenerNode = world->Persistent().CreateNode("Listener");
        listenerNode->AddComponent<UIGameEventListenerAcrossScenes>();
        LoadScene();
        RunFrames(1);
    }
    void TearDown() override {
        Navigation::Instance().Reset();
        UiFixture::TearDown();
    }
    // Gives null for no box and also for two or more, so one null check covers both a missing box
    // and a duplicate.
    UIMessageBox* Only() {
        auto boxes = UIMessageBox::OpenBoxes();
        return boxes.size() == 1 ? boxes[0] : nullptr;
    }
    // Needs a node that carries UIMessageBoxButton, such as a child of ButtonGrid; the component
    // is dereferenced without a check.
    static Text* Caption(Node* button) {
        return button->GetComponent<UIMessageBoxButton>()->Content.Get();
    }
    Node* listenerNode = nullptr;
};

TEST_F(UIMessageBoxTest, ShowBuildsTheWindowWithItsButtons) {
    int ok = 0;
    auto box = MessageBox::Create(
        "确认是否退出登录？", true,
        {ButtonData::Create("取 消", -1), ButtonData::Create("确 定", 12, [&] { ++ok; })});
    MessageBoxController::Show(box);
    EXPECT_TRUE(UIMessageBox::OpenBoxes().empty());  // shown after the caller returned
    // The two frames give the deferred show time to build the window and its buttons.
    RunFrames(2);
    UIMessageBox* view = Only();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetNode().Name(), "MessageBox");
    EXPECT_EQ(view->Title.Get()->GetText(), "温馨提示");
    EXPECT_EQ(view->Content.Get()->GetText(), "确认是否退出登录？");
    EXPECT_TRUE(view->CancelButton.Get()->ActiveSelf());
    Node* grid = view->ButtonGrid.Get();
    ASSERT_EQ(grid->ChildCount(), 2u);
    EXPECT_EQ(grid->Child(0)->Name(), "Btn0");
    Node* second = grid->Child(1);
    EXPECT_EQ(second->Name(), "Btn1");
    EXPECT_TRUE(second->Find("Effect")->ActiveSelf());
    EXPECT_FALSE(grid->Child(0)->Find("Effect")->ActiveSelf());
    // The button was created with 12, yet its Level reads 2 here, and it is the one whose Effect
    // child is active.
    EXPECT_EQ(box->Buttons()[1]->Level, 2);
    EXPECT_EQ(Caption(second)->GetText(), "确 定");
    // Press runs the callback synchronously, so ok is already 1 before another frame. The press
    // also closes the box, but the box leaves the open list only after its hide has had time to
    // end.
    second->GetComponent<Button>()->Press();
    EXPECT_EQ(ok, 1);
    RunFor(0.5);
    EXPECT_TRUE(UIMessageBox::OpenBoxes().empty());
}

// The digits cross over: level 1 gives btnB2 and level 2 gives btnB1. STREQ compares the
// characters; plain EXPECT_EQ on C strings would compare pointers.
TEST_F(UIMessageBoxTest, FaceFollowsTheLevel) {
    EXPECT_STREQ(UIMessageBoxButton::FaceOf(1), "btnB2");
    EXPECT_STREQ(UIMessageBoxButton::FaceOf(2), "btnB1");
    EXPECT_STREQ(UIMessageBoxButton::FaceOf(-1), "btnGray2");
    EXPECT_STREQ(UIMessageBoxButton::FaceOf(0), "btnO");
}

// The caption shows the whole seconds left, rounded down. With a 5 s deadline, two frames leave a
// little under 5, shown as 4; 2 s later it shows 2; after about 4.8 s it shows 0 while the click
// is still to come. The last 0.3 s crosses the deadline.
TEST_F(UIMessageBoxTest, CountdownCaptionThenSelfClick) {
    int clicked = 0;
    auto button = ButtonData::Create("确定", [&] { ++clicked; });
    button->SetAutoClickDate(ButtonData::Now() + 5s);
    auto box = MessageBox::Create("m", {button});
    UIMessageBox::ShowMessageBox(box);
    RunFrames(2);
    // The pointer is kept across the runs below, so the countdown must rewrite this same Text and
    // not replace the button.
    Text* caption = Caption(Only()->ButtonGrid.Get()->Child(0));
    EXPECT_EQ(caption->GetText(), "确定(4)");
    RunFor(2);
    EXPECT_EQ(caption->GetText(), "确定(2)");
    RunFor(2.8);
    EXPECT_EQ(caption->GetText(), "确定(0)");
    EXPECT_EQ(clicked, 0);
    RunFor(0.3);
    EXPECT_EQ(clicked, 1);
    // A self-click closes the box just as a press does, so the box gets time to finish hiding.
    RunFor(0.5);
    EXPECT_TRUE(UIMessageBox::OpenBoxes().empty());
}

// Boxes are closed by their data object, not by name: both windows are open at once and only the
// one showing that record goes.
TEST_F(UIMessageBoxTest, CloseHidesOnlyThatBoxAndDisarmsItsSelfClick) {
    int fired = 0;
    // An empty callback is accepted; the box must open and stay open without one.
    auto first = MessageBox::Create("one", std::function<void()>());
    auto auto2 = ButtonData::Create("go", [&] { ++fired; });
    auto2->SetAutoClickDate(ButtonData::Now() + 2s);
    auto second = MessageBox::Create("two", {auto2});
    MessageBoxController::Show(first);
    MessageBoxController::Show(second);
    RunFrames(2);
    ASSERT_EQ(UIMessageBox::OpenBoxes().size(), 2u);
    MessageBoxController::Close(second);
    // Three seconds run past the 2 s self-click deadline, so fired staying 0 shows that closing
    // the box also cancelled its timer.
    RunFor(3);
    ASSERT_EQ(UIMessageBox::OpenBoxes().size(), 1u);
    EXPECT_EQ(UIMessageBox::OpenBoxes()[0]->CurrentData(), first);
    EXPECT_EQ(fired, 0);
    MessageBoxController::Close(second);  // no longer shown: nothing happens
    EXPECT_EQ(UIMessageBox::OpenBoxes().size(), 1u);
}

// With no Type set, the scene's sceneId "sy" selects SyMessageBox. A Type of "update" or "ann"
// wins over the scene id, so those two boxes get their own windows in the same scene.
TEST_F(UIMessageBoxTest, WindowChoiceByTypeAndSceneId) {
    auto context = std::make_shared<JsonObject>();
    context->Set("sceneId", "sy");
    Navigation::Navigate("Lobby", false, context);
    RunFrames(40);
    // The window choice depends on the context passed to Navigate, so the test stops here if the
    // scene change has not finished.
    ASSERT_EQ(Navigation::CurrentSceneName(), "Lobby");
    UIMessageBox::ShowMessageBox(MessageBox::Create("a", std::function<void()>()));
    auto update = MessageBox::Create("b", std::function<void()>());
    update->Type = "update";
    UIMessageBox::ShowMessageBox(update);
    auto ann = MessageBox::Create("c", std::function<void()>());
    ann->Type = "ann";
    UIMessageBox::ShowMessageBox(ann);
    std::vector<std::string> names;
    // No frame has run since the three calls, and the names come out in the order the boxes were
    // opened.
    for (auto* b : UIMessageBox::OpenBoxes()) names.push_back(b->GetNode().Name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"SyMessageBox", "MessageBox_Update", "MessageBox_ann"}));
}

// In the Init scene, Show and Close are turned into init.messageBox.show and init.messageBox.hide.
// No ordinary window is created, so the open list stays empty throughout.
TEST_F(UIMessageBoxTest, InitSceneBoxesGoToTheStartUpBox) {
    LoadScene("Init");
    RunFrames(1);
    std::vector<std::string> seen;
    Store::Root().Register(this, "init.messageBox.show", [&](Store*, ObserverCallbackEventArgs& e) {
        // The payload has to be the MessageBox record itself; another kind of value would not
        // yield a Message here.
        seen.push_back("show:" + e.Context.AsRecord<MessageBox>()->Message);
    });
    Store::Root().Register(this, "init.messageBox.hide",
                           [&](Store*, ObserverCallbackEventArgs&) { seen.push_back("hide"); });
    auto box = MessageBox::Create("start", std::function<void()>());
    MessageBoxController::Show(box);
    RunFrames(3);
    MessageBoxController::Close(box);
    EXPECT_EQ(seen, (std::vector<std::string>{"show:start", "hide"}));
    EXPECT_TRUE(UIMessageBox::OpenBoxes().empty());
}

// Builds the start-up box by hand and fills it twice. The second SetData must replace the row: x
// and y go, and z remains alone under the name "0", its index.
TEST_F(UIMessageBoxTest, StartUpBoxRebuildsItsRowAndChecksNames) {
    Node* root = world->Persistent().CreateNode("InitBox");
    root->AddComponent<RectTransform>();
    Node* content = root->CreateChild("Content");
    content->AddComponent<RectTransform>();
    content->AddComponent<Text>();
    Node* grid = root->CreateChild("Grid");
    grid->AddComponent<RectTransform>();
    Node* tmpl = root->CreateChild("Tmpl");
    tmpl->AddComponent<RectTransform>();
    tmpl->AddComponent<Button>();
    Node* label = tmpl->CreateChild("Label");
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>();
    // The template is inactive and sits beside Grid, not in it, so it never counts as one of the
    // row's buttons.
    tmpl->SetActive(false);
    auto* initBox = root->AddComponent<UIInitMessageBox>();
    initBox->Content.node = content;
    initBox->ButtonGrid = grid;
    initBox->ButtonTemplate = tmpl;
    initBox->DefaultContentColor = Color(1, 0, 0, 1);
    initBox->SetData(
        Value(MessageBox::Create("a", {ButtonData::Create("x"), ButtonData::Create("y")})));
    int clicked = 0;
    auto second = MessageBox::Create("b", {ButtonData::Create("z", [&] { ++clicked; })});
    second->ContentSize = 40;
    initBox->SetData(Value(second));
    // The frame lets the first row's buttons leave the grid before the children are counted.
    RunFrames(1);
    ASSERT_EQ(grid->ChildCount(), 1u);
    EXPECT_EQ(grid->Child(0)->Name(), "0");
    EXPECT_EQ(grid->Child(0)->Find("Label")->GetComponent<Text>()->GetText(), "z");
    // The record sets no colour, so the default is used: red 1, green 0, blue 0, alpha 1 becomes
    // FF0000FF, alpha last.
    EXPECT_EQ(content->GetComponent<Text>()->GetText(), "<color=#FF0000FF>b</color>");
    EXPECT_EQ(content->GetComponent<Text>()->fontSize, 40);
    grid->Child(0)->GetComponent<Button>()->Press();
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(root->ActiveSelf());  // closing hid the box
    CaptureLog();
    // Row buttons are named by bare index, so "Btn0" matches none of them and the click is logged
    // instead of run.
    Node* wrong = world->Persistent().CreateNode("Btn0");
    initBox->ClickButton(wrong);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back().Text, "msg box click error");
}

// One box comes from the direct call and one from the store action, which makes two. If both
// listeners were still registered, the action would be handled twice and the count would be three.
// The handle turns false once the node it refers to is destroyed.
TEST_F(UIMessageBoxTest, SecondListenerRemovesItself) {
    Node* copy = world->Persistent().CreateNode("Listener2");
    copy->AddComponent<UIGameEventListenerAcrossScenes>();
    NodeHandle handle(copy);
    RunFrames(1);
    EXPECT_FALSE(handle);
    UIMessageBox::ShowMessageBox(MessageBox::Create("once", std::function<void()>()));
    int shown = 0;
    Store::Root().Do("messageBox.showed", Value(MessageBox::Create("x", std::function<void()>())));
    RunFrames(1);
    shown = static_cast<int>(UIMessageBox::OpenBoxes().size());
    EXPECT_EQ(shown, 2);
}

// Both actions take an object with a "name" field. A bare string is ignored, so the count stays at
// 1; the hidden window is still listed because no time has passed for its fade.
TEST_F(UIMessageBoxTest, WindowActionsOpenAndHideByName) {
    AddWindow("RuleWindow");
    Value seen;
    auto show = std::make_shared<JsonObject>();
    show->Set("name", "RuleWindow");
    Store::Root().Do("window.show", Value(show));
    ASSERT_TRUE(UIWindowController::CheckWindow("RuleWindow"));
    auto hide = std::make_shared<JsonObject>();
    hide->Set("name", "RuleWindow");
    Store::Root().Do("window.hide", Value(hide));
    EXPECT_EQ(UIWindowController::RunningWindows()[0]->CurrentWindowState(), UIWindowState::Hide);
    Store::Root().Do("window.show", Value("RuleWindow"));  // not an object: nothing
    EXPECT_EQ(UIWindowController::RunningWindows().size(), 1u);
}

}  // namespace
}  // namespace dova
