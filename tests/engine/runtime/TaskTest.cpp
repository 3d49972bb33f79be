/*
 * Drives coroutine tasks through a FrameLoop on a manual clock, so that frames and seconds pass
 * only when a test asks for them. TaskHost::Start runs a task up to its first wait, and the loop
 * resumes it from there; the returned handle tells whether it still runs, can stop it and can
 * itself be awaited. The tests cover the kinds of wait, nesting, errors that end in the log, and
 * stopping through a handle, the host or the host's destruction. Most tests record progress in
 * local variables captured by reference, which have to outlive the frames that are run.
 */
#include "engine/runtime/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"

namespace dova {
namespace {

// Member order matters: the loop is built from the clock and the host from the loop's address.
// Destruction runs in reverse, so the host goes while its loop still exists.
class TaskTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    FrameLoop loop{clock};
    TaskHost host{&loop};
    std::vector<std::string> trace;
};

TEST_F(TaskTest, FirstStretchRunsInsideStart) {
    // The lambda is named on purpose. A coroutine lambda's captures live in the closure object and
    // not in the coroutine frame, so a temporary closure would be gone by the time the task
    // resumes. The same holds for the capturing task lambdas below.
    auto task = [this]() -> Task {
        trace.push_back("begin");
        co_await WaitForFrames(1);
        trace.push_back("after one frame");
    };
    auto handle = host.Start(task());
    EXPECT_EQ(trace, std::vector<std::string>{"begin"});
    EXPECT_TRUE(handle.Running());
    // The second stretch is also the last, so this one frame both resumes the task and takes it
    // off the host's running count.
    loop.RunFrames(1);
    EXPECT_EQ(trace.back(), "after one frame");
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(host.RunningCount(), 0u);
}

TEST_F(TaskTest, TaskWithoutWaitEndsInsideStart) {
    auto task = [this]() -> Task {
        trace.push_back("ran");
        co_return;
    };
    auto handle = host.Start(task());
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_FALSE(handle.Running());
    // A default-made Task holds no coroutine; starting it is allowed and yields a handle that is
    // not running.
    EXPECT_FALSE(host.Start(Task()).Running());
}

TEST_F(TaskTest, WaitsForFrames) {
    int step = 0;
    auto task = [&]() -> Task {
        co_await WaitForFrames(3);
        step = 1;
    };
    host.Start(task());
    loop.RunFrames(2);
    EXPECT_EQ(step, 0);
    loop.RunFrames(1);
    EXPECT_EQ(step, 1);
}

TEST_F(TaskTest, ScaledSecondsFollowTheTimeScaleAndUnscaledDoNot) {
    bool scaledDone = false, unscaledDone = false;
    auto scaled = [&]() -> Task {
        co_await WaitForSeconds(2);
        scaledDone = true;
    };
    auto unscaled = [&]() -> Task {
        co_await WaitForUnscaledSeconds(2);
        unscaledDone = true;
    };
    // At scale 0.5, two real seconds make one scaled second, so only the unscaled wait is over
    // after the first run. Another 1.9 real seconds bring the scaled time to 1.95, still short of
    // 2, and the last 0.1 completes it.
    loop.SetTimeScale(0.5);
    host.Start(scaled());
    host.Start(unscaled());
    loop.RunFor(2);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    loop.RunFor(1.9);
    EXPECT_FALSE(scaledDone);
    loop.RunFor(0.1);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TaskTest, ZeroSecondsStillWaitsForTheNextFrame) {
    bool done = false;
    auto task = [&]() -> Task {
        // A wait of zero still suspends. Without that, a loop around such a wait would spin inside
        // a single frame.
        co_await WaitForSeconds(0);
        done = true;
    };
    host.Start(task());
    EXPECT_FALSE(done);
    loop.RunFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, EndOfFrameComesAfterRender) {
    loop.Render.Subscribe([&] { trace.push_back("render"); });
    auto task = [&]() -> Task {
        co_await WaitForEndOfFrame();
        trace.push_back("end of frame");
    };
    loop.Update.Subscribe([&] {
        // Starting from Update puts the wait in the middle of frame 1, with that frame's Render
        // still ahead. One frame is then enough to see both entries in order.
        if (loop.FrameCount() == 1) host.Start(task());
    });
    loop.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"render", "end of frame"}));
}

TEST_F(TaskTest, ConditionIsCheckedFromTheNextFrameOn) {
    // True from the start, yet the task must not pass at once. It is set to false before any frame
    // runs, so a check made inside Start would show up as done being true.
    bool ready = true;
    bool done = false;
    auto task = [&]() -> Task {
        co_await WaitUntil([&] { return ready; });
        done = true;
    };
    host.Start(task());
    EXPECT_FALSE(done);
    ready = false;
    loop.RunFrames(3);
    EXPECT_FALSE(done);
    ready = true;
    loop.RunFrames(1);
    EXPECT_TRUE(done);

    bool loading = true;
    bool shown = false;
    auto whileTask = [&]() -> Task {
        co_await WaitWhile([&] { return loading; });
        shown = true;
    };
    host.Start(whileTask());
    loop.RunFrames(2);
    EXPECT_FALSE(shown);
    loading = false;
    loop.RunFrames(1);
    EXPECT_TRUE(shown);
}

// A condition that owns values cannot be written inside `co_await` (g++ 12 destroys such a
// temporary twice); named, it is copied once and released once.
TEST_F(TaskTest, OwningConditionsAreNamedAndReleasedExactlyOnce) {
    auto state = std::make_shared<bool>(false);
    auto owning = [state] { return *state; };
    int x = 0;
    auto borrowing = [&x] { return x > 0; };
    // The trait depends on how the condition is passed as well as on its type. The owning lambda
    // passes as an lvalue, because a named object is no temporary, but fails as an rvalue, as
    // std::function does. A lambda that captures only a reference and a plain function pointer own
    // nothing and pass in place.
    static_assert(task_detail::kConditionSafeInPlace<decltype(owning)&>);
    static_assert(!task_detail::kConditionSafeInPlace<decltype(owning)>);
    static_assert(!task_detail::kConditionSafeInPlace<std::function<bool()>>);
    static_assert(task_detail::kConditionSafeInPlace<decltype(borrowing)>);
    static_assert(task_detail::kConditionSafeInPlace<bool (*)()>);
    bool done = false;
    auto task = [&]() -> Task {
        auto ready = [state] { return *state; };
        co_await WaitUntil(ready);
        co_await WaitWhile(ready);  // holds already: resumes at the next check
        done = true;
    };
    host.Start(task());
    loop.RunFrames(2);
    EXPECT_FALSE(done);
    *state = true;
    // This frame ends WaitUntil and moves on to WaitWhile, which waits because the same condition
    // is now true. The next frame sees it false and lets the task finish.
    loop.RunFrames(1);
    *state = false;
    loop.RunFrames(1);
    EXPECT_TRUE(done);
    // The ended task released its copy exactly once.
    EXPECT_EQ(state.use_count(), 2);  // `state` and `owning`
}

// A free function has no closure to keep alive: `frames` is copied into the coroutine frame.
// `trace` stays a reference, so the vector has to outlive the task.
Task Child(std::vector<std::string>& trace, int frames) {
    trace.push_back("child begin");
    co_await WaitForFrames(frames);
    trace.push_back("child end");
}

TEST_F(TaskTest, AwaitedTaskRunsInsideTheAwaitingOne) {
    auto parent = [this]() -> Task {
        trace.push_back("parent begin");
        co_await Child(trace, 2);
        trace.push_back("parent end");
    };
    host.Start(parent());
    EXPECT_EQ(trace, (std::vector<std::string>{"parent begin", "child begin"}));
    loop.RunFrames(1);
    EXPECT_EQ(trace.size(), 2u);
    // The second frame ends the child's wait, and the parent goes on in that same frame instead of
    // one later.
    loop.RunFrames(1);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(TaskTest, AwaitsASeparatelyStartedTask) {
    auto other = host.Start(Child(trace, 2));
    auto waiter = [&]() -> Task {
        co_await other;
        trace.push_back("waiter");
    };
    host.Start(waiter());
    loop.RunFrames(1);
    EXPECT_EQ(trace.back(), "child begin");
    // The child ends and its waiter resumes within this one frame, so "waiter" already follows
    // "child end" in the trace.
    loop.RunFrames(1);
    EXPECT_EQ(trace.back(), "waiter");

    // Awaiting a task that has already ended goes on at once.
    auto again = [&]() -> Task {
        co_await other;
        trace.push_back("at once");
    };
    host.Start(again());
    EXPECT_EQ(trace.back(), "at once");
}

// Collects log lines for as long as it lives. The hook captures `this`, so the destructor body
// removes it before `lines` is destroyed. There is no lock, so it suits only logging from the
// test's own thread.
class LogCapture {
public:
    LogCapture() {
        Log::SetEcho(false);
        id_ = Log::AddHook([this](const LogLine& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        Log::RemoveHook(id_);
        Log::SetEcho(true);
    }
    std::vector<LogLine> lines;

private:
    Log::HookId id_;
};

TEST_F(TaskTest, AnErrorIsLoggedAndEndsThatTaskOnly) {
    LogCapture log;
    bool otherDone = false;
    auto failing = [&]() -> Task {
        co_await WaitForFrames(1);
        throw std::runtime_error("broken step");
    };
    auto other = [&]() -> Task {
        co_await WaitForFrames(2);
        otherDone = true;
    };
    auto failingHandle = host.Start(failing());
    host.Start(other());
    // The exception is caught on the way out of the coroutine, so neither the loop nor the other
    // task, due one frame later, is disturbed.
    EXPECT_NO_THROW(loop.RunFrames(2));
    EXPECT_FALSE(failingHandle.Running());
    EXPECT_TRUE(otherDone);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].Kind, LogKind::Exception);
    EXPECT_EQ(log.lines[0].Text, "broken step");
}

TEST_F(TaskTest, AnErrorInTheFirstStretchDoesNotReachTheStarter) {
    LogCapture log;
    auto failing = []() -> Task {
        throw std::runtime_error("at once");
        // Unreachable, but it makes the lambda a coroutine. Without it the body would be an
        // ordinary function that throws when called, before Start is even entered.
        co_return;
    };
    EXPECT_NO_THROW(host.Start(failing()));
    ASSERT_EQ(log.lines.size(), 1u);
}

TEST_F(TaskTest, AChildErrorEndsTheParent) {
    LogCapture log;
    auto child = []() -> Task {
        co_await WaitForFrames(1);
        throw std::runtime_error("child failed");
    };
    bool parentWentOn = false;
    auto parent = [&]() -> Task {
        co_await child();
        parentWentOn = true;
    };
    auto handle = host.Start(parent());
    loop.RunFrames(2);
    EXPECT_FALSE(parentWentOn);
    EXPECT_FALSE(handle.Running());
    // One line for two ended tasks: the error passes from child to parent and is logged once, not
    // at each level.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].Text, "child failed");
}

// Reports through a reference when it is destroyed. As a local in a coroutine, it shows when that
// coroutine's frame is freed.
struct Flag {
    bool& destroyed;
    ~Flag() { destroyed = true; }
};

TEST_F(TaskTest, StoppingEndsTheTaskAndFreesItsFrames) {
    bool destroyed = false, resumed = false;
    auto child = [&]() -> Task {
        Flag flag{destroyed};
        co_await WaitForFrames(5);
        resumed = true;
    };
    auto parent = [&]() -> Task { co_await child(); };
    auto handle = host.Start(parent());
    // Only the parent's handle is stopped, yet the suspended child's frame has to go with it, at
    // once. The six frames afterwards go past the child's wait of five, so a stale resume would be
    // noticed.
    handle.Stop();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.Running());
    loop.RunFrames(6);
    EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, ATaskThatStopsItselfEndsAtItsNextWait) {
    TaskHandle self;
    int steps = 0;
    auto task = [&]() -> Task {
        // This wait is needed: the first stretch runs inside Start, before its result is assigned
        // to `self`. Stop called there would act on an empty handle.
        co_await WaitForFrames(1);
        ++steps;
        self.Stop();
        ++steps;  // the stretch goes on to its end
        co_await WaitForFrames(1);
        ++steps;
    };
    self = host.Start(task());
    loop.RunFrames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.Running());
}

TEST_F(TaskTest, DestroyingTheHostStopsItsTasksAndWakesTheirWaiters) {
    bool resumed = false, waiterWoke = false;
    auto task = [&]() -> Task {
        co_await WaitForFrames(2);
        resumed = true;
    };
    auto owner = std::make_unique<TaskHost>(&loop);
    auto handle = owner->Start(task());
    auto waiter = [&]() -> Task {
        co_await handle;
        waiterWoke = true;
    };
    host.Start(waiter());
    // The waiter belongs to the fixture's host and so survives. It is woken during the reset
    // itself, as the check comes before any frame is run.
    owner.reset();
    EXPECT_TRUE(waiterWoke);
    loop.RunFrames(3);
    EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, ATaskMayDestroyItsOwnHost) {
    auto owner = std::make_unique<TaskHost>(&loop);
    int steps = 0;
    auto task = [&]() -> Task {
        co_await WaitForFrames(1);
        ++steps;
        // Destroys the host while its task is executing, so the coroutine frame must stay alive
        // until the stretch reaches the next wait. The count stays at 1 because that wait is not
        // resumed.
        owner.reset();
        co_await WaitForFrames(1);
        ++steps;
    };
    owner->Start(task());
    loop.RunFrames(3);
    EXPECT_EQ(steps, 1);
}

TEST_F(TaskTest, StopAllStopsEveryTaskOfTheHost) {
    int resumed = 0;
    auto task = [&]() -> Task {
        co_await WaitForFrames(1);
        ++resumed;
    };
    host.Start(task());
    host.Start(task());
    EXPECT_EQ(host.RunningCount(), 2u);
    // Both tasks would be due in the next frame, so two more frames with `resumed` still at 0 show
    // that neither was left queued in the loop.
    host.StopAll();
    EXPECT_EQ(host.RunningCount(), 0u);
    loop.RunFrames(2);
    EXPECT_EQ(resumed, 0);
}

}  // namespace
}  // namespace dova
