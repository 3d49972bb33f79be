/*
 * Checks how the board orders, holds, drops and applies the messages the server pushes. Each
 * message names its own push count and the one before it, and it is applied only when that earlier
 * count is the board's current one. A gap keeps later messages waiting and asks for a sync; an
 * initial message starts the list afresh. Further tests cover the periodic sync, failed syncs,
 * errors while a step is applied, and the commands attached to messages.
 */
#include <gmock/gmock.h>

#include "tests/board/BoardFixture.h"

#include <vector>
#include <memory>
#include <string>

namespace dova::test {
namespace {

using ::testing::ElementsAre;

class BoardStepsTest : public BoardFixture {};

// Builds on the plain main loop because BoardFixture would create a board of its own before the
// test could install its hooks.
class BoardPushesTest : public MainLoopFixture {};

TEST_F(BoardPushesTest, ADestroyedBoardWithdrawsItsPushes) {
    std::vector<std::string> routes;
    std::vector<const void*> withdrawn;
    NetworkSeam::Detach();
    NetworkSeam::RegisterNetworkEventImpl = [&](const std::string& route, NetworkSeam::PushHandler) {
        routes.push_back(route);
    };
    NetworkSeam::UnregisterNetworkEventsImpl = [&](const void* registrant) {
        withdrawn.push_back(registrant);
    };
    auto board = std::make_unique<BoardController>();
    // Kept for comparison only; it is not dereferenced after the board is gone.
    const void* registrant = board.get();
    EXPECT_EQ(routes, (std::vector<std::string>{"onGameRoomUpdated", "onGameRoomAction"}));
    EXPECT_TRUE(withdrawn.empty());
    board.reset();
    EXPECT_EQ(withdrawn, std::vector<const void*>{registrant});
    // The hooks refer to the two local vectors and must go before these do.
    NetworkSeam::Detach();
}

TEST_F(BoardStepsTest, DroppedMessagesLeaveTheirWarnings) {
    RecordAll();
    CaptureLog();
    Push(Change(5, 4, ""));  // before any initial message
    Push(R"({"id":"T1","controls":{"playingState":30}})");
    // The counts are listed per player, and one for uid 999 alone is the same as none for the
    // viewer.
    Push(R"({"id":"T1","pushCounts":[{"uid":999,"current":3,"last":2}]})");
    Push(InitialMessage(4));
    Push(Change(4, 3, ""));  // not above the board's count
    // A gap keeps 7 waiting, so a second 7 finds it in the list.
    Push(Change(7, 6, ""));
    // The first 7 was stored, so this one is dropped. Steps 4 and 7 remain, and the push count is
    // still 4 as 7 has not been applied.
    Push(Change(7, 6, ""));
    std::vector<std::string> expected = {
        "Board push count: message(5) has been receiving, but initial message hasn't "
        "received\r\n",
        "Board push count: message do not have push count\r\n",
        "Board push count: message do not have push count\r\n",
        "Board push count: message(4) <= current(4)\r\n",
        "Board push count: previous(6) of message != current(4)\r\n",
        "board push count: message(7) has been in the _steps.\r\n",
    };
    EXPECT_EQ(Warnings(), expected);
    EXPECT_EQ(board->StepCount(), 2);
    EXPECT_EQ(board->PushCount(), 4);
}

TEST_F(BoardStepsTest, GapAsksForSyncAndAppliesHeldStepsOnceFilled) {
    RecordAll();
    CaptureLog();
    Push(InitialMessage(4));
    Push(Change(5, 4, R"("controls":{"playingState":30,"turn":5})"));
    EXPECT_EQ(board->PushCount(), 5);
    Push(Change(7, 6, R"("controls":{"playingState":30,"turn":7})"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].route, "game.handler.action");
    // The sync names 5, the last count without a gap, and not the 7 already received; otherwise
    // the server would not know that 6 is missing.
    EXPECT_EQ(JsonLite::SerializeObject(requests[0].body),
              R"({"sceneId":"dova","type":"sync","action":{"inited":true,"pushCount":5}})");
    EXPECT_EQ(board->StepIndex(), 1);
    EXPECT_EQ(board->Turn(), 5);

    // Message 6 is placed before the waiting 7 and both are applied in one go, so the index moves
    // from 1 to 3.
    Push(Change(6, 5, R"("controls":{"playingState":30,"turn":6})"));
    EXPECT_EQ(board->StepIndex(), 3);
    EXPECT_EQ(board->PushCount(), 7);
    EXPECT_EQ(board->Turn(), 7);
    std::vector<int> order;
    for (const Step& step : board->Steps()) order.push_back(step.PushCount);
    EXPECT_THAT(order, ElementsAre(4, 5, 6, 7));
}

TEST_F(BoardStepsTest, InitialMessageReplacesWaitingSteps) {
    RecordAll();
    Push(InitialMessage(4));
    Push(Change(7, 6, ""));
    EXPECT_EQ(board->StepCount(), 2);
    // A full table makes the waiting 7 pointless. The list shrinks to this one step at index 0,
    // and its count of 20 needs no link to the earlier 4.
    Push(InitialMessage(20));
    EXPECT_EQ(board->StepCount(), 1);
    EXPECT_EQ(board->PushCount(), 20);
    EXPECT_EQ(board->StepIndex(), 0);
}

TEST_F(BoardStepsTest, MessageWaitsForTheAccountsUserId) {
    RecordAll();
    // A uid of 0 means the account is not known yet, and without it the viewer's push count and
    // seat cannot be found. The message is kept and taken within two frames after the uid is set.
    Store::Root().Set("user.uid", 0);
    Push(InitialMessage(4));
    RunFrames(3);
    EXPECT_FALSE(board->Active());
    Store::Root().Set("user.uid", kViewer);
    RunFrames(2);
    EXPECT_TRUE(board->Active());
    EXPECT_EQ(board->TargetUid(), kViewer);
}

TEST_F(BoardStepsTest, ActedMessageTakesEffectWhileTableMessagesWait) {
    RecordAll();
    Record({"board.emoted"});
    Push(InitialMessage(4));
    Push(Change(6, 5, ""));  // waits for 5
    Act(R"({"id":"T1","pushCounts":[{"uid":103,"current":7,"last":6}],
            "action":{"type":"chat","players":[{"uid":101,
              "strData":[{"key":"type","values":["emote"]},{"key":"key","values":["smile"]}]}]}})");
    // The chat shows at once although 5 is missing, with uid 101 at index 2. The message still
    // joins the list as a third step, while the step index stays at 0.
    EXPECT_EQ(ContextOf("board.emoted"), R"({"index":2,"key":"smile"})");
    EXPECT_EQ(board->StepCount(), 3);
    EXPECT_EQ(board->StepIndex(), 0);
}

TEST_F(BoardStepsTest, SilenceAsksForSyncWithTheGapFreeCount) {
    RecordAll();
    Push(InitialMessage(4));
    Push(Change(5, 4, ""));
    Push(Change(7, 6, ""));  // gap: one sync at once
    requests.clear();
    // Ten seconds without a message bring a sync, and ten more bring another. Both times the gap
    // is still open, so the count asked from is 5, not 7.
    RunFor(10.5);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(JsonLite::SerializeObject(requests[0].body),
              R"({"sceneId":"dova","type":"sync","action":{"inited":true,"pushCount":5}})");
    RunFor(10.0);
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(BoardStepsTest, NoPeriodicSyncOnceTheHandIsOverOrOutsideTheTable) {
    RecordAll();
    Push(InitialMessage(4));
    // State 40 stops the periodic sync. The second half returns to state 30 but in another scene,
    // so each condition is tested alone.
    Push(Change(5, 4, R"("controls":{"playingState":40})"));
    RunFor(11);
    EXPECT_TRUE(requests.empty());
    SetScene("CardLobby");
    Push(Change(6, 5, R"("controls":{"playingState":30})"));
    RunFor(11);
    EXPECT_TRUE(requests.empty());
}

TEST_F(BoardStepsTest, SecondFailedSyncTakesThePlayerBackToTheLobby) {
    RecordAll();
    int goneBack = 0;
    Store::Root().Register(this, "user.goBack.lobby",
                           [&goneBack](Store*, ObserverCallbackEventArgs&) { ++goneBack; });
    Push(InitialMessage(4));
    // Messages 7 and 9 each leave a gap, which gives the two sync requests that are failed below.
    Push(Change(7, 6, ""));
    Push(Change(9, 8, ""));
    ASSERT_EQ(requests.size(), 2u);
    Answer(0, R"({"code":500})");
    EXPECT_EQ(goneBack, 0);
    Answer(1, R"({"code":500})");
    EXPECT_EQ(goneBack, 1);
    // The error count starts again at 0 after the player is sent back, so the next table gets its
    // full number of tries.
    EXPECT_EQ(board->SyncErrorCount, 0);
    EXPECT_EQ(ContextOf("board.done"), "<none>");
}

TEST_F(BoardStepsTest, ErrorInsideAStageAbandonsTheStepAndAsksForTheWholeTable) {
    RecordAll();
    CaptureLog();
    Push(InitialMessage(4));
    // 1e30 does not fit an integer, so reading the state throws in the middle of the step.
    Push(Change(5, 4, R"("controls":{"playingState":1e30})"));
    EXPECT_FALSE(board->StepProcessing());
    ASSERT_EQ(requests.size(), 1u);
    // The table may be half changed, so the sync asks with inited false. Count 5 is kept as
    // reached, which lets message 6 follow on directly.
    EXPECT_EQ(JsonLite::SerializeObject(requests[0].body),
              R"({"sceneId":"dova","type":"sync","action":{"inited":false,"pushCount":5}})");
    Push(Change(6, 5, R"("controls":{"playingState":30,"turn":6})"));
    EXPECT_EQ(board->Turn(), 6);
}

TEST_F(BoardStepsTest, UnreadableJsonTextCountsAsAbsent) {
    RecordAll();
    Push(InitialMessage(4));
    // Both texts are broken JSON. The step is applied all the same: the earlier configuration with
    // configId 7 stays, and gainsItems is null.
    Push(Change(5, 4, R"("config":"{broken","players":[{"uid":103,"gainsItems":"[oops"}])"));
    EXPECT_EQ(board->StepIndex(), 1);
    EXPECT_EQ(JsonUtil::GetInt(board->Config(), "configId"), 7);
    EXPECT_EQ(Json("board.players[0].gainsItems"), "null");
}

TEST_F(BoardStepsTest, CommandsRunAfterTheStagesAndAreNotLogged) {
    RecordAll();
    CaptureLog();
    std::string initial = InitialMessage(4);
    // Inserts before the closing brace, which is the last character of the message.
    initial.insert(initial.size() - 1, R"(,"cmds":[{"type":"toast","content":"secret-command"}])");
    Push(initial);
    EXPECT_EQ(commandRuns, 1);
    // Without this flag the checks inside the loop would pass even if the describing line were
    // missing from the log.
    bool described = false;
    for (const LogLine& line : logLines) {
        EXPECT_EQ(line.Text.find("secret-command"), std::string::npos);
        if (line.Text.find("Board step processing: 0") == 0) {
            described = true;
            EXPECT_NE(line.Text.find("\"id\":\"T1\",\"pushCount\":4,\"last\":3"),
                      std::string::npos);
            // The log names the "cmds" section but must not show its content, which the search for
            // "secret-command" rules out in every line.
            EXPECT_NE(line.Text.find("\"cmds\""), std::string::npos);
        }
    }
    EXPECT_TRUE(described);
}

}  // namespace
}  // namespace dova::test
