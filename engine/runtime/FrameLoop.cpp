#include "engine/runtime/FrameLoop.h"

#include <algorithm>
#include <exception>

#include "engine/runtime/Log.h"
#include "engine/runtime/Task.h"

namespace dova {
namespace {
// Frame times that meet a due time within this much count as meeting it, so that frames paced
// at 1/30 s reach a whole second exactly.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

FrameLoop::FrameLoop(std::shared_ptr<Clock> clock) {
    Reset(std::move(clock));
}

FrameLoop::~FrameLoop() {
    auto runs = std::move(runs_);
    for (auto& run : runs) run->Stop();
}

FrameLoop& FrameLoop::Main() {
    // Never destroyed: singletons that outlive static destruction still refer to it.
    static FrameLoop* loop = new FrameLoop();
    return *loop;
}

void FrameLoop::Reset(std::shared_ptr<Clock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
    timeScale_ = 1.0;
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    lastFrameAt_ = paceOrigin_ = clock_->Now();
    paceCount_ = 0;
    quitRequested_ = false;
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond;
    paceOrigin_ = clock_->Now();
    paceCount_ = 0;
}

void FrameLoop::SetTimeScale(double scale) {
    timeScale_ = scale > 0 ? scale : 0;
}

void FrameLoop::Tick() {
    if (phase_ != Phase::Idle) return;  // a frame never runs inside another
    double now = clock_->Now();
    unscaledDeltaTime_ = std::max(0.0, now - lastFrameAt_);
    lastFrameAt_ = now;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;

    phase_ = Phase::Update;
    Update.Raise();
    phase_ = Phase::Tasks;
    AdvanceTasks(false);
    phase_ = Phase::LateUpdate;
    LateUpdate.Raise();
    phase_ = Phase::Render;
    Render.Raise();
    phase_ = Phase::EndOfFrame;
    AdvanceTasks(true);
    phase_ = Phase::Idle;
}

void FrameLoop::WaitForNextFrame() {
    if (targetFrameRate_ <= 0) return;
    double period = 1.0 / targetFrameRate_;
    double due = paceOrigin_ + static_cast<double>(paceCount_ + 1) / targetFrameRate_;
    double now = clock_->Now();
    if (now > due + period) {
        // More than a frame behind (a stall, or a test that moved the clock): pace from now on
        // rather than running a burst of frames to catch up.
        paceOrigin_ = now;
        paceCount_ = 0;
        return;
    }
    clock_->SleepUntil(due);
    ++paceCount_;
}

void FrameLoop::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        WaitForNextFrame();
        Tick();
    }
}

void FrameLoop::RunFor(double seconds) {
    double end = clock_->Now() + seconds;
    int rate = targetFrameRate_;
    if (rate <= 0) targetFrameRate_ = kDefaultFrameRate;  // an unpaced loop would never get there
    while (clock_->Now() < end - kTimeTolerance) RunFrames(1);
    targetFrameRate_ = rate;
}

void FrameLoop::Run() {
    quitRequested_ = false;
    while (!quitRequested_) RunFrames(1);
}

void FrameLoop::Adopt(std::shared_ptr<TaskRun> run) {
    runs_.push_back(std::move(run));
}

bool FrameLoop::IsDue(TaskRun& run, bool endOfFrame) {
    const TaskWait& wait = run.wait;
    if (frameCount_ < wait.frame) return false;
    switch (wait.kind) {
        case TaskWait::Kind::Frames:
            return !endOfFrame;
        case TaskWait::Kind::ScaledTime:
            return !endOfFrame && time_ >= wait.until - kTimeTolerance;
        case TaskWait::Kind::UnscaledTime:
            return !endOfFrame && unscaledTime_ >= wait.until - kTimeTolerance;
        case TaskWait::Kind::EndOfFrame:
            return endOfFrame;
        case TaskWait::Kind::Condition:
            if (endOfFrame) return false;
            try {
                return wait.condition() != wait.whileTrue;
            } catch (...) {
                Log::Exception(std::current_exception());
                run.Stop();
                return false;
            }
        case TaskWait::Kind::None:
        case TaskWait::Kind::OtherTask:
            return false;
    }
    return false;
}

void FrameLoop::AdvanceTasks(bool endOfFrame) {
    ++advancing_;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        auto run = runs_[i];
        if (!run->ended && !run->running && IsDue(*run, endOfFrame)) run->Resume();
    }
    if (--advancing_ == 0) {
        std::erase_if(runs_, [](const std::shared_ptr<TaskRun>& run) { return run->ended; });
    }
}

}  // namespace dova
