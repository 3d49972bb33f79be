/*
 * Runs queued work on the main thread: the constructor hooks into the frame loop, whose update
 * step makes one pass over the queue and then raises `Updated`. `locker` guards the entries, the
 * pass position and the wait bookkeeping, because `AddAction` and `CancelInvoke` may come from
 * other threads. The pollers have no lock and belong to the main thread. `WaitForWork` lets an
 * idle main loop sleep until `AddAction` raises `queuedCount_`.
 */
#include "core/Loom.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "core/DataUtil.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"

namespace dova {

Loom::Loom() {
    auto& loop = FrameLoop::Main();
    updateSubscription_ = loop.Update.Subscribe([this] {
        InvokeMainThreadActions();
        Updated.Raise();
    });
    focusSubscription_ =
        loop.Application().FocusChanged.Subscribe([this](bool f) { ApplicationFocused.Raise(f); });
    pauseSubscription_ =
        loop.Application().PauseChanged.Subscribe([this](bool p) { ApplicationPaused.Raise(p); });
}

// The subscribed lambdas hold a plain `this`, so all three must be gone before the object is.
Loom::~Loom() {
    auto& loop = FrameLoop::Main();
    loop.Update.Unsubscribe(updateSubscription_);
    loop.Application().FocusChanged.Unsubscribe(focusSubscription_);
    loop.Application().PauseChanged.Unsubscribe(pauseSubscription_);
}

void Loom::OnDestroy() {
    RemoveAllAction();
}

double Loom::Now() const {
    return FrameLoop::Main().GetClock().Now();
}

// Turns the date into monotonic time by its distance from the wall clock: with the monotonic clock
// at 100 and a date 30 seconds ahead the result is 130. A past date gives a value below the
// present time, which is due on the next pass.
double Loom::DueAtDate(Date date) const {
    auto& clock = FrameLoop::Main().GetClock();
    double fromNow = std::chrono::duration<double>(date - clock.WallNow()).count();
    return clock.Now() + fromNow;
}

std::int32_t Loom::InvokeOnMainThread(OneShot action, float delay) {
    auto entry = std::make_shared<MainThreadAction>();
    entry->Action = std::move(action);
    entry->DueAt = Now() + delay;
    return AddAction(std::move(entry));
}

std::int32_t Loom::InvokeOnMainThread(OneShot action, Date date) {
    auto entry = std::make_shared<MainThreadAction>();
    entry->Action = std::move(action);
    entry->DueAt = DueAtDate(date);
    return AddAction(std::move(entry));
}

std::int32_t Loom::InvokeRepeatedly(Repeating action, float interval, float delay) {
    auto entry = std::make_shared<MainThreadAction>();
    entry->RepeatedAction = std::move(action);
    entry->Interval = interval;
    entry->Delta = interval;  // so the first call comes on the first due frame
    entry->DueAt = Now() + delay;
    return AddAction(std::move(entry));
}

std::int32_t Loom::InvokeRepeatedly(Repeating action, float interval, Date startDate) {
    auto entry = std::make_shared<MainThreadAction>();
    entry->RepeatedAction = std::move(action);
    entry->Interval = interval;
    entry->Delta = interval;
    entry->DueAt = DueAtDate(startDate);
    return AddAction(std::move(entry));
}

std::int32_t Loom::AddAction(std::shared_ptr<MainThreadAction> entry) {
    entry->Id = DataUtil::GenerateIdentity();
    // Read before the entry is moved into the queue; once the lock is released another thread may
    // already have removed it.
    std::int32_t id = entry->Id;
    std::shared_ptr<MainThreadPoller> wake;
    {
        std::lock_guard lock(locker);
        _mainThreadActions.push_back(std::move(entry));
        ++queuedCount_;
        // The waiting main thread queueing for itself needs no wake: its wait returns anyway.
        if (waitingIn_ && waiter_ != std::this_thread::get_id()) wake = waitingIn_;
    }
    queued_.notify_one();
    // Called after the lock is released; the local copy keeps the poller alive even if the waiting
    // thread has reset `waitingIn_` meanwhile.
    if (wake) wake->Wake();
    return id;
}

bool Loom::HasDueWorkLocked(double now) const {
    for (const auto& entry : _mainThreadActions) {
        // Repeated entries do not count, so a queue holding nothing else still lets the caller
        // sleep.
        if (!entry->Repeated() && entry->DueAt <= now) return true;
    }
    return false;
}

bool Loom::WaitForWork(double seconds) {
    using WaitClock = std::chrono::steady_clock;
    const auto until = WaitClock::now() + std::chrono::duration_cast<WaitClock::duration>(
                                              std::chrono::duration<double>(std::max(0.0, seconds)));
    std::shared_ptr<MainThreadPoller> poller = pollers_.empty() ? nullptr : pollers_.front().second;
    // The first poller is waited in below, which runs what it has ready at once.
    if (poller) PollAll(1);
    std::unique_lock lock(locker);
    if (HasDueWorkLocked(Now())) return true;
    // Taken under the same lock as the check above, so an entry queued by another thread is either
    // seen by that check or raises the count past `seen`.
    const std::uint64_t seen = queuedCount_;
    while (poller) {
        if (queuedCount_ != seen) {
            // Found right after a wait in the poller: the frame the caller runs now need not poll
            // it again before its pass.
            polledForPass_ = pollers_.size() == 1;
            return true;
        }
        const auto left = std::chrono::duration<double>(until - WaitClock::now()).count();
        if (left <= 0) return false;
        // Anything queued from now on wakes the poller's wait.
        waitingIn_ = poller;
        waiter_ = std::this_thread::get_id();
        // The wait must not hold the lock, or `AddAction` would block before it could reach
        // `Wake`.
        lock.unlock();
        bool waited = false;
        try {
            waited = poller->Wait(left);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        lock.lock();
        waitingIn_.reset();
        if (!waited) break;  // nothing to wait on there: sleep as without pollers
    }
    // The count is compared before sleeping and after every wake-up, so spurious wake-ups go back
    // to sleep and a timeout with nothing queued returns false.
    return queued_.wait_until(lock, until, [&] { return queuedCount_ != seen; });
}

std::int32_t Loom::AddPoller(std::shared_ptr<MainThreadPoller> poller) {
    if (!poller) return 0;
    const std::int32_t id = ++nextPollerId_;
    pollers_.emplace_back(id, std::move(poller));
    return id;
}

void Loom::RemovePoller(std::int32_t id) {
    std::erase_if(pollers_, [id](const auto& entry) { return entry.first == id; });
}

void Loom::PollAll(std::size_t from) {
    if (pollers_.size() <= from) return;
    // A poller may add or remove pollers while it runs.
    auto pollers = pollers_;
    for (std::size_t i = from; i < pollers.size(); ++i) {
        const auto& poller = pollers[i].second;
        try {
            poller->Poll();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

// Cancelling a repeated entry while its action runs lets that call finish; the entry is simply not
// visited again.
void Loom::CancelInvoke(std::int32_t id) {
    if (id == 0) return;
    std::lock_guard lock(locker);
    for (std::size_t i = 0; i < _mainThreadActions.size(); ++i) {
        if (_mainThreadActions[i]->Id == id) {
            RemoveAt(i);
            return;
        }
    }
}

std::size_t Loom::PendingCount() const {
    std::lock_guard lock(locker);
    return _mainThreadActions.size();
}

void Loom::RemoveAction(const MainThreadAction* entry) {
    if (!entry) return;
    std::lock_guard lock(locker);
    for (std::size_t i = 0; i < _mainThreadActions.size(); ++i) {
        if (_mainThreadActions[i].get() == entry) {
            RemoveAt(i);
            return;
        }
    }
}

// Example: the pass is at 3 and entry 1 is removed. The index drops to 2, the pass goes on at 3,
// and that is the entry formerly at 4. Outside a pass the index is -1 and stays so.
void Loom::RemoveAt(std::size_t position) {
    // Caller holds the lock. Keeps a running pass on the entry that moved into the freed place.
    _mainThreadActions.erase(_mainThreadActions.begin() + static_cast<std::ptrdiff_t>(position));
    if (_enumerateIndex >= static_cast<std::ptrdiff_t>(position)) --_enumerateIndex;
}

void Loom::RemoveAllAction() {
    std::lock_guard lock(locker);
    _mainThreadActions.clear();
    // A pass that is running continues from position 0, where it finds only what was queued after
    // the clearing.
    _enumerateIndex = -1;
}

void Loom::InvokeMainThreadActions() {
    if (_passing) return;  // the pass does not nest
    _passing = true;
    // Input taken in here is handled in this same pass.
    if (polledForPass_) {
        // Cleared on use, so just one pass goes without polling.
        polledForPass_ = false;
    } else {
        PollAll();
    }
    double frameTime = FrameLoop::Main().DeltaTime();
    std::unique_lock lock(locker);
    std::ptrdiff_t cursor = 0;
    for (;;) {
        // Published under the lock so that `RemoveAt` can correct it while an action runs
        // unlocked. The size is read afresh each round, which brings in entries queued during the
        // pass.
        _enumerateIndex = cursor;
        if (cursor >= static_cast<std::ptrdiff_t>(_mainThreadActions.size())) break;
        // This reference keeps the entry and its callable alive while it runs, even after it has
        // left the queue.
        std::shared_ptr<MainThreadAction> entry = _mainThreadActions[cursor];
        if (Now() >= entry->DueAt) {
            if (entry->Repeated()) {
                entry->Delta += static_cast<float>(frameTime);
                if (entry->Delta >= entry->Interval) {
                    float summed = entry->Delta;
                    // The excess is dropped: with an interval of 1 and frames of 0.4 seconds,
                    // counting from 0, the sums are 0.4, 0.8 and 1.2; the action gets 1.2 and
                    // counting restarts at 0, not 0.2.
                    entry->Delta = 0;
                    lock.unlock();
                    try {
                        entry->RepeatedAction(summed);
                    } catch (...) {
                        Log::Exception(std::current_exception());
                    }
                    lock.lock();
                }
            } else {
                // Removed before it runs, so an action that throws is not run again. At cursor 2
                // this lowers the index to 1, and the step at the loop's end returns to 2, where
                // the following entry now sits.
                RemoveAt(static_cast<std::size_t>(cursor));
                lock.unlock();
                try {
                    if (entry->Action) entry->Action();
                } catch (...) {
                    Log::Exception(std::current_exception());
                }
                lock.lock();
            }
        }
        cursor = _enumerateIndex + 1;
    }
    _enumerateIndex = -1;
    lock.unlock();
    _passing = false;
}

}  // namespace dova
