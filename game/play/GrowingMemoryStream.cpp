/*
 * Makes room before a write that would run past the block, then leaves the copying to the plain
 * stream.
 */
#include "game/play/GrowingMemoryStream.h"

#include <cstring>
#include <limits>

#include "engine/core/Memory.h"

int32_t CGrowingMemoryStream::Write(const void* source, int32_t count) {
    if (buffer == nullptr || count < 0) return -1;
    // The sum is taken in 64 bits so that it cannot overflow before Grow checks it against the
    // limit.
    const int64_t end = static_cast<int64_t>(position - buffer) + count;
    if (end > size && !Grow(end)) return -1;
    return CMemoryStream::Write(source, count);
}

bool CGrowingMemoryStream::Grow(int64_t needed) {
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    if (needed > kLimit) return false;
    int64_t newSize = int64_t{size} * 2;
    // From 100 bytes, a need of 140 gives 200, while a need of 390 gives 390.
    if (newSize < needed) newSize = needed;
    if (newSize > kLimit) newSize = kLimit;
    auto* block = static_cast<uint8_t*>(MemAlloc(static_cast<int32_t>(newSize)));
    if (block == nullptr) return false;
    // Must be taken before the old block goes, since position points into it.
    const int32_t offset = static_cast<int32_t>(position - buffer);
    if (size > 0) std::memcpy(block, buffer, static_cast<size_t>(size));
    // AdoptBuffer frees the old block and rewinds; the position is put back where the writer left it.
    AdoptBuffer(block, static_cast<int32_t>(newSize));
    position = buffer + offset;
    return true;
}
