/*
 * Drives the frame loop on a hand-moved clock, so ten seconds of frames pass without real waiting
 * and times can be compared almost exactly. Each test gets a new clock and loop from the fixture,
 * subscribes to the loop's events where needed, then steps it by frames, by seconds or until it
 * quits. The last test checks the manual clock by itself.
 */
#include "engine/runtime/FrameLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dova {
namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    // Must be declared before the loop, whose initializer uses it.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    FrameLoop loop{clock};
};

TEST_F(FrameLoopTest, RunsThirtyPacedFramesASecondByDefault) {
    EXPECT_EQ(loop.TargetFrameRate(), 30);
    loop.RunFor(10);
    // 10 s at 30 frames a second is 300 frames; pacing moves the clock by the same 10 s.
    EXPECT_EQ(loop.FrameCount(), 300);
    EXPECT_NEAR(loop.Time(), 10.0, 1e-9);
    EXPECT_NEAR(loop.DeltaTime(), 1.0 / 30, 1e-9);
    EXPECT_NEAR(clock->Now(), 10.0, 1e-9);
}

TEST_F(FrameLoopTest, TimeScaleScalesTimeButNotUnscaledTime) {
    loop.SetTimeScale(0.5);
    loop.RunFor(2);
    EXPECT_NEAR(loop.Time(), 1.0, 1e-9);
    EXPECT_NEAR(loop.UnscaledTime(), 2.0, 1e-9);
    EXPECT_NEAR(loop.DeltaTime(), 0.5 / 30, 1e-9);
    EXPECT_NEAR(loop.UnscaledDeltaTime(), 1.0 / 30, 1e-9);
    // A negative scale is clamped to 0, so the next frame runs but Time stays at 1.0.
    loop.SetTimeScale(-3);
    EXPECT_EQ(loop.TimeScale(), 0);
    loop.RunFrames(1);
    EXPECT_NEAR(loop.Time(), 1.0, 1e-9);
}

TEST_F(FrameLoopTest, AJumpOfTheClockIsOneLongFrameThenPacingResumes) {
    // The 5 s gap goes whole into the next delta, with no cap and no burst of catch-up frames.
    clock->Advance(5);
    loop.RunFrames(1);
    EXPECT_NEAR(loop.DeltaTime(), 5.0, 1e-9);
    loop.RunFrames(1);
    EXPECT_NEAR(loop.DeltaTime(), 1.0 / 30, 1e-9);
}

TEST_F(FrameLoopTest, FramePhasesRunInOrder) {
    std::vector<std::string> phases;
    loop.Update.Subscribe([&] { phases.push_back("update"); });
    loop.LateUpdate.Subscribe([&] { phases.push_back("late"); });
    loop.Render.Subscribe([&] { phases.push_back("render"); });
    loop.Tick();
    EXPECT_EQ(phases, (std::vector<std::string>{"update", "late", "render"}));
    EXPECT_EQ(loop.FrameCount(), 1);
}

TEST_F(FrameLoopTest, ASubscriberRemovedDuringAFrameIsNotCalledAfterwards) {
    int laterCalls = 0;
    Event<>::Id later = 0;
    // Captures the id by reference, because it is assigned only on the next line, before the tick.
    // This handler subscribed first and runs first, so the second is dropped while the same event
    // is being raised.
    loop.Update.Subscribe([&] { loop.Update.Unsubscribe(later); });
    later = loop.Update.Subscribe([&] { ++laterCalls; });
    loop.Tick();
    EXPECT_EQ(laterCalls, 0);
}

TEST_F(FrameLoopTest, AThrowingSubscriberDoesNotStopTheFrame) {
    // Echo is a static setting, so it is switched back on at the end of the test.
    Log::SetEcho(false);
    bool rendered = false;
    loop.Update.Subscribe([] { throw std::runtime_error("bad component"); });
    loop.Render.Subscribe([&] { rendered = true; });
    EXPECT_NO_THROW(loop.Tick());
    EXPECT_TRUE(rendered);
    Log::SetEcho(true);
}

TEST_F(FrameLoopTest, RunStopsWhenQuitIsCalled) {
    loop.Update.Subscribe([&] {
        // Quit is called from inside frame 4, and the count stays at 4, so no further frame
        // starts.
        if (loop.FrameCount() == 4) loop.Quit();
    });
    loop.Run();
    EXPECT_EQ(loop.FrameCount(), 4);
}

TEST_F(FrameLoopTest, ResetStartsTimeAgain) {
    loop.RunFrames(3);
    loop.SetTimeScale(2);
    auto other = std::make_shared<ManualClock>();
    // The new clock already reads 100, so a first delta of 1/30 shows that Reset measures from
    // that clock's current time rather than from zero.
    other->Advance(100);
    loop.Reset(other);
    EXPECT_EQ(loop.FrameCount(), 0);
    EXPECT_EQ(loop.Time(), 0);
    EXPECT_EQ(loop.TimeScale(), 1);
    loop.RunFrames(1);
    EXPECT_NEAR(loop.DeltaTime(), 1.0 / 30, 1e-9);
}

TEST_F(FrameLoopTest, FocusAndPauseAreRaisedOnChangeOnly) {
    std::vector<bool> focus;
    loop.Application().FocusChanged.Subscribe([&](bool f) { focus.push_back(f); });
    // Raises nothing, since the application starts focused; the repeated false below is dropped
    // too, leaving two events from four calls.
    loop.Application().SetFocused(true);
    loop.Application().SetFocused(false);
    loop.Application().SetFocused(false);
    loop.Application().SetFocused(true);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(loop.Application().Focused());
    EXPECT_FALSE(loop.Application().Paused());
}

TEST(ManualClockTest, WallTimeMovesWithTheClockAndCanBeSetAlone) {
    ManualClock clock;
    auto start = clock.WallNow();
    clock.Advance(2.5);
    EXPECT_EQ(clock.Now(), 2.5);
    EXPECT_EQ(clock.WallNow() - start, std::chrono::milliseconds(2500));
    clock.SetWallTime(start);
    EXPECT_EQ(clock.Now(), 2.5);
    EXPECT_EQ(clock.WallNow(), start);
    // A target in the past returns at once and never turns the clock back; a later one moves it
    // exactly there.
    clock.SleepUntil(1.0);
    EXPECT_EQ(clock.Now(), 2.5);
    clock.SleepUntil(4.0);
    EXPECT_EQ(clock.Now(), 4.0);
}

}  // namespace
}  // namespace dova
