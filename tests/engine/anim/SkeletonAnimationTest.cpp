/*
 * Checks two sides of SkeletonAnimation: when a clip reports completion, and what Draw emits while
 * one plays. Most tests start a clip with Play, run the loop for a set time, then read the
 * completion log or a fresh draw list. A clip with a caption draws as text that pops, holds and
 * fades; one without draws as a short flash. Caption lookup and the caption curve are checked
 * without running any frames.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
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
    // The next Play replaces this request before a frame runs, so no completion for the missing
    // clip reaches the log.
    EXPECT_FALSE(anim->Play("missing"));
    // With 0.5 as the third argument, the 1 s clip completes between 0.4 and 0.6 s.
    EXPECT_TRUE(anim->Play("intro", false, 0.5f));
    RunFor(0.4);
    EXPECT_TRUE(done.empty());
    RunFor(0.2);
    EXPECT_EQ(done, std::vector<std::string>{"intro"});
    EXPECT_FALSE(anim->IsPlaying());
    done.clear();
    loop.SetTimeScale(2);  // scaled time: twice as fast
    EXPECT_TRUE(anim->Play("idle", true));
    // 1.02 s at double speed is 2.04 s of clip time, which holds four full rounds of 0.5 s.
    RunFor(1.02);
    EXPECT_EQ(done.size(), 4u);
    EXPECT_TRUE(anim->IsPlaying());
    loop.SetTimeScale(1);
}

TEST_F(SkeletonAnimationTest, AMissingClipPlaysForNoTimeEvenWhenLooping) {
    Node* node = world.CreateScene("Init").CreateNode("Effect");
    auto* anim = node->AddComponent<SkeletonAnimation>();
    anim->clips = {{"Hu", 1.0f}};
    std::vector<std::string> done;
    anim->complete.Subscribe([&](const std::string& n) { done.push_back(n); });
    // Play returns false, yet completion still follows on the next frame, and only once, so a
    // listener waiting for it isn't left hanging by a bad name.
    EXPECT_FALSE(anim->Play("NoSuchClip", true));
    RunFrames(1);
    EXPECT_EQ(done, std::vector<std::string>{"NoSuchClip"});
    EXPECT_FALSE(anim->IsPlaying());
    RunFor(1);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(SkeletonAnimationTest, CaptionsAndFlashesFollowTheClip) {
    Node* node = world.CreateScene("Init").CreateNode("Effect");
    node->AddComponent<RectTransform>()->sizeDelta = {300, 200};
    auto* anim = node->AddComponent<SkeletonAnimation>();
    anim->clips = {{"ZiMo", 2.0f}, {"Glow", 2.0f}};
    anim->captions = {{"ZiMo", "自摸"}};
    DrawContext ctx;
    ctx.screenHeight = 750;
    auto drawn = [&] {
        DrawList list;
        anim->Draw(list, ctx);
        return list;
    };
    EXPECT_TRUE(drawn().commands.empty());  // nothing plays
    ASSERT_TRUE(anim->Play("ZiMo"));
    RunFor(0.1);  // popping in: larger than its size
    DrawList pop = drawn();
    ASSERT_EQ(pop.Count(DrawCommand::Kind::Text), 1u);
    EXPECT_EQ(pop.commands[0].text, "自摸");
    // 0.1 s is 0.05 of the clip, where the scale is 1.3375, so the size is about 96.
    EXPECT_GT(pop.commands[0].pixelSize, 72);
    EXPECT_GT(pop.commands[0].outlineWidth, 0);  // the win style's outline
    RunFor(0.7);
    DrawList hold = drawn();
    EXPECT_FLOAT_EQ(hold.commands[0].pixelSize, 72);
    EXPECT_NEAR(hold.commands[0].color.a, 1, 1e-3);
    RunFor(0.8);  // 1.6 s of 2: fading
    // At 0.8 of the clip, 0.2 of the 0.5 used for fading is left, hence 0.4; one frame shifts this
    // by about 0.033, which the tolerance covers.
    EXPECT_NEAR(drawn().commands[0].color.a, 0.4f, 0.06f);
    RunFor(0.5);
    EXPECT_TRUE(drawn().commands.empty());

    ASSERT_TRUE(anim->Play("Glow"));
    RunFrames(1);
    DrawList flash = drawn();
    ASSERT_EQ(flash.Count(DrawCommand::Kind::Triangles), 1u);
    EXPECT_NEAR(flash.commands[0].vertices[2].position.x - flash.commands[0].vertices[0].position.x,
                300, 1e-3);
    RunFor(0.3);  // the flash is over long before the clip
    EXPECT_TRUE(drawn().commands.empty());
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(SkeletonAnimationTest, ACaptionSetNamesTheTableEffects) {
    Node* node = world.CreateScene("Table").CreateNode("Effect");
    auto* anim = node->AddComponent<SkeletonAnimation>();
    anim->captionSet = "table";
    anim->captions = {{"Peng", "PENG"}};
    ASSERT_NE(anim->FindCaption("XueZhanDaoDi"), nullptr);
    EXPECT_EQ(anim->FindCaption("XueZhanDaoDi")->text, "血战到底");
    EXPECT_EQ(anim->FindCaption("ZiMo")->text, "自摸");
    EXPECT_EQ(anim->FindCaption("Peng")->text, "PENG");  // the template's own first
    EXPECT_EQ(anim->FindCaption("wg5"), nullptr);        // a plain flash
    anim->captionSet = "nosuchset";
    // ZiMo came from the set, not from the component's own captions, so it is gone once the set
    // name is unknown.
    EXPECT_EQ(anim->FindCaption("ZiMo"), nullptr);
}

TEST(SkeletonCaptionCurve, PopsHoldsAndFades) {
    struct Case {
        float fraction, alpha, scale;
    };
    // At 0.05, a quarter of the first 0.2 has passed; the 0.75 left, squared, is 0.5625, so the
    // scale is 1 + 0.6 * 0.5625 = 1.3375.
    for (Case c : {Case{0, 0, 1.6f}, Case{0.05f, 0.5f, 1.0f + 0.6f * 0.5625f}, Case{0.2f, 1, 1},
                   Case{0.5f, 1, 1}, Case{0.75f, 0.5f, 1}, Case{1, 0, 1}}) {
        EXPECT_NEAR(SkeletonAnimation::CaptionAlpha(c.fraction), c.alpha, 1e-4) << c.fraction;
        EXPECT_NEAR(SkeletonAnimation::CaptionScale(c.fraction), c.scale, 1e-4) << c.fraction;
    }
}

}  // namespace
}  // namespace dova
