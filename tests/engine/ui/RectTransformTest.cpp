#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

using RectTransformTest = test::WorldFixture;

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
    EXPECT_NEAR(actual.width, expected.width, 0.01);
    EXPECT_NEAR(actual.height, expected.height, 0.01);
}

struct Ui {
    Canvas* canvas;
    RectTransform* full;    // stretched over the canvas, inset by 10
    RectTransform* corner;  // 200 x 100 at the upper right, 20 from each edge
    RectTransform* center;  // 300 x 50 in the middle, moved up by 100
};

Ui Build(Scene& scene) {
    Node* root = scene.CreateNode("Canvas");
    Ui ui;
    ui.canvas = root->AddComponent<Canvas>();
    ui.full = root->CreateChild("Full")->AddComponent<RectTransform>();
    ui.full->StretchToParent();
    ui.full->SetOffsetMin({10, 10});
    ui.full->SetOffsetMax({-10, -10});
    ui.corner = root->CreateChild("Corner")->AddComponent<RectTransform>();
    ui.corner->anchorMin = ui.corner->anchorMax = {1, 1};
    ui.corner->pivot = {1, 1};
    ui.corner->sizeDelta = {200, 100};
    ui.corner->anchoredPosition = {-20, -20};
    ui.center = root->CreateChild("Center")->AddComponent<RectTransform>();
    ui.center->sizeDelta = {300, 50};
    ui.center->anchoredPosition = {0, 100};
    return ui;
}

TEST_F(RectTransformTest, LayoutFollowsTheScreenAtTwoAspects) {
    Ui ui = Build(world.CreateScene("Main"));
    struct Case {
        int width, height;
        float scale;  // screen pixels per design unit
        Vec2 canvas;  // canvas size in design units
    };
    // The narrow design size fits exactly; a wide phone gets a wider canvas at the same height.
    for (Case c : {Case{1334, 750, 1.0f, {1334, 750}}, Case{2340, 1080, 1.44f, {1625, 750}},
                   Case{1024, 768, 1024 / 1334.0f, {1334, 1000.5f}}}) {
        SCOPED_TRACE(c.width);
        Screen::SetSize(c.width, c.height);
        ui.canvas->Refresh();
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4);
        Vec2 size = ui.canvas->GetNode().Rect()->Size();
        EXPECT_NEAR(size.x, c.canvas.x, 0.01);
        EXPECT_NEAR(size.y, c.canvas.y, 0.01);
        float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        ExpectRect(ui.full->WorldRect(), {10 * s, 10 * s, w - 20 * s, h - 20 * s});
        ExpectRect(ui.corner->WorldRect(), {w - 220 * s, h - 120 * s, 200 * s, 100 * s});
        ExpectRect(ui.center->WorldRect(), {w / 2 - 150 * s, h / 2 + 75 * s, 300 * s, 50 * s});
    }
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionAgree) {
    Ui ui = Build(world.CreateScene("Main"));
    Node& corner = ui.corner->GetNode();
    // The upper-right anchor of a 1334 x 750 canvas is at (667, 375) from its centre.
    EXPECT_EQ(corner.LocalPosition(), (Vec3{647, 355, 0}));
    corner.SetLocalPosition({600, 300, 5});
    EXPECT_EQ(ui.corner->anchoredPosition, (Vec2{-67, -75}));
    EXPECT_EQ(corner.LocalPosition().z, 5);
}

TEST_F(RectTransformTest, OffsetsAndSizes) {
    Ui ui = Build(world.CreateScene("Main"));
    EXPECT_EQ(ui.full->Size(), (Vec2{1314, 730}));
    EXPECT_EQ(ui.full->OffsetMin(), (Vec2{10, 10}));
    EXPECT_EQ(ui.full->OffsetMax(), (Vec2{-10, -10}));
    ui.center->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_EQ(ui.center->Size(), (Vec2{500, 50}));
}

}  // namespace
}  // namespace dova
