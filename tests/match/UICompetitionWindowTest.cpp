/*
 * Exercises the competition hall window, the match configuration it reads and the cache that holds
 * its lists. The window asks for one type's list at a time, a test answers the captured request by
 * hand, and the grid is then compared with what should be shown. A reply passes through a cache
 * kept per type, whose token goes out with the next request. Configuration has to be in the store
 * before the window opens, because buttons and the refresh timer follow from it.
 */
#include "match/UICompetitionWindow.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/ui/Text.h"
#include "match/UICompetitionItem.h"
#include "match/UIShowMatchList.h"
#include "tests/match/MatchViewFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UICompetitionWindowTest : public test::MatchViewFixture {
protected:
    UICompetitionWindow* OpenHall() { return Open<UICompetitionWindow>("CompetitionWindow"); }
    static constexpr const char* kList = R"({"code": 200, "cacheToken": "t1", "matches": [
        {"matchId": "a", "title": "每日话费赛", "gameType": "xlmj", "status": 1, "signUpState": 0,
         "startTime": 1893456000000, "change2CDTime": 1893454200000, "playerCount": 3},
        {"matchId": "b", "title": "红中免费赛", "gameType": "dztdh", "status": 3, "signUpState": 0,
         "startTime": 1766900000000, "playerCount": 9}]})";
};

TEST_F(UICompetitionWindowTest, OpensWithATypeButtonEachAndRefreshesWithTheToken) {
    UICompetitionWindow* hall = OpenHall();
    ASSERT_TRUE(hall);
    ASSERT_EQ(hall->Buttons().size(), 2u);
    EXPECT_EQ(hall->Buttons()[1]->Key, 2);
    auto lists = Of("lobby.match.getMatchList");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(Value(lists[0]->message), "type"), 1);
    // Nothing is held yet, so the field is left out of the message, not sent as an empty string.
    EXPECT_FALSE(lists[0]->message->Contains("cacheToken"));
    Reply("lobby.match.getMatchList", kList);
    UIGrid* grid = hall->MatchContainer.Get();
    ASSERT_EQ(grid->GetDataCount(), 2);
    const JsonArrayPtr first = grid->GetData();
    // 10.1 seconds leaves room for one timed refresh, so the count goes from one to two.
    RunFor(10.1);
    lists = Of("lobby.match.getMatchList");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(JsonUtil::GetString(Value(lists[1]->message), "cacheToken").value_or(""), "t1");
    // No token: the held list (the same records) is shown again.
    Reply("lobby.match.getMatchList", R"({"code": 200})");
    EXPECT_EQ(grid->GetData(), first);
    // Not OK: nothing changes.
    RunFor(10.1);
    // The refusal carries a new token and an empty list. If its code were ignored, the grid would
    // drop from 2 rows to 0.
    Reply("lobby.match.getMatchList", R"({"code": 500, "cacheToken": "t9", "matches": []})");
    EXPECT_EQ(grid->GetDataCount(), 2);
}

TEST_F(UICompetitionWindowTest, SwitchingTypeEmptiesTheListAndLateRepliesOfOtherTypesAreKept) {
    UICompetitionWindow* hall = OpenHall();
    Reply("lobby.match.getMatchList", kList);
    hall->Buttons()[1]->OnClick();
    EXPECT_EQ(hall->CurrentKey(), 2);
    EXPECT_EQ(hall->MatchContainer.Get()->GetDataCount(), 0);
    // Pressing the type already shown asks again: one request on opening and one for each click
    // make three.
    hall->Buttons()[1]->OnClick();
    EXPECT_EQ(Of("lobby.match.getMatchList").size(), 3u);
    // The first type's late reply is stored, not shown.
    Of("lobby.match.getMatchList")[0]->respond(Json(kList));
    EXPECT_EQ(hall->MatchContainer.Get()->GetDataCount(), 0);
    // A button whose key is 0 selects nothing, so the current type stays 2.
    hall->Buttons()[0]->Key = 0;
    hall->Buttons()[0]->OnClick();
    EXPECT_EQ(hall->CurrentKey(), 2);
}

TEST_F(UICompetitionWindowTest, NoTypesMeansNoButtonsAndNoTimerAndThePeriodIsAtLeastASecond) {
    Store::Root().Set("resource.match", Value(Json(R"({"types": [], "refreshTime": 10})")));
    UICompetitionWindow* hall = OpenHall();
    EXPECT_TRUE(hall->Buttons().empty());
    // Zero is the timer id that means no timer is running.
    EXPECT_EQ(hall->RefreshTimer(), 0);
    RunFor(30);
    EXPECT_TRUE(Of("lobby.match.getMatchList").empty());
    struct Case {
        const char* config;
        float seconds;
        std::size_t types;
    };
    // A missing, negative or too small period becomes 1 second, while 30 is kept. Entries that are
    // not objects are dropped, so three entries leave one type, and a missing list still gives an
    // array that can be counted.
    for (const Case& c : {Case{R"({"types": [{"type": 1}, "x", 3]})", 1, 1},
                          Case{R"({"types": [{"type": 1}], "refreshTime": -5})", 1, 1},
                          Case{R"({"types": [{"type": 1}], "refreshTime": 0.2})", 1, 1},
                          Case{R"({"refreshTime": 30})", 30, 0}}) {
        Store::Root().Set("resource.match", Value(Json(c.config)));
        const MatchConfig config = MatchConfig::Read();
        EXPECT_EQ(config.RefreshSeconds, c.seconds) << c.config;
        EXPECT_EQ(config.Types->Count(), c.types) << c.config;
    }
}

TEST_F(UICompetitionWindowTest, TheReturnSlidesOutAndClosesTheHall) {
    UICompetitionWindow* hall = OpenHall();
    Reply("lobby.match.getMatchList", kList);
    std::vector<bool> played;
    auto id = UICompetitionWindow::OnPlay.Subscribe([&played](bool show) { played.push_back(show); });
    hall->ToHideCompetitionWindow();
    RunFor(1);
    // The event is static and the handler refers to a local vector, so it must be removed before
    // the test returns.
    UICompetitionWindow::OnPlay.Unsubscribe(id);
    EXPECT_EQ(played, std::vector<bool>{false});
    EXPECT_FALSE(UIWindowController::CheckWindow("CompetitionWindow"));
}

TEST(MatchListCacheTest, KeepsTheListUntilANewTokenComes) {
    MatchListCache cache;
    EXPECT_EQ(cache.Token(1), "");
    cache.Apply(1, JsonLite::DeserializeObject(R"({"code": 200, "cacheToken": "t1", "matches": [{"matchId": "a"}]})").AsObject());
    const JsonArrayPtr held = cache.List(1);
    cache.Apply(1, JsonLite::DeserializeObject(R"({"code": 200})").AsObject());
    // A token in a refused reply must not replace t1, or the next request would name a list that
    // was never stored.
    cache.Apply(1, JsonLite::DeserializeObject(R"({"code": 404, "cacheToken": "x"})").AsObject());
    EXPECT_EQ(cache.List(1), held);
    EXPECT_EQ(cache.Token(1), "t1");
    EXPECT_FALSE(cache.List(2));
}

}  // namespace
}  // namespace dova
