/*
 * Covers the live ranking at a table and the ranking of a past edition. The live reply is kept in
 * static data that outlives the window, so opening it again in the same table context sends no
 * request. That data is filled only by an accepted reply for the competition still at the table,
 * and it is dropped when the store receives RANKING_CLEAR.
 */
#include "match/UIRankingWindows.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/MatchCells.h"
#include "tests/match/MatchViewFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UIRankingWindowsTest : public test::MatchViewFixture {
protected:
    void SetUp() override {
        MatchViewFixture::SetUp();
        // Static data would otherwise carry over from the test before, and the first opening would
        // then send no request.
        UIRealTimeRankingWindow::ClearData();
        Store::Root().Set("board.config", Value(Json(R"({"title": "每日话费赛", "matchId": "m1",
            "realPlayerCount": 36, "rankAwards": [{"upper": 1, "lower": 1, "awards": []}]})")));
    }
    UIRealTimeRankingWindow* OpenLive() { return Open<UIRealTimeRankingWindow>("RealTimeRankingWindow"); }
    void CloseAll() {
        UIWindowController::ClearWindow();
        RunFor(1);
    }
    static constexpr const char* kLive = R"({"code": 200, "ranks": [{"rank": 1, "score": 9},
        {"rank": 2, "score": 3, "promoteState": 8}], "myself": {"rank": 2, "score": 3, "promoteState": 8}})";
};

TEST_F(UIRankingWindowsTest, TheLiveRankingIsAskedOncePerTableContext) {
    UIRealTimeRankingWindow* w = OpenLive();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->MatchName.Get()->GetText(), "每日话费赛");
    ASSERT_EQ(Of("lobby.match.getMatchRankInfo").size(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(Value(Of("lobby.match.getMatchRankInfo")[0]->message), "type"), 1);
    EXPECT_FALSE(w->Ranking.Get()->ActiveSelf());
    Reply("lobby.match.getMatchRankInfo", kLive);
    EXPECT_TRUE(w->Ranking.Get()->ActiveSelf());
    // State 8 puts the word for eliminated where the score of 3 would stand.
    EXPECT_EQ(w->MyRank.Get()->Score.Get()->GetText(), "已淘汰");
    EXPECT_EQ(w->RankingGrid.Get()->GetDataCount(), 2);
    // The awards come from the table's configuration, which holds one entry, and not from the
    // ranking reply.
    w->AwardsToggle.Get()->SetIsOn(true);
    EXPECT_EQ(w->AwardGrid.Get()->GetDataCount(), 1);
    w->RankingToggle.Get()->SetIsOn(true);
    CloseAll();
    OpenLive();
    EXPECT_EQ(Of("lobby.match.getMatchRankInfo").size(), 1u);
    CloseAll();
    // The table controller sets up the next hand.
    Store::Root().Do(MatchController::RANKING_CLEAR);
    OpenLive();
    EXPECT_EQ(Of("lobby.match.getMatchRankInfo").size(), 2u);
}

TEST_F(UIRankingWindowsTest, ARefusalCachesNothingAndATableWithoutCompetitionAsksNothing) {
    OpenLive();
    Reply("lobby.match.getMatchRankInfo", R"({"code": 500})");
    EXPECT_FALSE(UIRealTimeRankingWindow::Data());
    CloseAll();
    OpenLive();
    // The refusal left nothing to reuse, so opening again has to ask a second time.
    EXPECT_EQ(Of("lobby.match.getMatchRankInfo").size(), 2u);
    CloseAll();
    Store::Root().Set("board.config.matchId", Value(""));
    UIRealTimeRankingWindow* w = OpenLive();
    // Still two: without a competition id no request is sent, and the player's own row is hidden.
    EXPECT_EQ(Of("lobby.match.getMatchRankInfo").size(), 2u);
    EXPECT_FALSE(w->MyRank.Get()->GetNode().ActiveSelf());
}

TEST_F(UIRankingWindowsTest, ALateReplyOfAnotherCompetitionIsNotCached) {
    OpenLive();
    // The table moves to another competition while the request is under way, so the reply for m1
    // no longer belongs to it.
    Store::Root().Set("board.config.matchId", Value("m2"));
    Reply("lobby.match.getMatchRankInfo", kLive);
    EXPECT_FALSE(UIRealTimeRankingWindow::Data());
}

TEST_F(UIRankingWindowsTest, APastEditionsRowsAreResults) {
    auto* w = Open<UIBeforeRankWindow>("BeforeRankWindow", Value(Json(R"({"date": "12/28 20:00", "playerCount": 64, "matchId": "old"})")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->PlayerCount.Get()->GetText(), "参赛人数：<color=#e66d15>64</color>");
    EXPECT_EQ(JsonUtil::GetString(Value(Of("lobby.match.getBeforeRank")[0]->message), "matchId").value_or(""), "old");
    Reply("lobby.match.getBeforeRank", R"({"code": 200, "ranks": [{"rank": 1, "awards": [{"key": "cash", "amount": 10}]}]})");
    EXPECT_EQ(w->RankList.Get()->GetDataCount(), 1);
    // The reply has no type field. The window adds 3 to each row, which tells the cell to draw a
    // result.
    EXPECT_EQ(JsonUtil::GetInt(w->RankList.Get()->GetData()->At(0), "type"), 3);
}

}  // namespace
}  // namespace dova
