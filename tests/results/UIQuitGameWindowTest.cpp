// The XueZhan leave window: its sentence, the prize and award rows, its two buttons and the
// new hand that closes it.
#include "results/UIQuitGameWindow.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "tests/support/ResultWindowFixture.h"

namespace dova {
namespace {

class UIQuitGameWindowTest : public test::ResultWindowFixture {
protected:
    void SetUp() override {
        ResultWindowFixture::SetUp();
        // The rows take their item names from this table, and the prize goal of 10 hands comes
        // from the board configuration. Both have to be stored before the window opens.
        Store::Root().Set("resource.itemCfg", Parse(R"({"masterScore": {"name": "大师分"}, "luckCard": {"name": "幸运卡"}})"));
        Store::Root().Set("board.config", Parse(R"({"id": 1, "gamePrizes": [{"count": 10, "gains": [{"key": "luckCard", "amount": 1}]}]})"));
    }
    // Replaces all players with a single seat, which becomes seat 0.
    void Seat(const char* json) {
        Store::Root().Set("board.players", Parse(std::string(R"({"p": [)") + json + "]}").AsObject()->Get("p"));
    }
    // Reads a text of a row by child name. The row must have that child with a Text on it, as
    // nothing is checked on the way.
    static std::string Child(const NodeHandle& row, const char* name) {
        return row.Get()->Find(name)->GetComponent<Text>()->GetText();
    }
};

TEST_F(UIQuitGameWindowTest, TheSentenceAndRowsTellWhatIsLeftBehind) {
    // Each master-score entry gets a row of its own and is not summed up, while the "cash" entry
    // gets none. With the one configured prize that makes three rows.
    Seat(R"({"uid": 103, "score": 12000, "winStreakCount": 3, "gamePrizesCount": {"luckCard": 4, "luckCard_count": 2},
             "gainsItems": {"box": [{"key": "masterScore", "amount": 15}, {"key": "cash", "amount": 9}, {"key": "masterScore", "amount": 5}]}})");
    auto* w = Open<UIQuitGameWindow>("QuitGameWindow", "{}");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Info.Get()->GetText(), "是否确认返回大厅，回兑1.2万金币？");
    EXPECT_TRUE(w->WinStreak.Get()->GetNode().Parent()->ActiveSelf());
    EXPECT_EQ(w->WinStreak.Get()->GetText(), "3连胜");
    ASSERT_EQ(w->Rows().size(), 3u) << "one prize row and two master-score rows";
    EXPECT_EQ(Child(w->Rows()[0], "name1"), "幸运卡(x1)");
    // The 4 is the player's progress under "luckCard" and the 10 is the configured goal. The x2 in
    // the next check comes from "luckCard_count", not from the prize amount of 1, which appears in
    // the name.
    EXPECT_EQ(Child(w->Rows()[0], "gameRound"), "<color=#E7AC44>4</color>/10");
    EXPECT_EQ(Child(w->Rows()[0], "amount2"), "<color=#E7AC44>x2</color>");
    EXPECT_EQ(Child(w->Rows()[1], "name1"), "");
    EXPECT_EQ(Child(w->Rows()[1], "gameRound"), "");
    EXPECT_EQ(Child(w->Rows()[1], "name2"), "大师分");
    EXPECT_EQ(Child(w->Rows()[2], "amount2"), "<color=#E7AC44>x5</color>");

    // A later prize update refreshes the prize rows and hides the rest.
    Store::Root().Do("updateGameRound", Parse(R"({"gamePrizes": [{"count": 5, "gains": [{"key": "luckCard", "amount": 2}]}],
                                                 "gamePrizesCount": {"luckCard": 1}})"));
    EXPECT_EQ(Child(w->Rows()[0], "gameRound"), "<color=#E7AC44>1</color>/5");
    EXPECT_FALSE(w->Rows()[1].Get()->ActiveSelf());

    w->OnClickNext();
    ASSERT_EQ(ContextsOf("board.join.room").size(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(ContextsOf("board.join.room")[0], "type"), 2);
    EXPECT_EQ(JsonUtil::GetString(ContextsOf("board.join.room")[0], "game").value_or(""), "xzdd");

    Store::Root().Do("board.dealt");
    // Closing takes some time after the event, so the running windows are counted half a second
    // later.
    RunFor(0.5);
    EXPECT_EQ(UIWindowController::RunningWindows().size(), 0u) << "a new hand closes it";
}

TEST_F(UIQuitGameWindowTest, AOneHandStreakHidesItsLabel) {
    Seat(R"({"uid": 103, "score": 800, "winStreakCount": 1})");
    auto* w = Open<UIQuitGameWindow>("QuitGameWindow", "{}");
    ASSERT_NE(w, nullptr);
    // The parent node is hidden and not just the text, so everything grouped with the label
    // disappears too.
    EXPECT_FALSE(w->WinStreak.Get()->GetNode().Parent()->ActiveSelf());
    EXPECT_EQ(w->Info.Get()->GetText(), "是否确认返回大厅，回兑800金币？");
    // The prize row is built from the configuration alone; this seat has no progress and no award
    // entries.
    EXPECT_EQ(w->Rows().size(), 1u);
}

}  // namespace
}  // namespace dova
