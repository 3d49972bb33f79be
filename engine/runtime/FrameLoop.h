#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/ApplicationEvents.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Event.h"

namespace dova {

struct TaskRun;

/// The main loop of the application: one frame after another at the target frame rate, with
/// scaled and unscaled time. A frame runs, in this order:
///   1. `Update` subscribers (the main-thread queue, components);
///   2. started tasks whose wait is over (frames, seconds, conditions);
///   3. `LateUpdate` subscribers;
///   4. `Render` subscribers;
///   5. tasks waiting for the end of the frame.
/// Everything here runs on the main thread; only the clock may be read elsewhere.
class FrameLoop {
public:
    static constexpr int kDefaultFrameRate = 30;

    /// A loop on the given clock (the system clock when null).
    explicit FrameLoop(std::shared_ptr<Clock> clock = nullptr);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    ~FrameLoop();

    /// The loop the application runs; made on first use with the system clock, never destroyed.
    static FrameLoop& Main();

    /// Starts time again from zero on the given clock (the system clock when null): frame count,
    /// times and time scale are reset; subscribers and tasks stay. For tests and start-up.
    void Reset(std::shared_ptr<Clock> clock);
    Clock& GetClock() const { return *clock_; }

    /// Frames per second that `RunFrames`, `RunFor` and `Run` keep to; 0 or less runs unpaced.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);
    /// Factor of scaled time against real time (1 by default; negative values count as 0).
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale);

    /// Seconds of the current (or last) frame, scaled and real.
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Seconds since the start, summed frame by frame, scaled and real.
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    /// Frames run since the start; the current frame's number while a frame runs.
    std::int64_t FrameCount() const { return frameCount_; }
    /// True while a frame runs and its end-of-frame step has not begun.
    bool BeforeEndOfFrame() const { return phase_ != Phase::Idle && phase_ != Phase::EndOfFrame; }

    /// Runs one frame now, whatever the time.
    void Tick();
    /// Runs `frames` frames, each waiting for its time on the clock first (instant on a
    /// `ManualClock`).
    void RunFrames(int frames);
    /// Runs frames at the target rate until `seconds` have passed on the clock.
    void RunFor(double seconds);
    /// Runs frames until `Quit` is called.
    void Run();
    void Quit() { quitRequested_ = true; }

    Event<> Update;
    Event<> LateUpdate;
    Event<> Render;
    /// Focus and pause notifications of the application.
    ApplicationEvents& Application() { return application_; }

    /// Takes a started task into the frame's task steps. Used by `TaskHost`.
    void Adopt(std::shared_ptr<TaskRun> run);

private:
    enum class Phase : std::uint8_t { Idle, Update, Tasks, LateUpdate, Render, EndOfFrame };

    void WaitForNextFrame();
    void AdvanceTasks(bool endOfFrame);
    bool IsDue(TaskRun& run, bool endOfFrame);

    std::shared_ptr<Clock> clock_;
    int targetFrameRate_ = kDefaultFrameRate;
    double timeScale_ = 1.0;
    double deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0;
    std::int64_t frameCount_ = 0;
    double lastFrameAt_ = 0;  // clock time of the last frame (or the start)
    double paceOrigin_ = 0;   // frames are due at paceOrigin_ + paceCount_ / rate
    std::int64_t paceCount_ = 0;
    Phase phase_ = Phase::Idle;
    bool quitRequested_ = false;
    ApplicationEvents application_;
    std::vector<std::shared_ptr<TaskRun>> runs_;
    int advancing_ = 0;  // nesting of task passes; the list is compacted only outside them
};

}  // namespace dova
