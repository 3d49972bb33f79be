#pragma once

#include <memory>

namespace dova {

/// A reference to a node or component that knows whether its object still lives: it reads as
/// empty from the moment the object is destroyed, even while its memory waits for the end of the
/// frame. Copies share the same knowledge.
template <class T>
class Handle {
public:
    Handle() = default;
    /// A handle of a living object (any type with `AliveToken()`); null gives an empty handle.
    template <class U>
    Handle(U* object) : ptr_(object) {
        if (object) alive_ = object->AliveToken();
    }
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.ptr_), alive_(other.alive_) {}

    /// The object, or null when it was destroyed or never set.
    T* Get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        ptr_ = nullptr;
        alive_.reset();
    }
    /// Same object (two empty handles are equal).
    template <class U>
    bool operator==(const Handle<U>& o) const {
        return Get() == o.Get();
    }

private:
    template <class U>
    friend class Handle;
    T* ptr_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

class Node;
/// A handle of a node.
using NodeHandle = Handle<Node>;

}  // namespace dova
