/*
 * Puts its own malloc, calloc and realloc in front of the C library's, each noting the call in a
 * shared atomic before passing it on, except in sanitizer builds, where Available returns false.
 */
#include "tests/engine/core/AllocationCounter.h"

#include <atomic>
#include <cstddef>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_allocations{0};

}  // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

bool CAllocationCounter::Available() {
    return false;
}

#else

namespace {

void Note() {
    // This runs inside malloc itself, so it must not allocate; two lock-free style atomics keep it
    // from recursing.
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// The program's own allocator entry points win over the C library's, for every library it loads.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);

void* malloc(size_t size) {
    Note();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    Note();
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
    Note();
    return __libc_realloc(block, size);
}
}

bool CAllocationCounter::Available() {
    return true;
}

#endif

CAllocationCounter::CAllocationCounter() {
    // Zeroed before counting is switched on, so no noted call is wiped. Both values are global:
    // overlapping counters would share them.
    g_allocations = 0;
    g_counting = true;
}

CAllocationCounter::~CAllocationCounter() {
    g_counting = false;
}

int64_t CAllocationCounter::Count() const {
    return g_allocations.load();
}
