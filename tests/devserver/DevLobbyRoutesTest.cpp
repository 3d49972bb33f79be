/*
 * Drives the lobby's room matching through a logged-in client and checks both the reply and what
 * the server then holds. Each room test goes the same way: the player's cash is set in the
 * server's store, a route is asked, and the reply, the tables, the balance or the pushes are
 * compared. SetUp starts a server and logs a guest in before each of these tests, so no balance or
 * seat carries over. The last test needs no server and works on a player store alone.
 */
#include "devserver/DevLobbyRoutes.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/devserver/DevRouteFixture.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

using test::PomeloEvent;
class DevLobbyRoutesTest : public test::DevRouteFixture {
protected:
    void SetUp() override {
        DevServerOptions options = WithEnvironment();
        ASSERT_TRUE(options.Env);
        ASSERT_NO_FATAL_FAILURE(
            Start(options, [](DevServer& server) { server.Rooms().SetFillSeconds(60); }));
        uid_ = static_cast<int>(Login(R"({"token": "guest:lobby-test"})"));
        ASSERT_NE(uid_, 0);
    }
    void SetCash(std::int64_t cash) {
        // Apply takes differences, not balances, so the wanted amount becomes a move: from 20000
        // to 19999 is a move of -1.
        const std::int64_t now = server_->Players().Amount(uid_, "cash");
        ASSERT_TRUE(server_->Players().Apply(uid_, {DevMove{"cash", cash - now}}).Ok);
    }

    int uid_ = 0;
};

TEST_F(DevLobbyRoutesTest, GoldRoomsAskForTheirMinimumAndUseTheirBaseScore) {
    // A new player holds 20000: the 高级场 (20000) admits him, 1 chip less does not.
    SetCash(19999);
    auto refused = Ask("lobby.game.matchGoldRoom", R"({"game": "xzdd", "configId": 3})");
    EXPECT_EQ(Code(refused), 500);
    EXPECT_NE(JsonLite::SerializeObject(Value(refused)).find("金币不足"), std::string::npos);
    SetCash(20000);
    auto admitted = Ask("lobby.game.matchGoldRoom", R"({"game": "xzdd", "configId": 3})");
    EXPECT_EQ(Code(admitted), 200);
    int baseScore = 0, configId = 0;
    // Both values stay 0 if no table seats the player, so the two expectations below also prove
    // that he was seated.
    server_->Rooms().Inspect([&](const DevTable& table) {
        if (table.IsSeated(uid_)) {
            baseScore = table.Options().BaseScore;
            configId = table.Options().ConfigId;
        }
    });
    EXPECT_EQ(configId, 3);
    EXPECT_EQ(baseScore, 20);
}

TEST_F(DevLobbyRoutesTest, HuntRoomsTakeTheirFeeOncePerRequest) {
    // The fee is 2000: 2500 leaves 500, and 1999 further down is one short.
    SetCash(2500);
    auto admitted = Ask("lobby.game.matchHuntRoom",
                        R"({"game": "xzdd", "configId": 102, "identity": 7})");
    EXPECT_EQ(Code(admitted), 200);
    EXPECT_EQ(server_->Players().Amount(uid_, "cash"), 500);
    // Another game's room (the first table waits for this player): 1999 is below the fee.
    SetCash(1999);
    auto refused = Ask("lobby.game.matchHuntRoom",
                       R"({"game": "xlmj", "configId": 102, "identity": 8})");
    EXPECT_EQ(Code(refused), 500);
    // A refused request leaves the balance as it was.
    EXPECT_EQ(server_->Players().Amount(uid_, "cash"), 1999);
}

TEST_F(DevLobbyRoutesTest, QuickStartPicksTheRichestAffordableRoom) {
    struct Case {
        std::int64_t cash;
        int code;
        int configId;
    };
    // The cases sit on both sides of each limit: 20000 and 19999 separate rooms 3 and 2, 1000 and
    // 999 separate room 1 from a refusal. SetCash sets an absolute amount, so a case does not
    // depend on what the one before it left.
    for (const Case& c : {Case{20000, 200, 3}, Case{19999, 200, 2}, Case{1000, 200, 1},
                          Case{999, 500, 0}}) {
        SetCash(c.cash);
        auto reply = Ask("lobby.game.quickGoldRoom", "{}");
        EXPECT_EQ(Code(reply), c.code) << c.cash;
        EXPECT_EQ(JsonUtil::GetInt(Value(reply), "configId"), c.configId) << c.cash;
        const std::string cmds = JsonLite::SerializeObject(Value(JsonUtil::GetArray(Value(reply), "cmds")));
        // Either outcome has to give the client something to carry out: a command to join the
        // room, or a toast when it is refused.
        EXPECT_NE(cmds.find(c.code == 200 ? "board.join.room" : "toast"), std::string::npos)
            << cmds;
    }
}

TEST_F(DevLobbyRoutesTest, SeatingPushesTheRoomsOnlineCount) {
    auto admitted = Ask("lobby.game.matchGoldRoom", R"({"game": "xlmj", "configId": 2})");
    ASSERT_EQ(Code(admitted), 200);
    // The environment says 207 for this room; one person now sits at its table.
    EXPECT_TRUE(recorder_->WaitUntil([](const std::vector<PomeloEvent>& events) {
        // The text looked for has a backslash before the key's closing quote, because the command
        // carries its arguments as JSON text inside the JSON body. 207 plus this player makes 208.
        for (const auto& e : events)
            if (e.EventKind == PomeloEvent::Kind::Push && e.Route == "onCommands" &&
                JsonLite::SerializeObject(Value(e.Body)).find("xlmj_gold_2\\\":208") !=
                    std::string::npos)
                return true;
        return false;
    }));
}

TEST(DevPlayersProgressTest, LevelsAndBoxFollowTheProgress) {
    DevPlayers players;
    const auto uid = players.PlayerOf("guest:p", "guest");
    auto info = players.PlayerInfo(uid);
    EXPECT_EQ(JsonUtil::GetInt(Value(info), "levels.level"), 1);
    EXPECT_EQ(JsonUtil::GetInt(Value(info), "box.score"), 100);
    players.SetProgress(uid, "level.stars", 11);  // 3 + 3 + 3, then 2 of level 4
    // Setting the star counter is the only step needed: the level is worked out from it, not
    // stored by the test.
    auto levels = players.LevelsOf(uid);
    EXPECT_EQ(JsonUtil::GetInt(Value(levels), "level"), 4);
    EXPECT_EQ(JsonUtil::GetInt(Value(levels), "subCurrent"), 2);
    EXPECT_EQ(JsonUtil::GetInt(Value(levels), "subTotal"), 5);
    EXPECT_EQ(JsonUtil::GetString(Value(levels), "levelName").value_or(""), "铂金");
}

}  // namespace
}  // namespace dova
