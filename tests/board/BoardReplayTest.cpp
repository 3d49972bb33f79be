/*
 * Plays recorded games through the board and checks the seats, the announced events and the step
 * position, also after jumps. Replay takes the messages as steps and applies them in order, as
 * seen from a chosen player. "board.replay.skip" rebuilds the table at a given step, and the steps
 * behind it then play on. Live messages are held while a replay runs; leaving the table scene ends
 * it and asks the server for the current state.
 */
#include <gmock/gmock.h>

#include "tests/board/BoardFixture.h"

namespace dova::test {
namespace {

using ::testing::ElementsAre;

class BoardReplayTest : public BoardFixture {
protected:
    // Notes each scene the board asks for, with "+loading" added when a loading screen is
    // requested, so one comparison covers both.
    void SetUp() override {
        BoardFixture::SetUp();
        Store::Root().Register(this, SceneRequest::NAVIGATE,
                               [this](Store*, ObserverCallbackEventArgs& e) {
                                   opened.push_back(
                                       JsonUtil::GetString(e.Context, "scene").value_or("") +
                                       (JsonUtil::GetBool(e.Context, "showLoading") ? "+loading"
                                                                                     : ""));
                               });
    }
    /// A recorded game: the deal, a draw and discard of D, a discard of A with commands.
    static JsonArrayPtr Record3() {
        // Step 0 is in state 20 and the later steps are in state 30, so playing from the start
        // includes a state change. The changes carry push counts for uid 103 alone, yet the replay
        // for 101 below plays all three steps.
        std::string deal = InitialMessage(1);
        deal.replace(deal.find("\"playingState\":30"), 17, "\"playingState\":20");
        std::string text =
            "[" + deal + "," +
            Change(2, 1, R"("players":[{"uid":104,"drawingCards":[0],"lastCards":[311]}],
                "controls":{"playingState":30,"turn":2,"playingUid":101})") +
            "," + Change(3, 2, R"("players":[{"uid":101,"lastCards":[131]}],
                "controls":{"playingState":30,"turn":3,"playingUid":102},
                "cmds":[{"type":"toast"}])") +
            "]";
        return JsonLite::DeserializeObject(text).AsArray();
    }
    std::vector<std::string> opened;
};

TEST_F(BoardReplayTest, ReplayShowsTheTargetAtSeatZeroAndRunsNoCommands) {
    RecordAll();
    board->Replay(Record3(), 101);
    EXPECT_THAT(opened, ElementsAre("GameTable"));
    EXPECT_TRUE(board->IsReplay());
    // Seat 0 belongs to the target 101, not to the viewer 103. That puts D at index 3 and A at
    // index 0, which is where the discards 311 and 131 are looked for below.
    EXPECT_EQ(SeatValues("uid"), "[101,102,103,104]");
    EXPECT_EQ(board->StepIndex(), 2);
    // The third step contains a command, but commands act on the running client and must not be
    // repeated from a record.
    EXPECT_EQ(commandRuns, 0);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Json("board.players[3].discards"), "[311]");
    EXPECT_EQ(Json("board.players[0].discards"), "[131]");
}

TEST_F(BoardReplayTest, JumpRebuildsFromTheFullTableWithoutTheSkippedAnimations) {
    RecordAll();
    board->Replay(Record3(), 101);
    events.clear();
    // Steps 0 and 1 are applied without their draw and state events, and the table is announced
    // once as a whole. Step 2 then plays normally, which gives the last two events, and both
    // discards are in place.
    Store::Root().Do("board.replay.skip", Parse(R"({"step":1})"));
    // Only the direct discard notice and the rebuilt table are announced.
    EXPECT_THAT(Keys(), ElementsAre("board.discarded.successfully", "board.inited",
                                    "board.discarded.successfully", "board.discarded"));
    EXPECT_EQ(Json("board.players[3].discards"), "[311]");
    EXPECT_EQ(Json("board.players[0].discards"), "[131]");
    EXPECT_EQ(SeatValues("orientation"), "[0,1,2,3]");

    events.clear();
    // Going back to step 0 announces the deal in place of "board.inited", since that step is in
    // state 20. Steps 1 and 2 follow with their full events, including the change from 20 to 30.
    Store::Root().Do("board.replay.skip", Parse(R"({"step":0})"));
    // The steps after the jump play on as usual.
    EXPECT_THAT(Keys(), ElementsAre("board.dealt", "board.discarded.successfully", "board.drawn",
                                    "board.discarded", "board.state.changed",
                                    "board.discarded.successfully", "board.discarded"));
    EXPECT_EQ(board->StepIndex(), 2);
}

// Applying a message derives values from it: sender 101 becomes originIndex 2, and 131, taken into
// the meld, leaves the discards [131,211] as [211]. The second jump reads the same record again,
// so it gives equal results only if the first left the record unchanged.
TEST_F(BoardReplayTest, RecordedMessagesStayAsRecordedAcrossJumps) {
    RecordAll();
    std::string initial = InitialMessage(1);
    initial.replace(initial.find(R"({"uid":103,"cards":)"), 19,
                    R"({"uid":103,"fixedCardGroups":[{"id":1,"type":201,"card":131,)"
                    R"("cards":[131,132,133],"senderUid":101}],"cards":)");
    initial.replace(initial.find(R"({"uid":101,"cards":)"), 19,
                    R"({"uid":101,"playedCards":[131,211],"cards":)");
    JsonArrayPtr record = JsonArray::Create({Value(Parse(initial))});
    board->Replay(record, 103);
    for (int jump = 0; jump < 2; ++jump) {
        Store::Root().Do("board.replay.skip", Parse(R"({"step":0})"));
        EXPECT_EQ(Json("board.players[0].melds[0].originIndex"), "2");
        EXPECT_EQ(Json("board.players[2].discards"), "[211]");
    }
}

TEST_F(BoardReplayTest, JumpOutsideTheStepsOrOutsideAReplayDoesNothing) {
    RecordAll();
    board->Replay(Record3(), 101);
    events.clear();
    // Three steps have the indexes 0 to 2, so 3 is the first value past the end.
    Store::Root().Do("board.replay.skip", Parse(R"({"step":3})"));
    EXPECT_TRUE(events.empty());
    // Leaving during a replay sends nothing, because the server has no part in it.
    Store::Root().Do("board.leave");
    EXPECT_TRUE(requests.empty());
}

TEST_F(BoardReplayTest, LivePushesWaitForTheReplayToEndAndASyncFollows) {
    RecordAll();
    Push(InitialMessage(4));
    // With 0 as the target, the replay takes 101, the first seat of the record.
    board->Replay(Record3(), 0);
    EXPECT_EQ(board->TargetUid(), 101);
    // The live message is kept apart from the replay's steps: one is held and the step count stays
    // at 3.
    Push(Change(5, 4, R"("controls":{"playingState":30,"turn":9})"));
    EXPECT_EQ(board->HeldMessageCount(), 1u);
    EXPECT_TRUE(board->IsReplay());
    EXPECT_EQ(board->StepCount(), 3);

    Store::Root().Do("navigation.navigated",
                     Parse(R"({"previousScene":"GameTable","currentScene":"CardLobby"})"));
    EXPECT_FALSE(board->IsReplay());
    EXPECT_EQ(board->TargetUid(), kViewer);
    EXPECT_EQ(board->HeldMessageCount(), 0u);
    ASSERT_EQ(requests.size(), 1u);
    // The held message 5 is no longer waiting, and the sync names count 4, the last one applied to
    // the live table. With inited false the request does not build on the table shown.
    EXPECT_EQ(JsonLite::SerializeObject(requests[0].body),
              R"({"sceneId":"dova","type":"sync","action":{"inited":false,"pushCount":4}})");
}

TEST_F(BoardReplayTest, RoundsOfTheRecordComeFromTheRecordsPart) {
    RecordAll();
    Record({"board.got.rounds"});
    // Stands in for the part that owns the records. It echoes the identity it was asked with,
    // while the final answer must carry the identity 5 of the first asker; the id "R1" comes from
    // the table's recordId.
    Store::Root().Register(this, "record.get.rounds", [](Store*, ObserverCallbackEventArgs& e) {
        JsonObjectPtr reply = JsonUtil::CreateIdentity(JsonUtil::GetIdentity(e.Context.AsObject()));
        reply->Set("rounds", JsonLite::DeserializeObject(R"([{"round":1}])"));
        EXPECT_EQ(JsonUtil::GetString(e.Context, "_id"), std::optional<std::string>("R1"));
        Store::Root().Do("record.got.rounds", reply);
    });
    Push(InitialMessage(4));
    Store::Root().Do("board.get.rounds", JsonUtil::CreateIdentity(5));
    EXPECT_EQ(ContextOf("board.got.rounds"), R"({"identity":5,"rounds":[{"round":1}]})");
}

}  // namespace
}  // namespace dova::test
