/*
 * Casts rays at box colliders and checks which node is hit, at what distance and under which
 * filters. The fixture lays out a tilted camera and a row of three tiles. Most rays come from
 * projecting a tile to the screen and turning that pixel back into a ray, so camera and physics
 * are tested against each other.
 */
#include "engine/scene3d/BoxCollider.h"

#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/Camera.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

// The tests rely on this layout: tiles[0] and tiles[1] are tagged Mahjong, tiles[2] is tagged
// Other, and the scene sits at index 0 of the world.
class PhysicsTest : public test::WorldFixture {
protected:
    PhysicsTest() {
        Scene& scene = world.CreateScene("GameTable");
        Node* cam = scene.CreateNode("Camera");
        cam->SetTag("MainCamera");
        cam->SetLocalPosition({0, 1, -1});
        cam->SetLocalEulerAngles({45, 0, 0});  // looking down at the table
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 40;
        for (int i = 0; i < 3; ++i) {
            Node* tile = scene.CreateNode("Tile" + std::to_string(i));
            tile->SetTag(i == 2 ? "Other" : "Mahjong");
            tile->SetLocalPosition({(i - 1) * 0.03f, 0, 0});
            // The quarter turn lays the 0.028 side along world x, so tiles spaced 0.03 apart keep
            // a gap of 0.002 and do not overlap.
            tile->SetLocalEulerAngles({0, 0, 90});
            auto* box = tile->AddComponent<BoxCollider>();
            box->size = {0.038f, 0.028f, 0.02f};
            tiles.push_back(tile);
        }
    }
    Camera* camera;
    std::vector<Node*> tiles;
};

TEST_F(PhysicsTest, WorldToScreenAndBackHitsTheSameTile) {
    EXPECT_EQ(Camera::Main(world), camera);
    for (Node* tile : tiles) {
        Vec3 screen = camera->WorldToScreenPoint(tile->Position());
        EXPECT_GT(screen.z, 0);
        Ray ray = camera->ScreenPointToRay(screen.XY());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(world, ray, hit)) << tile->Name();
        EXPECT_EQ(hit.node, tile);
        // The ray meets the box surface before the centre, by about 0.014 for a half depth of 0.01
        // crossed at 45 degrees, hence the wide tolerance.
        EXPECT_NEAR(hit.distance, (tile->Position() - ray.origin).Length(), 0.02f);
    }
    // The centre of the screen looks at the middle tile.
    Vec3 center = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(center.x, Screen::Width() / 2.0f, 1e-3);
    EXPECT_NEAR(center.y, Screen::Height() / 2.0f, 1e-2);
}

TEST_F(PhysicsTest, RaysFilterByTagLayerAndActivity) {
    Vec3 p = camera->WorldToScreenPoint(tiles[2]->Position());
    Ray ray = camera->ScreenPointToRay(p.XY());
    RaycastHit hit;
    EXPECT_FALSE(Physics::RaycastByTag(world, ray, "Mahjong", hit));
    EXPECT_TRUE(Physics::RaycastByTag(world, ray, "Other", hit));
    tiles[2]->SetLayer(9);
    // The first mask has every bit but 9 set and skips the tile; the second has just bit 9 and
    // finds it.
    EXPECT_FALSE(Physics::Raycast(world, ray, hit, Physics::kInfinity, ~(1 << 9)));
    EXPECT_TRUE(Physics::Raycast(world, ray, hit, Physics::kInfinity, 1 << 9));
    tiles[2]->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(world, ray, hit));
    // Beside every tile.
    EXPECT_FALSE(Physics::Raycast(world, camera->ScreenPointToRay({10, 10}), hit));
    // Too short a ray.
    tiles[2]->SetActive(true);
    // The tile is about 1.4 away from the camera, so a reach of 0.5 ends before it.
    EXPECT_FALSE(Physics::Raycast(world, ray, hit, 0.5f));
}

TEST_F(PhysicsTest, NearestOfOverlappingBoxesWins) {
    Node* front = world.SceneAt(0).CreateNode("Front");
    front->SetLocalPosition({0, 0.5f, -0.5f});
    front->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    // This ray passes the centre of Front after about 0.71 and the middle tile after about 1.41.
    // Front was created last, so its place at the head of the list comes from distance, not
    // creation order.
    Ray ray{{0, 1, -1}, Vec3{0, -1, 1}.Normalized()};
    auto hits = Physics::RaycastAll(world, ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node, front);
    EXPECT_EQ(hits[1].node, tiles[1]);
}

}  // namespace
}  // namespace dova
