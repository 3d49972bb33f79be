/*
 * Checks the competition routes as a logged-in client sees them: lists, sign-up and refund, start,
 * ranking, prizes and past results. Requests travel over the connection, while the tests reach
 * directly into the server's player store and competitions to prepare a case or confirm its
 * effect. A competition that takes sign-ups has status 1, a started one 2 and a finished one 3.
 * Scenarios bring about the start, so the tests need not wait for a scheduled time.
 */
#include "devserver/DevMatchRoutes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/JsonUtil.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/devserver/DevRouteFixture.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

class DevMatchRoutesTest : public test::DevRouteFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(WithEnvironment()));
        uid_ = Login(R"({"token": "guest:match-a", "client": {}})");
        ASSERT_GT(uid_, 0);
    }
    // Gives the entry with this id, or null if it is not listed or the reply has no "matches" at
    // all.
    JsonObjectPtr Find(const JsonObjectPtr& list, const std::string& id) {
        JsonArrayPtr matches = JsonUtil::GetArray(Value(list), "matches");
        if (matches)
            for (const Value& m : *matches)
                if (JsonUtil::GetString(m, "matchId").value_or("") == id) return m.AsObject();
        return nullptr;
    }

    std::int64_t uid_ = 0;
};

TEST_F(DevMatchRoutesTest, ListsByTypeAndAnswersAnUnchangedTokenWithoutAList) {
    auto first = Ask("lobby.match.getMatchList", R"({"type": 1})");
    ASSERT_EQ(Code(first), 200);
    auto daily = Find(first, "m_daily_xlmj");
    ASSERT_TRUE(daily);
    EXPECT_EQ(JsonUtil::GetInt(Value(daily), "status"), 1);
    EXPECT_EQ(JsonUtil::GetInt(Value(daily), "signUpState"), 0);
    EXPECT_EQ(JsonUtil::GetString(Value(daily), "gameType").value_or(""), "xlmj");
    // A list entry must not carry its rule as a string; the detail reply, tested further down,
    // does carry it as text.
    EXPECT_FALSE(JsonUtil::GetObject(Value(daily), "rule").IsString());
    EXPECT_FALSE(Find(first, "m_weekly_xlmj"));
    const std::string token = JsonUtil::GetString(Value(first), "cacheToken").value_or("");
    ASSERT_FALSE(token.empty());
    // The token from the first reply is sent back. As the list has not changed, the reply is a
    // success without "matches", and the client goes on with the list it has.
    auto same = Ask("lobby.match.getMatchList", R"({"type": 1, "cacheToken": ")" + token + R"("})");
    EXPECT_EQ(Code(same), 200);
    EXPECT_FALSE(same->Contains("matches"));
    auto weekly = Ask("lobby.match.getMatchList", R"({"type": 2})");
    EXPECT_EQ(JsonUtil::GetInt(Value(Find(weekly, "m_weekly_xlmj")), "status"), 3);
}

TEST_F(DevMatchRoutesTest, SignUpTakesTheTicketOnceAndQuittingRefundsIt) {
    // The third value marks the move as one of an item and not of a currency such as cash. Two
    // tickets are given so that a fee taken twice would show.
    ASSERT_TRUE(server_->Players().Apply(uid_, {DevMove{"ticket", 2, true}}).Ok);
    // No fee chosen for a paid competition, an unknown competition, a fee the player lacks.
    EXPECT_EQ(Code(Ask("lobby.match.signUp", R"({"matchId": "m_daily_xlmj"})")), 500);
    EXPECT_EQ(Code(Ask("lobby.match.signUp", R"({"matchId": "nope", "feeKey": "ticket"})")), 404);
    // A move of minus the whole balance empties the cash, so the competition's cash fee cannot be
    // paid.
    ASSERT_TRUE(server_->Players().Apply(uid_, {DevMove{"cash", -server_->Players().Amount(uid_, "cash")}}).Ok);
    EXPECT_EQ(Code(Ask("lobby.match.signUp", R"({"matchId": "m_daily_xlmj", "feeKey": "cash"})")), 500);
    EXPECT_EQ(Code(Ask("lobby.match.signUp", R"({"matchId": "m_daily_xlmj", "feeKey": "ticket", "identity": 7})")), 200);
    // The same request again moves nothing more and is refused as a second sign-up.
    EXPECT_EQ(Code(Ask("lobby.match.signUp", R"({"matchId": "m_daily_xlmj", "feeKey": "ticket", "identity": 8})")), 500);
    // 2 - 1 = 1: the second request had an identity of its own, so it was refused because of the
    // existing sign-up and not answered as a replay.
    EXPECT_EQ(server_->Players().ItemAmount(uid_, "ticket"), 1);
    EXPECT_TRUE(server_->Matches().SignedUp("m_daily_xlmj", uid_));
    auto list = Ask("lobby.match.getMatchList", R"({"type": 1})");
    EXPECT_EQ(JsonUtil::GetInt(Value(Find(list, "m_daily_xlmj")), "signUpState"), 1);

    auto players = Ask("lobby.match.getSignUpPlayers", R"({"matchId": "m_daily_xlmj", "count": 20, "startIndex": 0})");
    // The count takes in entrants besides this player, who is the only one the test signed up.
    EXPECT_EQ(JsonUtil::GetInt(Value(players), "signUpCount"), 8);

    EXPECT_EQ(Code(Ask("lobby.match.quitMatch", R"({"matchId": "m_daily_xlmj", "identity": 9})")), 200);
    // The refund brings the ticket back, 1 + 1 = 2. The second quit below finds no sign-up left
    // and is refused.
    EXPECT_EQ(server_->Players().ItemAmount(uid_, "ticket"), 2);
    EXPECT_EQ(Code(Ask("lobby.match.quitMatch", R"({"matchId": "m_daily_xlmj", "identity": 10})")), 500);
    // A free competition takes no fee.
    EXPECT_EQ(Code(Ask("lobby.match.signUp", R"({"matchId": "m_free_dztdh"})")), 200);
}

TEST_F(DevMatchRoutesTest, AStartedCompetitionRefusesSignUpsAndItsFinishMailsThePrizes) {
    ASSERT_EQ(Code(Ask("lobby.match.signUp", R"({"matchId": "m_free_dztdh"})")), 200);
    std::vector<std::int64_t> seated;
    // The hook has to be set before the scenario, since SetScenario is what starts the
    // competition; set later, it would miss the start.
    server_->Matches().OnStarted([&](const std::string& id, const std::vector<std::int64_t>& uids) {
        if (id == "m_free_dztdh") seated = uids;
    });
    // With a start of 0 the competition has begun when SetScenario returns, so the status and the
    // seated players are checked without waiting.
    auto scenario = DevScenario::FromText(R"({"match": {"start": {"m_free_dztdh": 0}}})");
    ASSERT_TRUE(scenario) << scenario.Error();
    server_->SetScenario(scenario.Value());
    EXPECT_EQ(server_->Matches().Status("m_free_dztdh"), 2);
    EXPECT_EQ(seated, std::vector<std::int64_t>{uid_});
    auto later = Ask("lobby.match.signUp", R"({"matchId": "m_free_dztdh"})");
    EXPECT_EQ(Code(later), 500);

    // The entries give the scores that the ranking is built from: 900 against the robot's 300 puts
    // the player first. They must be in place before Finish, which gives out the prizes by rank.
    server_->Matches().SetEntry("m_free_dztdh", {uid_, "me", 900, 128, 0});
    server_->Matches().SetEntry("m_free_dztdh", {-1, "robot", 300, 8, 0});
    auto live = Ask("lobby.match.getMatchRankInfo", R"({"matchId": "m_free_dztdh", "type": 1})");
    EXPECT_EQ(JsonUtil::GetInt(Value(live), "myself.rank"), 1);
    EXPECT_EQ(JsonUtil::GetInt(Value(live), "ranks[0].score"), 900);

    server_->Matches().Finish("m_free_dztdh");
    EXPECT_EQ(server_->Matches().Status("m_free_dztdh"), 3);
    // The prize is not in the reply to a competition request but arrives as a mail, found by its
    // title because the list may hold others.
    auto mails = Ask("lobby.mail.getList", "{}");
    JsonObjectPtr prize;
    if (JsonArrayPtr list = JsonUtil::GetArray(Value(mails), "mails"))
        for (const Value& mail : *list)
            if (JsonUtil::GetString(mail, "title").value_or("") == "红中免费赛奖励") prize = mail.AsObject();
    ASSERT_TRUE(prize);
    EXPECT_EQ(JsonUtil::GetString(Value(prize), "attachments[0].key").value_or(""), "cash");
    EXPECT_EQ(JsonUtil::GetInt(Value(prize), "attachments[0].amount"), 20000);
    // Type 1 above asked for the ranking while the competition ran; type 3 asks for the results,
    // where the player's own entry also names his award.
    auto results = Ask("lobby.match.getMatchRankInfo", R"({"matchId": "m_free_dztdh", "type": 3})");
    EXPECT_EQ(JsonUtil::GetInt(Value(results), "myself.awards[0].amount"), 20000);
}

TEST_F(DevMatchRoutesTest, AScenarioStartsACompetitionSoonAfterASignUp) {
    // Atomic because the hook counts on another thread than the one that reads the value here.
    std::atomic<int> started{0};
    server_->Matches().OnStarted([&](const std::string& id, const std::vector<std::int64_t>&) {
        if (id == "m_free_dztdh") ++started;
    });
    auto scenario = DevScenario::FromText(R"({"match": {"startAfterSignUp": {"m_free_dztdh": 0.05}}})");
    ASSERT_TRUE(scenario) << scenario.Error();
    server_->SetScenario(scenario.Value());
    // The scenario alone starts nothing: the competition still takes sign-ups, and the 0.05
    // seconds run from the sign-up below.
    EXPECT_EQ(server_->Matches().Status("m_free_dztdh"), 1);
    ASSERT_EQ(Code(Ask("lobby.match.signUp", R"({"matchId": "m_free_dztdh"})")), 200);
    // Polls for at most 200 times 10 ms, about 2 seconds, which is 40 times the delay asked for.
    // Running out does not fail here but in the status check that follows.
    for (int i = 0; i < 200 && server_->Matches().Status("m_free_dztdh") != 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server_->Matches().Status("m_free_dztdh"), 2);
    // The hooks run on the connector's thread; the status is written before them.
    for (int i = 0; i < 100 && started == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Exactly 1: the start must be announced, and not more than once.
    EXPECT_EQ(started, 1);
}

TEST_F(DevMatchRoutesTest, DetailChampionPagesAndPastRanks) {
    auto detail = Ask("lobby.match.getMatchDetail", R"({"matchId": "m_daily_xlmj"})");
    EXPECT_EQ(Code(detail), 200);
    EXPECT_NE(JsonUtil::GetString(Value(detail), "rule").value_or("").find('\n'), std::string::npos);
    EXPECT_EQ(JsonUtil::GetInt(Value(detail), "rankAwards[0].upper"), 1);
    auto champions = Ask("lobby.match.getMatchRewardRecord", R"({"matchId": "m_daily_xlmj", "count": 16, "startIndex": 0})");
    // 16 were asked for but there are 2, so the page is short. The reply's startIndex is where the
    // next page begins: 0 + 2 = 2.
    EXPECT_EQ(JsonUtil::GetArray(Value(champions), "champions")->Count(), 2u);
    EXPECT_EQ(JsonUtil::GetInt(Value(champions), "startIndex"), 2);
    // Past results are asked for by an id of their own, longer than the competition's; an unknown
    // one gives 404.
    auto before = Ask("lobby.match.getBeforeRank", R"({"matchId": "m_daily_xlmj_1229"})");
    EXPECT_EQ(JsonUtil::GetInt(Value(before), "ranks[0].rank"), 1);
    EXPECT_EQ(JsonUtil::GetString(Value(before), "ranks[0].awards[0].key").value_or(""), "phoneCard");
    EXPECT_EQ(Code(Ask("lobby.match.getBeforeRank", R"({"matchId": "x"})")), 404);
}

}  // namespace
}  // namespace dova
