#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevMatchRoutes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "match/UICompetitionDetailWindow.h"
#include "match/UICompetitionItem.h"
#include "match/UICompetitionWindow.h"
#include "tests/match/MatchWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class MatchEndToEndTest : public test::MatchWindowFixture {
protected:
    UICompetitionItem* CellOf(UICompetitionWindow* hall, const std::string& matchId) {
        std::vector<UICompetitionItem*> cells;
        hall->MatchContainer.Get()->GetNode().GetComponentsInChildren(cells, false);
        for (UICompetitionItem* cell : cells)
            if (JsonUtil::GetString(cell->itemData, "matchId").value_or("") == matchId) return cell;
        return nullptr;
    }
};

// The hall lists the stand-in's competitions, a tap opens the detail, and the sign-up pays
// the ticket and turns the cell to "已报名".
TEST_F(MatchEndToEndTest, ListDetailAndSignUpOnTheStandIn) {
    const std::int64_t who = server->Players().PlayerOf("guest:social-test", "guest");
    ASSERT_TRUE(server->Players().Apply(who, {DevMove{"ticket", 2, true}}).Ok);
    Login();
    Store::Root().Set("user.items.ticket.amount", Value(2));
    auto* hall = Open<UICompetitionWindow>("CompetitionWindow");
    ASSERT_TRUE(hall);
    UICompetitionItem* cell = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (cell = CellOf(hall, "m_daily_xlmj")) != nullptr; }));
    EXPECT_EQ(cell->ButtonText.Get()->GetText(), "报名");
    EXPECT_EQ(JsonUtil::GetString(cell->itemData, "defaultCost.key").value_or(""), "ticket");
    cell->OnClick();
    UICompetitionDetailWindow* detail = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        UIWindow* w = nullptr;
        if (UIWindowController::CheckWindow("CompetitionDetailWindow"))
            w = UIWindowController::CreateWindow("CompetitionDetailWindow", UIWindowState::Show, cell->itemData);
        return w && (detail = w->GetNode().GetComponent<UICompetitionDetailWindow>()) && detail->CurData();
    }));
    EXPECT_EQ(detail->ButtonText.Get()->GetText(), "报名");
    detail->OnClickJoinMatch();
    ASSERT_TRUE(PumpUntil([&] { return cell->ButtonText.Get()->GetText() == "已报名"; }));
    EXPECT_EQ(detail->ButtonText.Get()->GetText(), "退赛");
    EXPECT_TRUE(server->Matches().SignedUp("m_daily_xlmj", who));
    EXPECT_EQ(server->Players().ItemAmount(who, "ticket"), 1);
    // The server's "user" command brought the new holdings.
    ASSERT_TRUE(PumpUntil([] { return Store::Root().GetInt("user.items.ticket.amount") == 1; }));
}

}  // namespace
}  // namespace dova
