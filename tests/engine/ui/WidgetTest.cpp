/*
 * Builds small widget trees under one canvas and drives them with simulated taps, drags and keys,
 * or draws them into a list. The tests cover buttons, scrolling, toggle groups, layout groups,
 * input fields and filled images. Input is queued first and takes effect when a frame runs, so
 * results are read after RunFrames. Positions are given from the canvas centre, which is (667,
 * 375) on screen.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

class WidgetTest : public test::WorldFixture {
protected:
    WidgetTest() {
        root = world.CreateScene("Main").CreateNode("Canvas");
        root->AddComponent<Canvas>();
    }
    /// An image of `size` at `position` (from the canvas centre).
    Node* Box(Node* parent, const char* name, Vec2 position, Vec2 size) {
        Node* n = parent->CreateChild(name);
        auto* rect = n->AddComponent<RectTransform>();
        // Anchors and pivot keep their defaults, so the box is centred on its position within the
        // parent.
        rect->sizeDelta = size;
        rect->anchoredPosition = position;
        n->AddComponent<UIImage>();
        return n;
    }
    // Queues press and release together and lets one frame handle both.
    void Tap(Vec2 screen) {
        world.GetInput().PointerDown(screen);
        world.GetInput().PointerUp(screen);
        RunFrames(1);
    }
    Node* root;
};

TEST_F(WidgetTest, ButtonClicksOnlyWhenHitAndInteractable) {
    Node* node = Box(root, "Ok", {0, 0}, {200, 80});
    auto* button = node->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Tap({667, 375});
    EXPECT_EQ(clicks, 1);
    // The button reaches from x 567 to 767, so 817 is 50 past its right edge.
    Tap({667 + 150, 375});  // beside it
    EXPECT_EQ(clicks, 1);
    // A picture in front catches the tap.
    Node* cover = Box(root, "Cover", {0, 0}, {400, 400});
    Tap({667, 375});
    EXPECT_EQ(clicks, 1);
    // The cover stays in place but no longer takes hits, so the tap reaches the button behind it.
    cover->GetComponent<UIImage>()->raycastTarget = false;
    Tap({667, 375});
    EXPECT_EQ(clicks, 2);
    auto* group = root->AddComponent<CanvasGroup>();
    // The group sits on the root, yet it switches off the button further down the tree.
    group->interactable = false;
    Tap({667, 375});
    EXPECT_EQ(clicks, 2);
    group->interactable = true;
    // Interactable is on again first, so the empty raycast result comes from blocksRaycasts alone.
    group->blocksRaycasts = false;
    EXPECT_EQ(world.Events().RaycastUI({667, 375}), nullptr);
}

TEST_F(WidgetTest, DragIsNotAClickAndScrollsTheContent) {
    Node* view = Box(root, "View", {0, 0}, {300, 200});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    Node* content = view->CreateChild("Content");
    auto* rect = content->AddComponent<RectTransform>();
    // Pinned to the top of the view: anchoredPosition.y is 0 at the start and 400 at the end, the
    // 600 of content less the 200 of view.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
    rect->sizeDelta = {300, 600};
    scroll->content = NodeHandle(content);
    scroll->horizontal = false;
    Node* item = Box(content, "Item", {0, -50}, {300, 100});
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);

    auto& input = world.GetInput();
    // All four events are handled within one frame, and the moves must still add up: 640 - 440 =
    // 200.
    input.PointerDown({667, 440});
    input.PointerMove({667, 480});
    input.PointerMove({667, 640});
    input.PointerUp({667, 640});
    RunFrames(1);
    EXPECT_EQ(clicks, 0);
    // Dragged up by 200 of the 400 that can scroll.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-4);
    // Further than the end clamps.
    input.PointerDown({667, 300});
    input.PointerMove({667, 1000});
    input.PointerUp({667, 1000});
    RunFrames(1);
    // The drag asks for 700 with just 200 left to scroll.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(rect->anchoredPosition.y, 0, 1e-3);
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
    Node* groupNode = root->CreateChild("Tabs");
    auto* group = groupNode->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at x 467, 667 and 867, so a tap on the canvas centre hits the
        // middle one.
        Node* n = Box(groupNode, "Tab", {i * 200.0f - 200, 0}, {180, 60});
        Node* mark = n->CreateChild("Checkmark");
        auto* t = n->AddComponent<Toggle>();
        t->graphic = NodeHandle(mark);
        t->group.node = NodeHandle(groupNode);
        toggles.push_back(t);
    }
    // The group was named after the toggles were enabled: they join when first switched.
    for (auto* t : toggles) group->Register(*t);
    toggles[0]->SetIsOn(true);
    std::vector<bool> changes;
    toggles[1]->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    Tap({667, 375});  // the middle one
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    // The checkmark node's active state follows its toggle, also when the group switches that
    // toggle off.
    EXPECT_FALSE(toggles[0]->graphic->ActiveSelf());
    EXPECT_TRUE(toggles[1]->graphic->ActiveSelf());
    Tap({667, 375});  // pressing the one that is on keeps it on
    EXPECT_TRUE(toggles[1]->IsOn());
    // One entry for two taps: pressing the toggle that is already on raises no event.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(group->ActiveToggle(), toggles[1]);
}

TEST_F(WidgetTest, LayoutGroupsPlaceChildren) {
    Node* row = Box(root, "Row", {0, 0}, {500, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->paddingLeft = 5;
    h->childAlignment = TextAnchor::MiddleLeft;
    for (int i = 0; i < 3; ++i) Box(row, "Cell", {0, 0}, {100, 40});
    RunFrames(1);
    for (int i = 0; i < 3; ++i) {
        Rect r = row->Child(i)->Rect()->WorldRect();
        // The row's left edge is at 667 - 250 = 417. With padding 5 and steps of 100 + 10, the
        // cells start at 422, 532 and 642.
        EXPECT_NEAR(r.x, 667 - 250 + 5 + i * 110, 1e-3) << i;
        // Cells 40 high are centred in the row, so their lower edge is 20 below the middle.
        EXPECT_NEAR(r.y, 375 - 20, 1e-3) << i;
    }
    Node* grid = Box(root, "Grid", {0, 0}, {330, 100});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    grid->AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 7; ++i) Box(grid, "Cell", {0, 0}, {1, 1});
    RunFrames(1);
    // Three columns need 3 * 100 + 2 * 10 = 320 of the 330; a fourth would need 430.
    EXPECT_EQ(g->Columns(7), 3);
    // Seven cells in three columns make three rows, so the fitter grows the grid from 100 to 160.
    EXPECT_NEAR(grid->Rect()->Size().y, 3 * 50 + 2 * 5, 1e-3);
    // Index 6 is the first cell of the third row, so it shares the grid's left edge as well as its
    // lower one.
    Rect last = grid->Child(6)->Rect()->WorldRect();
    Rect top = grid->Rect()->WorldRect();
    EXPECT_NEAR(last.x, top.x, 1e-3);
    EXPECT_NEAR(last.y, top.y, 1e-3);  // third row sits on the bottom edge
}

TEST_F(WidgetTest, InputFieldTakesTypedTextWhileFocused) {
    Node* node = Box(root, "Phone", {0, 0}, {300, 60});
    auto* field = node->AddComponent<InputField>();
    Node* label = node->CreateChild("Text");
    label->AddComponent<RectTransform>();
    // The field is given the label's node before the label has its Text, so the component is
    // looked up through the node later.
    field->textComponent.node = NodeHandle(label);
    auto* text = label->AddComponent<Text>();
    Node* hint = node->CreateChild("Placeholder");
    field->placeholder = NodeHandle(hint);
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::string ended;
    field->onEndEdit.Subscribe([&](const std::string& s) { ended = s; });
    world.GetInput().TypeText("12");
    // This frame uses up the early typing while the field has no focus; the "12" must not turn up
    // after the tap.
    RunFrames(1);
    EXPECT_EQ(field->GetText(), "");  // not focused yet
    Tap({667, 375});
    world.GetInput().TypeText("1a2345");
    RunFrames(1);
    // The letter is dropped before the limit counts: "1a2345" becomes "12345" and is then cut to
    // four. Cutting first would leave "123".
    EXPECT_EQ(field->GetText(), "1234");
    EXPECT_EQ(text->GetText(), "1234");
    EXPECT_FALSE(hint->ActiveSelf());
    // Both keys are handled in order within one frame: Backspace shortens the text, then Return
    // ends the edit with the shortened value.
    world.GetInput().KeyDown(Key::Backspace);
    world.GetInput().KeyDown(Key::Return);
    RunFrames(1);
    EXPECT_EQ(field->GetText(), "123");
    EXPECT_EQ(ended, "123");
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(WidgetTest, FilledImageDrawsItsFraction) {
    Node* bar = Box(root, "Bar", {0, 0}, {400, 20});
    auto* image = bar->GetComponent<UIImage>();
    image->type = UIImage::Type::Filled;
    image->fillAmount = 0.25f;
    DrawList list;
    DrawContext ctx;
    ctx.screenHeight = 750;
    image->Draw(list, ctx);
    ASSERT_EQ(list.commands.size(), 1u);
    auto& v = list.commands[0].vertices;
    // The bar runs from x 467 to 867. A quarter of 400 is 100, filled from the left, so the quad
    // ends at 567.
    EXPECT_NEAR(v[0].position.x, 467, 1e-3);
    EXPECT_NEAR(v[3].position.x, 567, 1e-3);
    image->fillAmount = 0;
    list.Clear();
    image->Draw(list, ctx);
    // An empty fill adds no command at all, not a quad of zero width.
    EXPECT_TRUE(list.commands.empty());
}

}  // namespace
}  // namespace dova
