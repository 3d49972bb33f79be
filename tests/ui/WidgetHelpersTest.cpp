/*
 * Covers small widgets and helpers: click cool-down, store actions from buttons, placement and
 * scaling by screen size, paging, the version label and click sounds. A test usually puts one
 * component on a persistent node, then calls it directly or runs frames and reads the node back.
 * Screen size, audio manager and sound setting are global, so a test that changes one sets it back
 * at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Store.h"
#include "engine/audio/AudioManager.h"
#include "engine/input/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ResourceController.h"
#include "tests/support/TestData.h"
#include "tests/ui/UIFixture.h"
#include "ui/LobbyWidgets.h"
#include "ui/PageView.h"
#include "ui/ScreenAdaptation.h"
#include "ui/SettingController.h"
#include "ui/UIButtonClicked.h"
#include "ui/UISounds.h"
#include "ui/UIUtil.h"

namespace dova {
namespace {

class WidgetHelpersTest : public test::UiFixture {
protected:
    // The node hangs under the persistent root, so these tests need no scene. The RectTransform is
    // there from the start because the widgets lay themselves out with it.
    Node* Make(const std::string& name) {
        Node* n = world->Persistent().CreateNode(name);
        n->AddComponent<RectTransform>();
        return n;
    }
};

// The click at 0 s counts, the one at 0.5 s is dropped and the one at 1.2 s counts again, so the
// default cool-down ends somewhere between the last two.
TEST_F(WidgetHelpersTest, ButtonCoolDownDropsQuickClicks) {
    Node* n = Make("B");
    n->AddComponent<Button>();
    auto* clicked = n->AddComponent<UIButtonClicked>();
    clicked->PlaySound = false;
    int count = 0;
    clicked->OnClick.Subscribe([&] { ++count; });
    // Nothing in the test adds this listener; it has to come with UIButtonClicked.
    auto* listener = n->GetComponent<EventTriggerListener>();
    ASSERT_NE(listener, nullptr);
    PointerEventData data;
    listener->OnPointerClick(data);
    EXPECT_FALSE(n->GetComponent<Button>()->interactable);
    RunFor(0.5);
    listener->OnPointerClick(data);
    EXPECT_EQ(count, 1);
    RunFor(0.7);
    listener->OnPointerClick(data);
    EXPECT_EQ(count, 2);
    clicked->CD = 0;
    // Lets the cool-down begun by the previous click run out, so that the next two clicks are
    // governed by CD = 0 alone and both count.
    RunFor(1.2);
    listener->OnPointerClick(data);
    listener->OnPointerClick(data);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(n->GetComponent<Button>()->interactable);
}

// Without DoData the action carries no object, which gives "none"; valid JSON arrives as an
// object. Broken JSON raises no action at all, so three clicks leave two entries.
TEST_F(WidgetHelpersTest, ButtonRaisesItsStoreAction) {
    Node* n = Make("B");
    auto* clicked = n->AddComponent<UIButtonClicked>();
    clicked->PlaySound = false;
    clicked->CD = 0;
    clicked->Do = true;
    clicked->DoRoute = "test.pressed";
    std::vector<std::string> seen;
    Store::Root().Register(this, "test.pressed", [&](Store*, ObserverCallbackEventArgs& e) {
        seen.push_back(e.Context.IsObject() ? JsonUtil::GetString(e.Context, "a").value_or("?")
                                            : "none");
    });
    clicked->OnClicked(n);
    clicked->DoData = R"({"a":"x"})";
    clicked->OnClicked(n);
    CaptureLog();
    clicked->DoData = "{broken";
    clicked->OnClicked(n);
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "x"}));
}

// The blend runs from 0 at 1334x750 to 1 at 1624x750. A width of 1479 is halfway between the two,
// so it gives 0.5, and an object placed between (0, 0) and (100, -50) ends near (50, -25).
TEST_F(WidgetHelpersTest, PlacementByAspect) {
    struct Case {
        int w, h;
        float t;
    };
    for (Case c :
         {Case{1334, 750, 0}, Case{1624, 750, 1}, Case{2340, 1080, 1}, Case{1479, 750, 0.5f}}) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(UIObjectAdaptation::AspectBlend(), c.t, 0.01) << c.w;
    }
    Screen::SetSize(1479, 750);
    Node* holder = Make("H");
    Node* target = holder->CreateChild("T");
    auto* adapt = holder->AddComponent<UIObjectAdaptation>();
    adapt->Objects.push_back({target, {0, 0, 0}, {100, -50, 0}});
    adapt->UpdatePosition();
    EXPECT_NEAR(target->LocalPosition().x, 50, 1);
    EXPECT_NEAR(target->LocalPosition().y, -25, 1);
    Screen::SetSize(1334, 750);
}

// The scale is the larger of the width and height ratios to 1334x750, so the picture covers the
// screen: 2000 / 1334 = 1.4993 in the wide case, 1000 / 750 = 1.3333 in the tall one. After a
// resize the component adjusts itself within a frame.
TEST_F(WidgetHelpersTest, CoverScaling) {
    Node* n = Make("Bg");
    auto* img = n->AddComponent<FullScreenImg>();
    img->UpdateScale();
    EXPECT_FLOAT_EQ(n->LocalScale().x, 1);
    Screen::SetSize(2000, 750);
    RunFrames(1);
    EXPECT_NEAR(n->LocalScale().x, 1.4993f, 1e-3);
    Screen::SetSize(1334, 1000);
    RunFrames(1);
    EXPECT_NEAR(n->LocalScale().x, 1.3333f, 1e-3);
    Screen::SetSize(1334, 750);
}

TEST_F(WidgetHelpersTest, PictureScaling) {
    Image picture(301, 201);
    UiUtil::Scale(picture, 0.5f);
    // The exact sizes would be 150.5 and 100.5; the half pixel is dropped.
    EXPECT_EQ(picture.Width(), 150);
    EXPECT_EQ(picture.Height(), 100);
    // A size of 0 by 0 stands for the whole screen.
    EXPECT_EQ(UiUtil::ScreenShot(0, 0).Width(), 1334);
    Node* parent = Make("P");
    parent->CreateChild("keep");
    parent->CreateChild("drop");
    // The predicate picks the children to remove, not those to keep. They are gone by the next
    // frame, which is why one is run before counting.
    UiUtil::Clear(*parent, [](Node& n) { return n.Name() == "drop"; });
    RunFrames(1);
    ASSERT_EQ(parent->ChildCount(), 1u);
    EXPECT_EQ(parent->Child(0)->Name(), "keep");
}

TEST_F(WidgetHelpersTest, PagerMovesOnePageForLongDrags) {
    Node* view = Make("Pager");
    view->Rect()->sizeDelta = {600, 300};
    Node* content = view->CreateChild("Content");
    content->AddComponent<RectTransform>()->sizeDelta = {1800, 300};
    for (int i = 0; i < 3; ++i) content->CreateChild("Page" + std::to_string(i));
    view->AddComponent<ScrollRect>()->content = content;
    auto* pager = view->AddComponent<PageView>();
    std::vector<int> changes;
    pager->OnPageChanged = [&](int p) { changes.push_back(p); };
    pager->Init();
    // Three pages of 600 make 1800 wide content in a 600 wide view, which leaves 1200 to scroll;
    // each page is half of that.
    EXPECT_EQ(pager->Positions(), (std::vector<float>{0, 0.5f, 1}));
    PointerEventData data;
    // The event data stays empty, so the pager has to measure a drag by how far the content moved
    // between begin and end. The 0.4 s lets the slide settle before the next drag starts.
    auto drag = [&](float dx) {
        pager->OnBeginDrag(data);
        Vec3 p = content->LocalPosition();
        content->SetLocalPosition({p.x + dx, p.y, p.z});
        pager->OnEndDrag(data);
        RunFor(0.4);
    };
    drag(50);  // before any page: a short drag does nothing
    EXPECT_EQ(pager->CurrentPageIndex(), -1);
    drag(-150);
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    // The distance must exceed 100, so a drag of exactly 100 stays on page 0. Longer drags move
    // one page: -1 to 0, then 0 to 1.
    drag(-100);  // exactly 100: no change
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    drag(-150);
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
    // Page 1 is already current, so no second change is reported.
    pager->pageTo(1);
    EXPECT_EQ(changes, (std::vector<int>{0, 1}));
    CaptureLog();
    // Valid pages are 0 to 2; page 3 only logs a message.
    pager->pageTo(3);
    EXPECT_EQ(logLines.back().Text, "页码不存在");
}

TEST_F(WidgetHelpersTest, VersionLabel) {
    Node* n = Make("Ver");
    auto* text = n->AddComponent<Text>();
    auto* setter = n->AddComponent<UIVersionCodeSetter>();
    setter->UpdateText();
    // The revision is read at run time, so the test follows the current resource version, while
    // the part before it is fixed text.
    EXPECT_EQ(text->GetText(), "Ver.1.5.6.r" + std::to_string(ResourceController::VersionCode()));
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

TEST_F(WidgetHelpersTest, ClickSoundPlaysOnlyWithSoundOn) {
    auto backend = std::make_unique<SilentAudioBackend>();
    // The manager takes ownership of the backend below, so a plain pointer is kept for reading the
    // recorded sounds. It must not be used after the final Reset.
    SilentAudioBackend* silent = backend.get();
    AudioManager::Instance().Reset();
    AudioManager::Instance().SetBackend(std::move(backend));
    std::filesystem::path folder = std::filesystem::path(DOVA_SOURCE_DIR) / "assets/sounds";
    UiSounds::RegisterDefaults(folder);
    for (const char* name : {"ButtonClick.wav", "PlayDice.wav"}) {
        std::string bytes = test::ReadFile(folder / name);
        // A WAV file begins with the four characters RIFF.
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
        EXPECT_LT(bytes.size(), 8000u) << name;
    }
    Node* n = Make("B");
    auto* clicked = n->AddComponent<UIButtonClicked>();
    clicked->CD = 0;
    SettingController::SetSoundEnable(true);
    clicked->OnClicked(n);
    ASSERT_EQ(silent->sounds.size(), 1u);
    EXPECT_NE(silent->sounds[0].path.find("ButtonClick.wav"), std::string::npos);
    SettingController::SetSoundEnable(false);
    clicked->OnClicked(n);
    // The count is still 1 from the first click, so the second click played nothing.
    EXPECT_EQ(silent->sounds.size(), 1u);
    SettingController::SetSoundEnable(true);
    AudioManager::Instance().Reset();
}

}  // namespace
}  // namespace dova
