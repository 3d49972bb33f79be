/*
 * Checks how the board queues table events and hands them to observers one at a time. Each pushed
 * message forms a step, and the events of a step wait until the observers of the previous event
 * have finished, which may take several frames. An event that nobody observes pauses the queue
 * until "board.refresh" resumes it. The tests also cover what must not block the queue: an
 * observer that throws, and an animation left over from a table the player has quit.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/runtime/Task.h"
#include "tests/board/BoardFixture.h"

namespace dova::test {
namespace {

using ::testing::ElementsAre;

class BoardEventsTest : public BoardFixture {
protected:
    /// A step-wise observer that records its start and end and lasts `seconds`.
    void Animate(const std::string& key, double seconds) {
        Store::Root().RegisterCoroutineCallback(
            this, key, [this, seconds](Store*, ObserverCallbackEventArgs& e) -> Task {
                // The key is copied before the first wait, because e is a reference and may no
                // longer be valid when the coroutine resumes.
                std::string name = e.Key;
                log.push_back(name + " start");
                co_await WaitForSeconds(seconds);
                log.push_back(name + " end");
            });
    }
    std::vector<std::string> log;
};

// Change 5 queues a draw and a discard, change 6 another draw. With one second for each animation
// they must run back to back, not together.
TEST_F(BoardEventsTest, EachEventWaitsForTheAnimationOfThePreviousOne) {
    Animate("board.inited", 0.1);
    Animate("board.drawn", 1.0);
    Animate("board.discarded", 1.0);
    Record({"board.discarded.successfully"});
    Push(InitialMessage(4));
    // Lets the 0.1 second animation of the initial state end, so that the queue is idle when the
    // changes arrive.
    RunFor(0.2);
    log.clear();
    Push(Change(5, 4, R"("players":[{"uid":104,"drawingCards":[0],"lastCards":[311]}],
        "controls":{"playingState":30,"turn":2,"playingUid":101})"));
    Push(Change(6, 5, R"("players":[{"uid":101,"drawingCards":[0]}],
        "controls":{"playingState":30,"turn":3,"playingUid":101})"));
    // The direct event is raised at once, ahead of the queued ones.
    EXPECT_THAT(Keys(), ElementsAre("board.discarded.successfully"));
    EXPECT_THAT(log, ElementsAre("board.drawn start"));
    EXPECT_TRUE(board->StepProcessing());
    // The initial message was step 0, so change 5 is step 1. The index stays there through both of
    // its events and moves to 2 only when the draw of change 6 starts.
    EXPECT_EQ(board->StepIndex(), 1);
    // Slightly more than the one second animation, which leaves room for the frame that starts the
    // next event.
    RunFor(1.05);
    EXPECT_THAT(log, ElementsAre("board.drawn start", "board.drawn end", "board.discarded start"));
    EXPECT_EQ(board->StepIndex(), 1);
    RunFor(1.05);
    EXPECT_EQ(board->StepIndex(), 2);
    EXPECT_EQ(log.back(), "board.drawn start");
    RunFor(1.05);
    EXPECT_FALSE(board->StepProcessing());
}

TEST_F(BoardEventsTest, UnobservedEventPausesUntilRefreshWhichRaisesWhatWaited) {
    // Nobody listens yet: the table scene has not loaded.
    Push(InitialMessage(4));
    // "board.inited" found no observer. Change 5 is still accepted while the board is paused, but
    // its step does not begin, so the index stays 0.
    EXPECT_TRUE(board->Paused());
    Push(Change(5, 4, R"("players":[{"uid":104,"drawingCards":[0]}],
        "controls":{"playingState":30,"turn":2,"playingUid":104})"));
    EXPECT_EQ(board->StepIndex(), 0);
    RecordAll();
    Store::Root().Do("board.refresh", JsonUtil::CreateIdentity(42));
    EXPECT_FALSE(board->Paused());
    // The refresh is acknowledged first with the caller's identity, then the whole state is
    // announced, then the events that waited.
    EXPECT_THAT(Keys(), ElementsAre("board.refreshed", "board.inited", "board.drawn"));
    EXPECT_EQ(ContextOf("board.refreshed"), R"({"identity":42})");
    EXPECT_EQ(board->StepIndex(), 1);
}

TEST_F(BoardEventsTest, RefreshAlsoRaisesEventsQueuedBehindThePausingOne) {
    Record({"board.inited", "board.discarded", "board.refreshed", "board.deciding"});
    Push(InitialMessage(4));
    events.clear();
    // "board.drawn" has no observer: the discard and offer queued behind it wait.
    Push(Change(5, 4, R"("players":[{"uid":101,"drawingCards":[0]}],
        "controls":{"playingState":30,"turn":2,"playingUid":101})"));
    Push(Change(6, 5, R"("players":[{"uid":101,"lastCards":[131]}],
        "controls":{"playingState":30,"turn":3,"playingUid":0},
        "decisions":[{"id":5,"type":201,"card":131,"cards":[131,132,133]}])"));
    EXPECT_TRUE(board->Paused());
    EXPECT_TRUE(events.empty());
    // The view now observes the event that caused the pause, yet the refresh does not raise it
    // again: "board.inited" shows the full state in its place. The discard and the offer queued
    // behind it are still raised, in order.
    Record({"board.drawn"});
    Store::Root().Do("board.refresh");
    EXPECT_THAT(Keys(), ElementsAre("board.refreshed", "board.inited", "board.discarded",
                                    "board.deciding"));
    EXPECT_EQ(board->StepIndex(), 2);
    EXPECT_FALSE(board->StepProcessing());
}

TEST_F(BoardEventsTest, DealingStateAnnouncesTheLiveSeatArray) {
    RecordAll();
    std::string message = InitialMessage(4);
    // The 17 characters replaced are the whole text "playingState":30 with its quotes. State 20
    // makes the board announce a deal where 30 would give "board.inited".
    message.replace(message.find("\"playingState\":30"), 17, "\"playingState\":20");
    Push(message);
    EXPECT_THAT(Keys(), ElementsAre("board.dealt"));
    JsonObjectPtr dealt = events[0].context.AsObject();
    EXPECT_EQ(JsonLite::SerializeObject(dealt->Get("dices")), "[3,4]");
    EXPECT_EQ(JsonUtil::GetInt(dealt, "bankerIndex"), 0);
    EXPECT_EQ(JsonUtil::GetInt(dealt, "remain"), 55);
}

TEST_F(BoardEventsTest, LeavingTheTableDropsPendingAnimations) {
    Animate("board.inited", 5.0);
    Push(InitialMessage(4));
    EXPECT_TRUE(board->StepProcessing());
    // Moving from GameTable to another scene is what makes the board drop its queue, though the
    // animation coroutine is still waiting.
    JsonObjectPtr navigated = Parse(R"({"previousScene":"GameTable","currentScene":"CardLobby"})");
    Store::Root().Do("navigation.navigated", navigated);
    EXPECT_FALSE(board->StepProcessing());
    Record({"board.state.changed"});
    // The new event must come through at once, without waiting for the rest of the five seconds.
    Push(Change(5, 4, R"("controls":{"playingState":40})"));
    EXPECT_THAT(Keys(), ElementsAre("board.state.changed"));
    RunFor(6);  // the old animation ends without disturbing the queue
    EXPECT_FALSE(board->StepProcessing());
}

// The observer throws inside the call. The draw has to count as finished, so that the discard
// queued behind it is still raised.
TEST_F(BoardEventsTest, FailingObserverDoesNotFreezeTheQueue) {
    Store::Root().Register(this, "board.drawn", [](Store*, ObserverCallbackEventArgs&) {
        throw std::runtime_error("view failed");
    });
    Record({"board.inited", "board.discarded", "board.discarded.successfully"});
    Push(InitialMessage(4));
    Push(Change(5, 4, R"("players":[{"uid":104,"drawingCards":[0],"lastCards":[311]}],
        "controls":{"playingState":30,"turn":2,"playingUid":101})"));
    // The success event is raised directly when the change arrives, so it comes before the queued
    // discard of the same message.
    EXPECT_THAT(Keys(),
                ElementsAre("board.inited", "board.discarded.successfully", "board.discarded"));
    EXPECT_FALSE(board->StepProcessing());
    Push(Change(6, 5, R"("controls":{"playingState":30,"turn":3})"));
    // A later message still starts its own step, which shows that the queue was not left half
    // processed.
    EXPECT_EQ(board->StepIndex(), 2);
}

// Here the exception comes out of a coroutine that has already suspended, so it surfaces in a
// later frame and not in the call that raised the event.
TEST_F(BoardEventsTest, StepWiseObserverThatFailsAfterItsFirstWaitDoesNotHoldTheQueue) {
    Store::Root().RegisterCoroutineCallback(
        this, "board.drawn", [](Store*, ObserverCallbackEventArgs&) -> Task {
            co_await WaitForSeconds(0.5);
            throw std::runtime_error("animation failed");
        });
    Animate("board.discarded", 0.5);
    Record({"board.inited", "board.discarded.successfully"});
    Push(InitialMessage(4));
    Push(Change(5, 4, R"("players":[{"uid":104,"drawingCards":[0],"lastCards":[311]}],
        "controls":{"playingState":30,"turn":2,"playingUid":101})"));
    EXPECT_TRUE(log.empty());
    // The draw fails at 0.5 seconds and the discard animation starts right after it. That one also
    // lasts 0.5 seconds, so it has ended by 1.2.
    RunFor(0.6);
    EXPECT_THAT(log, ElementsAre("board.discarded start"));
    RunFor(0.6);
    EXPECT_THAT(log, ElementsAre("board.discarded start", "board.discarded end"));
    EXPECT_FALSE(board->StepProcessing());
    EXPECT_EQ(board->QueuedEventCount(), 0u);
}

}  // namespace
}  // namespace dova::test
