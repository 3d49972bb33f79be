/*
 * Drives the main-thread queue frame by frame under a test clock and records the order in which
 * things run. Within a frame, pollers take in their input first, unless a wait has just done so;
 * then due entries run in the order queued, including those added during the pass, and Updated
 * fires last. Worker threads add entries or deliver input, but the actions run on the thread that
 * runs the frames, so the trace they write needs no lock. Tests of a real wait use a long limit
 * and check that it ended early.
 */
#include "core/Loom.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

using test::MainLoopFixture;

// Subscribes to Updated for each test, so the word "Updated" closes a frame in trace and shows
// which entries came before it.
class LoomTest : public MainLoopFixture {
protected:
    std::vector<std::string> trace;
    void SetUp() override {
        MainLoopFixture::SetUp();
        loom_ = &Loom::Instance();
        updated_ = loom_->Updated.Subscribe([this] { trace.push_back("Updated"); });
    }
    // Valid until the queue is destroyed: the pointer is taken once in SetUp, so a test that calls
    // Loom::Destroy must go through Loom::Instance() afterwards.
    Loom& Queue() { return *loom_; }
    // Once ready() holds, a worker waits a little and queues a "worker" entry for the main thread.
    std::thread QueueFromWorker(std::function<bool()> ready) {
        return std::thread([this, ready = std::move(ready)] {
            while (!ready()) std::this_thread::yield();
            // Gives the main thread time to enter its wait after raising the flag. If it is late,
            // the entry is already due and the wait returns at once, so the result is the same.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Loom::Instance().InvokeOnMainThread([this] { trace.push_back("worker"); });
        });
    }

private:
    Loom* loom_ = nullptr;
    Event<>::Id updated_ = 0;
};

TEST_F(LoomTest, WorkerThreadActionsRunNextFrameInOrderBeforeUpdated) {
    std::thread worker([this] {
        Loom::Instance().InvokeOnMainThread([this] { trace.push_back("a"); });
        Loom::Instance().InvokeOnMainThread([this] { trace.push_back("b"); });
    });
    worker.join();
    EXPECT_TRUE(trace.empty());
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "Updated"}));
}

TEST_F(LoomTest, WaitForWorkWakesWhenAWorkerQueuesAndOnlyThen) {
    // Nothing queued: the wait runs out.
    EXPECT_FALSE(Queue().WaitForWork(0.01));
    // An entry not yet due is not work; one that is due is, at once.
    Queue().InvokeOnMainThread([] {}, 5.0f);
    EXPECT_FALSE(Queue().WaitForWork(0.01));
    Queue().InvokeOnMainThread([this] { trace.push_back("due"); });
    EXPECT_TRUE(Queue().WaitForWork(0));
    RunFrames(1);
    // A worker's entry wakes a waiting main thread long before the wait would run out.
    std::atomic<bool> waiting{false};
    std::thread worker = QueueFromWorker([&] { return waiting.load(); });
    waiting = true;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Queue().WaitForWork(60));
    // Less than 30 of the 60 seconds proves that the entry ended the wait and that it did not run
    // out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    worker.join();
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"due", "Updated", "worker", "Updated"}));
}

/// A stand-in for a socket the main thread reads itself: input delivered by another thread
/// waits in its inbox until the main thread polls or waits, which queue one entry per input.
class InboxPoller : public MainThreadPoller {
public:
    explicit InboxPoller(std::vector<std::string>& trace) : trace_(trace) {}

    void Deliver(std::string input) {
        {
            std::lock_guard lock(mutex_);
            inbox_.push_back(std::move(input));
        }
        changed_.notify_all();
    }
    void Poll() override {
        ++polls;
        if (throws) throw std::runtime_error("poll failed");
        Drain();
    }
    bool Wait(double seconds) override {
        // False hands the wait back to the queue. It returns before counting, so a test can tell
        // that no wait took place here.
        if (!waitable) return false;
        ++waits;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping, so input or a Wake that came a moment
            // earlier is not missed, and a spurious wakeup goes back to sleep.
            changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                              [this] { return !inbox_.empty() || woken_; });
            woken_ = false;
        }
        // Runs with the lock released, because Drain locks the same non-recursive mutex.
        Drain();
        // True says that the wait was done here, not that input came; WaitForWork still answers
        // false when nothing is due.
        return true;
    }
    void Wake() override {
        ++wakes;
        {
            std::lock_guard lock(mutex_);
            woken_ = true;
        }
        changed_.notify_all();
    }

    // Atomic because a worker spins on waits until the main thread has entered Wait. The two flags
    // below are plain, as the tests set them on the main thread between frames.
    std::atomic<int> polls{0}, waits{0}, wakes{0};
    bool waitable = true;
    bool throws = false;

private:
    // Swaps the inbox out under the lock and queues afterwards, so mutex_ is not held while
    // calling into the queue, and a Wake can still take it.
    void Drain() {
        std::vector<std::string> taken;
        {
            std::lock_guard lock(mutex_);
            taken.swap(inbox_);
        }
        for (auto& input : taken) {
            // The entry keeps a bare this, so the poller has to live until the pass has run it.
            Loom::Instance().InvokeOnMainThread([this, input] { trace_.push_back(input); });
        }
    }

    std::vector<std::string>& trace_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> inbox_;
    bool woken_ = false;
};

TEST_F(LoomTest, PollerInputTakenInAtThePassStartRunsInThatPassAfterEarlierEntries) {
    auto poller = std::make_shared<InboxPoller>(trace);
    const auto id = Queue().AddPoller(poller);
    EXPECT_NE(id, 0);
    // Becomes an entry right away, while the delivered input becomes one only when the pass polls.
    // That is why the input comes second although both were there before the frame.
    Queue().InvokeOnMainThread([this] { trace.push_back("earlier"); });
    poller->Deliver("input");
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"earlier", "input", "Updated"}));
    // Removed, it is polled no more; its input stays where it is.
    Queue().RemovePoller(id);
    const int polls = poller->polls.load();
    poller->Deliver("late");
    RunFrames(1);
    EXPECT_EQ(poller->polls.load(), polls);
    EXPECT_EQ(trace.back(), "Updated");
    EXPECT_EQ(trace.size(), 4u);
}

TEST_F(LoomTest, WaitForWorkWaitsInThePollerAndWakesOnItsInputOrAnyQueuedEntry) {
    auto poller = std::make_shared<InboxPoller>(trace);
    (void)Queue().AddPoller(poller);
    // Input arriving while the main thread waits wakes it through the poller alone: the entry
    // it queues on the waiting thread needs no wake.
    std::thread reader([&] {
        while (poller->waits.load() == 0) std::this_thread::yield();
        // waits is counted before the poller starts to sleep, so this pause lets the main thread
        // really get there.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        poller->Deliver("reply");
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Queue().WaitForWork(60));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    reader.join();
    EXPECT_EQ(poller->wakes.load(), 0);
    // The frame right after runs the reply without polling again; the next one polls.
    const int polls = poller->polls.load();
    RunFrames(1);
    EXPECT_EQ(poller->polls.load(), polls);
    RunFrames(1);
    EXPECT_EQ(poller->polls.load(), polls + 1);
    // An entry another thread queues wakes the wait in the poller.
    const int waits = poller->waits.load();
    std::thread worker = QueueFromWorker([&] { return poller->waits.load() != waits; });
    start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Queue().WaitForWork(60));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    worker.join();
    EXPECT_GE(poller->wakes.load(), 1);
    RunFrames(1);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"reply", "Updated", "Updated", "worker", "Updated"}));
    // Nothing arrives: the wait runs out.
    EXPECT_FALSE(Queue().WaitForWork(0.01));
}

TEST_F(LoomTest, PollerWithNothingToWaitOnLeavesTheWaitToTheQueue) {
    CaptureLog();
    auto poller = std::make_shared<InboxPoller>(trace);
    poller->waitable = false;
    (void)Queue().AddPoller(poller);
    std::atomic<bool> waiting{false};
    std::thread worker = QueueFromWorker([&] { return waiting.load(); });
    waiting = true;
    EXPECT_TRUE(Queue().WaitForWork(60));
    worker.join();
    EXPECT_EQ(poller->waits.load(), 0);
    // A poller that throws is logged; the pass goes on.
    poller->throws = true;
    RunFrames(1);
    // One poll in one frame: the earlier wait was not done in the poller, so the frame had to poll
    // for itself.
    EXPECT_EQ(poller->polls.load(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"worker", "Updated"}));
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().Text.find("poll failed"), std::string::npos);
}

TEST_F(LoomTest, DelayWaitsForTheMonotonicClockNotTheDate) {
    bool ran = false;
    Queue().InvokeOnMainThread([&] { ran = true; }, 2.0f);
    // 1.5 seconds fall short of the 2 asked for, and the further 0.5 below completes them. In
    // between the date moves one day ahead and then two days back.
    clock->Advance(1.5);
    RunFrames(1);
    EXPECT_FALSE(ran);
    // Setting the device date far ahead or back neither fires nor stalls the delay.
    clock->SetWallTime(clock->WallNow() + std::chrono::hours(24));
    RunFrames(1);
    EXPECT_FALSE(ran);
    clock->SetWallTime(clock->WallNow() - std::chrono::hours(48));
    clock->Advance(0.5);
    RunFrames(1);
    EXPECT_TRUE(ran);
}

TEST_F(LoomTest, DateFormRunsAtThatDateAndAtOnceWhenPast) {
    bool later = false, past = false;
    Queue().InvokeOnMainThread([&] { later = true; }, clock->WallNow() + std::chrono::seconds(5));
    // A date already past counts as due, so the entry runs in the next frame rather than being
    // dropped.
    Queue().InvokeOnMainThread([&] { past = true; }, clock->WallNow() - std::chrono::seconds(5));
    RunFrames(1);
    EXPECT_TRUE(past);
    EXPECT_FALSE(later);
    RunFor(5);
    EXPECT_TRUE(later);
}

TEST_F(LoomTest, RepeatedEntryGetsTheFrameTimeSummedSinceItsLastCall) {
    std::vector<float> calls;
    Queue().InvokeRepeatedly([&](float summed) { calls.push_back(summed); }, 10.0f);
    RunFrames(1);
    ASSERT_EQ(calls.size(), 1u);
    // The first call comes in the first frame because the sum starts at the full interval: 10 plus
    // one frame of 1/30.
    EXPECT_NEAR(calls[0], 10.0f + 1.0f / 30, 1e-4);
    RunFor(9.9);
    EXPECT_EQ(calls.size(), 1u);
    RunFor(0.2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_GE(calls[1], 10.0f);
    // A call comes in the frame in which the sum reaches 10, so it can overshoot by about one
    // frame at most. After 9.9 seconds there is none, after 10.1 there is.
    EXPECT_LT(calls[1], 10.0f + 1.0f / 30 + 1e-4);
}

TEST_F(LoomTest, RepeatedEntryFollowsTheTimeScale) {
    int calls = 0;
    Queue().InvokeRepeatedly([&](float) { ++calls; }, 1.0f, 0.5f);
    RunFrames(1);
    EXPECT_EQ(calls, 0);
    Loop().SetTimeScale(0.5);
    RunFor(0.5);  // due now; the first call comes at once because Delta starts at Interval
    EXPECT_EQ(calls, 1);
    // At half speed 1.9 seconds add 0.95 to the sum, short of the interval of 1; 0.2 more make it
    // 1.05. The start delay ignores the scale, or the 0.5 seconds above would have counted as only
    // 0.25.
    RunFor(1.9);
    EXPECT_EQ(calls, 1);
    RunFor(0.2);
    EXPECT_EQ(calls, 2);
}

TEST_F(LoomTest, CancelInvokeStopsARepeatedEntryAlsoFromItsOwnAction) {
    // 0 is not the id of an entry, so cancelling it does nothing and a caller may start from an id
    // of 0.
    Queue().CancelInvoke(0);
    int calls = 0;
    // Declared first and captured by reference: the action reads it in a later frame, after the
    // assignment below.
    std::int32_t id = 0;
    id = Queue().InvokeRepeatedly(
        [&](float) {
            if (++calls == 2) Loom::Instance().CancelInvoke(id);
        },
        0.1f);
    EXPECT_NE(id, 0);
    RunFor(2);
    EXPECT_EQ(calls, 2);
    // An entry cancelled from inside its own call must be gone for good, not put back once the
    // call returns.
    EXPECT_EQ(Queue().PendingCount(), 0u);
}

TEST_F(LoomTest, ActionQueuedByAnActionRunsInTheSameFrameAfterIt) {
    Queue().InvokeOnMainThread([this] {
        trace.push_back("first");
        Loom::Instance().InvokeOnMainThread([this] { trace.push_back("queued by first"); });
    });
    Queue().InvokeOnMainThread([this] { trace.push_back("second"); });
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "queued by first", "Updated"}));
}

TEST_F(LoomTest, CancellingTheNextEntryFromAnActionPreventsIt) {
    std::int32_t next = 0;
    Queue().InvokeOnMainThread([&] {
        trace.push_back("first");
        // next is filled in after this action is queued but before the frame runs it. The pass has
        // to respect changes made while it runs, since a plain copy of the queue taken at its
        // start would still run the cancelled entry.
        Loom::Instance().CancelInvoke(next);
    });
    next = Queue().InvokeOnMainThread([&] { trace.push_back("cancelled"); });
    Queue().InvokeOnMainThread([&] { trace.push_back("third"); });
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "third", "Updated"}));
}

TEST_F(LoomTest, CancellingAnEarlierEntrySkipsNothing) {
    std::int32_t repeated = Queue().InvokeRepeatedly([&](float) { trace.push_back("rep"); }, 5);
    Queue().InvokeOnMainThread([&] {
        trace.push_back("cancel earlier");
        // Removes an entry in front of the running one. If the later ones move up, the pass must
        // still not step over "after".
        Loom::Instance().CancelInvoke(repeated);
    });
    Queue().InvokeOnMainThread([&] { trace.push_back("after"); });
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"rep", "cancel earlier", "after", "Updated"}));
}

TEST_F(LoomTest, AThrowingActionIsLoggedAndTheRestOfThePassGoesOn) {
    CaptureLog();
    Queue().InvokeOnMainThread([] { throw std::runtime_error("broken action"); });
    Queue().InvokeOnMainThread([&] { trace.push_back("after"); });
    int repeated = 0;
    Queue().InvokeRepeatedly(
        [&](float) {
            ++repeated;
            throw std::runtime_error("broken timer");
        },
        0.1f);
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"after", "Updated"}));
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].Text, "broken action");
    EXPECT_EQ(logLines[0].Kind, LogKind::Exception);
    EXPECT_EQ(logLines[1].Text, "broken timer");
    EXPECT_EQ(repeated, 1);
    RunFor(0.2);
    EXPECT_GE(repeated, 2);  // a repeated entry that threw keeps its place
}

TEST_F(LoomTest, WorkerQueueingWhileAnActionRunsDoesNotWait) {
    std::atomic<bool> queued{false};
    Queue().InvokeOnMainThread([&] {
        std::thread worker([&] {
            // Queued before "action" is recorded, yet it runs later, as the pass is still busy
            // with the current entry.
            Loom::Instance().InvokeOnMainThread([&] { trace.push_back("from worker"); });
            queued = true;
        });
        worker.join();  // would deadlock if the action ran under the queue's lock
        trace.push_back("action");
    });
    RunFrames(1);
    EXPECT_TRUE(queued);
    EXPECT_EQ(trace, (std::vector<std::string>{"action", "from worker", "Updated"}));
}

TEST_F(LoomTest, ManyWorkersKeepTheirOwnOrder) {
    constexpr int kWorkers = 4, kEach = 200;
    std::vector<std::vector<int>> seen(kWorkers);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                // w and i are copied because the loop has moved on by the time the entry runs. The
                // lists need no lock, as the pushes happen on the main thread. Order is promised
                // within a worker, not between workers.
                Loom::Instance().InvokeOnMainThread([&, w, i] { seen[w].push_back(i); });
            }
        });
    }
    for (auto& worker : workers) worker.join();
    RunFrames(1);
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_EQ(seen[w].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[w][i], i);
    }
}

TEST_F(LoomTest, FocusAndPauseAreForwarded) {
    std::vector<std::string> events;
    Queue().ApplicationFocused.Subscribe([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    Queue().ApplicationPaused.Subscribe([&](bool p) { events.push_back(p ? "pause" : "resume"); });
    Loop().Application().SetFocused(false);
    Loop().Application().SetPaused(true);
    // Setting the same state again is not forwarded, so the list holds a single "pause".
    Loop().Application().SetPaused(true);
    Loop().Application().SetPaused(false);
    Loop().Application().SetFocused(true);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(LoomTest, DestroyingDropsPendingEntriesAndTheNextQueueIsEmpty) {
    bool ran = false;
    Queue().InvokeOnMainThread([&] { ran = true; });
    Loom* before = &Loom::Instance();
    EXPECT_EQ(Loom::ObjectName(), "Loom");
    // The pointer kept by the fixture is stale from here on, so the test asks Instance() again,
    // which gives a new queue.
    Loom::Destroy();
    EXPECT_FALSE(Loom::Exists());
    Loom& fresh = Loom::Instance();
    EXPECT_EQ(fresh.PendingCount(), 0u);
    RunFrames(1);
    EXPECT_FALSE(ran);
    (void)before;
}

TEST_F(LoomTest, HostsTasksThatOutliveTheirStarter) {
    int step = 0;
    {
        // The counter is a parameter and not a capture: a coroutine keeps its parameters in its
        // own frame, while captures live in the lambda object, which is gone at the end of this
        // block.
        auto task = [](int& s) -> Task {
            s = 1;
            co_await WaitForFrames(2);
            s = 2;
        };
        Queue().Start(task(step));
    }
    // The body has already run up to its first co_await, without waiting for a frame.
    EXPECT_EQ(step, 1);
    RunFrames(2);
    EXPECT_EQ(step, 2);
}

}  // namespace
}  // namespace dova
