#pragma once

#include <cstdint>

#include "engine/core/MemoryStream.h"

// A memory stream for writing records of no known size: a write past the end of the block moves the bytes
// into a block twice as large (at least large enough), so the record is limited only by memory. Reading
// and seeking stay those of the plain memory stream.
class CGrowingMemoryStream : public CMemoryStream {
public:
    // All or nothing, as the plain stream: -1 only when memory runs out or the record would pass 2 GB.
    int32_t Write(const void* source, int32_t count) override;

private:
    bool Grow(int64_t needed);
};
