/*
 * Checks how a throw sets the dice: the rotation of each die, the restart of the animation, the
 * throw count and the refusal of impossible faces. The dice come from the table view that the
 * fixture builds.
 */
#include "table/DiceController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class DiceControllerTest : public test::TableFixture {
protected:
    DiceController* Dice() { return view->Dices.Get(); }
};

TEST_F(DiceControllerTest, EachDieIsTurnedToItsFaceAndTheThrowRestarts) {
    DiceController* dice = Dice();
    ASSERT_TRUE(dice->Play(3, 5));
    test::ExpectRotation(dice->Dice_1.Get(), {0, 0, -90});
    test::ExpectRotation(dice->Dice_2.Get(), {0, -90, 0});
    EXPECT_TRUE(dice->Dice_2->ActiveSelf());
    auto* animator = dice->Dices->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentState(), "Play");
    RunFor(0.3);
    // A second value of 0 means a single die, so this throw is accepted and hides Dice_2. It comes
    // 0.3 seconds into the first one, so a state time near zero proves a restart.
    ASSERT_TRUE(dice->Play(4, 0));
    EXPECT_LT(animator->StateTime(), 0.01f) << "a second throw starts from the beginning";
    EXPECT_FALSE(dice->Dice_2->ActiveSelf()) << "one die for the exchange";
    test::ExpectRotation(dice->Dice_1.Get(), {0, 0, 180});
    EXPECT_EQ(dice->Throws(), 2);
    dice->HideDice();
    EXPECT_FALSE(dice->Dices->ActiveSelf());
}

TEST_F(DiceControllerTest, FacesOutsideTheDieAreRefused) {
    CaptureLog();
    DiceController* dice = Dice();
    // Zero is refused for the first die only; the second may be 0 but not 7 or -1.
    for (auto [a, b] : {std::pair{0, 1}, std::pair{7, 1}, std::pair{3, 7}, std::pair{3, -1}})
        EXPECT_FALSE(dice->Play(a, b)) << a << "," << b;
    EXPECT_EQ(dice->Throws(), 0);
    EXPECT_FALSE(logLines.empty());
}

TEST_F(DiceControllerTest, TheTwoTablesDifferOnlyForFour) {
    DiceController* dice = Dice();
    // The tables are indexed from zero, so index 3 holds the face four.
    for (int v = 0; v < 6; ++v)
        if (v == 3)
            EXPECT_NE(dice->dice1_rotation[v], dice->dice2_rotation[v]);
        else
            EXPECT_EQ(dice->dice1_rotation[v], dice->dice2_rotation[v]);
}

}  // namespace
}  // namespace dova
