/*
 * Checks that a table tile keeps its model, pose, tint and data in step as it is changed. Tiles
 * come through Make, which asks the creater for a view under the fixture's root, so the creater
 * node there must be active and hold its templates first. Pose checks then read the model child's
 * local transform, while width, height and state are read from the view. Tweens and request flags
 * take effect as frames run, so those tests step the fixture before they look.
 */
#include "table/MahjongView.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "table/MahjongCreater.h"
#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class MahjongViewTest : public test::TableFixture {
protected:
    // Id 0 stands for a face-down back card, since it takes the CreateBackCard branch. The result
    // can be null when the creater has no template, so tests that use the tile at length assert on
    // it first.
    MahjongView* Make(int id, MjState state = MjState::Front, std::string_view name = {}) {
        return MahjongCreater::CreateMahjongView(id ? Card::Create(id) : Card::CreateBackCard(),
                                                 root, state, name);
    }
};

TEST_F(MahjongViewTest, PosesMoveOnlyTheModelAndSwapWidthAndHeight) {
    MahjongView* tile = Make(111, MjState::Stand);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetNode().Name(), Card(111).ToString()) << "an empty name keeps the tile's text";
    // The lift of 0.01 belongs to the model child and the tile's own node stays at zero, so
    // placing a tile never has to undo its pose.
    EXPECT_EQ(tile->MeshTrans()->LocalPosition(), (Vec3{0, 0.01f, 0}));
    EXPECT_EQ(tile->GetNode().LocalPosition(), Vec3::Zero());
    struct Case { MjState state; float w, h; };
    for (Case c : {Case{MjState::Stand, 0.028f, 0.038f}, Case{MjState::Front, 0.028f, 0.038f},
                   Case{MjState::Back, 0.028f, 0.038f}, Case{MjState::HorizontalFront, 0.038f, 0.028f},
                   Case{MjState::HorizontalBack, 0.038f, 0.028f}}) {
        tile->SetMahjongState(c.state);
        EXPECT_FLOAT_EQ(tile->Width(), c.w);
        EXPECT_FLOAT_EQ(tile->Height(), c.h);
    }
    // Front lies face up: the face's normal (model +z) points up.
    tile->SetMahjongState(MjState::Front);
    // Rotating the model's +z gives the direction the face looks in: y near 1 is up, y near -1 is
    // down.
    Vec3 up = tile->MeshTrans()->LocalRotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(up.y, 1, 1e-4);
    tile->SetMahjongState(MjState::Back);
    EXPECT_NEAR((tile->MeshTrans()->LocalRotation() * Vec3{0, 0, 1}).y, -1, 1e-4);
}

TEST_F(MahjongViewTest, AnEmptyTileReadsIdAndCodeZero) {
    MahjongView* tile = Make(0);
    ASSERT_NE(tile, nullptr);
    tile->SetData(nullptr);
    EXPECT_EQ(tile->Id(), 0);
    EXPECT_EQ(tile->Code(), 0);
}

TEST_F(MahjongViewTest, SetMahjongViewRebuildsTheModelOnlyForAnotherFace) {
    MahjongView* tile = Make(111);
    // Kept to compare by address. The face is the id without its last digit: 111 and 112 both give
    // 11 and share a model, while 250 gives 25 and needs another.
    Node* model = tile->MeshTrans();
    tile->SetMahjongView(Card::Create(111), MjState::Back);
    EXPECT_EQ(tile->MeshTrans(), model) << "same id only re-poses";
    EXPECT_EQ(tile->CurrentViewState(), MjState::Back);
    tile->SetMahjongView(Card::Create(112));
    EXPECT_EQ(tile->MeshTrans(), model) << "another copy of the face keeps its model";
    EXPECT_EQ(tile->Id(), 112);
    tile->SetMahjongView(Card::Create(250));
    EXPECT_NE(tile->MeshTrans(), nullptr);
    EXPECT_NE(tile->MeshTrans(), model) << "another face gets a new model";
    EXPECT_EQ(tile->MeshTrans()->Name(), "Mahjong_25");
}

TEST_F(MahjongViewTest, SwitchStateTweensUprightPosesAndJumpsHorizontalOnes) {
    MahjongView* tile = Make(111, MjState::Back);
    EXPECT_EQ(tile->SwitchState(MjState::Back, 0.15f), nullptr) << "already in that pose";
    EXPECT_NE(tile->SwitchState(MjState::Front, 0.15f), nullptr);
    // Twice the tween's 0.15 seconds, so the turn has finished before the rotation is read.
    RunFor(0.3);
    EXPECT_NEAR((tile->MeshTrans()->LocalRotation() * Vec3{0, 0, 1}).y, 1, 1e-3);
    // Null here means there is no tween to wait for, not that nothing changed: the horizontal pose
    // is already in place when the call returns.
    EXPECT_EQ(tile->SwitchState(MjState::HorizontalFront, 0.15f), nullptr);
    EXPECT_NEAR((tile->MeshTrans()->LocalRotation() * Vec3{1, 0, 0}).x, 1, 1e-4)
        << "crosswise at once: the tile's length along x";
}

TEST_F(MahjongViewTest, TintsAreTheTilesOwnVertexColours) {
    MahjongView* a = Make(111);
    MahjongView* b = Make(112);
    ASSERT_EQ(a->MeshFilter().size(), 2u) << "the body and the face layer";
    a->MarkMahjong(true);
    EXPECT_EQ(a->MeshFilter()[0]->colors[0], (Color{1, 1, 0, 1}));
    // Both tiles show face 11, so colours written to a shared mesh would turn this one yellow too.
    EXPECT_EQ(b->MeshFilter()[0]->colors[0], Color::White());
    a->SetIsDisable(true);
    EXPECT_EQ(a->MeshFilter()[1]->colors[0], (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(MahjongViewTest, AMissingKeyIsLoggedAndMakesNothing) {
    // Capturing has to begin before Make, or the line about the missing key would not be
    // collected.
    CaptureLog();
    auto holder = Node::Create("holder");
    // A creater that is not running holds no templates: disable the scene's one.
    root->Find("MahjongCreater")->SetActive(false);
    EXPECT_EQ(Make(111), nullptr);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back().Text, "Has not key Mahjong_11.");
    root->Find("MahjongCreater")->SetActive(true);
    EXPECT_NE(Make(111), nullptr);
}

TEST_F(MahjongViewTest, RequestFlagsTurnTheTileOnTheNextFrame) {
    MahjongView* tile = Make(111, MjState::Back);
    // The flag is a request: one frame carries it out and sets it back to false, so it acts once.
    tile->Front = true;
    RunFrames(1);
    EXPECT_FALSE(tile->Front);
    EXPECT_EQ(tile->CurrentViewState(), MjState::Front);
}

TEST_F(MahjongViewTest, TheTileTextureMakesOneBoxWithTheFaceOnTop) {
    auto texture = Texture::Solid("tiles", 256, 256, 0xffffffff);
    auto atlas = std::make_shared<SpriteAtlas>(MahjongCreater::kTileAtlas, texture);
    // The face region has the tile's proportions: 112 by 152 is four times 28 by 38, matching
    // 0.028 by 0.038.
    atlas->Add("face_25", {0, 0, 112, 152});
    atlas->Add("body", {128, 0, 16, 16});
    atlas->Add("back", {128, 32, 16, 16});
    SpriteAtlas::Register(atlas);
    Node* creater = root->Find("MahjongCreater");
    // The creater is switched off and emptied, then switched on with the atlas already registered,
    // so that its templates are made anew from the texture instead of being reused.
    creater->SetActive(false);
    creater->DestroyChildren();
    RunFrames(1);
    creater->SetActive(true);
    // Id 251 has face 25, the one face this atlas contains.
    MahjongView* tile = Make(251);
    // Unregistered before the assertions, because a failed ASSERT returns at once and would leave
    // the atlas registered for later tests.
    SpriteAtlas::Unregister(MahjongCreater::kTileAtlas);
    ASSERT_NE(tile, nullptr);
    auto* r = tile->MeshTrans()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r && r->GetMesh());
    EXPECT_EQ(r->material.texture, texture);
    // Six sides with four corners each: corners are not shared, so every side can have its own
    // texture coordinates.
    EXPECT_EQ(r->GetMesh()->vertices.size(), 24u);
    EXPECT_EQ(tile->MahjongPointMesh(), nullptr);
    // The first face is the tile's face: its top-left corner at the top (+x) of the tile.
    EXPECT_EQ(r->GetMesh()->uv[0], (Vec2{0, 0}));
    EXPECT_GT(r->GetMesh()->vertices[0].x, 0);
    EXPECT_GT(r->GetMesh()->vertices[0].z, 0);
    tile->SetMahjongState(MjState::Front);
    Vec3 top = tile->MeshTrans()->LocalRotation() * Vec3{1, 0, 0};
    EXPECT_NEAR(top.z, -1, 1e-4) << "lying face up, the face's top points away from its seat";
}


}  // namespace
}  // namespace dova
