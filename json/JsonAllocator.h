#pragma once

#include <cstddef>
#include <new>

namespace dova::detail {

/// Small blocks for JSON containers come from per-thread free lists of a few size classes; a
/// document of tens of thousands of containers otherwise spends half its parse in malloc. A block
/// may be freed on another thread than the one that took it: it simply joins that thread's list.
/// Each list is capped, so memory kept for reuse stays small. Sanitizer builds bypass the lists so
/// that every block is checked.
void* PoolAllocate(std::size_t bytes);
void PoolDeallocate(void* block, std::size_t bytes) noexcept;

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolDeallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace dova::detail
