/*
 * Exercises a thread pool with real threads: posted work runs off the posting thread, a throwing
 * item is logged without costing its worker, and destruction finishes running work but drops what
 * is queued. Locks, condition variables and atomics carry the results back to the test, which
 * waits on them and not on elapsed time where it can.
 */
#include "engine/runtime/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/runtime/Log.h"

namespace dova {
namespace {

TEST(ThreadPoolTest, RunsPostedWorkOnWorkerThreads) {
    ThreadPool pool(3);
    EXPECT_EQ(pool.ThreadCount(), 3u);
    std::mutex lock;
    std::condition_variable finished;
    int done = 0;
    auto mainThread = std::this_thread::get_id();
    std::atomic<bool> ranOnMain{false};
    for (int i = 0; i < 20; ++i) {
        pool.Post([&] {
            if (std::this_thread::get_id() == mainThread) ranOnMain = true;
            std::lock_guard guard(lock);
            ++done;
            finished.notify_one();
        });
    }
    std::unique_lock guard(lock);
    // Waiting with a predicate matters: items may all be done before the wait begins, and a
    // notification sent earlier would be lost.
    finished.wait(guard, [&] { return done == 20; });
    EXPECT_FALSE(ranOnMain);
}

TEST(ThreadPoolTest, AThrowingItemIsLoggedAndTheWorkerGoesOn) {
    Log::SetEcho(false);
    std::atomic<int> exceptions{0};
    auto hook = Log::AddHook([&](const LogLine& line) {
        if (line.Kind == LogKind::Exception) ++exceptions;
    });
    std::mutex lock;
    std::condition_variable finished;
    bool after = false;
    {
        // With a single worker, the second item can run only if that thread outlived the exception
        // from the first.
        ThreadPool pool(1);
        pool.Post([] { throw std::runtime_error("socket open failed"); });
        pool.Post([&] {
            std::lock_guard guard(lock);
            after = true;
            finished.notify_one();
        });
        std::unique_lock guard(lock);
        finished.wait(guard, [&] { return after; });
    }
    EXPECT_EQ(exceptions, 1);
    Log::RemoveHook(hook);
    Log::SetEcho(true);
}

TEST(ThreadPoolTest, DestroyingLetsRunningWorkFinishAndDropsTheRest) {
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> ran{0};
    std::thread releaser;
    {
        ThreadPool pool(1);
        pool.Post([&] {
            started = true;
            while (!release) std::this_thread::yield();
            ++ran;
        });
        while (!started) std::this_thread::yield();
        // The only worker is held in the first item, so these five can do nothing but queue.
        for (int i = 0; i < 5; ++i) pool.Post([&] { ++ran; });
        // Releases the worker from outside, since the test thread will be blocked in the
        // destructor. The 100 ms give the destructor time to begin first; an earlier release could
        // let the worker pick up queued items and push `ran` above 1.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            release = true;
        });
    }  // the destructor waits for the running item only
    releaser.join();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace dova
