#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace dova {

class FrameLoop;
class TaskHost;
struct TaskRun;

/// A step-wise task: a coroutine that the frame loop advances frame by frame. A task does nothing
/// until it is started on a `TaskHost` (which runs its first stretch inside the starting call) or
/// awaited by another task (`co_await child;` runs the child as part of the awaiting task and
/// goes on when the child has ended, rethrowing the child's error). Inside a task:
///
///     co_await WaitForFrames(2);          // resumes two frames later
///     co_await WaitForSeconds(1.5);       // scaled time (follows the time scale)
///     co_await WaitForUnscaledSeconds(1); // real time
///     co_await WaitForEndOfFrame();       // after this frame's rendering
///     co_await WaitUntil([&] { return ready; });
///     co_await otherHandle;               // until a separately started task has ended
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskRun* run = nullptr;                // the started task this coroutine belongs to
        std::coroutine_handle<> continuation;  // the awaiting task of a nested task
        std::exception_ptr error;

        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    /// Awaiting a task runs it inside the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    /// An empty task; starting or awaiting it does nothing.
    Task() noexcept = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    /// False for an empty task.
    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    friend class TaskHost;
    explicit Task(Handle handle) noexcept : handle_(handle) {}
    Handle Release() noexcept { return std::exchange(handle_, {}); }

    Handle handle_;
};

/// What a suspended task waits for.
struct TaskWait {
    enum class Kind : std::uint8_t {
        None,
        Frames,
        ScaledTime,
        UnscaledTime,
        EndOfFrame,
        Condition,
        OtherTask
    };
    Kind kind = Kind::None;
    std::int64_t frame = 0;  // resume at or after this frame
    double until = 0;        // resume once the loop's time reaches this
    bool whileTrue = false;  // for a condition: wait while it holds rather than until
    std::function<bool()> condition;
    const TaskRun* awaited = nullptr;  // for another task: the task waited for
};

/// Awaitable of the wait functions; `co_await` it inside a task.
struct TaskWaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle);
    void await_resume() const noexcept {}
};

/// Resumes `frames` frames later (at least one).
TaskWaitAwaiter WaitForFrames(int frames = 1);
/// Resumes on the first frame at which `seconds` of scaled time have passed (never the same frame).
TaskWaitAwaiter WaitForSeconds(double seconds);
/// The same in real time, unaffected by the time scale.
TaskWaitAwaiter WaitForUnscaledSeconds(double seconds);
/// Resumes at the end of the current frame (after rendering); outside a frame, of the next one.
TaskWaitAwaiter WaitForEndOfFrame();
namespace task_detail {
// g++ 12 destroys a temporary of a `co_await` expression twice. A condition written in place
// is such a temporary, so in place it must own nothing (capture only references or plain
// values); a condition that owns values is named first and passed as an lvalue.
template <class F>
inline constexpr bool kConditionSafeInPlace =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
TaskWaitAwaiter ConditionWait(std::function<bool()> condition, bool whileTrue);
}  // namespace task_detail

/// Checks once per frame, from the next frame on, and resumes when the condition holds.
///
/// A condition written in place may capture only references or plain values; one that owns
/// values (a shared_ptr, a string) does not compile in place and is named first:
///     auto done = [state] { return state->done; };
///     co_await WaitUntil(done);
/// (g++ 12 destroys a temporary inside a `co_await` expression twice.)
template <class F>
    requires std::is_invocable_r_v<bool, std::remove_reference_t<F>&>
TaskWaitAwaiter WaitUntil(F&& condition) {
    static_assert(task_detail::kConditionSafeInPlace<F>,
                  "a WaitUntil/WaitWhile condition that owns values must be a named variable: "
                  "g++ 12 destroys a temporary inside co_await twice");
    return task_detail::ConditionWait(std::function<bool()>(std::forward<F>(condition)), false);
}
/// Checks once per frame, from the next frame on, and resumes when the condition no longer
/// holds. The same rule for conditions as `WaitUntil`.
template <class F>
    requires std::is_invocable_r_v<bool, std::remove_reference_t<F>&>
TaskWaitAwaiter WaitWhile(F&& condition) {
    static_assert(task_detail::kConditionSafeInPlace<F>,
                  "a WaitUntil/WaitWhile condition that owns values must be a named variable: "
                  "g++ 12 destroys a temporary inside co_await twice");
    return task_detail::ConditionWait(std::function<bool()>(std::forward<F>(condition)), true);
}

/// A reference to a started task; it does not keep the task alive. Awaiting it inside another
/// task waits until the task has ended (by finishing, by an error or by being stopped).
class TaskHandle {
public:
    TaskHandle() = default;

    /// True until the task has ended.
    bool Running() const;
    /// Stops the task: it does not run again. A task that stops itself ends at its next wait.
    void Stop();

    struct Awaiter {
        std::shared_ptr<TaskRun> other;
        bool await_ready() const noexcept;
        void await_suspend(Task::Handle handle);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const;

private:
    friend class TaskHost;
    explicit TaskHandle(std::weak_ptr<TaskRun> run) : run_(std::move(run)) {}
    std::weak_ptr<TaskRun> run_;
};

/// Owner of started tasks: a component, or `Loom` for the tasks that must outlive scenes.
/// Destroying the host stops every task it still runs. An error inside a task is written to the
/// log and ends that task only; it never reaches the caller of `Start`. Main thread only.
class TaskHost {
public:
    /// A host whose tasks advance with the given loop (the main loop by default).
    explicit TaskHost(FrameLoop* loop = nullptr);
    TaskHost(const TaskHost&) = delete;
    TaskHost& operator=(const TaskHost&) = delete;
    virtual ~TaskHost();

    /// Starts the task and runs it up to its first wait (or its end) before returning.
    TaskHandle Start(Task task);
    /// Stops every task of this host.
    void StopAll();
    /// How many of this host's tasks have not ended.
    std::size_t RunningCount() const;

private:
    friend struct TaskRun;
    void Forget(TaskRun* run);

    FrameLoop& loop_;
    std::vector<std::shared_ptr<TaskRun>> runs_;
};

/// The state of one started task, shared by its host, the frame loop and handles. Internal to
/// the runtime.
struct TaskRun : std::enable_shared_from_this<TaskRun> {
    FrameLoop* loop = nullptr;
    TaskHost* host = nullptr;
    Task::Handle root;
    std::coroutine_handle<> current;  // the innermost suspended coroutine
    TaskWait wait;
    bool running = false;
    bool stopRequested = false;
    bool ended = false;
    std::vector<std::weak_ptr<TaskRun>> waiters;  // tasks waiting for this one to end

    /// Runs the task's next stretch; the caller makes sure it is due.
    void Resume();
    /// Ends the task without running it further.
    void Stop();

private:
    void Finish();
};

}  // namespace dova
