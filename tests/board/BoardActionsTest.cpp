/*
 * Drives the board through the store events a view would raise, and checks the request each one
 * sends and the events that follow the answer. Requests are collected in order, and a test answers
 * them by index with a response code or pushes a table change instead. Discards are shown before
 * the server confirms them, so several tests cover how that prediction is confirmed, contradicted
 * or refused. A parameterized table covers the request bodies of the remaining actions.
 */
#include <gmock/gmock.h>

#include "tests/board/BoardFixture.h"

namespace dova::test {
namespace {

using ::testing::ElementsAre;

class BoardActionsTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        RecordAll();
        Push(InitialMessage(4));
        events.clear();
        // Request indexes in the tests start at 0 from here, so anything sent while the table was
        // set up must be dropped.
        requests.clear();
    }
    // Serializes the body of the nth request. at() throws on a missing request instead of reading
    // past the end.
    std::string Body(std::size_t n) const { return JsonLite::SerializeObject(requests.at(n).body); }
};

// The tile is announced before any reply, and the board remembers it as a prediscard. When change
// 5 confirms the same tile for user 103, the local player, only the success event follows, because
// "board.discarded" has already been raised.
TEST_F(BoardActionsTest, DiscardIsShownAtOnceAndNotTwice) {
    Store::Root().Do("board.discard", Parse(R"({"cards":[241]})"));
    EXPECT_THAT(Keys(), ElementsAre("board.discarded"));
    EXPECT_EQ(ContextOf("board.discarded"), R"({"index":0,"cards":[241]})");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Body(0), R"({"sceneId":"dova","type":"play","action":{"cards":[241]}})");
    // A second discard while the first is pending is neither shown nor sent.
    Store::Root().Do("board.discard", Parse(R"({"cards":[231]})"));
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(events.size(), 1u);

    events.clear();
    Push(Change(5, 4, R"("players":[{"uid":103,"lastCards":[241]}],
        "controls":{"playingState":30,"turn":2,"playingUid":104})"));
    EXPECT_THAT(Keys(), ElementsAre("board.discarded.successfully"));
    EXPECT_FALSE(board->Prediscard());
    // The tile must be in the discard pile once, though it was both predicted and confirmed.
    EXPECT_EQ(Json("board.players[0].discards"), "[241]");
}

TEST_F(BoardActionsTest, ConfirmationOfAnotherSeatForcesAFullSync) {
    Store::Root().Do("board.discard", Parse(R"({"cards":[241]})"));
    // The prediction was tile 241 from user 103, but the change reports tile 311 from user 104.
    // The board cannot reconcile the two, so it gives up the prediction and asks for the state
    // anew.
    Push(Change(5, 4, R"("players":[{"uid":104,"lastCards":[311]}],
        "controls":{"playingState":30,"turn":2,"playingUid":101})"));
    ASSERT_EQ(requests.size(), 2u);
    // A pushCount of 0 with inited false asks as a client that has no table state yet, although
    // message 5 has just arrived.
    EXPECT_EQ(Body(1),
              R"({"sceneId":"dova","type":"sync","action":{"inited":false,"pushCount":0}})");
    EXPECT_FALSE(board->Prediscard());
}

TEST_F(BoardActionsTest, RefusedDiscardPutsTheTileBack) {
    Store::Root().Do("board.discard", Parse(R"({"cards":[241],"identity":77})"));
    events.clear();
    Answer(0, R"({"code":500})");
    // A refusal raises "board.inited" again so that views redraw the hand with the tile in it.
    // "board.done" comes after it and returns the caller's identity 77 along with the response.
    EXPECT_THAT(Keys(), ElementsAre("board.inited", "board.done"));
    EXPECT_EQ(ContextOf("board.done"), R"({"identity":77,"response":{"code":500}})");
    EXPECT_FALSE(board->Prediscard());
}

TEST_F(BoardActionsTest, NoDiscardWhileTheHandHoldsFlowersOrHiddenTiles) {
    // The hand holds a 0 beside the 111 to be discarded. The action is dropped before anything is
    // shown or sent, even though 111 itself is in the hand.
    Store::Root().Set("board.players[0].cards", JsonLite::DeserializeObject("[0,111]"));
    Store::Root().Do("board.discard", Parse(R"({"cards":[111]})"));
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(BoardActionsTest, RefusedClaimKeepsTheChoicesAndReportsTheFailure) {
    // User 101 discards 131 and the same change offers the local player a claim on it, with id 5.
    // That offer is what the test refuses first and accepts later.
    Push(Change(5, 4, R"("players":[{"uid":101,"lastCards":[131]}],
        "controls":{"playingState":30,"turn":2,"playingUid":0},
        "decisions":[{"id":5,"type":201,"card":131,"cards":[131,132,133]}])"));
    events.clear();
    Store::Root().Do("board.declare", Parse(R"({"id":5,"turn":2})"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Body(0), R"({"sceneId":"dova","type":"make","action":{"id":5,"turn":2}})");
    Answer(0, R"({"code":501})");
    EXPECT_THAT(Keys(), ElementsAre("board.done"));
    // The offer must survive the refusal, or the player could not try again.
    EXPECT_EQ(board->MyDeclarations()->Count(), 1u);

    Store::Root().Do("board.declare", Parse(R"({"id":5,"turn":2})"));
    events.clear();
    Answer(1, R"({"code":200})");
    EXPECT_THAT(Keys(), ElementsAre("board.declare.successfully", "board.done"));
    // The success event carries the bare turn number 2, not an object. Only now are the choices
    // cleared.
    EXPECT_EQ(ContextOf("board.declare.successfully"), "2");
    EXPECT_FALSE(board->MyDeclarations());
}

// "board.done" follows either answer, so it says only that the request ended. Success has its own
// event, raised before it, whose context is the vote id as a plain string.
TEST_F(BoardActionsTest, RefusedVoteIsNotReportedAsSuccess) {
    Store::Root().Do("board.vote", Parse(R"({"id":"v1","agree":1})"));
    Answer(0, R"({"code":500})");
    EXPECT_THAT(Keys(), ElementsAre("board.done"));
    Store::Root().Do("board.vote", Parse(R"({"id":"v1","agree":1})"));
    events.clear();
    Answer(1, R"({"code":200})");
    EXPECT_THAT(Keys(), ElementsAre("board.vote.successfully", "board.done"));
    EXPECT_EQ(ContextOf("board.vote.successfully"), R"("v1")");
}

// One row of the table: the store event, its arguments as JSON and the expected request body.
// Empty args mean the event is raised without a context; an empty body means no request may be
// sent.
struct SentCase {
    const char* action;
    const char* args;
    const char* body;
};

// Inherits the table set-up and Body(), so each row runs on a fresh board in the same state.
class BoardActionBodiesTest : public BoardActionsTest,
                              public ::testing::WithParamInterface<SentCase> {};

TEST_P(BoardActionBodiesTest, ActionReachesTheServerAsATableAction) {
    const SentCase& c = GetParam();
    // Empty arguments become a null Value, as there is no JSON to parse.
    Store::Root().Do(c.action, *c.args ? Value(Parse(c.args)) : Value());
    if (!*c.body) {
        EXPECT_TRUE(requests.empty());
        return;
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].route, "game.handler.action");
    EXPECT_EQ(Body(0), c.body);
}

// Several rows show a translation. "board.kick" turns seat 2 into user id 101, and seat 7, which
// does not exist, sends nothing. "board.takeOver" picks one of two request types by its enable
// flag. "board.emote" and "board.speak" both travel as "chat" with a type inside the action. An
// identity is left out of the body: a bet of 3 with identity 9 sends only the bet.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardActionBodiesTest,
    ::testing::Values(
        SentCase{"board.ready", "", R"({"sceneId":"dova","type":"ready"})"},
        SentCase{"board.start", "", R"({"sceneId":"dova","type":"start"})"},
        SentCase{"board.bet", R"({"bet":3,"identity":9})",
                 R"({"sceneId":"dova","type":"bet","action":{"bet":3}})"},
        SentCase{"board.scramble.banker", R"({"value":2})",
                 R"({"sceneId":"dova","type":"scrambleForDealer","action":{"value":2}})"},
        SentCase{"board.kick", R"({"index":2})",
                 R"({"sceneId":"dova","type":"kick","action":{"uid":101}})"},
        SentCase{"board.kick", R"({"index":7})", ""},
        SentCase{"board.leave", "", R"({"sceneId":"dova","type":"leave"})"},
        SentCase{"board.takeOver", R"({"enable":true})", R"({"sceneId":"dova","type":"takeOver"})"},
        SentCase{"board.takeOver", R"({"enable":false})",
                 R"({"sceneId":"dova","type":"cancelTakenOver"})"},
        SentCase{"board.emote", R"({"key":"smile"})",
                 R"({"sceneId":"dova","type":"chat","action":{"type":"emote","key":"smile"}})"},
        SentCase{
            "board.speak", R"({"url":"u","fileName":"f","duration":2})",
            R"({"sceneId":"dova","type":"chat","action":{"type":"speak","url":"u","fileName":"f","duration":2}})"},
        SentCase{"board.emoji", R"({"type":"pig","target":102,"identity":4})",
                 R"({"sceneId":"dova","type":"emoji","action":{"type":"pig","target":102}})"},
        SentCase{"board.focus", R"({"on":false})",
                 R"({"sceneId":"dova","type":"focus","action":{"on":false}})"},
        SentCase{"board.change.cards", R"({"cards":[111,112,121]})",
                 R"({"sceneId":"dova","type":"changeCards","action":{"cards":[111,112,121]}})"},
        SentCase{"board.exclude.type", R"({"typeCode":2})",
                 R"({"sceneId":"dova","type":"makeQue","action":{"typeCode":2}})"},
        SentCase{"board.exclude.type", "", ""},
        SentCase{"board.add.robot", "", R"({"sceneId":"dova","type":"addRobot"})"},
        SentCase{"board.quickStart", "", R"({"sceneId":"dova","type":"quickStart"})"},
        SentCase{"board.continue.room", R"({"maxRound":8})",
                 R"({"sceneId":"dova","type":"continue","action":{"maxRound":8}})"}));

// Requests are not cleared between the steps, so the answers use indexes 0 to 3 in the order of
// sending.
TEST_F(BoardActionsTest, LeaveAndTakeOverReplies) {
    int goneBack = 0;
    Store::Root().Register(this, "user.goBack.lobby",
                           [&goneBack](Store*, ObserverCallbackEventArgs&) { ++goneBack; });
    JsonObjectPtr toast;
    Store::Root().Register(this, "toast.pop", [&toast](Store*, ObserverCallbackEventArgs& e) {
        toast = e.Context.AsObject();
    });
    Store::Root().Do("board.takeOver", Parse(R"({"enable":true})"));
    Answer(0, R"({"code":200})");
    // The flag is set on the player's own seat, index 0, once the server has agreed.
    EXPECT_EQ(Json("board.players[0].status.takenOver"), "1");
    Store::Root().Do("board.takeOver", Parse(R"({"enable":false})"));
    // Code 404 on cancelling must reach the player as a toast with this text, shown for 2 seconds.
    Answer(1, R"({"code":404})");
    ASSERT_TRUE(toast);
    EXPECT_EQ(JsonLite::SerializeObject(toast),
              R"({"content":"牌局已结束，只能观看","duration":2})");
    Store::Root().Do("board.leave");
    Answer(2, R"({"code":500})");
    // A refused leave still sends the player back to the lobby, but the table state stays at 30.
    // Only the accepted leave resets it to 0.
    EXPECT_EQ(goneBack, 1);
    EXPECT_EQ(board->State(), 30);
    Store::Root().Do("board.leave");
    Answer(3, R"({"code":200})");
    EXPECT_EQ(board->State(), 0);
}

}  // namespace
}  // namespace dova::test
