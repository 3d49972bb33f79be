/*
 * Drives the competition detail window against scripted server replies. A record is opened as a
 * shared JSON object, toggles and clicks are sent to the window, and the outgoing requests
 * collected by the fixture are then checked and answered by hand. The window writes sign-up state,
 * player count and rule text back into that same object, so the tests read its effects there as
 * well as in the widgets. Simulated time decides when click guards and request time-outs end, so
 * the order of clicks, replies and waits is part of what each test checks.
 */
#include "match/UICompetitionDetailWindow.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/UIMatchInfo.h"
#include "tests/match/MatchViewFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UICompetitionDetailWindowTest : public test::MatchViewFixture {
protected:
    // The parsed record is kept in data and the same object is handed to the window, so a test can
    // look into data afterwards to see what the window wrote. A second call replaces data, and
    // later checks then concern the newer record.
    UICompetitionDetailWindow* OpenDetail(const char* record) {
        data = Json(record);
        return Open<UICompetitionDetailWindow>("CompetitionDetailWindow", Value(data));
    }
    static std::string Caption(UICompetitionDetailWindow* w) { return w->ButtonText.Get()->GetText(); }

    JsonObjectPtr data;
    // A competition open for sign-up with two fees, listed against their order values, and ticket
    // as the default. The default differs from cash, so a test that picks cash can tell the picked
    // fee from the preset one. It carries no rule text, which makes the prize tab ask for the
    // detail.
    static constexpr const char* kPaid = R"({"matchId": "m1", "title": "每日话费赛", "status": 1,
        "signUpState": 0, "playerCount": 7, "startTime": 1893456000000, "gameType": "xlmj",
        "costTypes": [{"key": "cash", "amount": 2000, "order": 2}, {"key": "ticket", "amount": 1, "order": 1}],
        "defaultCost": {"key": "ticket", "amount": 1, "order": 1}})";
};

TEST_F(UICompetitionDetailWindowTest, SigningUpWritesTheSharedRecordAndTellsTheCells) {
    int redraws = 0;
    // Counts how often the window announces a sign-up change to the list cells. The later checks
    // expect one announcement per accepted reply and none for a refusal.
    Store::Root().Register(this, MatchController::JOIN_BUTTON_VIEW,
                           [&redraws](Store*, ObserverCallbackEventArgs&) { ++redraws; });
    UICompetitionDetailWindow* w = OpenDetail(kPaid);
    ASSERT_TRUE(w);
    EXPECT_EQ(Caption(w), "报名");
    EXPECT_TRUE(w->HelpIcon.Get()->ActiveSelf());
    // Another fee picked in the sheet goes with the sign-up.
    UIMatchInfo::OnSelectedTicket.Raise(Json(R"({"key": "cash", "amount": 2000, "order": 2})"));
    w->OnClickJoinMatch();
    // The second click comes before any reply and has to be swallowed, hence one request from two
    // clicks.
    w->OnClickJoinMatch();
    auto joins = Of("lobby.match.signUp");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(JsonUtil::GetString(Value(joins[0]->message), "feeKey").value_or(""), "cash");
    Reply("lobby.match.signUp", R"({"code": 200})");
    EXPECT_EQ(JsonUtil::GetInt(Value(data), "signUpState"), 1);
    // The reply carries no count, so the window adjusts the record itself: 7 becomes 8 on joining
    // and returns to 7 on withdrawing.
    EXPECT_EQ(JsonUtil::GetInt(Value(data), "playerCount"), 8);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(Caption(w), "退赛");
    // Withdrawing; a refusal changes nothing.
    w->OnClickJoinMatch();
    Reply("lobby.match.quitMatch", R"({"code": 500})");
    EXPECT_EQ(JsonUtil::GetInt(Value(data), "signUpState"), 1);
    // This click follows a refusal at once, without a wait. The reply itself has to lift the click
    // guard, whatever its code, or the second withdrawal would never be sent.
    w->OnClickJoinMatch();
    Reply("lobby.match.quitMatch", R"({"code": 200})");
    EXPECT_EQ(JsonUtil::GetInt(Value(data), "signUpState"), 0);
    EXPECT_EQ(JsonUtil::GetInt(Value(data), "playerCount"), 7);
    // Two in total: one for the sign-up and one for the accepted withdrawal. The refused one in
    // between adds nothing.
    EXPECT_EQ(redraws, 2);
}

TEST_F(UICompetitionDetailWindowTest, TheClickGuardOpensFiveSecondsLaterWithoutAReply) {
    UICompetitionDetailWindow* w = OpenDetail(kPaid);
    w->OnClickJoinMatch();
    // 4.5 seconds is still inside the guard, and the 0.6 seconds below bring the total to 5.1,
    // just past it. The request count therefore goes from 1 to 2 only at the third click.
    RunFor(4.5);
    w->OnClickJoinMatch();
    EXPECT_EQ(Of("lobby.match.signUp").size(), 1u);
    RunFor(0.6);
    w->OnClickJoinMatch();
    EXPECT_EQ(Of("lobby.match.signUp").size(), 2u);
}

TEST_F(UICompetitionDetailWindowTest, TheButtonTakesNoClickOnceTheCompetitionRuns) {
    UICompetitionDetailWindow* w = OpenDetail(R"({"matchId": "m1", "status": 2, "signUpState": 1})");
    EXPECT_EQ(Caption(w), "比赛中");
    EXPECT_FALSE(w->JoinButton.Get()->interactable);
    // Calling the handler directly bypasses the disabled button, so this checks that the handler
    // refuses by itself and does not rely on interactable.
    w->OnClickJoinMatch();
    EXPECT_TRUE(Of("lobby.match.quitMatch").empty());
    UIWindowController::ClearWindow();
    RunFor(1);
    // A record without costTypes or defaultCost counts as free: the caption says so, the help icon
    // is hidden and the sign-up goes out with no feeKey entry at all.
    w = OpenDetail(R"({"matchId": "m2", "status": 0, "signUpState": 0})");
    EXPECT_EQ(Caption(w), "免费报名");
    EXPECT_FALSE(w->HelpIcon.Get()->ActiveSelf());
    EXPECT_TRUE(w->JoinButton.Get()->interactable);
    w->OnClickJoinMatch();
    ASSERT_EQ(Of("lobby.match.signUp").size(), 1u);
    EXPECT_FALSE(Of("lobby.match.signUp")[0]->message->Contains("feeKey"));
}

TEST_F(UICompetitionDetailWindowTest, ThePrizeTabWaitsForTheDetailUntilItsReplyOrTimeOut) {
    UICompetitionDetailWindow* w = OpenDetail(kPaid);
    // Switching the tab on is what sends the detail request, because the record has no rule yet.
    // Until the reply arrives the grid stays at zero rows.
    w->ToggleAward.Get()->SetIsOn(true);
    RunFrames(2);
    ASSERT_EQ(Of("lobby.match.getMatchDetail").size(), 1u);
    EXPECT_EQ(w->AwardGrid.Get()->GetDataCount(), 0);
    // The rule holds a line break on purpose. The whole text is stored in the record, while the
    // sheet's label shows just the part before the break.
    Reply("lobby.match.getMatchDetail", R"({"code": 200, "rule": "第一行\n第二行",
        "rankAwards": [{"upper": 1, "lower": 1, "awards": [{"key": "cash", "amount": 1}]}], "lastAwardRecord": []})");
    RunFrames(2);
    EXPECT_EQ(w->AwardGrid.Get()->GetDataCount(), 1);
    EXPECT_EQ(JsonUtil::GetString(Value(data), "rule").value_or(""), "第一行\n第二行");
    EXPECT_EQ(w->Detail.Get()->PlayerMaxCount.Get()->GetText(), "第一行");
    // With the rule known nothing more is asked.
    w->ToggleDetail.Get()->SetIsOn(true);
    // The award tab has to be left before it can be switched on again, so the detail tab is
    // selected first. The request count staying at 1 shows that the stored rule is used.
    w->ToggleAward.Get()->SetIsOn(true);
    EXPECT_EQ(Of("lobby.match.getMatchDetail").size(), 1u);

    // A detail request without a reply: the wait ends with the time-out.
    UIWindowController::ClearWindow();
    RunFor(1);
    w = OpenDetail(kPaid);
    w->ToggleAward.Get()->SetIsOn(true);
    // The fixture's list covers both windows, so 2 means one request from each. The first window's
    // reply changed its own record; this one was parsed afresh and has no rule.
    RunFor(5);
    EXPECT_EQ(Of("lobby.match.getMatchDetail").size(), 2u);
    RunFor(6);
    EXPECT_EQ(w->AwardGrid.Get()->GetDataCount(), 0);
    // The distinction is between no data and an empty list: after 5 + 6 = 11 seconds the grid
    // holds a list with zero entries, which ends the wait although nothing was received.
    EXPECT_TRUE(w->AwardGrid.Get()->GetData());
}

TEST_F(UICompetitionDetailWindowTest, ChampionPagesAppendOneAtATimeAndTheGuardClearsOnTimeOut) {
    UICompetitionDetailWindow* w = OpenDetail(kPaid);
    w->ToggleChampion.Get()->SetIsOn(true);
    auto pages = Of("lobby.match.getMatchRewardRecord");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(JsonUtil::GetInt(Value(pages[0]->message), "startIndex"), 0);
    // An empty list asks for nothing at its end.
    w->OnEndDrag({0, 0});
    EXPECT_EQ(Of("lobby.match.getMatchRewardRecord").size(), 1u);
    // The server names the next start index, here 16, although it sent two champions. The next
    // request has to repeat that 16 and not the row count 2.
    Reply("lobby.match.getMatchRewardRecord", R"({"code": 200, "startIndex": 16, "champions": [{"nickname": "a"}, {"nickname": "b"}]})");
    EXPECT_EQ(w->ChampionGrid.Get()->GetDataCount(), 2);
    // The vector is the scroll position, with y at 0 meaning the end of the list. At 0.5 the drag
    // ends midway and no page is requested.
    w->OnEndDrag({0, 0.5f});
    EXPECT_EQ(Of("lobby.match.getMatchRewardRecord").size(), 1u);
    w->OnEndDrag({0, 0});
    // Both drags end at the bottom, but the first request is still open, so the second one must
    // not ask for the same page again.
    w->OnEndDrag({0, 0});
    pages = Of("lobby.match.getMatchRewardRecord");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(JsonUtil::GetInt(Value(pages[1]->message), "startIndex"), 16);
    // No reply: after the request time-out the end of the list asks again.
    RunFor(10.5);
    w->OnEndDrag({0, 0});
    ASSERT_EQ(Of("lobby.match.getMatchRewardRecord").size(), 3u);
    Reply("lobby.match.getMatchRewardRecord", R"({"code": 200, "startIndex": 17, "champions": [{"nickname": "c"}]})");
    // The page is appended to the rows already there: 2 + 1 = 3.
    EXPECT_EQ(w->ChampionGrid.Get()->GetDataCount(), 3);
    // A late reply of the timed-out request still appends its page.
    Of("lobby.match.getMatchRewardRecord")[1]->respond(Json(R"({"code": 200, "champions": [{"nickname": "d"}]})"));
    // That late page has no startIndex and belongs to a request the window had given up on, yet
    // its row is kept: 3 + 1 = 4.
    EXPECT_EQ(w->ChampionGrid.Get()->GetDataCount(), 4);
}

TEST_F(UICompetitionDetailWindowTest, TheChampionListStopsGrowingAtItsCap) {
    UICompetitionDetailWindow* w = OpenDetail(kPaid);
    w->ToggleChampion.Get()->SetIsOn(true);
    std::string page = R"({"code": 200, "startIndex": 500, "champions": [)";
    // Builds 500 entries in one page, with a comma before each entry but the first, so the cap is
    // reached without paging through many replies.
    for (int i = 0; i < 500; ++i) page += std::string(i ? "," : "") + R"({"nickname": "x"})";
    page += "]}";
    Reply("lobby.match.getMatchRewardRecord", page.c_str());
    // With 500 rows present the end of the list asks for nothing more, even though the reply named
    // a next start index.
    w->OnEndDrag({0, 0});
    EXPECT_EQ(Of("lobby.match.getMatchRewardRecord").size(), 1u);
}

TEST_F(UICompetitionDetailWindowTest, TheShareCarriesTheDownloadLinkOnlyWhenOneIsConfigured) {
    Store::Root().Set("user.uid", Value(42));
    // The champion's band is listed second on purpose. The share text has to find the band that
    // covers rank 1, giving 50 of phoneCard, and not take the first entry, whose awards are empty.
    UICompetitionDetailWindow* w = OpenDetail(R"({"matchId": "m1", "title": "周赛", "status": 1, "startTime": 1893456000000,
        "rankAwards": [{"upper": 2, "lower": 3, "awards": []}, {"upper": 1, "lower": 1, "awards": [{"key": "phoneCard", "amount": 50}]}]})");
    JsonObjectPtr share = w->ShareContext();
    EXPECT_FALSE(share->Contains("url"));
    EXPECT_EQ(JsonUtil::GetString(Value(share), "type").value_or(""), "link");
    EXPECT_NE(JsonUtil::GetString(Value(share), "text").value_or("").find("开赛，冠军奖励50元话费"), std::string::npos);
    // A configured value that is not a web address is treated like a missing one: the context has
    // no url entry.
    Store::Root().Set("resource.DownloadUrl", Value("javascript:alert(1)"));
    EXPECT_FALSE(w->ShareContext()->Contains("url"));
    Store::Root().Set("resource.DownloadUrl", Value("https://example.com/dl"));
    // The player's uid from the store is appended as a query parameter, so 42 becomes ?uid=42.
    EXPECT_EQ(JsonUtil::GetString(Value(w->ShareContext()), "url").value_or(""), "https://example.com/dl?uid=42");
}

TEST_F(UICompetitionDetailWindowTest, TheSheetOrdersTheFeesAndPicksTheRecordsDefault) {
    Store::Root().Set("user.items.ticket.amount", Value(9));
    // The fees arrive with orders 2, 1, 3 and must be listed as ticket, cash, phoneCard. The
    // default names just a key, so it is matched by key and lands on index 2. With 9 tickets owned
    // and 10 needed, the first option is red.
    UICompetitionDetailWindow* w = OpenDetail(R"({"matchId": "m1", "status": 1, "playerCount": 3, "gameType": "dztdh",
        "startTime": 1893456000000, "formatTypes": ["定局积分", "打立出局"],
        "costTypes": [{"key": "cash", "amount": 20, "order": 2}, {"key": "ticket", "amount": 10, "order": 1},
                      {"key": "phoneCard", "amount": 3, "order": 3}],
        "defaultCost": {"key": "phoneCard"}})");
    UIMatchInfo* sheet = w->Detail.Get();
    Dropdown* dropdown = sheet->TicketsDropdown.Get();
    ASSERT_EQ(dropdown->options.size(), 3u);
    EXPECT_EQ(dropdown->options[0].text, "<color=#ff0000>10</color>");
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(sheet->MatchRule.Get()->GetText(), "定局积分,打立出局");
    EXPECT_EQ(sheet->JoinedCount.Get()->GetText(), "<color=#ef802e>3</color>人");
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test that
    // leaves the rest of the label open.
    EXPECT_EQ(sheet->GameRuleName.Get()->GetText().rfind("红中麻将   ", 0), 0u);
    Store::Root().Set("user.items.ticket.amount", Value(10));
    // The sheet is filled again after the store changed, and owning exactly the price is enough:
    // 10 of 10 loses the red colour.
    sheet->SetData(w->CurData());
    EXPECT_EQ(dropdown->options[0].text, "10");
    // Index 0 refers to the sorted options, so it means ticket although cash comes first in the
    // record. The window's own fee has to follow the choice.
    dropdown->SetValue(0);
    EXPECT_EQ(JsonUtil::GetString(Value(w->TicketInfo()), "key").value_or(""), "ticket");
}

}  // namespace
}  // namespace dova
