/*
 * Plays through the room logic of an in-process server with one or more real clients: matching, a
 * complete hand against robots, push numbering and recovery, private rooms, and the removal of
 * abandoned tables. A request's reply says whether it was accepted, while the game itself is
 * followed through the pushes each client's recorder collects. A scenario with very short delays
 * keeps a hand quick and withholds one push on purpose. Robots fill tables at once by default, and
 * tests that need a table to stay open raise the fill time before matching.
 */
#include "devserver/table/DevRooms.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/JsonUtil.h"
#include "devserver/DevServer.h"
#include "net/PomeloClient.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

using namespace std::chrono_literals;
using test::PomeloEvent;
using test::PomeloRecorder;

// A push without a playing state gives -1, which satisfies none of the comparisons with 20 or 40
// used below.
int StateOf(const PomeloEvent& push) {
    return JsonUtil::GetInt(Value(push.Body), "controls.playingState", -1);
}

class DevRoomsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The near-zero delays let a whole hand finish within the wait of WaitPush, and the drop
        // entry withholds push number 6 so that the gap and its repair can be tested.
        auto scenario = DevScenario::FromText(R"({"table": {"think": 0, "start": 0, "turn": 0.05,
            "choose": 0.05, "claim": 0.05, "seed": 3, "faults": {"drop": [6]}}})");
        ASSERT_TRUE(scenario) << scenario.Error();
        server_->SetScenario(scenario.Value());
        server_->Rooms().SetFillSeconds(0);
    }

    // One simulated player. The recorder is declared first and therefore outlives the connection
    // that reports to it.
    struct Client {
        std::shared_ptr<PomeloRecorder> Recorder = std::make_shared<PomeloRecorder>();
        std::unique_ptr<PomeloClient> Pomelo;
    };

    // The client is handed to the test as a local, so it is gone before the fixture releases the
    // server.
    std::unique_ptr<Client> Connect() {
        auto client = std::make_unique<Client>();
        client->Pomelo = std::make_unique<PomeloClient>(client->Recorder);
        client->Pomelo->Connect("127.0.0.1", server_->ConnectorPort(), JsonObject::Create());
        EXPECT_TRUE(client->Recorder->WaitHandshake());
        return client;
    }

    // A missing reply is recorded as a failure but yields an empty object, so the caller can go on
    // reading fields without a null check.
    JsonObjectPtr Ask(Client& client, const std::string& route, JsonObjectPtr message) {
        auto id = client.Pomelo->Request(route, message);
        EXPECT_NE(id, 0u);
        auto reply = client.Recorder->WaitResponse(id);
        EXPECT_TRUE(reply) << route;
        return reply ? reply : JsonObject::Create();
    }

    JsonObjectPtr Action(Client& client, const char* type, JsonObjectPtr action = nullptr) {
        auto message = JsonObject::Create();
        message->Set("sceneId", "GameTable");
        message->Set("type", type);
        if (action) message->Set("action", action);
        return Ask(client, "game.handler.action", message);
    }

    // Continuing differs from a first match in two ways: the request comes from the GameTable
    // scene, and it carries isContinueGame.
    static JsonObjectPtr MatchGold(const char* game, bool continuing = false) {
        auto message = JsonObject::Create();
        message->Set("game", game);
        message->Set("sceneId", "dova");
        message->Set("scene", continuing ? "GameTable" : "CardLobby");
        if (continuing) message->Set("isContinueGame", 1);
        return message;
    }

    // Looks through everything recorded so far, so a push from before the call also counts. The
    // condition must therefore be one that no earlier push can meet.
    static bool WaitPush(Client& client, const std::function<bool(const PomeloEvent&)>& found,
                         std::chrono::milliseconds bound = 20s) {
        return client.Recorder->WaitUntil(
            [&](const auto& events) {
                for (const auto& e : events)
                    if (e.EventKind == PomeloEvent::Kind::Push && found(e)) return true;
                return false;
            },
            bound);
    }

    std::unique_ptr<DevServer> server_;
};

TEST_F(DevRoomsTest, AGoldRoomPlaysAWholeHandWithRobotsAndTheNextOnContinuing) {
    auto client = Connect();
    auto reply = Ask(*client, "lobby.game.matchGoldRoom", MatchGold("xzdd"));
    ASSERT_TRUE(JsonUtil::Ok(reply));
    auto command = JsonUtil::GetJsonObject(Value(reply), "cmds[0]");
    ASSERT_TRUE(command);
    EXPECT_EQ(JsonUtil::GetDicType(command).value_or(""), "goto");
    EXPECT_EQ(JsonUtil::GetDicValue<std::string>(command, "scene").value_or(""), "GameTable");

    ASSERT_TRUE(WaitPush(*client, [](const auto& p) { return StateOf(p) >= 20; }));
    auto takeOver = Action(*client, "takeOver");
    // Robots and short delays may finish the hand before this request arrives, so both outcomes
    // are valid here; after state 40 only 404 is.
    EXPECT_TRUE(JsonUtil::Ok(takeOver) || JsonUtil::IsCode(takeOver, 404));
    ASSERT_TRUE(WaitPush(*client, [](const auto& p) { return StateOf(p) == 40; }));

    auto pushes = client->Recorder->Pushes();
    EXPECT_EQ(pushes.front().Route, "onGameRoomUpdated");
    EXPECT_TRUE(JsonUtil::GetBool(Value(pushes.front().Body), "init"));
    // One numbering across both push kinds; number 6 was dropped on purpose.
    int previous = 0;
    // Each push names its own number and the one before it. After 5 comes 7 with last = 6, and
    // from that mismatch a client can tell that number 6 is missing.
    for (const auto& push : pushes) {
        const Value body(push.Body);
        const int current = JsonUtil::GetInt(body, "pushCounts[0].current");
        EXPECT_EQ(JsonUtil::GetInt(body, "pushCounts[0].last"), current - 1);
        EXPECT_EQ(current, previous == 5 ? 7 : previous + 1);
        previous = current;
    }
    auto last = pushes.back().Body;
    auto* results = JsonUtil::GetArray(Value(last), "finished.results").get();
    ASSERT_TRUE(results);
    int total = 0;
    // What one seat wins the others pay, so the scores over all seats must cancel out to 0.
    for (const auto& result : *results) total += JsonUtil::GetInt(result, "scores[1]");
    EXPECT_EQ(total, 0);

    // The dropped message comes on "sync" after the last one received before the gap.
    auto sync = JsonObject::Create();
    sync->Set("inited", true);
    // The client reports 5, the last number it received without a gap, and the server sends again
    // what follows it.
    sync->Set("pushCount", 5);
    EXPECT_TRUE(JsonUtil::Ok(Action(*client, "sync", sync)));
    ASSERT_TRUE(WaitPush(*client, [](const auto& p) {
        return JsonUtil::GetInt(Value(p.Body), "pushCounts[0].current") == 6;
    }));
    EXPECT_EQ(JsonUtil::GetInt(Value(Action(*client, "takeOver")), "code"), 404);

    EXPECT_TRUE(JsonUtil::Ok(Ask(*client, "lobby.game.matchGoldRoom", MatchGold("xzdd", true))));
    // The round is checked as well as the state, because pushes of the first hand are still in the
    // recorder and could satisfy state 20 alone.
    ASSERT_TRUE(WaitPush(*client, [](const auto& p) {
        return StateOf(p) == 20 && JsonUtil::GetInt(Value(p.Body), "commons.round") == 2;
    }));
}

TEST_F(DevRoomsTest, PeopleMatchingTogetherShareATableAndPrivateRoomsJoinByCode) {
    // The table must still be open when the second player asks; with a fill time of 0 robots would
    // have taken the seats.
    server_->Rooms().SetFillSeconds(30);
    auto a = Connect();
    auto b = Connect();
    auto first = Ask(*a, "lobby.game.matchGoldRoom", MatchGold("nnmj"));
    auto second = Ask(*b, "lobby.game.matchGoldRoom", MatchGold("nnmj"));
    ASSERT_TRUE(JsonUtil::Ok(first) && JsonUtil::Ok(second));
    EXPECT_EQ(JsonUtil::GetString(Value(first), "tableId"),
              JsonUtil::GetString(Value(second), "tableId"));
    // The same player and game but a practice room: tables are kept apart by kind of room, so he
    // must not land at the gold table.
    auto other = Ask(*b, "lobby.game.matchPracticeRoom", MatchGold("nnmj"));
    EXPECT_NE(JsonUtil::GetString(Value(first), "tableId"),
              JsonUtil::GetString(Value(other), "tableId"));

    auto c = Connect();
    auto d = Connect();
    auto create = JsonObject::Create();
    create->Set("sceneId", "CardLobby");
    auto config = JsonObject::Create();
    config->Set("game", "dztdh");
    create->Set("config", config);
    auto created = Ask(*c, "lobby.game.createPrivateRoom", create);
    ASSERT_TRUE(JsonUtil::Ok(created));
    // A private room's table id doubles as the code others join with.
    auto code = JsonUtil::GetString(Value(created), "tableId").value_or("");
    auto join = JsonObject::Create();
    join->Set("game", "dztdh");
    // The same message is sent twice with only the code replaced, so the refusal can be due to
    // nothing else.
    join->Set("code", "nope");
    EXPECT_EQ(JsonUtil::GetInt(Value(Ask(*d, "lobby.game.joinPrivateRoom", join)), "code"), 404);
    join->Set("code", code);
    auto joined = Ask(*d, "lobby.game.joinPrivateRoom", join);
    ASSERT_TRUE(JsonUtil::Ok(joined));
    EXPECT_EQ(JsonUtil::GetString(Value(joined), "tableId").value_or(""), code);
    // Only the owner fills the room with robots; then the hand is dealt to both.
    EXPECT_EQ(JsonUtil::GetInt(Value(Action(*d, "addRobot")), "code"), 403);
    EXPECT_TRUE(JsonUtil::Ok(Action(*c, "addRobot")));
    // Both clients must see the hand begin, the owner who asked for the robots and the guest who
    // joined.
    for (auto* client : {c.get(), d.get()})
        EXPECT_TRUE(WaitPush(*client, [](const auto& p) { return StateOf(p) >= 20; }));
}

TEST_F(DevRoomsTest, AWaitingTableWhosePeopleAreGoneIsDropped) {
    // Thirty seconds is far longer than the polling below, so the table cannot leave the waiting
    // state by filling up with robots.
    server_->Rooms().SetFillSeconds(30);
    auto client = Connect();
    ASSERT_TRUE(JsonUtil::Ok(Ask(*client, "lobby.game.matchGoldRoom", MatchGold("xlmj"))));
    // Counts by visiting: Inspect calls the lambda for each table the rooms hold.
    auto tables = [&] {
        int n = 0;
        server_->Rooms().Inspect([&](const DevTable&) { ++n; });
        return n;
    };
    EXPECT_EQ(tables(), 1);
    client->Pomelo->Disconnect();
    bool dropped = false;
    // The server notices the closed connection in its own time, so the count is polled: 400 rounds
    // of 10 ms give it about 4 seconds.
    for (int i = 0; i < 400 && !dropped; ++i) {
        dropped = tables() == 0;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(dropped);
}

TEST_F(DevRoomsTest, TableActionsAwayFromATableAreRefused) {
    auto client = Connect();
    // Connected but never matched, so there is no table for the action to apply to.
    EXPECT_EQ(JsonUtil::GetInt(Value(Action(*client, "play")), "code"), 404);
    // The table section has to be an object; a number makes FromText return an error, not a
    // scenario with defaults.
    EXPECT_FALSE(DevScenario::FromText(R"({"table": 5})"));
}

}  // namespace
}  // namespace dova
