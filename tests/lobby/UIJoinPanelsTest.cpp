/*
 * Opens the gold and hunt join windows from JSON arguments and checks their texts, their buttons
 * and the join messages they raise. The fixture records the context of each "board.join.room" on
 * the root store as serialized text, so a press can be checked by comparing strings. Answer plays
 * the other half of the exchange: it raises "board.info.showed" with an operation in a chosen
 * state, and that state decides whether the panel can be pressed again.
 */
#include "lobby/UIJoinPanels.h"

#include <gtest/gtest.h>

#include "core/Operation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/lobby/LobbyViewFixture.h"

namespace dova {
namespace {

class UIJoinPanelsTest : public test::LobbyViewFixture {
protected:
    void SetUp() override {
        LobbyViewFixture::SetUp();
        Store::Root().Register(this, "board.join.room", [this](Store*, ObserverCallbackEventArgs& e) {
            joins.push_back(JsonLite::SerializeObject(e.Context));
        });
    }
    void TearDown() override {
        // The callback captures this, so it must not stay registered once the test object is gone.
        Store::Root().Unregister(this);
        LobbyViewFixture::TearDown();
    }
    static void Answer(OperationState state) {
        auto operation = std::make_shared<Operation>();
        // The state is set before the operation goes out, because the panel reacts inside Do; the
        // tests check CanClicked right after Answer without running a frame.
        operation->SetState(state);
        Store::Root().Do("board.info.showed", Value(std::static_pointer_cast<Record>(operation)));
    }
    static void Press(const NodeHandle& node) { node.Get()->GetComponent<Button>()->Press(); }
    std::vector<std::string> joins;
};

// Game type, board type and id together lead to the key "xzdd_gold_2" that the first test fills.
constexpr const char* kGold = R"({"gameType": "xzdd", "boardType": 2, "itemData":
    {"id": 2, "name": "初级场", "baseScore": 123456, "minScore": 15000}})";

TEST_F(UIJoinPanelsTest, GoldPanelShowsTheRoomAndSendsOneJoinAtATime) {
    Store::Root().Set("resource.matchInfo.xzdd_gold_2.maxWinStreakCount", 4);
    auto* panel = Open<UIGoldJoin>("GoldJoinWindow", kGold);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TitleText.Get()->GetText(), "川麻·血战到底-初级场");
    EXPECT_EQ(panel->WinStreakMax.Get()->GetText(), "最高获得4连胜");
    // The base score drops its fraction, 123456 / 10000 = 12.3 shown as 12, while the entry fee
    // keeps one decimal, 15000 / 10000 = 1.5.
    EXPECT_EQ(panel->BaseScore.Get()->GetText(), "基数：12万");
    EXPECT_EQ(panel->Fee.Get()->GetText(), "<size=30>入场：</size>1.5万金币");

    Press(panel->JoinBtn);
    Press(panel->JoinBtn);  // a second press before the answer sends nothing
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0], R"({"type":2,"game":"xzdd","configId":2,"isContinueGame":0})");
    EXPECT_FALSE(panel->CanClicked());
}

TEST_F(UIJoinPanelsTest, ARefusedJoinUnlocksThePanelAnAcceptedOneKeepsItLocked) {
    auto* panel = Open<UIGoldJoin>("GoldJoinWindow", kGold);
    ASSERT_NE(panel, nullptr);
    Press(panel->JoinBtn);
    Answer(OperationState::Erred);  // refused by the server, or timed out
    EXPECT_TRUE(panel->CanClicked());
    EXPECT_TRUE(panel->JoinBtn.Get()->ActiveSelf());
    EXPECT_FALSE(panel->CannotJoinBtn.Get()->ActiveSelf());
    // The second entry in joins proves that the panel really sends again after the refusal, beyond
    // what its flags say.
    Press(panel->JoinBtn);
    EXPECT_EQ(joins.size(), 2u);
    Answer(OperationState::Successful);
    EXPECT_FALSE(panel->CanClicked());
    EXPECT_FALSE(panel->JoinBtn.Get()->ActiveSelf());
    EXPECT_TRUE(panel->CannotJoinBtn.Get()->ActiveSelf());
}

TEST_F(UIJoinPanelsTest, HuntPanelShowsTheContinueButtonForASavedRun) {
    constexpr const char* kHunt = R"({"gameType": "xlmj", "boardType": 5, "itemData":
        {"id": 101, "name": "猎人场", "fees": [{"costs": [{"key": "cash", "amount": 500}]}],
         "awards": [{"type": 70, "gains": [{"key": "cash", "amount": 1000},
                                           {"key": "luckCard", "amount": 2}]}]}})";
    // The "save" flag makes the panel offer BtnGoon in place of JoinBtn and hide the price.
    Store::Root().Set("resource.matchInfo.xlmj_hunt_101",
                      JsonLite::DeserializeObject(R"({"save": true, "maxKillCount": 3})"));
    auto* panel = Open<UIHuntJoin>("HuntJoinWindow", kHunt);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TitleText.Get()->GetText(), "血流换三张-猎人场");
    EXPECT_EQ(panel->HuntMax.Get()->GetText(), "最高连续猎神3人");
    EXPECT_EQ(panel->Award.Get()->GetText(), "猎神1人：1000个金币+2张幸运卡");
    EXPECT_FALSE(panel->JoinBtn.Get()->ActiveSelf());
    EXPECT_TRUE(panel->BtnGoon.Get()->ActiveSelf());
    // The text's parent is checked because the whole price row is switched off, not just the text.
    EXPECT_FALSE(panel->Fee.Get()->GetNode().Parent()->ActiveSelf());
    EXPECT_FALSE(panel->CannotJoinBtn.Get()->ActiveSelf());
    Press(panel->BtnGoon);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0], R"({"type":5,"game":"xlmj","configId":101,"isContinueGame":0})");
    Answer(OperationState::Successful);
    EXPECT_FALSE(panel->BtnGoon.Get()->ActiveSelf());
    EXPECT_TRUE(panel->CannotJoinBtn.Get()->ActiveSelf());
}

}  // namespace
}  // namespace dova
