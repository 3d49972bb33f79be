/*
 * Checks the table as a whole: sharing out the wall, finding the split from the dice, dealing, and
 * passing seat events on to the right hand, discard, meld and win areas. InitMahjongGrids() has to
 * come before UpdateMahjongWall(), which sets a head cursor and a tail cursor at the split;
 * catches and deals then move those cursors. Timed steps are driven by RunFor(), so several checks
 * look both before and after an effect ends. Events naming a bad seat are expected to be logged
 * and dropped.
 */
#include "table/MahjongTableView.h"

#include <gtest/gtest.h>

#include "table/MahjongGrid.h"
#include "table/MahjongHandContainer.h"
#include "table/MahjongOutArea.h"
#include "table/MahjongView.h"
#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class MahjongTableViewTest : public test::TableFixture {
protected:
    MahjongGrid* Grid(int i) { return view->MahjongGrids[i].Get(); }
    std::vector<int> Hidden(int side) {
        std::vector<int> out;
        MahjongGrid* g = Grid(side);
        for (int i = 0; i < g->MahjongsCount; ++i)
            if (!g->Container->Child(i)->ActiveSelf()) out.push_back(i);
        return out;
    }
    static std::vector<std::vector<int>> Hands(int seats) {
        std::vector<std::vector<int>> out(4);
        int next = 0;
        // Seat 0 gets 14 known tiles and the others 13 backs. Within the first twelve, next % 3
        // and next % 4 never repeat as a pair, and next / 12 then moves on to another face, so the
        // ids are distinct: 110, 211, 312 and so on.
        for (int s = 0; s < seats; ++s)
            for (int k = 0; k < (s == 0 ? 14 : 13); ++k, ++next)
                out[s].push_back(s == 0 ? 100 + (next % 3) * 100 + (1 + next / 12) * 10 + next % 4 : 0);
        return out;
    }
};

TEST_F(MahjongTableViewTest, SidesShareTheWall) {
    struct Case { int total, s0, s1; };
    // Sides hold whole stacks, so their counts must be even. 108 / 4 = 27 is odd and becomes 26
    // and 28; 112 / 4 = 28 needs no adjustment.
    for (Case c : {Case{108, 26, 28}, Case{112, 28, 28}, Case{84, 20, 22}, Case{136, 34, 34}}) {
        EXPECT_EQ(MahjongTableView::SideCount(c.total, 0), c.s0);
        EXPECT_EQ(MahjongTableView::SideCount(c.total, 1), c.s1);
        EXPECT_EQ(MahjongTableView::SideCount(c.total, 2), c.s0);
        EXPECT_EQ(MahjongTableView::SideCount(c.total, 3), c.s1);
    }
}

TEST_F(MahjongTableViewTest, TheDiceChooseTheStartingSide) {
    struct Case { int dice, banker, side; };
    // The valid cases follow (banker + dice - 1) % 4: dice 12 with banker 2 gives 13 % 4 = 1. A
    // sum outside 2 to 12 or a banker outside 0 to 3 gives -1.
    for (Case c : {Case{7, 0, 2}, Case{6, 1, 2}, Case{8, 1, 0}, Case{2, 3, 0}, Case{3, 1, 3},
                   Case{12, 2, 1}, Case{1, 0, -1}, Case{13, 0, -1}, Case{7, 4, -1}, Case{7, -1, -1}})
        EXPECT_EQ(MahjongTableView::ComputerStartMahjong(c.dice, c.banker), c.side)
            << c.dice << " banker " << c.banker;
}

TEST_F(MahjongTableViewTest, CursorsKeepTheirTwoLowBits) {
    // In two's complement -1 & 3 is 3 and 4 & 3 is 0, so a cursor stepping past either end lands
    // on the neighbouring side.
    view->SetCurrentCatchIndex(-1);
    EXPECT_EQ(view->CurrentCatchIndex(), 3);
    view->SetTailCatchIndex(4);
    EXPECT_EQ(view->TailCatchIndex(), 0);
}

TEST_F(MahjongTableViewTest, TheWallSplitsAfterTheDiceWithHeadAndTail) {
    view->InitMahjongGrids(108);
    view->UpdateMahjongWall(7, 0, 108, 0);
    EXPECT_EQ(view->CurrentCatchIndex(), 2);
    // Seven stacks are counted from the end of a 26-tile side: 26 - 14 = 12 starts the tail part,
    // and its first tile is the top one, 13. The head begins just below, at 11.
    EXPECT_EQ(Grid(2)->TailIndex, 13);
    view->CatchMahjongs(1);
    EXPECT_EQ(Hidden(2), (std::vector<int>{11})) << "the head's first tile";
    view->CatchMahjongsFromTail(1);
    EXPECT_EQ(Hidden(2), (std::vector<int>{11, 13})) << "the tail's first tile";
}

TEST_F(MahjongTableViewTest, ARebuildTakesTailTilesAboveTheSplitAndHeadTilesBelow) {
    view->InitMahjongGrids(108);
    // Of the 23 tiles gone, 3 came from the tail, which leaves 20 for the head. Side 2 has only 12
    // below the split, so the head continues on side 1.
    view->UpdateMahjongWall(7, 0, 108 - 23, 3);
    // Tail: 13, 12, 15 of side 2; head: 11 down to 0 (12 tiles), then 8 from the end of side 1.
    std::vector<int> side2{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15};
    EXPECT_EQ(Hidden(2), side2);
    EXPECT_EQ(Hidden(1), (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(view->GridRemain(), 108 - 23);
}

TEST_F(MahjongTableViewTest, ASplitBelowTheSideStartWrapsToThePreviousSide) {
    // 72 tiles: sides of 18; dice 12 put the split 24 tiles from the end of an 18-tile side.
    Store::Root().Set("board.total", Value(72));
    view->InitMahjongGrids(72);
    view->UpdateMahjongWall(12, 0, 72, 0);
    int start = view->CurrentCatchIndex();
    EXPECT_EQ(start, 3);
    EXPECT_EQ(view->TailCatchIndex(), 2);
    // 18 - 24 + 1 = -5 lies before the side, so the 18 tiles of the previous side are added, which
    // gives 13 there.
    EXPECT_EQ(Grid(2)->TailIndex, 18 - 24 + 1 + 18);
    EXPECT_EQ(view->CatchMahjongs(1), 0);
    EXPECT_EQ(Hidden(2), (std::vector<int>{11})) << "the head skips the whole first side";
    EXPECT_EQ(view->CatchMahjongsFromTail(1), 0);
    EXPECT_EQ(Hidden(2), (std::vector<int>{11, 13}));
}

TEST_F(MahjongTableViewTest, ADealGivesFourRoundsOfPacketsAndSortsTheViewersHand) {
    view->InitMahjongGrids(108);
    view->UpdateMahjongWall(7, 0, 108, 0);
    view->SendMahjongs(7, 0, Hands(4));
    EXPECT_TRUE(view->IsSending());
    // The first packets arrive before any time has run.
    EXPECT_EQ(Seat(0)->Mahjongs().size(), 4u);
    EXPECT_EQ(Seat(3)->Mahjongs().size(), 4u) << "a round is given out in one frame";
    RunFor(0.25);
    EXPECT_EQ(Seat(1)->Mahjongs().size(), 8u);
    RunFor(3);
    EXPECT_FALSE(view->IsSending());
    EXPECT_EQ(Seat(0)->Mahjongs().size(), 14u);
    for (int s = 1; s < 4; ++s) EXPECT_EQ(Seat(s)->Mahjongs().size(), 13u);
    // The deal takes 14 + 3 * 13 = 53 tiles out of the wall.
    EXPECT_EQ(view->GridRemain(), 108 - 53);
    const auto& mine = Seat(0)->Mahjongs();
    // The last tile is left out because it stands apart from the row.
    for (std::size_t i = 1; i + 1 < mine.size(); ++i)
        EXPECT_NEAR(std::abs(mine[i]->GetNode().LocalPosition().x -
                             mine[i - 1]->GetNode().LocalPosition().x), 0.028f, 1e-4);
}

TEST_F(MahjongTableViewTest, AThreeSeatDealSkipsTheEmptySeat) {
    SetBoard(FourSeats(3));
    view->InitMahjongGrids(108);
    view->UpdateMahjongWall(7, 0, 108, 0);
    view->SendMahjongs(7, 0, Hands(3));
    EXPECT_EQ(Seat(2)->Mahjongs().size(), 4u);
    EXPECT_EQ(Seat(3)->Mahjongs().size(), 0u);
    RunFor(3.5);
    EXPECT_EQ(Seat(0)->Mahjongs().size(), 14u);
    EXPECT_EQ(Seat(2)->Mahjongs().size(), 13u);
    EXPECT_EQ(Seat(3)->Mahjongs().size(), 0u);
}

TEST_F(MahjongTableViewTest, BadSeatsAndBadDiceChangeNothing) {
    CaptureLog();
    // Banker 5 does not exist, so no deal may start; this call gives the first of the five errors
    // counted below.
    view->SendMahjongs(7, 5, Hands(4));
    EXPECT_FALSE(view->IsSending());
    view->AddMahjongs(4, Card::Create(111), false);
    view->OutMahjongs(-1, Card::Create(111));
    view->AddMahjongAction(9, Value(Parse("{\"card\":111,\"cards\":[111,112,113],\"type\":201}")));
    view->OnAddHuCard(7, Value(Parse("{\"card\":111}")), true);
    int errors = 0;
    for (auto& l : logLines) errors += l.Text == "SeatIndex out of range!";
    EXPECT_EQ(errors, 5);
    // A banker's dice outside 1..6 leave the wall hidden; the seats are still rebuilt.
    auto board = FourSeats();
    auto players = JsonUtil::GetArray(Value(board), "players");
    players->At(0).AsObject()->Set("dices", Value(JsonArray::Create({Value(9), Value(1)})));
    players->At(0).AsObject()->Set("cards", Value(JsonArray::Create({Value(111), Value(999)})));
    Rebuild(board);
    EXPECT_EQ(view->GridRemain(), 0);
    // Adding the two ids makes the check independent of the sorted order: 111 plus 0 for the back.
    ASSERT_EQ(Seat(0)->Mahjongs().size(), 2u);
    EXPECT_EQ(Seat(0)->Mahjongs()[1]->Id() + Seat(0)->Mahjongs()[0]->Id(), 111)
        << "an unknown tile id shows a back";
}

TEST_F(MahjongTableViewTest, AClaimVanishesFromTheDiscardsAndIsBuiltInTheMeld) {
    Seat(2)->OutArea->UpdateMahjongs({Card::Create(113)});
    // No time is run here: the claimed tile leaves seat 2 and the meld appears at seat 0 in the
    // same step.
    view->AddMahjongAction(0, Value(Parse("{\"id\":3,\"card\":113,\"cards\":[111,112,113],"
                                          "\"type\":201,\"originIndex\":2}")));
    EXPECT_TRUE(Seat(2)->OutArea->OutList().empty());
    ASSERT_EQ(Seat(0)->ActionArea->Count(), 1);
}

TEST_F(MahjongTableViewTest, AWonDiscardShowsItsEffectThenLandsInTheWinnersArea) {
    Seat(3)->OutArea->UpdateMahjongs({Card::Create(251)});
    view->OnAddHuCard(2, Value(Parse("{\"card\":251,\"originIndex\":3,\"rawScore\":9}")), true);
    EXPECT_TRUE(Seat(2)->HuArea->HuList().empty());
    // The win is added to the winner's area with a delay, and the discard's node goes later still,
    // within 1.4 s.
    RunFor(1.1);
    ASSERT_EQ(Seat(2)->HuArea->HuList().size(), 1u);
    RunFor(0.3);
    EXPECT_EQ(Seat(3)->OutArea->GetNode().ChildCount(), 0u);
}

TEST_F(MahjongTableViewTest, TheRoundEndDisplayHappensOncePerRound) {
    CaptureLog();
    view->ShowHandMahjongs({});
    ASSERT_GE(logLines.size(), 4u);
    EXPECT_EQ(logLines[0].Text, "Players[0]:Cards is null!");
    // The reset opens a new round, so the empty call above cannot count as its display.
    view->ResetTable();
    ShowCardInfo info;
    info.Cards = {Card::Create(111), Card::Create(121)};
    view->ShowHandMahjongs({info, info});
    EXPECT_EQ(Seat(1)->Mahjongs().size(), 2u);
    ShowCardInfo more;
    more.Cards = {Card::Create(111), Card::Create(121), Card::Create(131)};
    // The longer list must be ignored; two tiles remaining proves that the second call did
    // nothing.
    view->ShowHandMahjongs({more, more});
    EXPECT_EQ(Seat(1)->Mahjongs().size(), 2u);
}

TEST_F(MahjongTableViewTest, TwoSeatsGetLongDiscardLinesCentred) {
    SetBoard(FourSeats(2));
    view->SetOutArea(0);
    EXPECT_EQ(Seat(0)->OutArea->LineLimit, 3);
    EXPECT_EQ(Seat(0)->OutArea->ColumnLimit, 16);
    // The area moves to x 0 because a line of 16 needs the full width; with four seats it returns
    // to its listed position.
    EXPECT_EQ(Seat(0)->OutArea->GetNode().LocalPosition().x, 0);
    SetBoard(FourSeats(4));
    view->SetOutArea(1);
    EXPECT_EQ(Seat(1)->OutArea->ColumnLimit, 8);
    EXPECT_EQ(Seat(1)->OutArea->GetNode().LocalPosition(), MahjongTableView::kOutAreaPositions[1]);
}

TEST_F(MahjongTableViewTest, TheTurnLightFollowsTheSeatPanelsSignal) {
    Store::Root().Do("OnSetPlayingSignal", Value(Parse("{\"playing\":true,\"orientation\":2}")));
    EXPECT_TRUE(view->Center->PlayingSignal[2]->ActiveSelf());
    // No seat has orientation 7, so this signal must be harmless. The next one turns off the light
    // lit at the start.
    Store::Root().Do("OnSetPlayingSignal", Value(Parse("{\"playing\":true,\"orientation\":7}")));
    Store::Root().Do("OnSetPlayingSignal", Value(Parse("{\"playing\":false,\"orientation\":2}")));
    EXPECT_FALSE(view->Center->PlayingSignal[2]->ActiveSelf());
}

TEST_F(MahjongTableViewTest, TheExchangeDieTurnsThePiles) {
    Node* c = view->ChangeContainer.Get();
    // A die of 3 leaves the piles unturned, so the angle is still 0 after the animation, while 1
    // turns them by 90 degrees.
    EXPECT_EQ(view->ChangeAnimation(3), 4);
    RunFor(2.2);
    EXPECT_NEAR(c->LocalEulerAngles().y, 0, 1e-3);
    view->ChangeAnimation(1);
    RunFor(1.3);
    EXPECT_NEAR(c->LocalEulerAngles().y, 0, 1e-3) << "the turn starts after 1.4 s";
    RunFor(0.9);
    EXPECT_NEAR(c->LocalEulerAngles().y, 90, 1e-2);
}

}  // namespace
}  // namespace dova
