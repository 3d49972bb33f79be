/*
 * Runs tweens on nodes and canvas groups in a test world, advancing its clock with RunFor and
 * comparing positions, scales and alpha with the values expected at that time. The tests cover
 * time scaling, delays, killing, dead targets, sequences and loops. Linear easing is set where a
 * midpoint is worked out, so progress equals elapsed time over duration. Easing curves are checked
 * directly, without running frames.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

using TweenTest = test::WorldFixture;

TEST_F(TweenTest, MoveTakesItsDurationAndFollowsTheTimeScale) {
    Node* node = world.CreateScene("Main").CreateNode("Tile");
    struct Case {
        double timeScale;
        bool unscaled;
        double seconds;  // real time until the end
    };
    // At time scale 2 a one-second tween takes 1 / 2 = 0.5 real seconds. The last case is
    // unscaled, so scale 4 leaves it at a full second.
    for (Case c : {Case{1, false, 1.0}, Case{2, false, 0.5}, Case{0.5, false, 2.0},
                   Case{4, true, 1.0}}) {
        SCOPED_TRACE(c.timeScale);
        // The node is shared by the cases, so it goes back to 0 before the next tween; otherwise
        // the move would start at 3 and the midpoint would not be 1.5.
        node->SetLocalPosition({0, 0, 0});
        loop.SetTimeScale(c.timeScale);
        bool done = false;
        auto tween = Tweens::LocalMove(*node, {3, 0, 0}, 1.0f);
        tween->SetEase(Ease::Linear).SetUpdate(c.unscaled).OnComplete([&] { done = true; });
        RunFor(c.seconds / 2);
        EXPECT_NEAR(node->LocalPosition().x, 1.5f, 0.11f);
        EXPECT_FALSE(done);
        EXPECT_TRUE(world.Tweens().IsTweening(node));
        RunFor(c.seconds / 2 + 0.05);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(node->LocalPosition().x, 3.0f);
        EXPECT_FALSE(world.Tweens().IsTweening(node));
    }
    loop.SetTimeScale(1);
}

TEST_F(TweenTest, DelayOneAxisAndStartValueTakenAfterTheDelay) {
    Node* node = world.CreateScene("Main").CreateNode("Tile");
    node->SetLocalPosition({1, 2, 3});
    auto tween = Tweens::LocalMoveY(*node, 10, 0.5f);
    tween->SetDelay(0.5f).SetEase(Ease::Linear);
    RunFor(0.4);
    node->SetLocalPosition({1, 4, 3});  // moved during the delay: the tween starts from here
    RunFor(0.35);
    // After 0.75 s the delay has used 0.5 and the move is 0.25 / 0.5 = half done: 4 + 3 = 7.
    // Starting from the old y of 2 would give 6, outside the tolerance.
    EXPECT_NEAR(node->LocalPosition().y, 4 + (10 - 4) * 0.5f, 0.5f);
    RunFor(0.3);
    EXPECT_EQ(node->LocalPosition(), (Vec3{1, 10, 3}));
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    Node* node = world.CreateScene("Main").CreateNode("Panel");
    auto* group = node->AddComponent<CanvasGroup>();
    int completed = 0;
    auto fade = Tweens::Fade(*group, 0, 1);
    fade->OnComplete([&] { ++completed; });
    RunFor(0.2);
    fade->Kill();
    EXPECT_EQ(completed, 0);
    // A plain Kill leaves alpha where the fade had brought it, short of the target 0.
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_FALSE(fade->IsActive());
    auto fade2 = Tweens::Fade(*group, 0.25f, 1);
    fade2->OnComplete([&] { ++completed; });
    // Killing by target returns how many tweens were ended. The first fade is already inactive and
    // does not count. Passing true jumps to the end value and raises OnComplete.
    EXPECT_EQ(world.Tweens().Kill(group, true), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}

TEST_F(TweenTest, TweenEndsQuietlyWhenItsTargetDies) {
    Node* node = world.CreateScene("Main").CreateNode("Tile");
    int completed = 0;
    auto tween = Tweens::Scale(*node, 2.0f, 1);
    tween->OnComplete([&] { ++completed; });
    RunFor(0.2);
    Node::Destroy(node);
    // Well past the one-second duration, so a tween that outlived its node would have completed by
    // now.
    RunFor(1.5);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, SequencesRunInOrderWithCallbacksAndOverlap) {
    Node* node = world.CreateScene("Main").CreateNode("Window");
    std::vector<std::string> events;
    auto seq = Tweens::CreateSequence();
    auto move = Tweens::LocalMoveX(*node, 10, 0.5f);
    move->SetEase(Ease::Linear);
    auto scale = Tweens::Scale(*node, 2.0f, 0.5f);
    scale->SetEase(Ease::Linear);
    // Timeline: move and scale together from 0 to 0.5, the callback at 0.5, a pause until 1.0,
    // then the move back until 1.5.
    seq->Append(move)
        .Join(scale)
        .AppendCallback([&] { events.push_back("middle"); })
        .AppendInterval(0.5f)
        .Append(Tweens::LocalMoveX(*node, 0, 0.5f))
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
    RunFor(0.25);
    EXPECT_NEAR(node->LocalPosition().x, 5, 0.7f);
    EXPECT_NEAR(node->LocalScale().x, 1.5f, 0.07f);
    RunFor(0.5);
    EXPECT_EQ(events, std::vector<std::string>{"middle"});
    // At 0.75 s the sequence is inside the pause, so x holds its end value.
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 10);
    RunFor(0.8);
    EXPECT_EQ(events, (std::vector<std::string>{"middle", "done"}));
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0);
}

TEST_F(TweenTest, EasingsStartAndEndInPlace) {
    // Walks the enum by number, so an easing declared after InOutBounce would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1), 1) << e;
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots, then settles
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.3f), 0.3f);
}

TEST_F(TweenTest, DelayedCallAndLoops) {
    Node* node = world.CreateScene("Main").CreateNode("Arrow");
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    auto bounce = Tweens::LocalMoveY(*node, 1, 0.25f);
    bounce->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    RunFor(0.45);
    EXPECT_EQ(calls, 0);
    RunFor(0.1);
    EXPECT_EQ(calls, 1);
    RunFor(0.2);  // 0.75 s: three quarters into the yoyo cycle, going up again... halfway down
    // Three passes of 0.25 s have gone by, and -1 loops keep the tween going until it is killed.
    EXPECT_TRUE(bounce->IsActive());
    EXPECT_GE(node->LocalPosition().y, 0.0f);
    EXPECT_LE(node->LocalPosition().y, 1.0f);
    bounce->Kill();
}

}  // namespace
}  // namespace dova
