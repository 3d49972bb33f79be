/*
 * Builds an Animator with four states and four parameters on one node, then steps the fixture's
 * frame loop and checks which state it ends up in. The tests either change a parameter and run a
 * frame so that a transition can fire, or call Play and look at the state straight away. The
 * stateEntered subscription logs the order of entries, so a state entered twice or passed through
 * between two checks shows up.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

using Mode = AnimatorCondition::Mode;
using Type = AnimatorParameter::Type;

/// Dice: idle until "roll" is triggered, then a spin tween, then back to idle once the spin is
/// done; "shake" is a flag that the shaking state clears on entry.
class AnimatorTest : public test::WorldFixture {
protected:
    void SetUp() override {
        node = world.CreateScene("Table").CreateNode("Dice");
        Node* cube = node->CreateChild("Cube");
        (void)cube;
        animator = node->AddComponent<Animator>();
        // The third value is the default that ResetParameter goes back to: power set to 0.9
        // becomes 0.5 again, not zero.
        animator->parameters = {{"roll", Type::Trigger, 0},
                                {"shake", Type::Bool, 0},
                                {"count", Type::Int, 0},
                                {"power", Type::Float, 0.5f}};
        AnimatorState idle;
        idle.name = "Idle";
        // Greater is strict, so a count of 2 stays in Idle and 3 moves to Many.
        idle.transitions = {{"Spin", {{"roll", Mode::If, 0}}, false, 1},
                            {"Shake", {{"shake", Mode::If, 0}}, false, 1},
                            {"Many", {{"count", Mode::Greater, 2}}, false, 1}};
        AnimatorState spin;
        spin.name = "Spin";
        AnimatorTween turn;
        turn.target = "Cube";
        turn.property = "rotation";
        turn.to = {0, 0, 90};
        turn.duration = 0.5f;
        // With no target named, this tween moves the animator's own node, while the other one
        // finds the child called Cube.
        AnimatorTween lift;
        lift.property = "localPosition";
        lift.useFrom = true;
        lift.from = {0, 0, 0};
        lift.to = {0, 2, 0};
        lift.duration = 0.5f;
        spin.tweens = {turn, lift};
        // There is no condition, only the exit flag: the state is left once its 0.5 s tweens have
        // run.
        spin.transitions = {{"Idle", {}, true, 1}};
        AnimatorState shake;
        shake.name = "Shake";
        shake.behaviours = {{"ResetParameter", "shake"}};
        shake.transitions = {{"Idle", {}, true, 1}};
        // Shake has no tweens to time it, so this length decides when its exit transition fires.
        shake.length = 0.2f;
        AnimatorState many;
        many.name = "Many";
        animator->states = {idle, spin, shake, many};
        // Subscribed before the first frame, so the log starts with the entry into Idle.
        animator->stateEntered.Subscribe([this](const std::string& s) { entered.push_back(s); });
    }
    Node* node = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, ATriggerRunsTheStateTweensAndExitTimeReturns) {
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("roll");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Spin");
    EXPECT_FALSE(animator->GetBool("roll"));  // used up by the transition
    // This is about nine frames into a 0.5 s tween, so the height is only checked to lie between
    // 0.5 and 2.
    RunFor(0.3);
    Vec3 mid = node->LocalPosition();
    EXPECT_GT(mid.y, 0.5f);
    EXPECT_LT(mid.y, 2);
    RunFor(0.3);
    // After 0.6 s the tweens have ended and the state is Idle again, yet their end values stay on
    // the nodes.
    EXPECT_NEAR(node->LocalPosition().y, 2, 1e-4);
    EXPECT_NEAR(node->Find("Cube")->LocalEulerAngles().z, 90, 1e-2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Spin", "Idle"}));
}

TEST_F(AnimatorTest, ResetParameterClearsItsFlagOnEntryAndParametersCompare) {
    RunFrames(1);
    animator->SetBool("shake", true);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Shake");
    EXPECT_FALSE(animator->GetBool("shake"));
    RunFor(0.3);
    EXPECT_EQ(animator->CurrentState(), "Idle");  // and stays: the flag fired once
    RunFor(0.3);
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Shake", "Idle"}));

    animator->SetInteger("count", 2);
    RunFrames(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetInteger("count", 3);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Many");
    EXPECT_EQ(animator->GetInteger("count"), 3);
    animator->ResetParameter("count");
    EXPECT_EQ(animator->GetInteger("count"), 0);
    animator->SetFloat("power", 0.9f);
    animator->ResetParameter("power");
    EXPECT_FLOAT_EQ(animator->GetFloat("power"), 0.5f);
}

TEST_F(AnimatorTest, UnknownNamesChangeNothing) {
    RunFrames(1);
    animator->SetBool("nope", true);
    EXPECT_FALSE(animator->GetBool("nope"));
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(animator->Play("Many"));
    EXPECT_EQ(animator->CurrentState(), "Many");
}

TEST_F(AnimatorTest, AStateCanPlayASkeletonClip) {
    auto* skeleton = node->AddComponent<SkeletonAnimation>();
    skeleton->clips = {{"roll", 0.8f}};
    // Index 3 is Many, by the order of the states in SetUp; reordering them there would put the
    // clip on another state.
    animator->states[3].clip = "roll";
    RunFrames(1);
    ASSERT_TRUE(animator->Play("Many"));
    EXPECT_EQ(skeleton->CurrentAnimation(), "roll");
    EXPECT_TRUE(skeleton->IsPlaying());
}

}  // namespace
}  // namespace dova
