/*
 * Runs posted work on a fixed set of threads that share one queue under one lock. Posting wakes a
 * single worker, and each worker loops until the destructor sets the stop flag.
 */
#include "engine/runtime/ThreadPool.h"

#include <exception>

#include "engine/runtime/Log.h"

namespace dova {

ThreadPool::ThreadPool(std::size_t threads) {
    // Without a worker, posted items would wait forever.
    if (threads == 0) threads = 1;
    workers_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(lock_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool* pool = new ThreadPool(2);
    return *pool;
}

void ThreadPool::Post(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(lock_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(lock_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Checked before the queue, so stopping wins over work still waiting.
            if (stopping_) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            // Runs without the lock, so other workers can take items meanwhile.
            work();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

}  // namespace dova
