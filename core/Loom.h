#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/MainThreadPoller.h"
#include "core/UndeadSingleton.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"

namespace dova {

/// The main-thread queue. Any thread may queue work for the main thread: an action to run as
/// soon as possible, after a delay, at a date, or repeatedly; every action runs on the main
/// thread, in the frame's update step. `Loom` also raises `Updated` once per frame after the
/// queued work, forwards the application's focus and pause notifications, and hosts the
/// step-wise tasks that must outlive scene changes (`Start`).
///
/// Once per frame the pass visits the entries in the order they were queued: a due one-shot
/// entry is removed and then run; a due repeated entry adds the frame's scaled time to its
/// `Delta` and, when that reaches `Interval`, runs with the summed time and starts counting
/// again. An entry queued during the pass is visited in the same pass; an entry cancelled
/// during the pass is not run. Actions run outside the queue's lock, so a worker thread that
/// queues meanwhile never waits for them. An action that throws is logged; the pass and
/// `Updated` go on. Delays are measured on the monotonic clock, so changing the device's date
/// neither fires nor stalls them; the date forms turn their date into a delay when called.
///
/// Entry ids are never 0, and `CancelInvoke(0)` does nothing.
class Loom : public UndeadSingleton<Loom>, public TaskHost {
public:
    using OneShot = std::function<void()>;
    using Repeating = std::function<void(float)>;
    using Date = Clock::WallTime;

    /// One queued entry.
    struct MainThreadAction {
        std::int32_t Id = 0;
        OneShot Action;            ///< set in a one-shot entry
        Repeating RepeatedAction;  ///< set in a repeated entry
        double DueAt = 0;          ///< monotonic time at which the entry becomes due
        float Interval = 0;        ///< period of a repeated entry, seconds
        float Delta = 0;           ///< frame time summed since the repeated entry last ran
        bool Repeated() const { return static_cast<bool>(RepeatedAction); }
    };

    /// Queues `action` to run `delay` seconds from now (on the next pass when 0).
    std::int32_t InvokeOnMainThread(OneShot action, float delay = 0);
    /// Queues `action` to run at the wall-clock date (on the next pass when it is past).
    std::int32_t InvokeOnMainThread(OneShot action, Date date);
    /// Queues `action` to run every `interval` seconds of frame time, from `delay` seconds from
    /// now; the first call gets `interval` plus that frame's time.
    std::int32_t InvokeRepeatedly(Repeating action, float interval, float delay = 0);
    /// The same, starting at the wall-clock date.
    std::int32_t InvokeRepeatedly(Repeating action, float interval, Date startDate);
    /// Removes the entry with that id; 0 and unknown ids do nothing.
    void CancelInvoke(std::int32_t id);
    /// Entries queued and not yet run or cancelled.
    std::size_t PendingCount() const;
    /// Blocks the calling thread until a one-shot entry is due or any entry is queued, or until
    /// `seconds` pass; true when there is work. A main loop with nothing to draw sleeps here
    /// instead of polling, and wakes as soon as a worker hands it work. With pollers added, the
    /// first one is polled and waited in instead of sleeping (the others are polled), so input
    /// it takes in on this thread wakes the caller at once.
    [[nodiscard]] bool WaitForWork(double seconds);

    /// Adds input the main thread takes in itself: polled at the start of every pass (but the
    /// pass right after `WaitForWork` found work by waiting in the only poller) and in
    /// `WaitForWork`. Main thread; returns the id `RemovePoller` takes (never 0).
    std::int32_t AddPoller(std::shared_ptr<MainThreadPoller> poller);
    /// Removes a poller; 0 and unknown ids do nothing. Main thread.
    void RemovePoller(std::int32_t id);

    /// Raised once per frame, after the queued entries were handled.
    Event<> Updated;
    /// A number no other Loom of this process had: a holder of a subscription tells by it
    /// whether the Loom it subscribed to is still the live one.
    [[nodiscard]] std::uint64_t Serial() const { return serial_; }
    /// Raised with true when the application gains focus, false when it loses it.
    Event<bool> ApplicationFocused;
    /// Raised with true when the application is paused (in the background), false on resume.
    Event<bool> ApplicationPaused;

protected:
    void OnDestroy() override;

private:
    std::uint64_t serial_ = NextSerial();
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    friend class UndeadSingleton<Loom>;
    Loom();
    ~Loom() override;

    std::int32_t AddAction(std::shared_ptr<MainThreadAction> entry);
    void RemoveAction(const MainThreadAction* entry);
    void RemoveAt(std::size_t position);
    void InvokeMainThreadActions();
    void RemoveAllAction();
    void PollAll(std::size_t from = 0);
    bool HasDueWorkLocked(double now) const;
    double Now() const;
    double DueAtDate(Date date) const;

    mutable std::mutex locker;
    std::condition_variable queued_;  // notified on every entry queued
    std::uint64_t queuedCount_ = 0;   // entries ever queued; guarded by locker
    std::vector<std::shared_ptr<MainThreadAction>> _mainThreadActions;
    std::ptrdiff_t _enumerateIndex = -1;  // position of the running pass; -1 outside a pass
    bool _passing = false;
    std::vector<std::pair<std::int32_t, std::shared_ptr<MainThreadPoller>>> pollers_;  // main thread
    std::int32_t nextPollerId_ = 0;
    bool polledForPass_ = false;  // WaitForWork found work just after waiting in the poller
    // The poller `WaitForWork` waits in and the thread waiting; guarded by locker.
    std::shared_ptr<MainThreadPoller> waitingIn_;
    std::thread::id waiter_;
    Event<>::Id updateSubscription_ = 0;
    Event<bool>::Id focusSubscription_ = 0;
    Event<bool>::Id pauseSubscription_ = 0;
};

}  // namespace dova
