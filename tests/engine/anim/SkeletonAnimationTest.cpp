#include "engine/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

using SkeletonAnimationTest = test::WorldFixture;

TEST_F(SkeletonAnimationTest, ClipsCompleteOnceOrEveryLoop) {
    Node* node = world.CreateScene("Init").CreateNode("Intro");
    auto* anim = node->AddComponent<SkeletonAnimation>();
    anim->clips = {{"intro", 1.0f}, {"idle", 0.5f}};
    std::vector<std::string> done;
    anim->complete.Subscribe([&](const std::string& n) { done.push_back(n); });
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(anim->Play("intro", false, 0.5f));
    RunFor(0.4);
    EXPECT_TRUE(done.empty());
    RunFor(0.2);
    EXPECT_EQ(done, std::vector<std::string>{"intro"});
    EXPECT_FALSE(anim->IsPlaying());
    done.clear();
    loop.SetTimeScale(2);  // scaled time: twice as fast
    EXPECT_TRUE(anim->Play("idle", true));
    RunFor(1.02);
    EXPECT_EQ(done.size(), 4u);
    EXPECT_TRUE(anim->IsPlaying());
    loop.SetTimeScale(1);
}

}  // namespace
}  // namespace dova
