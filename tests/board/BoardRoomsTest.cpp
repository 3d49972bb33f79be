/*
 * Follows joining and creating rooms from the store event to the server request and on to the
 * answer the panels receive. A join forgets the current table at once and ends in one
 * "board.info.showed" event carrying an Operation, whatever stopped or answered it. The last group
 * runs the coroutine that keeps the table scene loading until the first table message, or sends
 * the player back to the lobby when none comes. Time moves only through RunFor and RunFrames, so
 * the time-outs are exact.
 */
#include <gmock/gmock.h>

#include "core/Loom.h"
#include "core/MessageBox.h"
#include "tests/board/BoardFixture.h"

namespace dova::test {
namespace {

using ::testing::ElementsAre;

class BoardRoomsTest : public BoardFixture {
protected:
    // The at() call throws when the request was not sent, which fails the test without reading
    // past the end.
    std::string Body(std::size_t n) const { return JsonLite::SerializeObject(requests.at(n).body); }
};

// One join: the scene it starts from, the event's arguments, and the route and body expected. An
// empty route means that no request may go out.
struct JoinCase {
    const char* scene;
    const char* args;
    const char* route;
    const char* body;
};

class BoardJoinTest : public BoardRoomsTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(BoardJoinTest, JoinSendsTheRoomRequestOfItsKind) {
    const JoinCase& c = GetParam();
    RecordAll();
    Push(InitialMessage(4));  // the current table's configuration has configId 7
    // Drops whatever the table message itself may have sent, so index 0 is the join request.
    requests.clear();
    SetScene(c.scene);
    Store::Root().Do("board.join.room", Parse(c.args));
    if (!*c.route) {
        EXPECT_TRUE(requests.empty());
        return;
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].route, c.route);
    EXPECT_EQ(Body(0), c.body);
}

// The type picks the route: 1 private, 2 gold, 5 hunt, 3 practice. An unknown type such as 9 is
// treated as private with an empty code and step 0, while 4 sends nothing. In the gold case
// isContinueGame and configId are absent from the arguments: the first is added because the join
// starts in GameTable, and 7 comes from the current table's configuration. The hunt case shows
// that given values win, 3 over 7.
INSTANTIATE_TEST_SUITE_P(
    Rooms, BoardJoinTest,
    ::testing::Values(
        JoinCase{
            "CardLobby", R"({"type":1,"game":"nnmj","code":"123456","step":1})",
            "lobby.game.joinPrivateRoom",
            R"({"game":"nnmj","sceneId":"dova","scene":"CardLobby","code":"123456","step":1})"},
        JoinCase{
            "GameTable", R"({"type":2,"game":"xzdd"})", "lobby.game.matchGoldRoom",
            R"({"game":"xzdd","sceneId":"dova","scene":"GameTable","isContinueGame":1,"configId":7})"},
        JoinCase{
            "CardLobby", R"({"type":5,"game":"xzdd","isContinueGame":0,"configId":3})",
            "lobby.game.matchHuntRoom",
            R"({"game":"xzdd","sceneId":"dova","scene":"CardLobby","isContinueGame":0,"configId":3})"},
        JoinCase{"CardLobby", R"({"type":3,"game":"xlmj"})", "lobby.game.matchPracticeRoom",
                 R"({"game":"xlmj","sceneId":"dova","scene":"CardLobby"})"},
        JoinCase{"CardLobby", R"({"type":9,"game":"xlmj"})", "lobby.game.joinPrivateRoom",
                 R"({"game":"xlmj","sceneId":"dova","scene":"CardLobby","code":"","step":0})"},
        JoinCase{"CardLobby", R"({"type":4,"game":"xzdd"})", "", ""}));

// No table was pushed and the scene is the lobby, so there is no source for configId or
// isContinueGame and both keys are left out.
TEST_F(BoardRoomsTest, GoldRoomFromTheLobbyWithoutTableSendsNeitherOptionalKey) {
    SetScene("CardLobby");
    Store::Root().Do("board.join.room", Parse(R"({"type":2,"game":"xzdd"})"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Body(0), R"({"game":"xzdd","sceneId":"dova","scene":"CardLobby"})");
}

TEST_F(BoardRoomsTest, JoiningForgetsThePreviousTableAndAFailedReplyStillResets) {
    RecordAll();
    Record({"board.info.showed"});
    Push(InitialMessage(4));
    Push(Change(5, 4, R"("controls":{"playingState":30},"vote":{"id":"v1","state":0})"));
    requests.clear();
    Store::Root().Do("board.join.room", Parse(R"({"type":2,"game":"xzdd"})"));
    // The old table is gone before any reply arrives, so a slow server cannot leave it on display.
    EXPECT_FALSE(board->Active());
    EXPECT_TRUE(board->Steps().empty());
    EXPECT_FALSE(board->Players());
    EXPECT_EQ(board->State(), 0);
    // Even with code 500 the commands in the reply are run; the operation ends as Erred and the
    // old vote is cleared.
    Answer(0, R"({"code":500,"cmds":[{"type":"toast"}]})");
    auto operation = events.back().context.AsRecord<Operation>();
    ASSERT_TRUE(operation);
    EXPECT_EQ(operation->State(), OperationState::Erred);
    EXPECT_EQ(Json("board.voting"), "null");
    EXPECT_EQ(commandRuns, 1);
    // The new table is taken from its own initial message.
    Push(InitialMessage(1));
    EXPECT_TRUE(board->Active());
}

TEST_F(BoardRoomsTest, EveryJoinIsAnsweredAlsoWhenRefusedOrTimedOut) {
    Record({"board.info.showed"});
    // Reads the Operation out of the newest event, so at least one event must have been recorded.
    auto lastState = [this] {
        return events.back().context.AsRecord<Operation>()->State();
    };
    // Refused by the play-time check: nothing is sent, the panels still hear of it.
    const int limiter = 0;
    Store::Root().Register(&limiter, "antiAddiction.checkOverdosed",
                           [](Store*, ObserverCallbackEventArgs& e) {
                               if (auto question = e.Context.AsObject())
                                   question->Set("overdosed", true);
                           });
    Store::Root().Do("board.join.room", Parse(R"({"type":2,"game":"xzdd"})"));
    Store::Root().Unregister(&limiter);
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(lastState(), OperationState::Erred);
    // A competition table is never joined here.
    Store::Root().Do("board.join.room", Parse(R"({"type":4,"game":"xzdd"})"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(lastState(), OperationState::Erred);
    // No reply within the request time-out.
    Store::Root().Do("board.join.room", Parse(R"({"type":2,"game":"xzdd"})"));
    ASSERT_EQ(requests.size(), 1u);
    // Half a second before the limit nothing has been answered; the next second crosses it by half
    // a second.
    RunFor(BoardController::JOIN_TIMEOUT - 0.5);
    EXPECT_EQ(events.size(), 2u);
    RunFor(1);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(lastState(), OperationState::Erred);
    // A late reply runs its commands but is not answered twice.
    Answer(0, R"({"code":200,"cmds":[{"type":"toast"}]})");
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(commandRuns, 1);
    // A reply in time is answered once, and the time-out no longer fires.
    Store::Root().Do("board.join.room", Parse(R"({"type":3,"game":"xzdd"})"));
    Answer(1, R"({"code":403})");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(lastState(), OperationState::Erred);
    // Runs past the limit again to show that the answered join has no time-out left to raise a
    // fifth event.
    RunFor(BoardController::JOIN_TIMEOUT + 1);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(BoardRoomsTest, CreateIsRefusedByThePlayTimeLimiter) {
    Record({"board.created.room"});
    bool overdosed = true;
    // The flag is captured by reference, so the same observer refuses the first attempt and allows
    // the second once the flag is cleared.
    Store::Root().Register(this, "antiAddiction.checkOverdosed",
                           [&overdosed](Store*, ObserverCallbackEventArgs& e) {
                               if (auto question = e.Context.AsObject())
                                   question->Set("overdosed", overdosed);
                           });
    Store::Root().Do("board.create.room", Parse(R"({"config":{"maxRound":8}})"));
    EXPECT_TRUE(requests.empty());
    // A refusal is still announced, with a null context in place of the configuration, so a
    // waiting panel can stop waiting.
    EXPECT_EQ(ContextOf("board.created.room"), "null");
    overdosed = false;
    Store::Root().Do("board.create.room", Parse(R"({"config":{"maxRound":8}})"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Body(0), R"({"sceneId":"dova","config":{"maxRound":8}})");
    Answer(0, R"({"code":200})");
    // The reply held only a code; the configuration announced is the one from the request.
    EXPECT_EQ(ContextOf("board.created.room", 1), R"({"config":{"maxRound":8}})");
}

class BoardSceneLoadTest : public BoardRoomsTest {
protected:
    // Stores each message box as "message|button", with "?" when it does not have exactly one
    // button, and keeps the go-back request so a test can answer it as the lobby would.
    void SetUp() override {
        BoardRoomsTest::SetUp();
        Store::Root().Register(this, MessageBox::SHOW, [this](Store*, ObserverCallbackEventArgs& e) {
            auto box = e.Context.AsRecord<MessageBox>();
            ASSERT_TRUE(box);
            const auto buttons = box->Buttons();
            boxes.push_back(box->Message + "|" +
                            (buttons.size() == 1 ? buttons[0]->Text : std::string("?")));
        });
        Store::Root().Register(
            this, "user.goBack.lobby",
            [this](Store*, ObserverCallbackEventArgs& e) { goBack = e.Context.AsObject(); });
    }
    std::vector<std::string> boxes;
    JsonObjectPtr goBack;
};

TEST_F(BoardSceneLoadTest, FirstTableMessageWithinTheTimeLetsTheSceneShow) {
    RecordAll();
    auto operation = std::make_shared<Operation>();
    Loom::Instance().Start(board->OnScenePostloading(operation));
    // Nine seconds stay inside the limit of about ten, so the operation must still be pending.
    RunFor(9);
    EXPECT_EQ(operation->State(), OperationState::Pending);
    Push(InitialMessage(4));
    // The coroutine notices the table when it is next resumed, hence the extra frame.
    RunFrames(1);
    EXPECT_EQ(operation->State(), OperationState::Successful);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BoardSceneLoadTest, TimeOutShowsTheBoxAtOnceEndsTheLoadAndGoesBack) {
    auto operation = std::make_shared<Operation>();
    TaskHandle task = Loom::Instance().Start(board->OnScenePostloading(operation));
    RunFor(10.2);
    EXPECT_THAT(boxes, ElementsAre("牌桌加载超时。|确定"));
    // The operation fails before the lobby has answered, so the loading screen is not kept up by
    // the second wait. The task itself goes on until the lobby replies.
    EXPECT_EQ(operation->State(), OperationState::Erred);
    ASSERT_TRUE(goBack);
    // The lobby answers with the same identity and the wait ends.
    Store::Root().Do("user.entered.lobby", goBack);
    RunFrames(1);
    EXPECT_FALSE(task.Running());
}

TEST_F(BoardSceneLoadTest, WaitForTheLobbyHasATimeOut) {
    CaptureLog();
    auto operation = std::make_shared<Operation>();
    TaskHandle task = Loom::Instance().Start(board->OnScenePostloading(operation));
    // Nobody answers the go-back request here. The first wait is over by 10.2 seconds and the
    // second, of about the same length, within the 10.5 added, after which the task gives up with
    // a warning.
    RunFor(10.2 + 10.5);
    EXPECT_FALSE(task.Running());
    EXPECT_EQ(Warnings().back(),
              "Board: the lobby did not take the player back after the table load time-out");
}

}  // namespace
}  // namespace dova::test
