/*
 * Pins the static helpers that turn exp and score into a fill fraction and a percentage, and a box
 * number into an animation name.
 */
#include "lobby/LobbyBoxInfo.h"

#include <gtest/gtest.h>

#include "lobby/LobbyFormat.h"

namespace dova {
namespace {

TEST(LobbyBoxInfoTest, FillPercentAndAnimationFollowTheBox) {
    struct Case {
        long long exp, score;
        float fill;
        int percent;
    };
    // A score of 0 gives 0 instead of a division; 1 of 100 fills 0.162 though it reads 1 percent;
    // 120 of 100 stops at full.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 100, 0.162f, 1}, Case{29, 100, 0.29f, 29},
                          Case{50, 100, 0.5f, 50}, Case{120, 100, 1, 100}}) {
        EXPECT_FLOAT_EQ(LobbyBoxInfo::Fill(c.exp, c.score), c.fill) << c.exp << "/" << c.score;
        EXPECT_EQ(LobbyFormat::Percent(c.exp, c.score), c.percent) << c.exp << "/" << c.score;
    }
    EXPECT_EQ(LobbyBoxInfo::AnimationName(3, false), "bx3DX1");
    EXPECT_EQ(LobbyBoxInfo::AnimationName(6, true), "bx6DX2");
    // 0 reads as box 1 and 9 as box 8.
    EXPECT_EQ(LobbyBoxInfo::AnimationName(0, false), "bx1DX1");
    EXPECT_EQ(LobbyBoxInfo::AnimationName(9, false), "bx8DX1");
}

}  // namespace
}  // namespace dova
