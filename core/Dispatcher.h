#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Observer.h"
#include "engine/runtime/Task.h"

namespace dova {

/// Named observers, each key's list in descending priority (ties in registration order). A
/// dispatch runs a key's observers in order as one step-wise task on `Loom`: plain callbacks at
/// once, step-wise ones to their end before the next observer. It stops before the next observer
/// once one sets `Handled`, removes call-once observers after their call, and calls `done` at
/// the end. A dispatch whose observers do not wait has ended, `done` included, when `Dispatch`
/// returns.
///
/// Registrations during a dispatch: the dispatch runs over the list as it was when it began
/// (new observers wait for the next dispatch), and skips observers removed meanwhile (stale).
/// An observer removed and registered again before its turn is not stale and runs at its old
/// place. An error in a callback is logged and ends that dispatch only; the observer stays.
/// Once a step-wise observer has taken the dispatch onto `Loom`, an error of an observer (also
/// after a wait) ends the dispatch too, but `done` still runs, so a waiter never hangs on it.
/// Main thread only.
class Dispatcher {
public:
    Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;
    ~Dispatcher();

    /// Every key ever registered, in first-registration order (keys with empty lists included).
    std::vector<std::string> Keys() const;
    /// The number of keys and the key at a position of `Keys` (positions never change).
    std::size_t KeyCount() const;
    const std::string& KeyAt(std::size_t position) const;
    /// True when the key has at least one observer.
    bool HasObservers(std::string_view key) const;

    /// Adds the observer to the list of its `Key`; an observer already listed stays once.
    ObserverPtr Register(ObserverPtr observer);
    /// Makes and registers an observer with priority 0.
    ObserverPtr Register(const void* registrant, std::string key, ObserverCallback callback);
    ObserverPtr RegisterCoroutineCallback(const void* registrant, std::string key,
                                          ObserverCoroutineCallback callback);
    /// Removes every observer of that registrant from every key.
    void Unregister(const void* registrant);
    /// Removes that observer from the list of its key.
    void Unregister(const ObserverPtr& observer);

    /// Runs the key's observers with the context; false (and `done` not called) when the key has
    /// none.
    bool Dispatch(Store* sender, std::string_view key, const Value& context = {},
                  const std::function<void()>& done = {});
    /// `Dispatch` of the key at a position of `Keys`, sparing the lookup.
    bool DispatchAt(Store* sender, std::size_t position, const Value& context = {},
                    const std::function<void()>& done = {});
    /// Runs this one observer (under its own key); false when it is null. A stale observer is
    /// skipped, `done` still called.
    bool Dispatch(Store* sender, const ObserverPtr& observer, const Value& context = {},
                  const std::function<void()>& done = {});
    /// The task that runs the given observers, for a caller that hosts it itself.
    Task DispatchCoroutine(std::vector<ObserverPtr> observers, Store* sender, std::string key,
                           Value context, std::function<void()> done);
    /// True when the observer is not in the current list of its key.
    bool IsStale(const ObserverPtr& observer) const;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    using List = std::vector<ObserverPtr>;
    using ListPtr = std::shared_ptr<List>;
    /// Kept apart from the dispatcher so a dispatch that waits can tell when it is gone.
    struct Table {
        // Lists are shared with running dispatches as their snapshot and copied before a change
        // while shared.
        using Map = std::unordered_map<std::string, ListPtr, StringHash, std::equal_to<>>;
        Map lists;
        std::vector<Map::value_type*> order;  // map nodes never move
        std::uint64_t removals = 0;  // lets a dispatch skip the stale search when nothing left
        bool alive = true;           // false once the dispatcher is gone
    };
    static constexpr std::uint64_t kAlwaysCheck = ~std::uint64_t{0};

    static bool IsStale(const Table& table, const Observer& observer);
    static List& Writable(ListPtr& list);
    static void Remove(Table& table, const ObserverPtr& observer);
    static Task RunObservers(std::shared_ptr<Table> table, std::shared_ptr<const List> observers,
                             std::size_t first, std::uint64_t removals, Store* sender,
                             ObserverCallbackEventArgs e, std::function<void()> done);
    bool Run(std::shared_ptr<const List> observers, std::uint64_t removals, Store* sender,
             std::string_view key, const Value& context, const std::function<void()>& done);

    std::shared_ptr<Table> table_;
};

}  // namespace dova
