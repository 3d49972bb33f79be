#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace dova {

/// A list of handlers raised together (button clicks, completion, focus changes).
///
/// Handlers added while the event is being raised are not called until the next raise; handlers
/// removed while it is being raised are not called after their removal.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    /// Adds a handler; the id removes it again.
    Id Add(Handler handler) {
        Id id = ++lastId_;
        entries_.push_back({id, std::move(handler)});
        return id;
    }
    /// Removes a handler; unknown ids are ignored.
    void Remove(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.handler = nullptr;
        if (depth_ == 0) Compact();
    }
    /// Removes every handler.
    void Clear() {
        for (auto& e : entries_) e.handler = nullptr;
        if (depth_ == 0) entries_.clear();
    }
    bool Empty() const {
        for (auto& e : entries_)
            if (e.handler) return false;
        return true;
    }
    /// Calls every handler in the order added.
    void Invoke(Args... args) {
        std::size_t count = entries_.size();
        ++depth_;
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (!entries_[i].handler) continue;
            auto handler = entries_[i].handler;  // the handler may remove itself
            handler(args...);
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }
    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace dova
