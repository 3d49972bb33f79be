/*
 * Renders one frame of three world texts without a window and inspects the recorded draw list. It
 * checks that text behind the camera yields no command, that farther text is drawn first so nearer
 * text covers it, and that the quad's place and size follow from the projection.
 */
#include "engine/scene3d/TextMesh.h"

#include <gtest/gtest.h>

#include "engine/render/FrameCollector.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/Camera.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

using TextMeshTest = test::WorldFixture;

TEST_F(TextMeshTest, CamerasDrawWorldTextOnItsQuadFarBeforeNear) {
    Scene& scene = world.CreateScene("GameTable");
    Node* cam = scene.CreateNode("Camera");
    cam->AddComponent<Camera>();
    // From z = -5 the camera looks along +z, so Near is 5 away and Far is 8 away. Far is created
    // later yet must be drawn first.
    cam->SetLocalPosition({0, 0, -5});
    Node* nearNode = scene.CreateNode("Near");
    auto* nearText = nearNode->AddComponent<TextMesh>();
    nearText->text = "08";
    nearText->characterSize = 0.5f;
    Node* farNode = scene.CreateNode("Far");
    farNode->SetLocalPosition({0, 0, 3});
    auto* farText = farNode->AddComponent<TextMesh>();
    farText->text = "东";
    farText->fontStyle = "WinScoreFont";
    Node* hidden = scene.CreateNode("Hidden");
    hidden->SetLocalPosition({0, 0, -10});  // behind the camera
    hidden->AddComponent<TextMesh>()->text = "x";
    HeadlessRenderer renderer(1334, 750);
    renderer.Render(world);
    const DrawList& list = renderer.LastFrame();
    ASSERT_EQ(list.Count(DrawCommand::Kind::Text), 2u);
    const DrawCommand& first = list.commands[0];
    const DrawCommand& second = list.commands[1];
    EXPECT_EQ(first.text, "东");
    // The outline and gradient come from the named font style; the test sets neither directly.
    EXPECT_TRUE(first.outlineWidth > 0 && first.gradient);
    EXPECT_EQ(second.text, "08");
    ASSERT_TRUE(second.mapped);
    // Centred on the screen centre, upright, and as tall as the projected quad.
    float cx = (second.quad[0].x + second.quad[2].x) / 2;
    float cy = (second.quad[0].y + second.quad[2].y) / 2;
    // Corners 0 and 2 are opposite, so their midpoint is the quad's centre, here half of 1334 by
    // 750.
    EXPECT_NEAR(cx, 667, 0.5f);
    EXPECT_NEAR(cy, 375, 0.5f);
    EXPECT_LT(second.quad[0].y, second.quad[3].y);
    float focal = cam->GetComponent<Camera>()->FocalLength();
    // Projected height is world height times focal length over depth: 0.5 units at depth 5 gives a
    // tenth of the focal length in pixels.
    EXPECT_NEAR(second.pixelSize, 0.5f * focal / 5, 0.5f);
}

}  // namespace
}  // namespace dova
