/*
 * Builds a dropdown with three options on a canvas and works it with simulated taps, checking the
 * expanded state, value, caption and the change events collected in a list. Taps use screen
 * coordinates with y pointing up, so they depend on the rectangle set in the fixture.
 */
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

class DropdownTest : public test::WorldFixture {
protected:
    // The dropdown is 300 x 50 and centred at (667, 475), so it covers x 517 to 817 and y 450 to
    // 500. Changing its size or position means changing the taps too.
    DropdownTest() {
        Node* root = world.CreateScene("Main").CreateNode("Canvas");
        root->AddComponent<Canvas>();
        node = root->CreateChild("Tickets");
        auto* rect = node->AddComponent<RectTransform>();
        rect->sizeDelta = {300, 50};
        rect->anchoredPosition = {0, 100};
        node->AddComponent<UIImage>();
        Node* label = node->CreateChild("Label");
        label->AddComponent<RectTransform>()->sizeDelta = {300, 50};
        caption = label->AddComponent<Text>();
        dropdown = node->AddComponent<Dropdown>();
        dropdown->captionText.node = NodeHandle(label);
        dropdown->itemHeight = 50;
        dropdown->AddOptions({{"免费报名", ""}, {"门票 x1", ""}, {"金币 x500", ""}});
        dropdown->onValueChanged.Subscribe([this](int v) { changes.push_back(v); });
        RunFrames(1);
    }
    // Press and release are both queued before the frame runs, so one frame handles the whole tap.
    void Tap(Vec2 screen) {
        world.GetInput().PointerDown(screen);
        world.GetInput().PointerUp(screen);
        RunFrames(1);
    }
    Node* node;
    Text* caption;
    Dropdown* dropdown;
    std::vector<int> changes;
};

TEST_F(DropdownTest, APressOpensTheListAndAChoiceClosesIt) {
    EXPECT_EQ(caption->GetText(), "免费报名");
    Tap({667, 475});  // the dropdown (screen centre 375 + 100)
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list hangs below: items of 50 from the dropdown's bottom edge (y 450) down.
    Tap({667, 450 - 75});  // the second item
    // The tap at y 375 is the middle of the second item, which spans 350 to 400, hence index 1.
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption->GetText(), "门票 x1");
    EXPECT_EQ(changes, std::vector<int>{1});
    // Choosing the same again raises nothing.
    Tap({667, 475});
    Tap({667, 450 - 75});
    EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(DropdownTest, APressElsewhereClosesWithoutChoosing) {
    Tap({667, 475});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Outside both the dropdown and its list, which start at x 517.
    Tap({100, 700});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ValuesAreClampedAndOptionsReplaced) {
    // Three options make 2 the highest index, so 7 becomes 2, and the event carries the clamped
    // value.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValueWithoutNotify(0);
    // Still one entry: the silent change back to 0 was not reported.
    EXPECT_EQ(changes, std::vector<int>{2});
    dropdown->ClearOptions();
    EXPECT_EQ(caption->GetText(), "");
    Tap({667, 475});
    EXPECT_FALSE(dropdown->IsExpanded());  // nothing to choose
    dropdown->AddOptions({{"一", ""}, {"二", ""}});
    dropdown->SetValue(1);
    EXPECT_EQ(caption->GetText(), "二");
}

}  // namespace
}  // namespace dova
