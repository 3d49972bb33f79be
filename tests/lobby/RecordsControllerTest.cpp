/*
 * Covers the way of a played hand from the record list to its replay. The first two tests call the
 * static helpers on literal JSON; the live ones log in at the test server and raise Store
 * commands. There the order matters: a hand has to be played before a record exists, the record is
 * needed to ask for its rounds, and a round for its download and replay. Answers arrive as Store
 * events, which the fixture collects and finds again by key and identity.
 */
#include "lobby/RecordsController.h"

#include <gtest/gtest.h>

#include "board/BoardController.h"
#include "core/Cache.h"
#include "core/JsonUtil.h"
#include "core/SceneRequest.h"
#include "json/JsonLite.h"
#include "tests/social/SocialLiveFixture.h"

namespace dova {
namespace {

Value Doc(const char* text) { return JsonLite::DeserializeObject(text); }

TEST(RecordsControllerKeysTest, SchemaKeysAndGameIds) {
    // The key is what follows the second underscore from the end: r_12_xzdd gives 12_xzdd. With
    // fewer than two underscores the id comes back whole, also when it begins with one.
    struct Case { const char* id; const char* key; };
    for (const Case& c : {Case{"p1_p2_p3_p4", "p3_p4"}, Case{"p1_p2", "p1_p2"}, Case{"whole", "whole"},
                          Case{"http://h/replays/r_12_xzdd", "12_xzdd"}, Case{"_x", "_x"}})
        EXPECT_EQ(RecordsController::ParseProtosKey(c.id), c.key) << c.id;

    // The Store outlives a single test, so anything left under "resource" is dropped before the
    // case without a config.
    Store::Root().Unset("resource");
    EXPECT_EQ(RecordsController::GetGameIds("dova"), nullptr);
    Store::Root().Set("resource.recordConfig", Doc(R"({"games": [{"id": "xzdd"}, {"name": "x"}]})"));
    // A game without an id keeps its place as null.
    EXPECT_EQ(JsonLite::SerializeObject(Value(RecordsController::GetGameIds("dova"))), R"(["xzdd",null])");
    Store::Root().Set("resource.dova.recordConfig", Doc(R"({"games": [{"id": "nnmj"}]})"));
    // The config under the given name replaces the general one; the two lists are not merged.
    EXPECT_EQ(JsonLite::SerializeObject(Value(RecordsController::GetGameIds("dova"))), R"(["nnmj"])");
    Store::Root().Unset("resource");
}

TEST(RecordsControllerKeysTest, RecordsAndRoundsAreShapedForTheScreens) {
    // In the first record, config is JSON inside a string and the final scores list only player 6.
    // The second has neither an owner nor final scores, and its config cannot be parsed.
    auto reply = Doc(R"({"code": 200, "records": [
        {"_id": "a", "ownerUid": 5, "config": "{\"maxRound\": 8}",
         "players": [{"uid": 5, "avatar": "p5", "name": "x"}, {"uid": 6}],
         "finalRecordData": [{"uid": 6, "score": -3, "extra": {"k": 1}}]},
        {"_id": "b", "config": "not json", "players": [{"uid": 1}]}]})").AsObject();
    auto records = RecordsController::ProcessRecords(reply);
    ASSERT_EQ(records->Count(), 2u);
    const Value a = records->At(0);
    EXPECT_EQ(JsonUtil::GetString(a, "players[0].portrait"), "p5");
    // The avatar is renamed to portrait, not copied.
    EXPECT_FALSE(JsonUtil::Exists(a, "players[0].avatar"));
    EXPECT_TRUE(JsonUtil::GetBool(a, "players[0].isOwner"));
    // The fallback is true, so the check also fails if isOwner was never written.
    EXPECT_FALSE(JsonUtil::GetBool(a, "players[1].isOwner", true));
    // Scores are matched by uid, not by position: the only entry is for uid 6, the second player.
    EXPECT_EQ(JsonUtil::GetInt(a, "players[1].score"), -3);
    EXPECT_EQ(JsonUtil::GetInt(a, "players[1].extra.k"), 1);
    EXPECT_EQ(JsonUtil::GetInt(a, "config.maxRound"), 8);
    // A config that is not JSON stays text; the record is still listed.
    EXPECT_EQ(JsonUtil::GetString(records->At(1), "config"), "not json");
    // Without an ownerUid nobody is the owner, and the flag is still written.
    EXPECT_FALSE(JsonUtil::GetBool(records->At(1), "players[0].isOwner", true));

    auto players = JsonUtil::GetArray(a, "players");
    // Each round gets the record's players with that round's scores laid over them; the round's
    // own recordData is then gone.
    auto rounds = RecordsController::ProcessRounds(Doc(R"({"rounds": [
        {"replayId": "http://127.0.0.1:1/never-downloaded", "recordData": [{"uid": 6, "score": 9}]},
        {"recordData": []}]})").AsObject(), players);
    ASSERT_EQ(rounds->Count(), 2u);
    EXPECT_FALSE(JsonUtil::Exists(rounds->At(0), "recordData"));
    EXPECT_EQ(JsonUtil::GetInt(rounds->At(0), "players[1].score"), 9);
    EXPECT_EQ(JsonUtil::GetInt(a, "players[1].score"), -3) << "the record's players are copied";
    EXPECT_EQ(JsonUtil::GetString(rounds->At(0), "players[0].portrait"), "p5");
    // 0 is a replay that can be fetched but is not on the device, -1 a round without a replayId;
    // after a download the live test sees 1.
    EXPECT_EQ(JsonUtil::GetInt(rounds->At(0), "replayState"), 0);
    EXPECT_EQ(JsonUtil::GetInt(rounds->At(1), "replayState"), -1);
    EXPECT_FALSE(JsonUtil::GetBool(rounds->At(1), "downloaded", true));
    // A reply without records gives an empty array and not null, so it can be counted directly.
    EXPECT_EQ(RecordsController::ProcessRecords(Doc("{}").AsObject())->Count(), 0u);
}

/// A guest who has played one practice hand at the stand-in (taken over, so robots play it out).
class RecordsLiveTest : public test::SocialLiveFixture {
protected:
    void SetUp() override {
        SocialLiveFixture::SetUp();
        Scenario(R"({"table": {"think": 0, "start": 0, "turn": 0.05, "choose": 0.05, "claim": 0.05, "seed": 3}})");
        server->Rooms().SetFillSeconds(0);
        // A replay file kept from an earlier run would make the download finish without the
        // server.
        Cache::ClearCache();
        RecordsController::Instance();
        BoardController::Instance();
        for (const char* key : {RecordsController::GOT_RECORDS, RecordsController::GOT_ROUNDS,
                                RecordsController::GOT_RECORD_ROUNDS, RecordsController::DOWNLOADED_REPLAY})
            Store::Root().Register(this, key, [this](Store*, ObserverCallbackEventArgs& e) {
                // Answers are kept with their key, because one list serves all four events.
                answers.emplace_back(e.Key, e.Context);
            });
        // The operation is one shared record: what it showed at each report is kept here.
        Store::Root().Register(&reports, RecordsController::DOWNLOADED_REPLAY, [this](Store*, ObserverCallbackEventArgs& e) {
            if (auto op = JsonUtil::GetObject(e.Context, "operation").AsRecord<Operation>())
                reports.push_back({op->State(), op->Progress});
        });
        Store::Root().Register(this, SceneRequest::NAVIGATE, [this](Store*, ObserverCallbackEventArgs& e) {
            navigations.push_back(e.Context);
        });
    }
    void TearDown() override {
        Store::Root().Unregister(this);
        // The reports listener was registered under its own address, apart from the one under
        // this, so it needs its own removal.
        Store::Root().Unregister(&reports);
        SocialLiveFixture::TearDown();
    }
    JsonObjectPtr Ask(const std::string& route, const char* body) {
        JsonObjectPtr reply;
        controller->Request(route, Doc(body).AsObject(),
                            [&reply](const NetworkRequestPtr&, const JsonObjectPtr& r) {
                                // Null means "no answer yet" to the wait below, so a reply without
                                // a body is turned into an empty object.
                                reply = r ? r : JsonObject::Create();
                            });
        EXPECT_TRUE(PumpUntil([&reply] { return reply != nullptr; })) << route;
        return reply;
    }
    void PlayOneHand() {
        ASSERT_TRUE(JsonUtil::Ok(Ask("lobby.game.matchPracticeRoom", R"({"game": "xzdd", "sceneId": "dova"})")));
        // The takeover is asked for again until the server agrees, since the table may not be
        // ready for it when the match reply arrives.
        ASSERT_TRUE(PumpUntil([this] {
            return JsonUtil::Ok(Ask("game.handler.action", R"({"sceneId": "GameTable", "type": "takeOver"})"));
        }));
    }
    /// The answer of the given key with the identity, once it came.
    Value Await(const std::string& key, int identity, double seconds = 10) {
        // Searches everything collected so far, so an answer that came before this call is found
        // as well. The latest match wins, and the result stays null if time runs out; an identity
        // should therefore not be reused within a test.
        Value found;
        PumpUntil([&] {
            for (auto& [k, v] : answers)
                if (k == key && JsonUtil::GetInt(v, "identity") == identity) found = v;
            return !found.IsNull();
        }, seconds);
        return found;
    }
    Value Records(int identity) {
        Store::Root().Do(RecordsController::GET_RECORDS, Doc(("{\"identity\": " + std::to_string(identity) + "}").c_str()));
        return Await(RecordsController::GOT_RECORDS, identity);
    }
    std::vector<std::pair<std::string, Value>> answers;
    std::vector<Value> navigations;
    std::vector<std::pair<OperationState, float>> reports;
};

TEST_F(RecordsLiveTest, RecordsRoundsDownloadAndReplayThenReplayAgainFromTheCaches) {
    Login();
    Store::Root().Set("resource.recordConfig", Doc(R"({"games": [{"id": "xzdd"}, {"id": "nnmj"}]})"));
    PlayOneHand();
    Value records;
    int identity = 100;
    // The record appears some time after the takeover, so the list is asked for repeatedly. Each
    // try has a new identity, from 101 on; with a repeated one Await could return an earlier,
    // empty answer.
    ASSERT_TRUE(PumpUntil([&] {
        records = Records(++identity);
        return JsonUtil::GetArray(records, "records") && JsonUtil::GetArray(records, "records")->Count() > 0;
    }, 30)) << "the hand was not recorded";
    // The games asked for are the ids from recordConfig, in their order there.
    EXPECT_EQ(JsonLite::SerializeObject(Sent("lobby.records.getRecords").back()->Get("games")), R"(["xzdd","nnmj"])");
    auto record = JsonUtil::GetJsonObject(records, "records[0]");
    EXPECT_EQ(JsonUtil::GetString(Value(record), "config.game"), "xzdd");
    EXPECT_EQ(JsonUtil::GetArray(Value(record), "players")->Count(), 4u);
    EXPECT_TRUE(JsonUtil::Exists(Value(record), "players[0].portrait"));

    auto ask = JsonObject::Create();
    ask->Set("identity", 7);
    // The record object itself is handed over, not its id, so that the controller can attach the
    // rounds to it.
    ask->Set("record", record);
    Store::Root().Do(RecordsController::GET_RECORD_ROUNDS, Value(ask));
    const Value rounds = Await(RecordsController::GOT_RECORD_ROUNDS, 7);
    ASSERT_FALSE(rounds.IsNull());
    // Rounds are asked for on the same route as records, here with the type "practice".
    EXPECT_EQ(JsonUtil::GetString(Value(Sent("lobby.records.getRecords").back()), "type"), "practice");
    auto round = JsonUtil::GetJsonObject(rounds, "rounds[0]");
    ASSERT_TRUE(round);
    // The record and the answer hold the same array, not two equal ones.
    EXPECT_EQ(record->Get("rounds").AsArray(), rounds.AsObject()->Get("rounds").AsArray());
    EXPECT_EQ(JsonUtil::GetInt(Value(round), "replayState"), 0);
    EXPECT_EQ(JsonUtil::GetLong(Value(round), "players[0].uid"), JsonUtil::GetLong(Value(record), "players[0].uid"));

    auto download = JsonObject::Create();
    download->Set("identity", 8);
    download->Set("round", round);
    Store::Root().Do(RecordsController::DOWNLOAD_REPLAY, Value(download));
    const Value done = Await(RecordsController::DOWNLOADED_REPLAY, 8);
    // The answer found above may be a progress report, so the wait goes on until the operation has
    // left Processing.
    ASSERT_TRUE(PumpUntil([&] { return !reports.empty() && reports.back().first != OperationState::Processing; }));
    ASSERT_EQ(reports.back().first, OperationState::Successful);
    // The result is the very round that was handed in, which is why its new state can be read from
    // it further down.
    EXPECT_EQ(done.AsObject()->Get("operation").AsRecord<Operation>()->Result.AsObject(), round);
    ASSERT_GE(reports.size(), 2u) << "progress is reported while the file comes";
    // Every report but the last is still in progress, and the progress never goes back. The first
    // has no predecessor to compare with.
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_EQ(reports[i].first, OperationState::Processing);
        if (i) EXPECT_GE(reports[i].second, reports[i - 1].second);
    }
    EXPECT_EQ(JsonUtil::GetInt(Value(round), "replayState"), 1);
    EXPECT_TRUE(JsonUtil::GetBool(Value(round), "downloaded"));

    auto replay = JsonObject::Create();
    replay->Set("round", round);
    replay->Set("targetUid", uid);
    Store::Root().Do(RecordsController::REPLAY, Value(replay));
    ASSERT_TRUE(PumpUntil([] { return Store::Root().GetBool("board.isReplay"); }));
    EXPECT_EQ(Store::Root().GetLong("board.targetUid"), uid);
    ASSERT_FALSE(navigations.empty());
    EXPECT_NE(JsonLite::SerializeObject(navigations.back()).find("GameTable"), std::string::npos);
    // The schema is requested once, under the key cut from the replayId.
    EXPECT_EQ(Sent("lobby.handler.getProtos").size(), 1u);
    EXPECT_EQ(JsonUtil::GetString(Value(Sent("lobby.handler.getProtos")[0]), "key"),
              RecordsController::ParseProtosKey(JsonUtil::GetString(Value(round), "replayId").value()));
    EXPECT_GT(Store::Root().GetArray("board.players") ? Store::Root().GetArray("board.players")->Count() : 0u, 0u);

    // Again: the file from the device cache, the schema from the request cache, nothing sent.
    const std::size_t sentBefore = server->Connector().Received().size();
    // Put back to false, so that finding it true again is the work of the second replay. The wait
    // watches the navigations instead.
    Store::Root().Set("board.isReplay", false);
    const std::size_t navigationsBefore = navigations.size();
    Store::Root().Do(RecordsController::REPLAY, Value(replay));
    ASSERT_TRUE(PumpUntil([&] { return navigations.size() > navigationsBefore; }));
    EXPECT_TRUE(Store::Root().GetBool("board.isReplay"));
    EXPECT_EQ(server->Connector().Received().size(), sentBefore);
}

TEST_F(RecordsLiveTest, MissingReplaysAndUnknownSchemasEndQuietly) {
    Login();
    // This round has no replayId, so there is nothing to fetch.
    auto download = Doc(R"({"identity": 3, "round": {"round": 1}})");
    Store::Root().Do(RecordsController::DOWNLOAD_REPLAY, download);
    const Value answer = Await(RecordsController::DOWNLOADED_REPLAY, 3);
    auto operation = answer.AsObject()->Get("operation").AsRecord<Operation>();
    ASSERT_TRUE(operation);
    // The failure is reported through the same event as a success, with the reason as the result,
    // so a listener is not left waiting.
    EXPECT_EQ(operation->State(), OperationState::Erred);
    EXPECT_EQ(operation->Result.AsString(), "replayId == null");

    // A replay file that is there but whose schema the server does not know: no replay.
    const std::string address = server->Gate().Host() + "/replays/r_999_xzdd";
    // REPLAY also takes a bare id in place of a round.
    Store::Root().Do(RecordsController::REPLAY, Doc(("{\"id\": \"" + address + "\"}").c_str()));
    // No event announces that nothing happened, so a fixed time is pumped instead of waiting for
    // one.
    PumpFor(0.5);
    EXPECT_FALSE(Store::Root().GetBool("board.isReplay"));
    EXPECT_TRUE(Sent("lobby.handler.getProtos").empty()) << "a missing file ends before the schema";
}

}  // namespace
}  // namespace dova
