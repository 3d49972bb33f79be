/*
 * Checks how claimed melds are laid out beside a hand: which seat gave the tile, where each tile,
 * arrow and added-kong icon sits, and how stored melds are rebuilt. The game on the board decides
 * between the plain row and the layout with a turned tile, so each layout test sets the board
 * before it adds a meld.
 */
#include "table/MahjongActionArea.h"

#include <gtest/gtest.h>

#include "table/MahjongView.h"
#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class MahjongActionAreaTest : public test::TableFixture {
protected:
    MahjongActionArea* Area(int seat = 0) { return Seat(seat)->ActionArea.Get(); }
    static CardList Cards(std::initializer_list<int> ids) {
        CardList out;
        for (int id : ids) out.push_back(Card::Create(id));
        return out;
    }
};

TEST_F(MahjongActionAreaTest, ComputerVicGivesTheGivingSeatRelativeToTheMeld) {
    // The result is origin minus index, wrapped into 0 to 3: index 1 and origin 0 give -1, so 3.
    // Origins outside the seats wrap as well: 2 and -6 give -8, so 0.
    struct Case { int index, origin, vic; };
    for (Case c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{2, 0, 2}, Case{1, 0, 3}, Case{3, 0, 1},
                   Case{3, 2, 3}, Case{0, 7, 3}, Case{2, -6, 0}})
        EXPECT_EQ(MahjongActionArea::ComputerVic(c.index, c.origin), c.vic)
            << c.index << " from " << c.origin;
}

TEST_F(MahjongActionAreaTest, APlainPungFromTheOppositeSeatHasItsArrow) {
    SetBoard(FourSeats(4, "xlmj"));
    Area()->AddAction(5, MahjongActionType::Peng, Cards({111, 112, 113}), 0, 2);
    auto* meld = Area()->Containers()[0];
    ASSERT_EQ(meld->MjList().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(meld->MjList()[i]->GetNode().LocalPosition().x, 0.028f * i, 1e-6);
    ASSERT_NE(meld->Arrow(), nullptr);
    EXPECT_EQ(meld->Arrow()->LocalPosition(), (Vec3{0.028f, 0.0104f, 0.008f}));
    test::ExpectRotation(meld->Arrow(), {90, 180, 0});
    // Three tiles of 0.028 make 0.084, and a gap of 0.01 puts the meld at -0.094.
    EXPECT_NEAR(meld->GetNode().LocalPosition().x, -(0.084f + 0.01f), 1e-6);

    // The same id again as an added kong: redrawn in place, fourth tile on the middle one.
    Area()->AddAction(5, MahjongActionType::BuGang, Cards({111, 112, 113, 110}), 0, 2);
    // The count stays at 1 because id 5 is already there, so the earlier meld pointer is still the
    // one to inspect. The fourth tile shares the middle tile's x and is raised by 0.02.
    ASSERT_EQ(Area()->Count(), 1);
    EXPECT_EQ(meld->MjList()[3]->GetNode().LocalPosition(), (Vec3{0.028f, 0.02f, 0}));
    ASSERT_NE(meld->BuIcon(), nullptr);
    EXPECT_TRUE(meld->BuIcon()->ActiveSelf());
    EXPECT_FALSE(meld->Arrow()->ActiveSelf());
}

TEST_F(MahjongActionAreaTest, SideBySidePungAndKongTurnTheClaimedTile) {
    SetBoard(FourSeats(4, "xzdd"));
    Area()->AddAction(1, MahjongActionType::Peng, Cards({111, 112, 113}), 0, 2);
    auto* pung = Area()->Containers()[0];
    // These are tile centres, with an upright tile 0.028 wide and a turned one 0.038: 0.014, then
    // 0.028 + 0.019 = 0.047, then 0.066 + 0.014 = 0.08. The full width is 0.094.
    const float xs[] = {0.014f, 0.047f, 0.08f};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(pung->MjList()[i]->GetNode().LocalPosition().x, xs[i], 1e-6);
    EXPECT_EQ(pung->MjList()[1]->CurrentViewState(), MjState::HorizontalFront);
    EXPECT_NEAR(pung->MjList()[1]->GetNode().LocalPosition().z, 0.0051f, 1e-6);
    EXPECT_NEAR(pung->Width(), 0.094f, 1e-6);

    Area()->AddAction(2, MahjongActionType::Gang, Cards({221, 222, 223, 220}), 0, 2);
    auto* kong = Area()->Containers()[1];
    EXPECT_EQ(kong->MjList()[2]->CurrentViewState(), MjState::HorizontalFront)
        << "a kong from the opposite seat turns its third tile";
    EXPECT_EQ(kong->MjList()[0]->CurrentViewState(), MjState::Front);
    EXPECT_NEAR(kong->Width(), 0.028f * 3 + 0.038f, 1e-6);
    // Melds stack outwards, each followed by a gap of 0.01: 0.104 for the pung plus 0.122 + 0.01
    // for the kong puts the kong at -0.236.
    EXPECT_NEAR(kong->GetNode().LocalPosition().x, -(0.094f + 0.01f + kong->Width() + 0.01f), 1e-6);
}

TEST_F(MahjongActionAreaTest, RebuildDecodesKindsLikeLivePlayAndSkipsWins) {
    SetBoard(FourSeats(4, "xlmj"));
    auto melds = JsonLite::DeserializeObject(
                     "{\"m\":[{\"id\":1,\"type\":202,\"cards\":[111,112,113],\"originIndex\":1},"
                     "{\"id\":2,\"type\":306,\"cards\":[221,222,223,220],\"originIndex\":0},"
                     "{\"id\":3,\"type\":402,\"cards\":[331]},{\"id\":4,\"type\":201,\"cards\":[]},"
                     "{\"id\":5,\"type\":203,\"cards\":[141,142,143],\"originIndex\":3}]}")
                     .AsObject();
    Area()->UpdateMahjongs(JsonUtil::GetArray(Value(melds), "m"), 0);
    // Three of the five entries remain: type 402 is left out although it has a card, and the 201
    // entry because its card list is empty. The others keep their stored order.
    ASSERT_EQ(Area()->Count(), 3);
    EXPECT_EQ(Area()->Containers()[0]->Type, MahjongActionType::QiangGang);
    EXPECT_EQ(Area()->Containers()[1]->Type, MahjongActionType::BuGangDisable);
    EXPECT_EQ(Area()->Containers()[2]->Type, MahjongActionType::Chi);
}

}  // namespace
}  // namespace dova
