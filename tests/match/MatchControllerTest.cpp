#include "match/MatchController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "json/JsonLite.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {
namespace {

struct Sent {
    std::string route;
    JsonObjectPtr message;
    NetworkSeam::Responded respond;
};

class MatchControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkSeam::RequestImpl = [this](const std::string& route, const JsonObjectPtr& message,
                                          NetworkSeam::Responded respond, bool, bool, bool) {
            sent.push_back({route, message, std::move(respond)});
        };
        CommandController::Instance().Processor = [this](const Value&) { order.push_back("cmds"); };
        MatchController::Instance();
        Store::Root().Unset("updateRankingData");
        Store::Root().Unset("board");
    }
    void TearDown() override {
        NetworkSeam::RequestImpl = nullptr;
        CommandController::Instance().Processor = nullptr;
        Store::Root().Unregister(this);
        Store::Root().Unset("updateRankingData");
        Store::Root().Unset("board");
    }
    static std::string Keys(const JsonObjectPtr& message) {
        std::string keys;
        for (const auto& [key, value] : *message) keys += key + "=" + JsonLite::SerializeObject(value) + " ";
        return keys;
    }
    static JsonObjectPtr Json(const char* text) { return JsonLite::DeserializeObject(text).AsObject(); }
    MatchController& match() { return MatchController::Instance(); }

    std::vector<Sent> sent;
    std::vector<std::string> order;
};

TEST_F(MatchControllerTest, RequestsCarryTheirMessagesInOrder) {
    match().GetMatchList(2, "", nullptr);
    match().GetMatchList(2, "t1", nullptr);
    match().JoinMatch("m1", "", nullptr);
    match().JoinMatch("m1", "ticket", nullptr);
    match().GetMatchRewardRecord("m1", 16, nullptr);
    match().GetSignUpInfo("m1", 0, nullptr);
    match().GetMatchRankInfo("m1", 3, nullptr);
    match().GetBeforeRank("m0", nullptr);
    match().QuitMatch("m1", nullptr);
    match().GetMatchDetail("m1", nullptr);
    ASSERT_EQ(sent.size(), 10u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"lobby.match.getMatchList", "type=2 "},
        {"lobby.match.getMatchList", "type=2 cacheToken=\"t1\" "},
        {"lobby.match.signUp", "matchId=\"m1\" "},
        {"lobby.match.signUp", "matchId=\"m1\" feeKey=\"ticket\" "},
        {"lobby.match.getMatchRewardRecord", "matchId=\"m1\" count=16 startIndex=16 "},
        {"lobby.match.getSignUpPlayers", "matchId=\"m1\" count=20 startIndex=0 "},
        {"lobby.match.getMatchRankInfo", "matchId=\"m1\" type=3 "},
        {"lobby.match.getBeforeRank", "matchId=\"m0\" "},
        {"lobby.match.quitMatch", "matchId=\"m1\" "},
        {"lobby.match.getMatchDetail", "matchId=\"m1\" "}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].route, expected[i].first);
        EXPECT_EQ(Keys(sent[i].message), expected[i].second) << sent[i].route;
    }
}

TEST_F(MatchControllerTest, TheCallbackRunsBeforeTheCommandsWhateverTheCode) {
    match().GetMatchList(1, "", [this](const JsonObjectPtr&) { order.push_back("callback"); });
    sent[0].respond(Json(R"({"code": 500, "cmds": [{"type": "toast"}]})"));
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "cmds"}));
    // A failure without a reply calls nothing.
    match().GetMatchList(1, "", [this](const JsonObjectPtr&) { order.push_back("late"); });
    sent[1].respond(nullptr);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(MatchControllerTest, RankingUpdatesAreStoredAndRaisedUnlessTheyNameAnotherCompetition) {
    int raised = 0;
    Store::Root().Register(this, MatchController::UPDATE_RANKING,
                           [&raised](Store*, ObserverCallbackEventArgs&) { ++raised; });
    // No table: stored and raised.
    Store::Root().Do("SetWaitingPromotePanel", Value(Json(R"({"matchId": "m1", "timestamp": 5, "matchRank": 3})")));
    EXPECT_EQ(JsonUtil::GetInt(Value(MatchController::UpdateRankingData()), "matchRank"), 3);
    EXPECT_EQ(raised, 1);
    Store::Root().Set("board.config", Value(Json(R"({"matchId": "m2"})")));
    Store::Root().Do("SetWaitingPromotePanel", Value(Json(R"({"matchId": "m1", "timestamp": 6, "matchRank": 1})")));
    EXPECT_EQ(JsonUtil::GetInt(Value(MatchController::UpdateRankingData()), "matchRank"), 3);
    EXPECT_EQ(raised, 1);
    // A table of another competition drops the stored update when its context is set up.
    Store::Root().Do(MatchController::RANKING_CLEAR);
    EXPECT_FALSE(MatchController::UpdateRankingData());
    Store::Root().Do("SetWaitingPromotePanel", Value(Json(R"({"matchId": "m2", "timestamp": 7, "matchRank": 2})")));
    Store::Root().Do(MatchController::RANKING_CLEAR);
    EXPECT_EQ(JsonUtil::GetInt(Value(MatchController::UpdateRankingData()), "matchRank"), 2);
    EXPECT_EQ(raised, 2);
}

TEST_F(MatchControllerTest, QuittingOrSigningUpAnewDropsTheStoredUpdate) {
    for (const char* route : {"quit", "join"}) {
        Store::Root().Do("SetWaitingPromotePanel", Value(Json(R"({"matchId": "m1", "timestamp": 5})")));
        ASSERT_TRUE(MatchController::UpdateRankingData());
        if (std::string(route) == "quit")
            Store::Root().Do("OnQuitMatch", Value(Json(R"({"matchId": "m1"})")));
        else
            match().JoinMatch("m3", "", nullptr);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(JsonUtil::GetString(Value(sent.back().message), "matchId").value_or(""),
                  std::string(route) == "quit" ? "m1" : "m3");
        // A refusal keeps it, an OK reply drops it.
        sent.back().respond(Json(R"({"code": 500})"));
        EXPECT_TRUE(MatchController::UpdateRankingData()) << route;
        sent.back().respond(Json(R"({"code": 200})"));
        EXPECT_FALSE(MatchController::UpdateRankingData()) << route;
    }
}

}  // namespace
}  // namespace dova
