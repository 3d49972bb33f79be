/*
 * Projects world points to the screen with a pitched and turned camera, then unprojects them and
 * expects the same points within 1e-4.
 */
#include "engine/scene3d/Camera.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

using CameraTest = test::WorldFixture;

TEST_F(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
    Node* cam = world.CreateScene("GameTable").CreateNode("Camera");
    cam->SetLocalPosition({0.2f, 1, -1});
    cam->SetLocalEulerAngles({45, 10, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 40;
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{0.3f, 0.05f, 0.2f}, Vec3{-0.4f, 0, -0.1f}}) {
        Vec3 screen = camera->WorldToScreenPoint(world);
        // The z from WorldToScreenPoint is the depth that ScreenToWorldPoint needs to pick one
        // point along the pixel's ray, so it must be positive, in front of the camera, for the
        // round trip to mean anything.
        ASSERT_GT(screen.z, 0);
        Vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
        EXPECT_NEAR(back.z, world.z, 1e-4);
    }
    // The screen centre at distance d lies d along the camera's view.
    Vec3 ahead = camera->ScreenToWorldPoint({Screen::Width() / 2.0f, Screen::Height() / 2.0f, 2});
    Vec3 along = camera->ScreenPointToRay({Screen::Width() / 2.0f, Screen::Height() / 2.0f}).At(2);
    EXPECT_NEAR((ahead - along).Length(), 0, 1e-4);
}

}  // namespace
}  // namespace dova
