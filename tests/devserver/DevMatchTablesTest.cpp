// The stand-in's competition tables: the waiting room, rounds played by robots for the
// entrant, the ranking update with the competition's id, the next round, the final and the prize
// mail.
#include "devserver/table/DevMatchTables.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/JsonUtil.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/devserver/DevRouteFixture.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

using namespace std::chrono_literals;
using test::PomeloEvent;
using test::PomeloRecorder;

// These tests hand a plan straight to the server's competition tables, without a sign-up route,
// and then follow what is pushed to the client.
class DevMatchTablesTest : public test::DevRouteFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        uid_ = static_cast<int>(Login(R"({"token": "guest:match-test"})"));
        ASSERT_NE(uid_, 0);
    }
    // The extra text goes in just before the closing brace, so it has to begin with a comma. It
    // may repeat a key: the later value counts, which is how the tests below replace "ranks" and
    // "holdSeconds".
    static DevMatchPlan Plan(const char* extra = "") {
        // Two rounds, of 16 and then 4 entrants, with one hand each. "ranks" fixes the entrant's
        // place after each round, 3rd and then 2nd, so the outcome does not hang on how the hands
        // go. Rank 1 wins 900, ranks 2 to 4 win 300. The short times keep the test quick.
        std::string json = R"({"matchId": "m7", "title": "测试赛", "game": "xlmj",
            "roundList": [16, 4], "handsPerRound": 1, "holdSeconds": 0.3,
            "promoteSeconds": 0.2, "nextRoundSeconds": 0.2, "ranks": [3, 2],
            "rankAwards": [{"upper": 1, "lower": 1, "awards": [{"key": "gold", "amount": 900}]},
                           {"upper": 2, "lower": 4, "awards": [{"key": "gold", "amount": 300}]}],
            "table": {"think": 0, "start": 0, "turn": 0.02, "choose": 0.02, "claim": 0.02})";
        json += extra;
        json += "}";
        return DevMatchPlan::FromJson(JsonLite::DeserializeObject(json).AsObject());
    }
    /// The "call" commands pushed to the player, as "key args" lines.
    std::vector<std::string> Calls() const {
        // Lines come in the order of the pushes, which the tests rely on when they look at the
        // first or second call. Pushes without commands and commands of other types are passed
        // over.
        std::vector<std::string> calls;
        for (const auto& push : recorder_->Pushes()) {
            auto cmds = JsonUtil::GetArray(Value(push.Body), "cmds");
            if (!cmds) continue;
            for (const Value& cmd : *cmds) {
                auto object = cmd.AsObject();
                if (JsonUtil::GetString(cmd, "type").value_or("") != "call") continue;
                calls.push_back(JsonUtil::GetDicValue<std::string>(object, "key").value_or("") + " " +
                                JsonUtil::GetDicValue<std::string>(object, "args").value_or(""));
            }
        }
        return calls;
    }
    // Looks every 20 ms until the condition holds and returns false once the bound has passed; it
    // does not fail the test by itself. The condition runs on the test's own thread, so it may
    // send requests too.
    static bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound = 30s) {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    std::vector<JsonObjectPtr> TableMessages() const {
        std::vector<JsonObjectPtr> out;
        for (const auto& push : recorder_->Pushes())
            if (push.Route == "onGameRoomUpdated") out.push_back(push.Body);
        return out;
    }

    int uid_ = 0;
};

TEST_F(DevMatchTablesTest, AnEntrantWaitsThenPlaysTheRoundsIsPromotedAndGetsThePrizeByMail) {
    server_->MatchTables().Enter(uid_, Plan());
    ASSERT_TRUE(WaitFor([&] {
        // The default of -1 keeps a message without a playing state from passing for state 0.
        for (const auto& m : TableMessages())
            if (JsonUtil::GetInt(Value(m), "controls.playingState", -1) == 0) return true;
        return false;
    })) << "the waiting room: a held table in state 0";
    bool wentThere = false;
    for (const auto& push : recorder_->Pushes())
        if (JsonLite::SerializeObject(Value(push.Body)).find("GameTableCompetition") != std::string::npos)
            wentThere = true;
    EXPECT_TRUE(wentThere) << "the player is sent to the competition scene";
    {
        // The first table message is the waiting room's. Its config is JSON held as text, so it is
        // parsed a second time before its keys can be read.
        const auto first = TableMessages().front();
        auto config = JsonLite::DeserializeObject(JsonUtil::GetString(Value(first), "config").value_or("{}"));
        EXPECT_EQ(JsonUtil::GetInt(config, "roomType"), 4);
        EXPECT_EQ(JsonUtil::GetString(config, "matchId").value_or(""), "m7");
        EXPECT_EQ(JsonUtil::GetInt(config, "curRound"), 0);
        EXPECT_EQ(JsonUtil::GetInt(config, "isFinalTable"), 0);
        EXPECT_EQ(JsonLite::SerializeObject(JsonUtil::GetObject(config, "roundList")), "[16,4]");
    }

    // The robots play the entrant's seat when he does not move; the round's end ranks him.
    ASSERT_TRUE(WaitFor([&] { return server_->MatchTables().Finished(uid_, "m7"); }, 60s))
        << "round " << server_->MatchTables().RoundOf(uid_, "m7");
    // The second value of "ranks", the place fixed for the last round.
    EXPECT_EQ(server_->MatchTables().FinalRank(uid_, "m7"), 2);
    // The prize mail follows the final's results on the same connection.
    std::string text;
    // The result is not looked at here: if the mail does not come in time, the checks of the text
    // at the end fail and print what was listed.
    WaitFor([&] {
        text = JsonLite::SerializeObject(Value(Ask("lobby.mail.getList", "{}")));
        return text.find("比赛奖励") != std::string::npos;
    }, 5s);

    const auto calls = Calls();
    ASSERT_FALSE(calls.empty());
    const std::string& promote = calls.front();
    // rfind from position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(promote.rfind("SetWaitingPromotePanel ", 0), 0u) << promote;
    // Calls puts one space between key and arguments, so all that follows the first space is the
    // JSON.
    auto args = JsonLite::DeserializeObject(promote.substr(promote.find(' ') + 1));
    EXPECT_EQ(JsonUtil::GetString(args, "matchId").value_or(""), "m7");
    EXPECT_EQ(JsonUtil::GetInt(args, "promoteState"), 128) << "rank 3 of 16 reaches the table of 4";
    EXPECT_EQ(JsonUtil::GetInt(args, "matchRank"), 3);
    EXPECT_GT(JsonUtil::GetDouble(args, "timestamp"), 0);

    // Each round's last hand ends as the table's game over, every seat with its match infos.
    int finals = 0, rounds = 0;
    for (const auto& m : TableMessages()) {
        auto finished = JsonUtil::GetJsonObject(Value(m), "finished");
        // Kongs, wins and bonus tiles during the hand are finishes of their own kinds.
        if (!finished || JsonUtil::GetInt(Value(finished), "type") > 1) continue;
        ++rounds;
        EXPECT_EQ(JsonUtil::GetInt(Value(finished), "type"), 1);
        EXPECT_GT(JsonUtil::GetDouble(Value(m), "timestamp"), 0);
        auto results = JsonUtil::GetArray(Value(finished), "results");
        ASSERT_TRUE(results);
        // The results hold every seat of the table; only the entrant's own is compared with the
        // plan.
        for (const Value& r : *results) {
            if (JsonUtil::GetInt(r, "uid") != uid_) continue;
            EXPECT_GE(JsonUtil::GetInt(r, "matchInfos.tableRank"), 1);
            // The first round's result carries promoteState 256 and is not final; the second is
            // final and carries rank 2.
            if (JsonUtil::GetInt(r, "matchInfos.isFinalRank") == 1) {
                ++finals;
                EXPECT_EQ(JsonUtil::GetInt(r, "matchInfos.matchRank"), 2);
            } else {
                EXPECT_EQ(JsonUtil::GetInt(r, "matchInfos.promoteState"), 256);
            }
        }
    }
    // Two rounds of one hand make two game overs, and only the last of them is final.
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(finals, 1);

    EXPECT_NE(text.find("比赛奖励"), std::string::npos) << text;
    EXPECT_NE(text.find("300"), std::string::npos) << "rank 2 wins the second band: " << text;
}

TEST_F(DevMatchTablesTest, AnEliminatedEntrantGetsAFinalUpdateAndNoFurtherTable) {
    // This replaces the ranks with 9: of 16 entrants 4 go on, so the 9th is out after the first
    // round.
    server_->MatchTables().Enter(uid_, Plan(R"(, "ranks": [9])"));
    ASSERT_TRUE(WaitFor([&] { return server_->MatchTables().Finished(uid_, "m7"); }, 60s));
    EXPECT_EQ(server_->MatchTables().FinalRank(uid_, "m7"), 9);
    // The server can have finished with the entrant before the client has received the push, so
    // the call is waited for separately.
    ASSERT_TRUE(WaitFor([&] { return !Calls().empty(); }));
    auto args = JsonLite::DeserializeObject(Calls().front().substr(Calls().front().find(' ') + 1));
    EXPECT_EQ(JsonUtil::GetInt(args, "promoteState"), 8);
    EXPECT_EQ(JsonUtil::GetInt(args, "isFinalRank"), 1);
    EXPECT_EQ(server_->MatchTables().RoundOf(uid_, "m7"), 0) << "no second round";
}

TEST_F(DevMatchTablesTest, WaitingEntrantsHearTheSignUpCountAndAQuitIsAnnounced) {
    // A hold of 30 seconds instead of 0.3 keeps the entrant in the waiting room while the count is
    // changed and he quits.
    server_->MatchTables().Enter(uid_, Plan(R"(, "holdSeconds": 30)"));
    server_->MatchTables().SetSignUpCount("m7", 37);
    server_->MatchTables().Quit(uid_, "m7");
    ASSERT_TRUE(WaitFor([&] { return Calls().size() >= 2; }));
    const auto calls = Calls();
    EXPECT_EQ(calls[0], R"(SetWaitingRoomData {"signUpCount":37})");
    EXPECT_EQ(calls[1], R"(OnQuitMatch {"matchId":"m7"})");
    // Quitting also counts as finished, though no round was played.
    EXPECT_TRUE(server_->MatchTables().Finished(uid_, "m7"));
}

TEST(DevMatchTablesConfig, RoundKeysFollowTheLadder) {
    auto plan = DevMatchPlan::FromJson(JsonLite::DeserializeObject(
        R"({"roundList": [64, 16, 4], "formatType": 3})").AsObject());
    auto first = DevMatchTables::RoundConfig(plan, 0, 50);
    // From 64 to 16 entrants 48 go out, which is 3 of every 4, hence 3 for each table of four. The
    // third argument comes back as the sign-up count.
    EXPECT_EQ(JsonUtil::GetInt(Value(first), "roundOutCount"), 48);
    EXPECT_EQ(JsonUtil::GetInt(Value(first), "tableOutCount"), 3);
    EXPECT_EQ(JsonUtil::GetInt(Value(first), "signUpCount"), 50);
    // Index 2 is the last of the three rounds: the ladder has no further step, so nobody goes out
    // and the table is the final one.
    auto last = DevMatchTables::RoundConfig(plan, 2, 50);
    EXPECT_EQ(JsonUtil::GetInt(Value(last), "isFinalTable"), 1);
    EXPECT_EQ(JsonUtil::GetInt(Value(last), "roundOutCount"), 0);
}

}  // namespace
}  // namespace dova
