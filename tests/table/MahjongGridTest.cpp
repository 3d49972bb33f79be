/*
 * Checks one side of the tile wall as a row of two-high stacks: where tiles lie, which ones vanish
 * when taken from either end, and how many could not be supplied. Side() lays out and shows side
 * 0, and Hidden() then reads the outcome from the nodes' active flags. The grid object is shared
 * by the steps of a test, so calling Side() again brings back tiles hidden by the previous catch.
 */
#include "table/MahjongGrid.h"

#include <gtest/gtest.h>

#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class MahjongGridTest : public test::TableFixture {
protected:
    MahjongGrid* Side(int count) {
        MahjongGrid* g = view->MahjongGrids[0].Get();
        g->InitGrid(count);
        g->SetMahjongsActive(true);
        g->Reposition();
        return g;
    }
    std::vector<int> Hidden(MahjongGrid* g) {
        std::vector<int> out;
        Node* c = g->Container.Get();
        for (int i = 0; i < g->MahjongsCount; ++i)
            if (!c->Child(i)->ActiveSelf()) out.push_back(i);
        return out;
    }
    Vec3 At(MahjongGrid* g, int p) { return g->Container->Child(p)->LocalPosition(); }
};

TEST_F(MahjongGridTest, StacksOfTwoRunFromHalfTheLengthTowardsMinusX) {
    MahjongGrid* g = Side(26);
    EXPECT_EQ(g->WidthCount(), 13);
    EXPECT_NEAR(At(g, 0).x, 0.168f, 1e-6);
    EXPECT_NEAR(At(g, 1).x, 0.168f, 1e-6);
    EXPECT_NEAR(At(g, 1).y, 0.02f, 1e-6);
    // Positions 2k and 2k+1 share a stack, so 24 lies in stack 12 at 0.168 - 12 * 0.028 = -0.168.
    EXPECT_NEAR(At(g, 24).x, -0.168f, 1e-6);
    EXPECT_NEAR(At(g, 25).y, 0.02f, 1e-6);
    EXPECT_FALSE(g->Container->Child(26)->ActiveSelf()) << "nodes beyond the count stay hidden";
}

TEST_F(MahjongGridTest, TheHeadTakesTopBeforeBottomFromTheEnd) {
    MahjongGrid* g = Side(26);
    EXPECT_EQ(g->CatchMahjong(4, 0), 0);
    EXPECT_EQ(Hidden(g), (std::vector<int>{22, 23, 24, 25}));
    g = Side(26);
    // The second argument skips tiles from the end: 26 - 14 = 12, so 11, 10 and 9 go.
    EXPECT_EQ(g->CatchMahjong(3, 14), 0);
    EXPECT_EQ(Hidden(g), (std::vector<int>{9, 10, 11}));
    g = Side(26);
    // The result is the count still owed; a skip of 30 passes all 26 tiles.
    EXPECT_EQ(g->CatchMahjong(2, 30), 2);
    EXPECT_TRUE(Hidden(g).empty());
    g = Side(2);
    EXPECT_EQ(g->CatchMahjong(4, 0), 2);
}

TEST_F(MahjongGridTest, TheTailVisitsTopThenBottomStackByStack) {
    MahjongGrid* g = Side(26);
    g->ResetGrid();
    // The visiting order is 1, 0, 3, 2, so after three tiles the index rests on 2.
    EXPECT_EQ(g->CatchMahjongFromTail(3), 0);
    EXPECT_EQ(Hidden(g), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(g->TailIndex, 2);
    g->TailIndex = 999;
    EXPECT_EQ(g->CatchMahjongFromTail(2), 2) << "a tail past the side's end takes nothing";
    g->TailIndex = -5;
    EXPECT_EQ(g->CatchMahjongFromTail(2), 2);
}

TEST_F(MahjongGridTest, OverturnNeedsAStandingTile) {
    MahjongGrid* g = Side(26);
    EXPECT_TRUE(g->OverturnMahjong(Card::Create(111), 0));
    g->SetMahjongsActive(false);
    EXPECT_FALSE(g->OverturnMahjong(Card::Create(111), 0));
}

}  // namespace
}  // namespace dova
