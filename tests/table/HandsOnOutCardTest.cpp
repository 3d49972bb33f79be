/*
 * Checks the arms that act out a discard: which clip and speed are chosen, how long the discard
 * event is held, and how the setting hides them. Clip choice is asked directly, while the timing
 * test sends a real event through the store and runs the clock.
 */
#include "table/HandsOnOutCard.h"

#include <gtest/gtest.h>

#include "tests/support/TableFixture.h"
#include "ui/SettingController.h"

namespace dova {
namespace {

class HandsOnOutCardTest : public test::TableFixture {
protected:
    HandsOnOutCard* Arms() { return root->Find("HandsModel")->GetComponent<HandsOnOutCard>(); }
};

TEST_F(HandsOnOutCardTest, TheGestureFollowsSexParityAndFloor) {
    HandsOnOutCard* arms = Arms();
    float speed = 0;
    // Seat 0 is male and 251 is odd, giving the second clip at speed 2; the even 250 gives the
    // first clip at 1.5.
    EXPECT_EQ(arms->ClipFor(0, Card::Create(251), &speed), "M_ChuPai02");
    EXPECT_FLOAT_EQ(speed, 2);
    EXPECT_EQ(arms->ClipFor(1, Card::Create(250), &speed), "F_ChuPai01") << "seat 1 is female";
    EXPECT_FLOAT_EQ(speed, 1.5f);
    CardList sixteen;
    // Ids run from 110 to 143, four in each group of ten: i = 15 gives 110 + 30 + 3.
    for (int i = 0; i < 16; ++i) sixteen.push_back(Card::Create(110 + (i / 4) * 10 + i % 4));
    view->SetOutArea(0);
    Seat(0)->OutArea->UpdateMahjongs(sixteen);
    // The same odd tile now gets the first clip, because sixteen discards already lie in the out
    // area.
    EXPECT_EQ(arms->ClipFor(0, Card::Create(251), &speed), "M_ChuPai01") << "first floor full";
    EXPECT_FLOAT_EQ(speed, 1.5f);
}

TEST_F(HandsOnOutCardTest, ADiscardShowsTheArmAndHoldsTheEventBriefly) {
    bool done = false;
    // The callback runs when the event's observers have finished, so done shows how long the arm
    // holds the event. It is released within 0.2 seconds, before the arm itself is hidden.
    ASSERT_TRUE(Store::Root().Do("board.discarded", Value(Parse("{\"index\":2,\"cards\":[331]}")),
                                 [&] { done = true; }));
    Node* arm = root->Find("HandsModel/Container2/Hand/Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->ActiveSelf());
    EXPECT_FALSE(done);
    RunFor(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(Arms()->LastClip(), "M_ChuPai02");
    RunFor(0.5);
    EXPECT_FALSE(arm->ActiveSelf()) << "hidden after the clip's length / 1.5";
}

TEST_F(HandsOnOutCardTest, TheSettingSwitchesTheArmsOff) {
    SettingController::SetHandsModelEnable(false);
    Node* model = root->Find("HandsModel");
    // The setting takes effect when the model is enabled, hence the switch off and on after each
    // change.
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_FALSE(model->Find("Container0")->ActiveSelf());
    // Turned back on within the test, as the setting is not part of the fixture's own reset.
    SettingController::SetHandsModelEnable(true);
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_TRUE(model->Find("Container0")->ActiveSelf());
}

TEST_F(HandsOnOutCardTest, GesturesHaveTheirAnimatorStates) {
    EXPECT_EQ(HandController::StateName(HandController::HandState::PlayCard_1), "Play_1");
    EXPECT_EQ(HandController::StateName(HandController::HandState::SortCard), "Sort");
    EXPECT_EQ(HandController::StateName(HandController::HandState::Idle), "");
    // A value outside the enum gives an empty name, just as Idle does.
    EXPECT_EQ(HandController::StateName(static_cast<HandController::HandState>(9)), "");
}

}  // namespace
}  // namespace dova
