/*
 * Runs coroutines as tasks, one stretch at a time. Starting a task wraps it in a shared run and
 * resumes it; each wait records its terms in that run and suspends, which returns control to
 * whoever resumed it. Nested tasks share their parent's run and pass control to each other
 * directly. Every run ends in Finish, which frees the coroutine, logs its error and wakes the
 * tasks awaiting it. Nothing here locks.
 */
#include "engine/runtime/Task.h"

#include <algorithm>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"

namespace dova {

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

// A nested task hands control straight back to its awaiting parent. A root has no continuation, so
// the no-op coroutine lets control return to TaskRun::Resume, which then finds the root done.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle self) noexcept {
    if (auto next = self.promise().continuation) return next;
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::NestedAwaiter::await_suspend(Handle parent) noexcept {
    // Must be set before the child starts, because the child's own waits find the run through its
    // promise.
    child.promise().run = parent.promise().run;
    child.promise().continuation = parent;
    return child;
}

void Task::NestedAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

// Turns a relative wait into an absolute one. At frame 10, WaitForFrames(2) gives frame 12, and
// WaitForFrames(0) is raised to one frame and gives 11.
void TaskWaitAwaiter::await_suspend(Task::Handle handle) {
    TaskRun* run = handle.promise().run;
    // This may be a nested child, so the next Resume continues there and not at the root.
    run->current = handle;
    const FrameLoop& loop = *run->loop;
    std::int64_t frame = loop.FrameCount();
    switch (wait.kind) {
        case TaskWait::Kind::Frames:
            wait.frame = frame + std::max<std::int64_t>(1, wait.frame);
            break;
        case TaskWait::Kind::ScaledTime:
            // With the loop's time at 4.0, a wait of 1.5 seconds becomes 5.5.
            wait.until += loop.Time();
            wait.frame = frame + 1;
            break;
        case TaskWait::Kind::UnscaledTime:
            wait.until += loop.UnscaledTime();
            wait.frame = frame + 1;
            break;
        case TaskWait::Kind::EndOfFrame:
            wait.frame = loop.BeforeEndOfFrame() ? frame : frame + 1;
            break;
        case TaskWait::Kind::Condition:
        default:
            wait.frame = frame + 1;
            break;
    }
    run->wait = std::move(wait);
}

TaskWaitAwaiter WaitForFrames(int frames) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Frames;
    wait.frame = frames;
    return {std::move(wait)};
}

TaskWaitAwaiter WaitForSeconds(double seconds) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::ScaledTime;
    wait.until = seconds;
    return {std::move(wait)};
}

TaskWaitAwaiter WaitForUnscaledSeconds(double seconds) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::UnscaledTime;
    wait.until = seconds;
    return {std::move(wait)};
}

TaskWaitAwaiter WaitForEndOfFrame() {
    TaskWait wait;
    wait.kind = TaskWait::Kind::EndOfFrame;
    return {std::move(wait)};
}

TaskWaitAwaiter task_detail::ConditionWait(std::function<bool()> condition, bool whileTrue) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Condition;
    wait.condition = std::move(condition);
    wait.whileTrue = whileTrue;
    return {std::move(wait)};
}

bool TaskHandle::Running() const {
    auto run = run_.lock();
    return run && !run->ended;
}

void TaskHandle::Stop() {
    if (auto run = run_.lock()) run->Stop();
}

TaskHandle::Awaiter TaskHandle::operator co_await() const {
    return Awaiter{run_.lock()};
}

bool TaskHandle::Awaiter::await_ready() const noexcept {
    return !other || other->ended;
}

void TaskHandle::Awaiter::await_suspend(Task::Handle handle) {
    TaskRun* run = handle.promise().run;
    run->current = handle;
    run->wait = TaskWait{};
    run->wait.kind = TaskWait::Kind::OtherTask;
    run->wait.awaited = other.get();
    // Held weakly, so being listed here does not keep a waiting task alive.
    other->waiters.push_back(run->weak_from_this());
}

void TaskRun::Resume() {
    if (running || ended || !current) return;
    // Finish makes the host drop its reference, so this one keeps the run alive until the call
    // returns.
    auto self = shared_from_this();
    running = true;
    // Cleared before resuming, because the stretch stores its next wait here.
    wait = TaskWait{};
    current.resume();
    running = false;
    if (root.done() || stopRequested) Finish();
}

void TaskRun::Stop() {
    if (ended) return;
    // A coroutine cannot be destroyed while it executes; Resume finishes it once the stretch has
    // suspended.
    if (running) {
        stopRequested = true;
        return;
    }
    auto self = shared_from_this();
    Finish();
}

void TaskRun::Finish() {
    if (ended) return;
    ended = true;
    std::exception_ptr error;
    if (root) {
        // The error lives in the coroutine frame, so it is copied out before the frame is
        // destroyed.
        if (root.done()) error = root.promise().error;
        auto frame = std::exchange(root, {});
        current = {};
        frame.destroy();
    }
    if (error) Log::Exception(error);
    if (host) std::exchange(host, nullptr)->Forget(this);
    auto waiting = std::move(waiters);
    for (auto& weak : waiting) {
        auto waiter = weak.lock();
        // A listed waiter may have ended or gone on to another wait since, so it is resumed only
        // if it still waits for this run. It then runs at once, inside this call.
        if (waiter && !waiter->ended && waiter->wait.kind == TaskWait::Kind::OtherTask &&
            waiter->wait.awaited == this) {
            waiter->Resume();
        }
    }
}

TaskHost::TaskHost(FrameLoop* loop) : loop_(loop ? *loop : FrameLoop::Main()) {}

TaskHost::~TaskHost() {
    auto runs = std::move(runs_);
    // Detached first, so that Finish does not call back into a host being destroyed.
    for (auto& run : runs) run->host = nullptr;
    for (auto& run : runs) run->Stop();
}

TaskHandle TaskHost::Start(Task task) {
    if (!task) return {};
    auto run = std::make_shared<TaskRun>();
    run->loop = &loop_;
    run->host = this;
    run->root = task.Release();
    run->root.promise().run = run.get();
    run->current = run->root;
    // Listed before the first stretch, so a task that ends within it can be removed by Forget.
    runs_.push_back(run);
    run->Resume();
    // Tasks that end in their first stretch (most dispatches) never reach the frame's list.
    if (!run->ended) loop_.Adopt(run);
    return TaskHandle(run);
}

void TaskHost::StopAll() {
    // Works on a copy, since each stopped run erases itself from the host's list.
    auto runs = runs_;
    for (auto& run : runs) run->Stop();
}

std::size_t TaskHost::RunningCount() const {
    return runs_.size();
}

void TaskHost::Forget(TaskRun* run) {
    auto it = std::find_if(runs_.begin(), runs_.end(),
                           [run](const std::shared_ptr<TaskRun>& r) { return r.get() == run; });
    if (it != runs_.end()) runs_.erase(it);
}

}  // namespace dova
