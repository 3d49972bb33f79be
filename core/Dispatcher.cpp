/*
 * Keeps one priority-ordered observer list per key and runs a dispatch over a shared snapshot of
 * that list, so callbacks may register or unregister freely while it runs. `Run` walks the
 * snapshot inside the caller's call and passes the remaining part to `RunObservers` on `Loom` once
 * it meets a `CoroutineCallback`. Both hold the table by shared pointer, so they can test `alive`
 * after a callback has destroyed the dispatcher. Changes to a filled list go through `Writable`,
 * and each list that loses observers raises `removals`, which tells a running dispatch when to
 * search for stale observers.
 */
#include "core/Dispatcher.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/Loom.h"
#include "engine/runtime/Log.h"

namespace dova {

Dispatcher::Dispatcher() : table_(std::make_shared<Table>()) {}

Dispatcher::~Dispatcher() {
    // A waiting `RunObservers` still owns the table; this flag makes it end at its next check,
    // without calling `done`.
    table_->alive = false;
}

std::vector<std::string> Dispatcher::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(table_->order.size());
    for (const auto* entry : table_->order) keys.push_back(entry->first);
    return keys;
}

std::size_t Dispatcher::KeyCount() const {
    return table_->order.size();
}

const std::string& Dispatcher::KeyAt(std::size_t position) const {
    return table_->order.at(position)->first;
}

bool Dispatcher::HasObservers(std::string_view key) const {
    auto it = table_->lists.find(key);
    return it != table_->lists.end() && !it->second->empty();
}

Dispatcher::List& Dispatcher::Writable(ListPtr& list) {
    // The map holds one reference and each running dispatch another. With a count of 2 the map's
    // pointer moves to a copy while the dispatch keeps the old list; a second change during that
    // dispatch finds a count of 1 and edits in place. References or iterators into the list taken
    // before this call may therefore point at the old one.
    if (list.use_count() > 1) list = std::make_shared<List>(*list);
    return *list;
}

ObserverPtr Dispatcher::Register(ObserverPtr observer) {
    if (!observer) return observer;
    auto& table = *table_;
    auto [it, inserted] = table.lists.try_emplace(observer->Key, nullptr);
    if (inserted) {
        it->second = std::make_shared<List>();
        // Entries are never erased from the map, even when their list becomes empty, so this
        // pointer and its position stay valid for `KeyAt` and `DispatchAt`.
        table.order.push_back(&*it);
    }
    const List& current = *it->second;
    // Checked before `Writable`, so a repeated registration neither copies the list nor moves the
    // observer.
    if (std::find(current.begin(), current.end(), observer) != current.end()) return observer;
    List& list = Writable(it->second);
    // The strict comparison places a newcomer behind its equals: adding priority 3 to 5, 3, 3, 1
    // inserts it just before the 1.
    auto place = std::find_if(list.begin(), list.end(), [&](const ObserverPtr& other) {
        return other->Priority < observer->Priority;
    });
    list.insert(place, observer);
    return observer;
}

ObserverPtr Dispatcher::Register(const void* registrant, std::string key,
                                 ObserverCallback callback) {
    auto observer = std::make_shared<Observer>();
    observer->Registrant = registrant;
    observer->Key = std::move(key);
    observer->Callback = std::move(callback);
    return Register(std::move(observer));
}

ObserverPtr Dispatcher::RegisterCoroutineCallback(const void* registrant, std::string key,
                                                  ObserverCoroutineCallback callback) {
    auto observer = std::make_shared<Observer>();
    observer->Registrant = registrant;
    observer->Key = std::move(key);
    observer->CoroutineCallback = std::move(callback);
    return Register(std::move(observer));
}

void Dispatcher::Unregister(const void* registrant) {
    auto& table = *table_;
    for (auto& [key, list] : table.lists) {
        auto matches = [registrant](const ObserverPtr& o) { return o->Registrant == registrant; };
        // Lists without a match are left alone, which avoids a needless copy and keeps running
        // dispatches from searching for nothing.
        if (std::none_of(list->begin(), list->end(), matches)) continue;
        std::erase_if(Writable(list), matches);
        // Counts changed lists, not removed observers; dispatches only test whether the number
        // differs from the one they started with.
        ++table.removals;
    }
}

void Dispatcher::Unregister(const ObserverPtr& observer) {
    if (observer) Remove(*table_, observer);
}

void Dispatcher::Remove(Table& table, const ObserverPtr& observer) {
    auto it = table.lists.find(observer->Key);
    if (it == table.lists.end()) return;
    const List& current = *it->second;
    auto found = std::find(current.begin(), current.end(), observer);
    if (found == current.end()) return;
    // Kept as an offset because `Writable` may swap in a copy, where the iterator `found` would
    // not be valid.
    auto position = found - current.begin();
    List& list = Writable(it->second);
    list.erase(list.begin() + position);
    ++table.removals;
}

bool Dispatcher::IsStale(const Table& table, const Observer& observer) {
    auto it = table.lists.find(observer.Key);
    if (it == table.lists.end()) return true;
    const List& list = *it->second;
    // Compares by identity, so a different observer with the same key and callback doesn't count
    // as this one.
    return std::none_of(list.begin(), list.end(),
                        [&](const ObserverPtr& o) { return o.get() == &observer; });
}

bool Dispatcher::IsStale(const ObserverPtr& observer) const {
    return !observer || IsStale(*table_, *observer);
}

bool Dispatcher::Dispatch(Store* sender, std::string_view key, const Value& context,
                          const std::function<void()>& done) {
    auto it = table_->lists.find(key);
    if (it == table_->lists.end() || it->second->empty()) return false;
    // The snapshot and the current `removals` are taken together: while the number stays the same,
    // every observer in the snapshot is still registered.
    return Run(it->second, table_->removals, sender, key, context, done);
}

bool Dispatcher::DispatchAt(Store* sender, std::size_t position, const Value& context,
                            const std::function<void()>& done) {
    // A position outside `Keys` throws std::out_of_range.
    auto* entry = table_->order.at(position);
    if (entry->second->empty()) return false;
    return Run(entry->second, table_->removals, sender, entry->first, context, done);
}

bool Dispatcher::Dispatch(Store* sender, const ObserverPtr& observer, const Value& context,
                          const std::function<void()>& done) {
    if (!observer) return false;
    // The caller's observer may have been removed long before this call, which a `removals` value
    // taken now couldn't reveal, so the stale search is forced.
    return Run(std::make_shared<const List>(1, observer), kAlwaysCheck, sender, observer->Key,
               context, done);
}

Task Dispatcher::DispatchCoroutine(std::vector<ObserverPtr> observers, Store* sender,
                                   std::string key, Value context, std::function<void()> done) {
    return RunObservers(table_, std::make_shared<const List>(std::move(observers)), 0, kAlwaysCheck,
                        sender, ObserverCallbackEventArgs(std::move(key), std::move(context)),
                        std::move(done));
}

// Runs the observers that do not wait right here, and hands the rest to a task on `Loom` at the
// first step-wise observer. Starting that task would run the same steps inside this call, so the
// two ways behave alike; this one only spares plain dispatches the task.
bool Dispatcher::Run(std::shared_ptr<const List> observers, std::uint64_t removals, Store* sender,
                     std::string_view key, const Value& context,
                     const std::function<void()>& done) {
    // A callback may destroy the dispatcher; this copy keeps the table readable for the `alive`
    // test afterwards, when `table_` is gone.
    std::shared_ptr<Table> table = table_;
    // One argument object serves the whole dispatch, so `Handled` set by one observer is seen
    // before the next.
    ObserverCallbackEventArgs e(std::string(key), context);
    std::size_t i = 0;
    try {
        for (; i < observers->size(); ++i) {
            const ObserverPtr& observer = (*observers)[i];
            // If the dispatch began at `removals` 4 and a callback unregisters something, the
            // count becomes 5 and each later observer is looked up in the current list. Removing a
            // call-once observer has the same effect.
            if ((removals == kAlwaysCheck || removals != table->removals) &&
                IsStale(*table, *observer)) {
                continue;
            }
            if (e.Handled) break;
            if (observer->CoroutineCallback) {
                // Passes index `i` before this observer's plain `Callback` has run, so
                // `RunObservers` calls both of its callbacks, and earlier observers aren't
                // repeated.
                Loom::Instance().Start(RunObservers(std::move(table), std::move(observers), i,
                                                    removals, sender, std::move(e), done));
                return true;
            }
            if (observer->Callback) observer->Callback(sender, e);
            // Leaves without `done`, since the dispatcher was destroyed during the callback.
            if (!table->alive) return true;
            // Reached only after a normal return; a throwing call-once observer stays registered.
            if (observer->IsCallbackOnce) Remove(*table, observer);
        }
        // Also reached after a `Handled` break or when every observer was stale, but not after an
        // exception.
        if (done) done();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    return true;
}

// Everything that must outlast a wait is taken by value and lives in the coroutine frame; `sender`
// is a plain pointer and must stay valid until the task ends.
Task Dispatcher::RunObservers(std::shared_ptr<Table> table, std::shared_ptr<const List> observers,
                              std::size_t first, std::uint64_t removals, Store* sender,
                              ObserverCallbackEventArgs e, std::function<void()> done) {
    for (std::size_t i = first; i < observers->size(); ++i) {
        if (!table->alive) co_return;
        ObserverPtr observer = (*observers)[i];
        if ((removals == kAlwaysCheck || removals != table->removals) &&
            IsStale(*table, *observer)) {
            continue;
        }
        if (e.Handled) break;
        // An observer that fails, also after a wait, ends the dispatch, but `done` still runs:
        // whoever waits for the dispatch (a queue of events) must not wait for ever.
        bool failed = false;
        try {
            if (observer->Callback) observer->Callback(sender, e);
            if (observer->CoroutineCallback) {
                // The plain callback just above may have destroyed the dispatcher, so the
                // step-wise one must not start.
                if (!table->alive) co_return;
                co_await observer->CoroutineCallback(sender, e);
            }
        } catch (...) {
            Log::Exception(std::current_exception());
            failed = true;
        }
        // Tested before `failed`, so a dispatcher that vanished during the wait suppresses `done`
        // even if the observer also threw.
        if (!table->alive) co_return;
        if (failed) break;
        if (observer->IsCallbackOnce) Remove(*table, observer);
    }
    if (done) done();
}

}  // namespace dova
