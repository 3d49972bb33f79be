/*
 * Checks a seat's discard area: where the nth discard lies, how it arrives, how the last-discard
 * marker follows it, and how tiles are highlighted or taken away. SetLimit() fixes lines per floor
 * and tiles per line, and SlotOf() turns an index into a position from them. The marker and the
 * selected code are shared by all seats, so tests that touch them through static members undo it
 * at the end.
 */
#include "table/MahjongOutArea.h"

#include <gtest/gtest.h>

#include "core/Store.h"
#include "table/MahjongView.h"
#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class MahjongOutAreaTest : public test::TableFixture {
protected:
    MahjongOutArea* Area(int seat = 0) { return Seat(seat)->OutArea.Get(); }
    static void ExpectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
        EXPECT_NEAR(a.z, b.z, 1e-5);
    }
};

TEST_F(MahjongOutAreaTest, ADiscardsPlaceByLineAndFloor) {
    MahjongOutArea* area = Area();
    area->SetLimit(2, 8);
    struct Case { int n; Vec3 slot; };
    // With eight columns centred, the first x is 3.5 * 0.028 = 0.098. Index 16 fills 2 * 8 places
    // and so starts the next floor at y 0.02.
    for (Case c : {Case{0, {0.098f, 0, -0.0195f}}, Case{7, {-0.098f, 0, -0.0195f}},
                   Case{8, {0.098f, 0, 0.0195f}}, Case{16, {0.098f, 0.02f, -0.0195f}}})
        ExpectNear(area->SlotOf(c.n), c.slot);
    area->SetLimit(3, 16);
    ExpectNear(area->SlotOf(0), {0.21f, 0, -0.039f});
    ExpectNear(area->SlotOf(15), {-0.21f, 0, -0.039f});
    // With 16 columns, 16 is the first tile of the second line, which is the middle of three and
    // has z 0.
    ExpectNear(area->SlotOf(16), {0.21f, 0, 0});
    ExpectNear(area->SlotOf(32), {0.21f, 0, 0.039f});
}

TEST_F(MahjongOutAreaTest, AnOddIdFliesInAndMovesTheMarkerWhenItLands) {
    MahjongOutArea* area = Area();
    area->SetLimit(2, 8);
    int moves = 0;
    // Counts only calls that carry a position; an empty one does not count as a move.
    MahjongOutArea::SetBuoyPosition.Subscribe(this, [&](std::optional<Vec3> p) { moves += p ? 1 : 0; });
    area->AddMahjong(Card::Create(110));
    EXPECT_EQ(moves, 1) << "an even id lands at once";
    area->AddMahjong(Card::Create(111));
    // The tile starts beside its slot and slides in, and the marker waits for the landing so it
    // does not point at an empty place.
    ExpectNear(area->OutList()[1]->GetNode().LocalPosition(),
               area->SlotOf(1) + Vec3{-0.02f, 0, 0.039f});
    EXPECT_EQ(moves, 1);
    RunFor(0.35);
    ExpectNear(area->OutList()[1]->GetNode().LocalPosition(), area->SlotOf(1));
    EXPECT_EQ(moves, 2);
    area->AddMahjong(Card::Create(111));
    EXPECT_EQ(area->OutList().size(), 2u) << "the same id twice adds nothing";
    // The event is static and the handler refers to the local counter, so it must not outlive this
    // test.
    MahjongOutArea::SetBuoyPosition.Unsubscribe(this);
}

TEST_F(MahjongOutAreaTest, ARemovedClaimHidesTheMarkerAndFreesItsSlot) {
    MahjongOutArea* area = Area();
    area->UpdateMahjongs({Card::Create(110), Card::Create(220)});
    Node* buoy = view->Buoy.Get();
    area->SetBuoy();
    EXPECT_TRUE(buoy->ActiveSelf());
    EXPECT_FALSE(area->RemoveCard(Card::Create(330)));
    EXPECT_TRUE(buoy->ActiveSelf()) << "a tile not listed leaves the marker";
    EXPECT_TRUE(area->RemoveCard(Card::Create(220)));
    EXPECT_FALSE(buoy->ActiveSelf());
    // Removing 220 left one tile, so the new one takes index 1. Its even id lands at once and
    // needs no running time.
    area->AddMahjong(Card::Create(330));
    ExpectNear(area->OutList().back()->GetNode().LocalPosition(), area->SlotOf(1));
}

TEST_F(MahjongOutAreaTest, SelectingMarksEqualFacesUntilTheViewerDiscards) {
    Area(0)->UpdateMahjongs({Card::Create(110), Card::Create(220)});
    Area(1)->UpdateMahjongs({Card::Create(111)});
    // Faces compare without the last digit, so 113 marks 110 and 111 but not 220.
    SelectCard::SetSelectCode(113);
    auto colour = [](MahjongView* t) { return t->MeshFilter()[0]->colors[0]; };
    EXPECT_EQ(colour(Area(0)->OutList()[0]), (Color{1, 1, 0, 1}));
    EXPECT_EQ(colour(Area(0)->OutList()[1]), Color::White());
    EXPECT_EQ(colour(Area(1)->OutList()[0]), (Color{1, 1, 0, 1}));
    // The arm models hold the event 0.15 s before the areas see it.
    Store::Root().Do("board.discarded", Value(Parse("{\"index\":2}")));
    RunFor(0.2);
    EXPECT_EQ(colour(Area(1)->OutList()[0]), (Color{1, 1, 0, 1})) << "another seat's discard keeps marks";
    Store::Root().Do("board.discarded", Value(Parse("{\"index\":0}")));
    RunFor(0.2);
    EXPECT_EQ(colour(Area(1)->OutList()[0]), Color::White());
    // The selected code outlives the table, so it is cleared for later tests.
    SelectCard::SetSelectCode(std::nullopt);
}

TEST_F(MahjongOutAreaTest, AWinningDiscardStaysForItsEffectThenGoes) {
    MahjongOutArea* area = Area();
    area->UpdateMahjongs({Card::Create(110)});
    // The tile leaves the list at once while its node lives on for the effect, so only a handle to
    // the node can follow it to its end.
    NodeHandle tile(&area->OutList()[0]->GetNode());
    EXPECT_FALSE(area->ShowEffect(Card::Create(110)));
    EXPECT_TRUE(area->OutList().empty());
    EXPECT_TRUE(tile.IsAlive());
    RunFor(1.3);
    EXPECT_FALSE(tile.IsAlive());
}

}  // namespace
}  // namespace dova
