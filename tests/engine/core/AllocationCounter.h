#pragma once

#include <cstdint>

// Counts the heap allocations (malloc, calloc, realloc, and through them new) that any thread makes while
// the counter exists. Unavailable under the address and thread sanitizers, which own the allocator.
class CAllocationCounter {
public:
    CAllocationCounter();
    CAllocationCounter(const CAllocationCounter&) = delete;
    CAllocationCounter& operator=(const CAllocationCounter&) = delete;
    ~CAllocationCounter();

    int64_t Count() const;
    static bool Available();
};
