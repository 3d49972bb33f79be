/*
 * Checks the small components that bring the table scene to life: scaling, gliding, tilting,
 * steering particles, resetting an animator flag and showing the time. Calculations such as
 * ScaleFor, RotationFor and Format are called directly with fixed input. The other effects are
 * attached to nodes under the fixture's root and observed after frames have run. Components that
 * read their settings on activation are set up on an inactive node.
 */
#include "table/SceneEffects.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene3d/TextMesh.h"
#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class SceneEffectsTest : public test::TableFixture {};

TEST_F(SceneEffectsTest, ObjScalerShrinksOnlyOnNarrowerScreens) {
    Node* n = root->CreateChild("Scaled");
    n->SetLocalScale({2, 2, 2});
    auto* scaler = n->AddComponent<ObjScaler>();
    Vec3 s = scaler->ScaleFor(1024, 768);
    // 1024/768 is 1.333 and 1334/750 is 1.779; their ratio, 0.7496, multiplies the node's own
    // scale of 2. Wider screens keep the factor at 1.
    EXPECT_NEAR(s.x, 2 * 0.7496f, 1e-3);
    EXPECT_EQ(scaler->ScaleFor(1334, 750), (Vec3{2, 2, 2}));
    EXPECT_EQ(scaler->ScaleFor(1624, 750), (Vec3{2, 2, 2}));
}

TEST_F(SceneEffectsTest, MoveAnimationGlidesOnceOrBackAndForth) {
    Node* once = root->CreateChild("Once");
    // Inactive while the target is set, so the glide starts with To already in place.
    once->SetActive(false);
    auto* a = once->AddComponent<MoveAnimation>();
    a->To = {0, 1, 0};
    once->SetActive(true);
    RunFor(1.0);
    EXPECT_NEAR(once->LocalPosition().y, 1, 1e-4);
    RunFor(1.0);
    EXPECT_NEAR(once->LocalPosition().y, 1, 1e-4);
    Node* loop = root->CreateChild("Loop");
    loop->SetActive(false);
    auto* b = loop->AddComponent<MoveAnimation>();
    b->To = {0, 1, 0};
    b->Loop = true;
    loop->SetActive(true);
    RunFor(1.6);
    // A glide without Loop would still read 1 at this time, so a value near 0 shows the return.
    EXPECT_NEAR(loop->LocalPosition().y, 0, 0.05) << "back at From";
}

TEST_F(SceneEffectsTest, ParallaxTiltsTwelveDegreesLyingStill) {
    Node* n = root->CreateChild("Picture");
    auto* p = n->AddComponent<ParallaxEffect>();
    EXPECT_EQ(p->RotationFor({0, 0, 0}), (Vec3{12, 0, 0}));
    p->Step({0, 0, -1});
    // One step takes a fifth of the new reading: 0.8 * 0 + 0.2 * -1 = -0.2.
    EXPECT_NEAR(p->gravity.z, -0.2f, 1e-6) << "a low-pass filter";
}

TEST_F(SceneEffectsTest, ParticlesFlyTowardsTheTarget) {
    Node* canvasNode = root->CreateChild("Particles");
    auto* ps = canvasNode->AddComponent<ParticleSystem>();
    Node* target = root->CreateChild("Target");
    target->SetLocalPosition({0.01f, 0.02f, 0});
    auto* t = target->AddComponent<ParticleTarget>();
    t->ps = NodeHandle(canvasNode);
    t->multi = 2;
    RunFrames(1);
    EXPECT_NEAR(ps->velocityOverLifetime.x, 2 * target->Position().x, 1e-3);
    EXPECT_NEAR(ps->velocityOverLifetime.y, 2 * target->Position().y, 1e-3);
    // Cleared so that the previous frame's velocity cannot show. With the target on the emitter,
    // dividing by a zero distance would give NaN and fail the exact comparison.
    ps->velocityOverLifetime = {};
    target->SetPosition(canvasNode->Position());
    RunFrames(1);
    EXPECT_EQ(ps->velocityOverLifetime, (Vec2{0, 0})) << "no distance leaves the velocity";
}

TEST_F(SceneEffectsTest, ResetParameterClearsItsFlagWhenTheStateBegins) {
    Node* n = root->CreateChild("Animated");
    n->SetActive(false);
    auto* animator = n->AddComponent<Animator>();
    animator->parameters = {{"open", AnimatorParameter::Type::Bool, 0}};
    AnimatorState a, b;
    a.name = "A";
    b.name = "B";
    animator->states = {a, b};
    auto* reset = n->AddComponent<ResetParameter>();
    reset->State = "B";
    reset->Key = "open";
    n->SetActive(true);
    RunFrames(1);
    animator->SetBool("open", true);
    animator->Play("A");
    // Entering A leaves the flag alone, because the component names B.
    EXPECT_TRUE(animator->GetBool("open"));
    animator->Play("B");
    // No frame runs after Play, so the flag must be cleared during the call itself.
    EXPECT_FALSE(animator->GetBool("open"));
}

TEST_F(SceneEffectsTest, TheCentreClockShowsHoursAndMinutes) {
    EXPECT_EQ(TableClock::Format(9, 5), "09:05");
    EXPECT_EQ(TableClock::Format(23, 59), "23:59");
    RunFrames(1);
    auto* clock = root->Find("Center0/gaizi/Text")->GetComponent<TextMesh>();
    ASSERT_NE(clock, nullptr);
    // The time of day varies from run to run, so only the length of "HH:MM" is checked.
    EXPECT_EQ(clock->text.size(), 5u);
}

}  // namespace
}  // namespace dova
