/*
 * Checks how Dispatcher runs the observers registered under a key: their order, removal and
 * registration in the middle of a run, early stops, errors, and observers that wait for frames.
 * Nearly all tests register observers from Make, dispatch "key", and compare the names collected
 * in calls with the expected order, while doneCount tells whether the completion callback ran.
 * Dispatch works inside the call until an observer waits; from then on RunFrames has to drive the
 * rest. The return value says whether there was something to dispatch, not whether it finished.
 */
#include "core/Dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

class DispatcherTest : public test::MainLoopFixture {
protected:
    Dispatcher dispatcher;
    std::vector<std::string> calls;
    int doneCount = 0;
    std::function<void()> done = [this] { ++doneCount; };

    // Builds an observer that is not yet registered and whose plain callback records its name.
    // Tests adjust the returned object, for example its key or callback, before passing it to
    // Register.
    ObserverPtr Make(std::string name, std::int32_t priority, const void* registrant = nullptr) {
        auto observer = std::make_shared<Observer>();
        observer->Registrant = registrant;
        observer->Key = "key";
        observer->Priority = priority;
        observer->Callback = [this, name](Store*, ObserverCallbackEventArgs&) {
            calls.push_back(name);
        };
        return observer;
    }
};

TEST_F(DispatcherTest, RunsInDescendingPriorityTiesInRegistrationOrder) {
    dispatcher.Register(Make("p0", 0));
    dispatcher.Register(Make("p2 first", 2));
    dispatcher.Register(Make("p1", 1));
    dispatcher.Register(Make("p2 second", 2));
    EXPECT_TRUE(dispatcher.Dispatch(nullptr, "key", {}, done));
    EXPECT_EQ(calls, (std::vector<std::string>{"p2 first", "p2 second", "p1", "p0"}));
    EXPECT_EQ(doneCount, 1);
}

// Observers are told apart by object and not by content. Registering the same pointer again
// changes nothing, but a copy with equal fields is a second entry and runs too.
TEST_F(DispatcherTest, SameObserverIsListedOnceButANewObjectTwice) {
    auto observer = Make("a", 0);
    EXPECT_EQ(dispatcher.Register(observer), observer);
    EXPECT_EQ(dispatcher.Register(observer), observer);
    auto twin = std::make_shared<Observer>(*observer);
    dispatcher.Register(twin);
    dispatcher.Dispatch(nullptr, "key");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
}

TEST_F(DispatcherTest, ObserversRemovedDuringADispatchAreSkippedAndNewOnesWait) {
    // The callback below needs this pointer to unregister an observer that the running dispatch
    // has yet to reach.
    ObserverPtr second = Make("second", 0);
    auto first = Make("first", 1);
    first->Callback = [&](Store*, ObserverCallbackEventArgs&) {
        calls.push_back("first");
        dispatcher.Unregister(second);
        dispatcher.Register(Make("added", 0));
    };
    dispatcher.Register(first);
    dispatcher.Register(second);
    dispatcher.Dispatch(nullptr, "key");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(dispatcher.IsStale(second));
    calls.clear();
    dispatcher.Dispatch(nullptr, "key");
    // The second run registers yet another "added", which again has to wait, so the name shows up
    // only once here.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// A running dispatch keeps the places it started with and checks, when an observer's turn comes,
// whether it is registered. At that moment "late" is registered again, so it runs, and still ahead
// of "last".
TEST_F(DispatcherTest, ObserverRemovedAndRegisteredAgainRunsAtItsOldPlace) {
    auto late = Make("late", 0);
    auto first = Make("first", 5);
    first->Callback = [&](Store*, ObserverCallbackEventArgs&) {
        calls.push_back("first");
        dispatcher.Unregister(late);
        dispatcher.Register(late);
    };
    dispatcher.Register(first);
    dispatcher.Register(late);
    dispatcher.Register(Make("last", -1));
    dispatcher.Dispatch(nullptr, "key");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late", "last"}));
}

TEST_F(DispatcherTest, HandledStopsTheRestButDoneStillRuns) {
    auto stopper = Make("stopper", 1);
    stopper->Callback = [&](Store*, ObserverCallbackEventArgs& e) {
        calls.push_back("stopper");
        e.Handled = true;
    };
    stopper->IsCallbackOnce = true;
    dispatcher.Register(stopper);
    dispatcher.Register(Make("after", 0));
    dispatcher.Dispatch(nullptr, "key", {}, done);
    EXPECT_EQ(calls, (std::vector<std::string>{"stopper"}));
    EXPECT_EQ(doneCount, 1);
    EXPECT_TRUE(dispatcher.IsStale(stopper));  // call-once is removed even when it handled
}

TEST_F(DispatcherTest, CallOnceObserverIsCalledByTheFirstDispatchOnly) {
    auto once = Make("once", 0);
    once->IsCallbackOnce = true;
    dispatcher.Register(once);
    dispatcher.Register(Make("always", 0));
    dispatcher.Dispatch(nullptr, "key");
    dispatcher.Dispatch(nullptr, "key");
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always"}));
}

// Unregistering the last observer leaves its key listed. An emptied key, an unknown key and a null
// observer all make Dispatch return false, and then the completion callback does not run either.
TEST_F(DispatcherTest, KeysKeepEmptiedListsAndAnEmptyListDispatchesNothing) {
    auto observer = Make("a", 0);
    dispatcher.Register(observer);
    auto other = Make("b", 0);
    other->Key = "other";
    dispatcher.Register(other);
    dispatcher.Unregister(observer);
    EXPECT_EQ(dispatcher.Keys(), (std::vector<std::string>{"key", "other"}));
    EXPECT_FALSE(dispatcher.Dispatch(nullptr, "key", {}, done));
    EXPECT_FALSE(dispatcher.Dispatch(nullptr, "never", {}, done));
    EXPECT_FALSE(dispatcher.Dispatch(nullptr, ObserverPtr(), {}, done));
    EXPECT_EQ(doneCount, 0);
}

// The registrant is compared by address, so the two integers serve only as distinct owners. One
// call clears the owner's observers under both keys and leaves the stranger's alone.
TEST_F(DispatcherTest, UnregisterByRegistrantRemovesFromEveryKey) {
    int owner = 0, stranger = 0;
    auto a = Make("a", 0, &owner);
    auto b = Make("b", 0, &owner);
    b->Key = "other";
    dispatcher.Register(a);
    dispatcher.Register(b);
    dispatcher.Register(Make("kept", 0, &stranger));
    dispatcher.Unregister(&owner);
    EXPECT_TRUE(dispatcher.IsStale(a));
    EXPECT_TRUE(dispatcher.IsStale(b));
    dispatcher.Dispatch(nullptr, "key");
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

// One event object is passed along the whole run, so what one observer writes to it, such as
// Handled, is there for the next.
TEST_F(DispatcherTest, ContextAndOneSharedEventArgumentsReachEveryObserver) {
    std::vector<ObserverCallbackEventArgs*> seen;
    for (int i = 0; i < 2; ++i) {
        auto observer = Make("x", 0);
        observer->Callback = [&](Store*, ObserverCallbackEventArgs& e) {
            seen.push_back(&e);
            EXPECT_EQ(e.Key, "key");
            EXPECT_EQ(e.Context, Value(7));
        };
        dispatcher.Register(observer);
    }
    dispatcher.Dispatch(nullptr, "key", Value(7));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(DispatcherTest, StepWiseObserverDelaysTheNextOneAndDone) {
    auto waiting = Make("waiting", 1);
    // Make has set a plain callback, and an observer with both kinds runs both, so it is cleared
    // to leave the coroutine alone.
    waiting->Callback = nullptr;
    // The coroutine reaches this through the stored lambda and not through a copy of its own, so
    // the observer holding the lambda must live until the wait is over.
    waiting->CoroutineCallback = [this](Store*, ObserverCallbackEventArgs&) -> Task {
        calls.push_back("waiting begins");
        co_await WaitForFrames(2);
        calls.push_back("waiting ends");
    };
    dispatcher.Register(waiting);
    dispatcher.Register(Make("next", 0));
    EXPECT_TRUE(dispatcher.Dispatch(nullptr, "key", {}, done));
    // Dispatch has returned at the first wait. The wait of two frames ends in the second
    // RunFrames(1), and in that same frame the next observer and the completion callback run.
    EXPECT_EQ(calls, (std::vector<std::string>{"waiting begins"}));
    RunFrames(1);
    EXPECT_EQ(doneCount, 0);
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"waiting begins", "waiting ends", "next"}));
    EXPECT_EQ(doneCount, 1);
}

// With both callbacks set, the plain one runs first and the coroutine second. Setting Handled in
// the first does not stop the second, it only keeps "never" from running. As nothing waits, the
// completion callback has run by the time Dispatch returns.
TEST_F(DispatcherTest, StepWiseObserverThatDoesNotWaitEndsInsideDispatch) {
    auto both = Make("plain half", 0);
    both->CoroutineCallback = [this](Store*, ObserverCallbackEventArgs& e) -> Task {
        calls.push_back(e.Handled ? "step-wise half after handled" : "step-wise half");
        co_return;
    };
    // The recording callback is copied out first, because the wrapper that replaces it still has
    // to call it.
    auto plain = both->Callback;
    both->Callback = [this, plain](Store* s, ObserverCallbackEventArgs& e) {
        plain(s, e);
        e.Handled = true;  // looked at only before the next observer
    };
    dispatcher.Register(both);
    dispatcher.Register(Make("never", -1));
    dispatcher.Dispatch(nullptr, "key", {}, done);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain half", "step-wise half after handled"}));
    EXPECT_EQ(doneCount, 1);
}

// Whether an observer is still registered is checked when its turn comes, even frames after the
// dispatch began. Skipping the removed one does not hold back the completion callback.
TEST_F(DispatcherTest, ObserversRemovedWhileAStepWiseOneWaitsAreSkipped) {
    ObserverPtr later = Make("later", 0);
    auto waiting = Make("waiting", 1);
    waiting->Callback = nullptr;
    waiting->CoroutineCallback = [](Store*, ObserverCallbackEventArgs&) -> Task {
        co_await WaitForFrames(1);
    };
    dispatcher.Register(waiting);
    dispatcher.Register(later);
    dispatcher.Dispatch(nullptr, "key", {}, done);
    dispatcher.Unregister(later);
    RunFrames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(doneCount, 1);
}

// An exception from a plain callback is logged and does not reach the caller of Dispatch. It ends
// the run before "after" and before the completion callback. The call-once observer stays
// registered, because its call did not finish.
TEST_F(DispatcherTest, AnErrorEndsThatDispatchOnlyAndKeepsTheObserver) {
    CaptureLog();
    auto failing = Make("failing", 1);
    failing->IsCallbackOnce = true;
    failing->Callback = [this](Store*, ObserverCallbackEventArgs&) {
        calls.push_back("failing");
        throw std::runtime_error("observer failed");
    };
    dispatcher.Register(failing);
    dispatcher.Register(Make("after", 0));
    EXPECT_TRUE(dispatcher.Dispatch(nullptr, "key", {}, done));
    EXPECT_EQ(calls, (std::vector<std::string>{"failing"}));
    EXPECT_EQ(doneCount, 0);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].Text, "observer failed");
    EXPECT_FALSE(dispatcher.IsStale(failing));

    // The dispatcher holds the same object, so a new callback takes effect without registering
    // again.
    failing->Callback = [this](Store*, ObserverCallbackEventArgs&) { calls.push_back("fixed"); };
    dispatcher.Dispatch(nullptr, "key", {}, done);
    EXPECT_EQ(calls, (std::vector<std::string>{"failing", "fixed", "after"}));
}

// An exception from a coroutine also skips the remaining observers, but here the completion
// callback does run, unlike after an error in a plain callback.
TEST_F(DispatcherTest, AnErrorInAStepWiseObserverEndsTheDispatchLaterAndStillRunsDone) {
    CaptureLog();
    auto failing = Make("failing", 1);
    failing->Callback = nullptr;
    failing->CoroutineCallback = [](Store*, ObserverCallbackEventArgs&) -> Task {
        co_await WaitForFrames(1);
        throw std::runtime_error("step failed");
    };
    dispatcher.Register(failing);
    dispatcher.Register(Make("after", 0));
    EXPECT_TRUE(dispatcher.Dispatch(nullptr, "key", {}, done));
    RunFrames(2);
    EXPECT_TRUE(calls.empty());
    // Whoever waits for the dispatch goes on.
    EXPECT_EQ(doneCount, 1);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].Text, "step failed");
}

// Dispatching one observer that is not registered still returns true and completes, although
// nothing is called. A key without observers returns false instead.
TEST_F(DispatcherTest, DispatchOfOneObserverSkipsItWhenNotRegistered) {
    auto observer = Make("single", 0);
    EXPECT_TRUE(dispatcher.Dispatch(nullptr, observer, {}, done));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(doneCount, 1);
    dispatcher.Register(observer);
    dispatcher.Dispatch(nullptr, observer, {}, done);
    EXPECT_EQ(calls, (std::vector<std::string>{"single"}));
}

// Destroying the dispatcher drops what is left of a waiting run: neither the next observer nor the
// completion callback is called. Two frames are run to get past the one the coroutine waits for.
TEST_F(DispatcherTest, AWaitingDispatchEndsQuietlyWhenTheDispatcherGoes) {
    auto owned = std::make_unique<Dispatcher>();
    auto waiting = Make("waiting", 1);
    waiting->Callback = nullptr;
    waiting->CoroutineCallback = [](Store*, ObserverCallbackEventArgs&) -> Task {
        co_await WaitForFrames(1);
    };
    owned->Register(waiting);
    owned->Register(Make("after", 0));
    owned->Dispatch(nullptr, "key", {}, done);
    owned.reset();
    RunFrames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(doneCount, 0);
}

}  // namespace
}  // namespace dova
