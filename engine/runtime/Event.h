#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/runtime/Log.h"

namespace dova {

/// A list of subscribers called when the event is raised. Any thread may subscribe and
/// unsubscribe; raising is meant for one thread (the main thread). Subscribers run in the order
/// they subscribed. One that is removed while the event is being raised is not called after its
/// removal; one added meanwhile waits for the next raise. A subscriber that throws is logged and
/// the others are still called.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a subscriber; the id removes it again (never 0).
    Id Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(std::move(handler));
        std::lock_guard lock(lock_);
        entry->id = ++lastId_;
        auto next = std::make_shared<List>(*entries_);
        next->push_back(entry);
        entries_ = std::move(next);
        return entry->id;
    }

    /// Removes a subscriber; 0 and unknown ids do nothing.
    void Unsubscribe(Id id) {
        if (id == 0) return;
        std::lock_guard lock(lock_);
        auto next = std::make_shared<List>();
        next->reserve(entries_->size());
        for (const auto& entry : *entries_) {
            if (entry->id == id) {
                entry->live.store(false, std::memory_order_release);
            } else {
                next->push_back(entry);
            }
        }
        entries_ = std::move(next);
    }

    bool HasSubscribers() const {
        std::lock_guard lock(lock_);
        return !entries_->empty();
    }

    /// Calls every subscriber with the arguments.
    void Raise(Args... args) const {
        std::shared_ptr<const List> entries;
        {
            std::lock_guard lock(lock_);
            entries = entries_;
        }
        for (const auto& entry : *entries) {
            if (!entry->live.load(std::memory_order_acquire)) continue;
            try {
                entry->handler(args...);
            } catch (const std::exception& e) {
                Log::Exception(e);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        explicit Entry(Handler h) : handler(std::move(h)) {}
        Handler handler;
        Id id = 0;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    mutable std::mutex lock_;
    std::shared_ptr<const List> entries_ = std::make_shared<List>();
    Id lastId_ = 0;
};

}  // namespace dova
