/*
 * Serves small blocks from per-thread free lists and larger ones from operator new. PoolAllocate
 * and PoolDeallocate round a size up to the same class, so a block must come back with the size it
 * was requested with. With the address sanitizer on, both go straight to the global operators.
 */
#include "json/JsonAllocator.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define DOVA_POOL_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOVA_POOL_DISABLED 1
#endif
#endif

namespace dova::detail {

#ifndef DOVA_POOL_DISABLED
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule + 1;
constexpr std::size_t kBytesKept = 8 * 1024 * 1024;  // per thread, all classes together

struct FreeBlock {
    FreeBlock* next;
};

struct ThreadPools {
    // The index is the block size in granules: 17 bytes round up to class 2, a 32 byte block, and
    // zero bytes use class 1.
    FreeBlock* heads[kClasses] = {};
    std::size_t bytesKept = 0;
    ~ThreadPools() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* b = heads[c]) {
                heads[c] = b->next;
                ::operator delete(b);
            }
        }
    }
};

// The lists need no lock, as each thread has its own; a block freed on another thread joins that
// thread's list.
ThreadPools& Pools() {
    thread_local ThreadPools pools;
    return pools;
}

}  // namespace
#endif

void* PoolAllocate(std::size_t bytes) {
#ifndef DOVA_POOL_DISABLED
    if (bytes <= kMaxPooled) {
        std::size_t c = (bytes + kGranule - 1) / kGranule;
        if (c == 0) c = 1;
        ThreadPools& pools = Pools();
        if (FreeBlock* b = pools.heads[c]) {
            pools.heads[c] = b->next;
            pools.bytesKept -= c * kGranule;
            return b;
        }
        return ::operator new(c * kGranule);
    }
#endif
    return ::operator new(bytes);
}

void PoolDeallocate(void* block, std::size_t bytes) noexcept {
#ifndef DOVA_POOL_DISABLED
    if (bytes <= kMaxPooled) {
        std::size_t c = (bytes + kGranule - 1) / kGranule;
        if (c == 0) c = 1;
        ThreadPools& pools = Pools();
        // A block that would push the thread past its limit goes to operator delete instead,
        // matching the operator new it came from.
        if (pools.bytesKept + c * kGranule <= kBytesKept) {
            auto* b = static_cast<FreeBlock*>(block);
            b->next = pools.heads[c];
            pools.heads[c] = b;
            pools.bytesKept += c * kGranule;
            return;
        }
    }
#endif
    ::operator delete(block);
}

}  // namespace dova::detail
