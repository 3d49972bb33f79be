#pragma once

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <typeinfo>

namespace dova {

/// Base of the persistent singletons that survive scene changes (`Loom`, `App`, `Bridge`,
/// `HotDownloadManager`). `Instance` makes the one object on first use, on the main thread;
/// afterwards any thread may reach it. It lives until `Destroy`, after which the next `Instance`
/// makes a new one. T derives from `UndeadSingleton<T>` and befriends it when its constructor is
/// not public.
template <class T>
class UndeadSingleton {
public:
    /// The live object, made first when there is none.
    static T& Instance() {
        T* live = instance_.load(std::memory_order_acquire);
        if (!live) live = Create();
        return *live;
    }
    /// The same as `Instance`, where only the creation matters.
    static T& Instantiate() { return Instance(); }
    /// Whether an object is live (does not make one).
    static bool Exists() { return instance_.load(std::memory_order_acquire) != nullptr; }
    /// Destroys the live object, if any: its `OnDestroy` runs first. Main thread only, and never
    /// from inside the object's own work.
    static void Destroy() {
        T* live = instance_.exchange(nullptr, std::memory_order_acq_rel);
        if (!live) return;
        live->OnDestroy();
        delete live;  // the one owner is the atomic pointer (see Create)
    }

    /// The object's name: exactly the class name of T ("Loom").
    static std::string ObjectName() {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string text = status == 0 && name ? name : typeid(T).name();
        std::free(name);
        if (auto colon = text.rfind("::"); colon != std::string::npos) text.erase(0, colon + 2);
        return text;
    }

    UndeadSingleton(const UndeadSingleton&) = delete;
    UndeadSingleton& operator=(const UndeadSingleton&) = delete;

protected:
    UndeadSingleton() = default;
    virtual ~UndeadSingleton() = default;
    /// Runs when the object is destroyed, before its destructor.
    virtual void OnDestroy() {}

private:
    static T* Create() {
        // Owned through the atomic pointer rather than a static smart pointer: the object must
        // outlive static destruction at exit, when worker threads may still reach it.
        T* live = new T();
        instance_.store(live, std::memory_order_release);
        return live;
    }

    static inline std::atomic<T*> instance_{nullptr};
};

}  // namespace dova
