/*
 * Drags and flings a tall column inside a scroll view through simulated pointer input, then
 * follows its position and velocity as frames pass. The tests cover gliding with and without
 * inertia, the clamped end, the elastic stretch and setting the position directly. Scrolling
 * towards the end raises the content's y, while the normalized position falls from 1 at the top to
 * 0.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

/// A 300 x 200 view at the screen centre over a 300 x 600 column (400 to scroll).
class ScrollRectTest : public test::WorldFixture {
protected:
    ScrollRectTest() {
        Node* root = world.CreateScene("Main").CreateNode("Canvas");
        root->AddComponent<Canvas>();
        Node* view = root->CreateChild("View");
        view->AddComponent<RectTransform>()->sizeDelta = {300, 200};
        view->AddComponent<UIImage>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        Node* content = view->CreateChild("Content");
        rect = content->AddComponent<RectTransform>();
        // Anchor and pivot both sit at the top centre, so the column starts flush with the view's
        // upper edge and a growing y reveals what lies below.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
        rect->sizeDelta = {300, 600};
        scroll->content = NodeHandle(content);
        RunFrames(1);
    }
    /// Drags up by `step` pixels a frame for `frames` frames, then lets go.
    void Fling(float step, int frames, bool release = true) {
        auto& input = world.GetInput();
        // Inside the view, which covers y 275 to 475, so the press lands on it.
        Vec2 p{667, 300};
        input.PointerDown(p);
        RunFrames(1);
        for (int i = 0; i < frames; ++i) {
            p.y += step;
            input.PointerMove(p);
            // A frame after every move spreads the drag over time, which gives the scroll view a
            // speed to carry on with after release.
            RunFrames(1);
        }
        if (release) {
            input.PointerUp(p);
            RunFrames(1);
        }
    }
    float Y() const { return scroll->content.Get()->LocalPosition().y; }
    ScrollRect* scroll;
    RectTransform* rect;
};

TEST_F(ScrollRectTest, AFlungListGlidesOnAndSlowsToAStop) {
    float start = Y();
    Fling(10, 6);  // 300 px/s
    float released = Y();
    EXPECT_GT(scroll->Velocity().y, 100);
    RunFor(0.2);
    float later = Y();
    EXPECT_GT(later, released + 20);
    RunFor(3);
    EXPECT_NEAR(scroll->Velocity().y, 0, 1e-3);
    float rest = Y();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Y(), rest);
    // The drag alone accounts for 6 * 10 = 60; anything beyond that came from the glide.
    EXPECT_GT(rest, start + 60);
    EXPECT_LE(scroll->NormalizedPosition().y, 1);

    // Without inertia it stops where it is let go.
    scroll->inertia = false;
    Fling(10, 6);
    float stop = Y();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Y(), stop);
}

TEST_F(ScrollRectTest, ClampedGlidesStopAtTheEnd) {
    float top = Y();
    Fling(40, 8);  // far past the 400 that can scroll
    // The pointer travels 8 * 40 = 320, so the glide has to cover the remaining 80 and then stop
    // exactly at the limit.
    RunFor(2);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4);
    EXPECT_NEAR(Y() - top, 400, 1e-3);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, ElasticStretchesPastTheEndAndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    float top = Y();
    // Dragging down at the top pulls the content past its range, by less than the pointer.
    auto& input = world.GetInput();
    input.PointerDown({667, 400});
    RunFrames(1);
    input.PointerMove({667, 300});
    RunFrames(1);
    input.PointerMove({667, 200});
    RunFrames(1);
    float stretched = Y();
    // The pointer went down by 200; the content must follow by more than 20 but less than the full
    // distance.
    EXPECT_LT(stretched, top - 20);
    EXPECT_GT(stretched, top - 200);
    input.PointerUp({667, 200});
    RunFrames(1);
    RunFor(0.6);
    EXPECT_NEAR(Y(), top, 0.5f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-3);
}

TEST_F(ScrollRectTest, SettingThePositionStopsAGlide) {
    Fling(10, 6);
    ASSERT_GT(scroll->Velocity().y, 0);
    scroll->SetNormalizedPosition({0, 0.5f});
    // Any speed left over would carry the content away from the position just set.
    EXPECT_EQ(scroll->Velocity().y, 0);
    float y = Y();
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Y(), y);
}

}  // namespace
}  // namespace dova
