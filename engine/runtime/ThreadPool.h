#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dova {

/// A few worker threads for blocking work (opening a socket, reading a file). Work items run in
/// the order they were posted, several at once; one that throws is logged and the worker goes on.
/// Results go back to the main thread through the main-thread queue, not through the pool.
class ThreadPool {
public:
    explicit ThreadPool(std::size_t threads = 2);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    /// Lets the running items finish, drops the ones not begun, and joins the workers.
    ~ThreadPool();

    /// The pool the client shares; made on first use, never destroyed (a worker may be blocked
    /// in a connect when the process exits).
    static ThreadPool& Shared();

    /// Queues a work item; any thread may call it.
    void Post(std::function<void()> work);
    std::size_t ThreadCount() const { return workers_.size(); }

private:
    void Work();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace dova
