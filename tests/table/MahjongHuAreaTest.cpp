/*
 * Checks the area where a seat's won tiles are laid: slot positions, the marker showing where each
 * win came from, and the choice of win effect. AddMahjong() takes the tile, the winning seat, the
 * source seat and the score; equal seats mean self-drawn.
 */
#include "table/MahjongHuArea.h"

#include <gtest/gtest.h>

#include "table/MahjongView.h"
#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class MahjongHuAreaTest : public test::TableFixture {};

TEST_F(MahjongHuAreaTest, WonTilesFillLinesThenFloorsWithTheirMarkers) {
    MahjongHuArea* area = Seat(0)->HuArea.Get();
    // Four tiles fill a line and two lines a floor: index 4 opens the second line, index 8 the
    // next floor.
    EXPECT_EQ(area->SlotOf(4), (Vec3{0, 0, 0.039f}));
    EXPECT_EQ(area->SlotOf(8), (Vec3{0, 0.02f, 0}));
    area->AddMahjong(Card::Create(110), 0, 3, 4);
    area->AddMahjong(Card::Create(120), 0, 0, 4);
    Node* fromPrevious = area->HuList()[0]->GetNode().Find("HuMarker");
    Node* self = area->HuList()[1]->GetNode().Find("HuMarker");
    ASSERT_TRUE(fromPrevious && self);
    test::ExpectRotation(fromPrevious, {90, 90, 0});
    EXPECT_NEAR(fromPrevious->LocalScale().x, 0.0005f, 1e-7);
    test::ExpectRotation(self, {90, 180, 0});
    EXPECT_NEAR(self->LocalScale().x, 0.0008f, 1e-7);
}

TEST_F(MahjongHuAreaTest, TheEffectFollowsScoreInXueZhanAndSelfDrawElsewhere) {
    MahjongHuArea* area = Seat(0)->HuArea.Get();
    Node* big = root->CreateChild("Big");
    Node* mid = root->CreateChild("Mid");
    Node* small = root->CreateChild("Small");
    area->EffectZimo = NodeHandle(big);
    area->EffectMid = NodeHandle(mid);
    area->EffectDianpao = NodeHandle(small);
    SetBoard(FourSeats(4, "xzdd"));
    // In this rule self-draw is ignored: 7 gives the small effect even when true is passed.
    EXPECT_EQ(area->EffectFor(7, true), small);
    EXPECT_EQ(area->EffectFor(8, false), mid);
    EXPECT_EQ(area->EffectFor(16, false), big);
    SetBoard(FourSeats(4, "xlmj"));
    EXPECT_EQ(area->EffectFor(2, true), big);
    // Here the score is ignored, so even 30 stays small.
    EXPECT_EQ(area->EffectFor(30, false), small);
    // Winner and source are both 0, so the big effect plays, then hides itself.
    area->AddMahjong(Card::Create(110), 0, 0, 4);
    EXPECT_TRUE(big->ActiveSelf());
    RunFor(1.2);
    EXPECT_FALSE(big->ActiveSelf());
}

}  // namespace
}  // namespace dova
