#pragma once

#include <cstddef>
#include <new>

namespace dova::detail {

// Blocks of JSON texts and containers come straight from the process allocator (mimalloc in the
// client's programs, see docs/json-util.md), told their size again when they are freed. A private
// free list in front of it measured slower on large documents: it handed the next parse blocks
// scattered over everything the last one freed.
inline void* JsonAllocate(std::size_t bytes) { return ::operator new(bytes); }
inline void JsonDeallocate(void* block, [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(__cpp_sized_deallocation)
    ::operator delete(block, bytes);
#else
    ::operator delete(block);  // compilers without sized deallocation (clang before 19)
#endif
}

/// A standard allocator over JsonAllocate, for the shared blocks of JSON containers.
template <class T>
struct JsonAllocator {
    using value_type = T;
    JsonAllocator() noexcept = default;
    template <class U>
    JsonAllocator(const JsonAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(JsonAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { JsonDeallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const JsonAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace dova::detail
