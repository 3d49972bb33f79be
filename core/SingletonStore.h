#pragma once

#include "core/Store.h"

namespace dova {

/// Base of every controller: one instance of T, made on first use (on the main thread) and kept
/// until the process ends, a child of the root store. T derives from `SingletonStore<T>` and
/// befriends it when its constructor is not public.
template <class T>
class SingletonStore : public Store {
public:
    /// The controller, made on first use.
    static T& Instance() {
        if (!_instance) {
            // Kept past static destruction at exit, like the root it hangs under.
            _instance = new T();
        }
        return *_instance;
    }
    /// The same as `Instance`, where only the creation matters.
    static T& Instantiate() { return Instance(); }

protected:
    SingletonStore() = default;

private:
    static inline T* _instance = nullptr;
};

}  // namespace dova
