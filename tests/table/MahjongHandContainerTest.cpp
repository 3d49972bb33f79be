/*
 * Drives a seat's hand through its life: row layout, sorting, dealing, drawing, discarding,
 * melding, winning, the open display and a rebuild from board data. Seat 0 is the viewer, whose
 * hand holds known tiles, while other seats mostly hold backs, so several operations choose tiles
 * differently for them. Tiles enter through Fill(), AddAMahjong() or a dealt packet, and the
 * checks read the resulting row, node positions and neighbouring areas. Some behaviour also
 * depends on shared state outside the hand: the current TableRule, the Store and
 * SelectCard::DontSubmit.
 */
#include "table/MahjongHandContainer.h"

#include <gtest/gtest.h>

#include "rules/RuleFactory.h"
#include "rules/Rule.h"
#include "table/MahjongActionArea.h"
#include "table/MahjongHuArea.h"
#include "table/MahjongOutArea.h"
#include "table/MahjongView.h"
#include "tests/support/TableFixture.h"

namespace dova {
namespace {

class MahjongHandContainerTest : public test::TableFixture {
protected:
    static CardList Cards(std::initializer_list<int> ids) {
        CardList out;
        // Id 0 stands for a face-down tile, so a list of zeros makes a hand of backs.
        for (int id : ids) out.push_back(id ? Card::Create(id) : Card::CreateBackCard());
        return out;
    }
    static std::vector<int> Ids(const std::vector<MahjongView*>& tiles) {
        std::vector<int> out;
        for (auto* t : tiles) out.push_back(t->Id());
        return out;
    }
    // Puts the tiles in place with animation off, so the row can be checked without running time.
    void Fill(MahjongHandContainer* hand, std::initializer_list<int> ids, MjState pose = MjState::Stand) {
        ShowCardInfo info;
        info.Cards = Cards(ids);
        hand->ToSendMahjong(info, pose, HandState::Combine, false);
    }
};

TEST_F(MahjongHandContainerTest, TheRowStartsAtTheSamePlaceForEveryLength) {
    // The start -0.182 equals -6.5 * 0.028, the left end of a centred row of 13. Shorter rows keep
    // that start rather than being centred again, so tiles do not shift sideways when a meld
    // shortens the hand.
    MahjongHandContainer* hand = Seat(1);
    EXPECT_TRUE(hand->GetMahjongsPosition(0, HandState::Combine).empty());
    for (int length : {13, 11, 8, 2}) {
        auto p = hand->GetMahjongsPosition(length, HandState::Combine);
        ASSERT_EQ(static_cast<int>(p.size()), length);
        EXPECT_NEAR(p[0].x, -0.182f, 1e-6) << length;
    }
    auto split = hand->GetMahjongsPosition(14, HandState::Split);
    ASSERT_EQ(split.size(), 14u);
    EXPECT_NEAR(split[0].x, -0.182f, 1e-6);
    EXPECT_NEAR(split[12].x, -0.182f + 12 * 0.028f, 1e-6);
    EXPECT_NEAR(split[13].x - split[12].x, 1.4f * 0.028f, 1e-6) << "the drawn tile apart by 0.4";
    auto send = hand->GetMahjongsPositionOnSend(HandState::Split);
    EXPECT_NEAR(send[0].x, -6.5f * 0.028f, 1e-6);
    // Both layouts agree on the drawn tile: 12 steps of 0.028 plus one of 1.4 make 13.4, and -6.5
    // + 13.4 = 6.9.
    EXPECT_NEAR(send[13].x, 6.9f * 0.028f, 1e-6);
    // The viewer's mirrored row keeps its start too.
    EXPECT_NEAR(Seat(0)->GetMahjongsPosition(11, HandState::Combine)[0].x, 0.182f, 1e-6);
}

TEST_F(MahjongHandContainerTest, SortPutsWildTilesFirstThenSuitsByWeightHonoursLast) {
    auto rule = std::shared_ptr<Rule>(RuleFactory::Create("nnmj"));
    // The wild code is a tile id without its last digit, so 25 matches tile 251.
    rule->LaiziCode = 25;
    TableRule::Set(rule);
    MahjongHandContainer* me = Seat(0);
    // Three tiles of the 1xx suit against one each of 3xx and 2xx put 1xx first; the tie leaves
    // 3xx ahead of 2xx. The weights are set before Sort(), which orders the suits by them.
    me->InitSortWeights(Cards({111, 112, 113, 311, 221}), false);
    Fill(me, {451, 311, 221, 113, 251, 11, 111, 411});
    auto sorted = me->Sort(me->Mahjongs());
    EXPECT_EQ(Ids(sorted), (std::vector<int>{251, 111, 113, 311, 221, 11, 411, 451}));
}

TEST_F(MahjongHandContainerTest, SuitWeightsFollowCountsWithTheExcludedSuitLast) {
    MahjongHandContainer* me = Seat(0);
    me->InitSortWeights(Cards({111, 311, 211}), false);
    EXPECT_EQ(me->CardTypes(), (std::vector<CardType>{CardType::Characters, CardType::Bamboo,
                                                      CardType::Dots}))
        << "equal counts keep the first order";
    auto rule = std::shared_ptr<Rule>(RuleFactory::Create("xzdd"));
    rule->ExcludeType = CardType::Bamboo;
    TableRule::Set(rule);
    // The 1xx and 3xx suits have five tiles each and 2xx has three. Bamboo still comes last
    // because it is the excluded suit, which outranks its count.
    me->InitSortWeights(Cards({111, 112, 113, 121, 122, 311, 312, 313, 321, 322, 211, 212, 213}),
                        false);
    EXPECT_EQ(me->CardTypes(), (std::vector<CardType>{CardType::Characters, CardType::Dots,
                                                      CardType::Bamboo}));
    // The computed weights are also written to the Store, where the first suit has 3 and the last
    // has 1.
    EXPECT_EQ(Store::Root().GetInt("__sortWeights.4", 0), 3);
    EXPECT_EQ(Store::Root().GetInt("__sortWeights.2", 0), 1);

    auto board = FourSeats();
    JsonUtil::GetArray(Value(board), "players")->At(0).AsObject()->Set(
        "sortWeight", Value(JsonArray::Create({Value(3), Value(7), Value(1), Value(2)})));
    SetBoard(board);
    // With the flag true the weights come from the player's sortWeight list instead of the counts:
    // the hand has a single Characters tile, yet Bamboo gets the highest weight.
    me->InitSortWeights(Cards({111}), true);
    EXPECT_EQ(me->SordWeights().at(CardType::Bamboo), 4);
    EXPECT_EQ(me->SordWeights().at(CardType::Characters), 3);
    EXPECT_EQ(me->SordWeights().at(CardType::Dots), 2);
}

TEST_F(MahjongHandContainerTest, ReweightingThatOnlySwapsEmptySuitsReportsNoChange) {
    MahjongHandContainer* me = Seat(0);
    me->InitSortWeights({}, false);
    auto rule = std::shared_ptr<Rule>(RuleFactory::Create("xzdd"));
    rule->ExcludeType = CardType::Characters;
    TableRule::Set(rule);
    // The order does change here, as the next check shows, but no tile in the hand would move, so
    // the result is false. A caller can use it to decide whether the row needs sorting again.
    EXPECT_FALSE(me->UpdateSortWeights({}));
    EXPECT_EQ(me->CardTypes().back(), CardType::Characters);
    // One Dots tile now has to lead, so the result turns true.
    EXPECT_TRUE(me->UpdateSortWeights(Cards({211})));
    EXPECT_EQ(me->CardTypes().front(), CardType::Dots);
}

TEST_F(MahjongHandContainerTest, AFullHandKeepsAFacedDrawnTileApartButSortsABack) {
    MahjongHandContainer* hand = Seat(1);
    Fill(hand, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    MahjongView* drawn = hand->AddAMahjong(Card::Create(111), MjState::Stand, false);
    ASSERT_EQ(hand->LastGetMahjong(), drawn);
    EXPECT_NEAR(drawn->GetNode().LocalPosition().x, -0.182f + 13.4f * 0.028f, 1e-6);
    // SordMahjongs() takes the drawn tile separately: a faced one stays last whatever its value,
    // which keeps it in the spaced fourteenth place.
    auto order = hand->SordMahjongs(hand->Mahjongs(), drawn);
    EXPECT_EQ(order.back(), drawn);
    MahjongHandContainer* other = Seat(2);
    Fill(other, {111, 112, 113, 114, 115, 116, 117, 118, 119, 121, 122, 123, 124});
    MahjongView* back = other->AddAMahjong(Card::CreateBackCard(), MjState::Stand, false);
    EXPECT_EQ(other->SordMahjongs(other->Mahjongs(), back).front(), back)
        << "a face-down drawn tile is sorted with the rest";
}

TEST_F(MahjongHandContainerTest, ThePacketOfTheFourteenthTileDropsItInLater) {
    MahjongHandContainer* hand = Seat(1);
    // The list holds twelve backs, so the packet of two that follows brings the thirteenth and the
    // fourteenth tile.
    CardList thirteen = Cards({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    hand->StartTask(hand->SendMahjong(12, MjState::Stand, thirteen));
    hand->StartTask(hand->SendMahjong(2, MjState::Stand, Cards({0, 0})));
    // The thirteenth tile is placed at once, while the fourteenth waits and appears between 0.45
    // and 0.55 s later. Code that counts the hand straight after the deal sees 13.
    EXPECT_EQ(hand->Mahjongs().size(), 13u);
    RunFor(0.45);
    EXPECT_EQ(hand->Mahjongs().size(), 13u);
    RunFor(0.1);
    ASSERT_EQ(hand->Mahjongs().size(), 14u);
    EXPECT_NEAR(hand->Mahjongs().back()->GetNode().LocalPosition().x, -0.182f + 13.4f * 0.028f, 1e-5);
    // A dealt fourteenth tile takes the spaced place but is not recorded as a drawn tile.
    EXPECT_EQ(hand->LastGetMahjong(), nullptr);
}

TEST_F(MahjongHandContainerTest, DrawingAFlowerKeepsDiscardsBlocked) {
    MahjongHandContainer* me = Seat(0);
    // The flag is static, so it is set here by hand instead of relying on what an earlier test
    // left. Tile 51 must leave it true; the ordinary tile 111 clears it.
    SelectCard::DontSubmit = true;
    me->AddAMahjong(Card::Create(51), MjState::Stand, false);
    EXPECT_TRUE(SelectCard::DontSubmit);
    me->AddAMahjong(Card::Create(111), MjState::Stand, false);
    EXPECT_FALSE(SelectCard::DontSubmit);
}

TEST_F(MahjongHandContainerTest, AnotherSeatGivesUpBacksByMeldKind) {
    // The number of backs lost depends on the meld type and not on the tiles listed: 301, 302 and
    // 303 all list four tiles but cost four, three and one.
    struct Case { int type; int cards; int removed; };
    for (Case c : {Case{201, 3, 2}, Case{301, 4, 4}, Case{303, 4, 1}, Case{307, 4, 1},
                   Case{302, 4, 3}, Case{101, 3, 0}, Case{401, 1, 0}}) {
        MahjongHandContainer* hand = Seat(1);
        // The cases share one seat, so its earlier meld and row are cleared before the hand is
        // filled again.
        hand->ClearHandContainer();
        Fill(hand, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        std::string ids = c.cards == 4 ? "[221,222,223,220]" : c.cards == 3 ? "[221,222,223]" : "[221]";
        hand->AddMahjongAction(1, Value(Parse("{\"id\":1,\"type\":" + std::to_string(c.type) +
                                              ",\"card\":221,\"cards\":" + ids + ",\"originIndex\":0}")),
                               false);
        EXPECT_EQ(hand->Mahjongs().size(), 13u - c.removed) << c.type;
    }
}

TEST_F(MahjongHandContainerTest, TheViewersMeldTakesItsTilesAndSetsTheDiscardFlag) {
    MahjongHandContainer* me = Seat(0);
    Fill(me, {111, 112, 131, 141, 151});
    // Tile 113 is the claimed one and was never in the hand, so only 111 and 112 leave the row.
    me->AddMahjongAction(0, Value(Parse("{\"id\":1,\"type\":201,\"card\":113,\"cards\":[111,112,113],"
                                        "\"originIndex\":2}")),
                         false);
    EXPECT_EQ(Ids(me->Mahjongs()), (std::vector<int>{131, 141, 151}));
    EXPECT_FALSE(SelectCard::DontSubmit);
    me->AddMahjongAction(0, Value(Parse("{\"id\":2,\"type\":301,\"card\":131,\"cards\":[131,132,133,130],"
                                        "\"originIndex\":0}")),
                         false);
    // After a 301 meld discards are blocked again, whereas the 201 meld before it left them open.
    EXPECT_TRUE(SelectCard::DontSubmit);
}

TEST_F(MahjongHandContainerTest, ASelfDrawnWinOnAnotherSeatTakesItsDrawnTile) {
    MahjongHandContainer* hand = Seat(3);
    Fill(hand, {0, 0, 0, 0});
    // The seat arguments are the winner and the source; 3 and 3 means self-drawn, so a tile has to
    // leave the hand. In the second call the source is seat 1, and the winning tile comes from
    // outside the row.
    hand->AddHuMahjong(Card::Create(251), 3, 3, 8, true);
    EXPECT_EQ(hand->Mahjongs().size(), 3u) << "the first tile when no drawn tile is recorded";
    hand->AddHuMahjong(Card::Create(252), 3, 1, 8, true);
    EXPECT_EQ(hand->Mahjongs().size(), 3u) << "a win on a discard takes nothing";
    EXPECT_EQ(hand->HuArea->HuList().size(), 2u);
}

TEST_F(MahjongHandContainerTest, OpenDisplayReusesTheRowAndDropsSurplusTiles) {
    CaptureLog();
    MahjongHandContainer* hand = Seat(2);
    Fill(hand, {0, 0, 0, 0});
    MahjongView* drawn = hand->AddAMahjong(Card::CreateBackCard(), MjState::Stand, false);
    ShowCardInfo info;
    info.Cards = Cards({111, 112, 113});
    // Five tiles stand in the row and three are shown. The first three are reused with new faces,
    // and the two left over are destroyed with one warning each.
    hand->ShowHandMahjongs(info, false);
    EXPECT_EQ(Ids(hand->Mahjongs()), (std::vector<int>{111, 112, 113}));
    // A NodeHandle can be asked about a node after its destruction, which a plain pointer does not
    // allow.
    EXPECT_FALSE(NodeHandle(&drawn->GetNode()).IsAlive()) << "the drawn tile moved last and went";
    int warnings = 0;
    for (auto& l : logLines) warnings += l.Text == "手牌数量出错！2";
    EXPECT_EQ(warnings, 2);
    for (auto* t : hand->Mahjongs()) EXPECT_EQ(t->CurrentViewState(), MjState::Front);
}

TEST_F(MahjongHandContainerTest, AnOtherSeatsDiscardHidesWhichTileWasDrawn) {
    MahjongHandContainer* hand = Seat(1);
    Fill(hand, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    MahjongView* drawn = hand->AddAMahjong(Card::CreateBackCard(), MjState::Stand, false);
    hand->OutMahjong(Card::Create(111), 0, false);
    EXPECT_EQ(hand->Mahjongs().size(), 13u);
    // The drawn back must not stay at the end of the row, or the others could tell whether the
    // seat kept it.
    EXPECT_NE(hand->Mahjongs().back(), drawn);
    EXPECT_EQ(hand->OutArea->OutList().size(), 1u);
    // One tile and none: no random index is drawn from an empty range.
    MahjongHandContainer* small = Seat(3);
    Fill(small, {0});
    small->AddAMahjong(Card::CreateBackCard(), MjState::Stand, false);
    small->OutMahjong(Card::Create(121), 0, false);
    EXPECT_EQ(small->Mahjongs().size(), 1u);
    small->ClearHandContainer();
    // The row is empty now, and the discard must still reach the table.
    view->OutMahjongs(3, Card::Create(122));
    EXPECT_EQ(small->OutArea->OutList().size(), 1u);
}

TEST_F(MahjongHandContainerTest, ARebuildPutsTheDrawnTileApartAndTheWonTileInItsArea) {
    auto board = FourSeats(4, "xlmj");
    SetBoard(board);
    // Tile 121 is listed in both cards and drawns. It is counted once, so the hand has 14 tiles,
    // and the drawns entry only selects which of them stands apart.
    Value player(Parse("{\"uid\":1,\"cards\":[111,112,113,121,122,123,131,132,133,141,142,143,151,152],"
                       "\"drawns\":[121],\"discards\":[211],\"huCards\":[{\"card\":251,\"index\":0,"
                       "\"originIndex\":2}],\"melds\":[]}"));
    MahjongHandContainer* me = Seat(0);
    me->UpdateHandContainer(player, 0, false, false);
    ASSERT_EQ(me->Mahjongs().size(), 14u);
    EXPECT_EQ(me->LastGetMahjong()->Id(), 121);
    EXPECT_NEAR(me->LastGetMahjong()->GetNode().LocalPosition().x,
                me->GetMahjongsPosition(14, HandState::Split)[13].x, 1e-6);
    EXPECT_EQ(me->OutArea->OutList().size(), 1u);
    EXPECT_EQ(me->HuArea->HuList().size(), 1u);
    EXPECT_EQ(me->Mahjongs()[0]->GetNode().Layer(), 9) << "the viewer's tiles are on the hand layer";
}

}  // namespace
}  // namespace dova
