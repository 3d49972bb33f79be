// The room panel: titles and room lines by game and room kind, the tile count and the exchange
// board through the board states.
#include "overlay/UIRoomInfo.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "overlay/UIMahjong.h"
#include "tests/overlay/OverlayWidgetFixture.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

// Builds the panel by hand, with one child node for each part the panel refers to, so no window
// template is needed. The tests then put a board into the store and call InitUI or SetXLInfo, or
// let the panel react to the store.
class UIRoomInfoTest : public test::OverlayWidgetFixture {
protected:
    void SetUp() override {
        OverlayWidgetFixture::SetUp();
        root = Make("RoomInfo");
        info = root->AddComponent<UIRoomInfo>();
        // A reference stores only a node handle, and Get() looks up the component on that node.
        // The Text therefore has to be added to the node too, or the reference would resolve to
        // nothing.
        auto text = [&](ComponentRef<Text>& ref, const char* name) {
            Node* n = root->CreateChild(name);
            n->AddComponent<Text>();
            ref.node = NodeHandle(n);
        };
        text(info->RoomName, "RoomName");
        text(info->MahjongCount, "MahjongCount");
        text(info->BaseScore, "BaseScore");
        text(info->SaveText, "SaveText");
        text(info->OnlinePlayerNumber, "Online");
        text(info->GameType, "GameType");
        text(info->MatchName, "MatchName");
        Node* bg = root->CreateChild("MahjongCountBG");
        bg->AddComponent<UIImage>();
        info->MahjongCountBG.node = NodeHandle(bg);
        info->MahjongCountText = NodeHandle(root->CreateChild("MahjongCountText"));
        Node* xl = root->CreateChild("XLInfo");
        board = xl->AddComponent<UIRoomInfoBoard_XLMJ>();
        info->XLInfo.node = NodeHandle(xl);
        Node* sign = xl->CreateChild("ChangeType");
        sign->AddComponent<UIImage>();
        board->ChangeType.node = NodeHandle(sign);
        Node* rule = xl->CreateChild("RuleName");
        rule->AddComponent<Text>();
        board->RuleName.node = NodeHandle(rule);
        Node* tiles = xl->CreateChild("Tiles");
        board->MahjongsContainer = NodeHandle(tiles);
        // Three tiles match the three cards a player passes on in the exchange. Their order here
        // is the order in which icons[0] to icons[2] are compared later.
        for (int i = 0; i < 3; ++i) {
            Node* t = tiles->CreateChild("T");
            icons[i] = t->AddComponent<UIMahjong>();
            board->Mahjongs[static_cast<std::size_t>(i)].node = NodeHandle(t);
        }
    }
    // Replaces the whole board, so a field that the new JSON leaves out is gone and not inherited
    // from the board before. The tests rely on this when they call it several times.
    void Board(const char* json) { Store::Root().Set("board", JsonLite::DeserializeObject(json)); }
    // Needs a reference that SetUp has bound, because the result of Get() is used unchecked.
    std::string TextOf(const ComponentRef<Text>& ref) const { return ref.Get()->GetText(); }
    Node* root = nullptr;
    UIRoomInfo* info = nullptr;
    UIRoomInfoBoard_XLMJ* board = nullptr;
    UIMahjong* icons[3] = {};
};

// Three boards go through the same panel one after another, so each InitUI must also undo what the
// previous one left: the score line is emptied again and the save text changes from hidden to
// shown.
TEST_F(UIRoomInfoTest, TitlesAndRoomLinesFollowTheGameAndRoomKind) {
    // The key is put together from the board below: game "xzdd", the gold room kind and configId 3
    // give "xzdd_gold_3". The board carries no player count itself.
    Store::Root().Set("resource.onlinePlayersNumber.xzdd_gold_3", 1286);
    Board(R"({"config":{"game":"xzdd","roomType":2,"configId":3,"name":"高手场","baseScore":12000}})");
    info->InitUI();
    EXPECT_EQ(TextOf(info->GameType), "川麻·血战到底");
    EXPECT_EQ(TextOf(info->RoomName), "赚金场 高手场");
    // The number goes through the same formatter as in the panel, so this checks the prefix and
    // the chosen value, not the number format.
    EXPECT_EQ(TextOf(info->BaseScore), "基数:" + DataUtil::FormatNumber(12000));
    EXPECT_EQ(TextOf(info->OnlinePlayerNumber), "(1286)");
    EXPECT_FALSE(info->SaveText.Get()->GetNode().ActiveSelf());
    EXPECT_EQ(info->MahjongCount.Get()->GetNode().LocalPosition().x, 110);
    EXPECT_EQ(info->XLInfo.Get()->GetNode().LocalPosition().x, 70);
    EXPECT_FALSE(info->MahjongCountText.Get()->ActiveSelf());

    // This room has neither a base score nor a configId, so the score line is empty and the player
    // count falls back to "(0)". The save text appears because the first player's status has
    // isContinueGame set.
    Board(R"({"config":{"game":"xlmj","roomType":5,"name":"猎神一"},
              "players":[{"status":{"isContinueGame":true}}]})");
    info->InitUI();
    EXPECT_EQ(TextOf(info->GameType), "血流换三张");
    EXPECT_EQ(TextOf(info->RoomName), "猎神场 猎神一");
    EXPECT_EQ(TextOf(info->BaseScore), "");
    EXPECT_TRUE(info->SaveText.Get()->GetNode().ActiveSelf());
    EXPECT_EQ(TextOf(info->OnlinePlayerNumber), "(0)") << "no count known";
    EXPECT_EQ(info->MahjongCount.Get()->GetNode().LocalPosition().x, 80);

    // For this game the title also depends on dianPaoWithHZLimit: 1 gives "红中自摸", while Title with
    // 0, asked for directly at the end, gives "红中麻将".
    Board(R"({"config":{"game":"dztdh","roomType":2,"name":"新手场","dianPaoWithHZLimit":1}})");
    info->InitUI();
    EXPECT_EQ(TextOf(info->GameType), "红中自摸");
    // This game enlarges the count, shows the separate text node and switches the background node
    // off. 1.5 has an exact float value, so comparing for equality works.
    EXPECT_EQ(info->MahjongCount.Get()->GetNode().LocalScale().x, 1.5f);
    EXPECT_TRUE(info->MahjongCountText.Get()->ActiveSelf());
    EXPECT_FALSE(info->MahjongCountBG.Get()->GetNode().ActiveSelf());
    EXPECT_EQ(UIRoomInfo::Title("dztdh", 0), "红中麻将");
}

TEST_F(UIRoomInfoTest, TheWallCountFollowsTheBoardWhileShown) {
    Board(R"({"config":{"game":"xzdd","roomType":2},"remain":55})");
    // The board is already stored when the panel is switched off and on, so showing the panel has
    // to bring up the current 55.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(TextOf(info->MahjongCount), "55");
    // Writes only the nested field. The panel must notice a change below "board", not just a
    // replaced board.
    Store::Root().Set("board.remain", 54);
    EXPECT_EQ(TextOf(info->MahjongCount), "54");
    // A hidden panel no longer follows the store: 12 is written, yet the text keeps the 54 it had
    // when it was hidden.
    root->SetActive(false);
    Store::Root().Set("board.remain", 12);
    EXPECT_EQ(TextOf(info->MahjongCount), "54");
}

TEST_F(UIRoomInfoTest, TheExchangeBoardNamesTheExchangeThenShowsWhatCameIn) {
    // The sign is looked up by sprite name, so the atlas has to exist before the board shows it,
    // and the local variable keeps it until the test ends.
    test::TestAtlas atlas("TableAtlas", {"change1", "change2", "change3"});
    // The player with index 2 is listed before the one with index 0, so taking the first entry
    // would show 111, 112, 113. The expected tiles belong to index 0, which means the lookup goes
    // by index and not by position.
    Board(R"({"config":{"game":"xzdd","roomType":2},"state":25,
              "changeData":{"state":2,"dice":4,"players":[{"index":2,"cards":[111,112,113]},
                                                          {"index":0,"cards":[262,182,271]}]}})");
    // The exchange data is already complete in the store, but state 25 still shows only the name.
    // The result waits for a later state.
    info->SetXLInfo(25);
    EXPECT_TRUE(board->GetNode().ActiveSelf());
    EXPECT_EQ(board->RuleName.Get()->GetText(), "换三张") << "still exchanging";
    EXPECT_FALSE(board->MahjongsContainer.Get()->ActiveSelf());

    info->SetXLInfo(26);
    EXPECT_FALSE(board->RuleName.Get()->GetNode().ActiveSelf());
    EXPECT_TRUE(board->MahjongsContainer.Get()->ActiveSelf());
    ASSERT_NE(board->ChangeType.Get()->GetSprite(), nullptr);
    EXPECT_EQ(board->ChangeType.Get()->GetSprite()->name, "change3");
    // The cards came as 262, 182, 271 and are shown in ascending order: 182, 262, 271. Die 4 picks
    // the sprite "change3".
    EXPECT_EQ(icons[0]->Data()->Id(), 182);
    EXPECT_EQ(icons[1]->Data()->Id(), 262);
    EXPECT_EQ(icons[2]->Data()->Id(), 271);

    // One card for three slots: the first tile takes 111 and the next is reset to id 0, so no tile
    // of the previous exchange stays visible.
    board->SetChangeType(7, {111});
    EXPECT_EQ(board->ChangeType.Get()->GetSprite()->name, "change3") << "an unknown die keeps the sign";
    EXPECT_EQ(icons[0]->Data()->Id(), 111);
    EXPECT_EQ(icons[1]->Data()->Id(), 0) << "a tile back past the list";

    // A late board state is not enough to show tiles. With changeData.state at 1 instead of 2,
    // even state 30 goes back to the rule name.
    Store::Root().Set("board.changeData.state", 1);
    info->SetXLInfo(30);
    EXPECT_EQ(board->RuleName.Get()->GetText(), "换三张") << "no exchange done";
}

TEST_F(UIRoomInfoTest, WhileGatheringTheCountAndTheBoardAreHidden) {
    Board(R"({"config":{"game":"xlmj","roomType":2}})");
    info->SetXLInfo(10);
    EXPECT_FALSE(info->MahjongCount.Get()->GetNode().ActiveSelf());
    // The background is hidden through its alpha here, while the "dztdh" layout deactivates the
    // node. Code that tests visibility has to look at the right one of the two.
    EXPECT_EQ(info->MahjongCountBG.Get()->color.a, 0.0f);
    EXPECT_FALSE(board->GetNode().ActiveSelf());
    info->SetXLInfo(20);
    EXPECT_TRUE(info->MahjongCount.Get()->GetNode().ActiveSelf());
    EXPECT_EQ(info->MahjongCountBG.Get()->color.a, 1.0f);
    EXPECT_TRUE(board->GetNode().ActiveSelf());
    // The state stays at 20 and only the game changes, so the exchange board depends on both.
    Board(R"({"config":{"game":"nnmj","roomType":2}})");
    info->SetXLInfo(20);
    EXPECT_FALSE(board->GetNode().ActiveSelf()) << "no exchange in this rule set";
}

}  // namespace
}  // namespace dova
