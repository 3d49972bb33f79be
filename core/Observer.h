#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ObserverCallbackEventArgs.h"
#include "engine/runtime/Task.h"

namespace dova {

class Store;

/// A plain observer callback: run at once with the sending store and the shared event arguments.
using ObserverCallback = std::function<void(Store* sender, ObserverCallbackEventArgs& e)>;
/// A step-wise observer callback: returns a task that the dispatch runs to its end before it
/// goes on. The event arguments stay valid until that task has ended.
using ObserverCoroutineCallback = std::function<Task(Store* sender, ObserverCallbackEventArgs& e)>;

/// One registration with a dispatcher. Observers have no equality of their own: two are the
/// same only when they are the same object, so they are held by `ObserverPtr`.
struct Observer {
    /// The owner's identity: `Unregister(registrant)` removes every observer that carries it.
    /// It is only compared, never called or kept alive.
    const void* Registrant = nullptr;
    /// The action key or data path observed.
    std::string Key;
    ObserverCallback Callback;
    ObserverCoroutineCallback CoroutineCallback;
    /// Higher runs earlier; equal priorities run in registration order.
    std::int32_t Priority = 0;
    /// When true the observer is removed after its first call.
    bool IsCallbackOnce = false;
};

using ObserverPtr = std::shared_ptr<Observer>;

}  // namespace dova
