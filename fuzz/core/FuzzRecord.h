#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"

// What the targets of a saved game's records share: the input as a stream of its own, and the check that a
// record read whole writes and reads back to the same bytes.
namespace fuzz {

// Points the stream at a copy of the bytes, which it then owns; false without memory.
inline bool Over(CMemoryStream& stream, const uint8_t* data, size_t size) {
    void* block = MemAlloc(static_cast<int32_t>(size > 0 ? size : 1));
    if (block == nullptr) return false;
    std::memcpy(block, data, size);
    if (stream.AdoptBuffer(block, static_cast<int32_t>(size))) return true;
    MemFree(block);
    return false;
}

// The object's record, written into a buffer of that capacity (empty without memory for it); a record that
// was read whole must write.
template <typename T>
std::vector<uint8_t> Write(T& object, int32_t capacity = 1 << 20) {
    CMemoryStream out;
    if (!out.AllocBuffer(capacity)) return {};
    if (!object.Serialize(&out, true)) __builtin_trap();
    return {out.buffer, out.buffer + out.Tell()};
}

// Reads the written record into a second object, which must take it and write the same bytes again.
template <typename T>
void CheckReadsBack(const std::vector<uint8_t>& first, T& again, int32_t capacity = 1 << 20) {
    CMemoryStream in;
    if (!Over(in, first.data(), first.size()) || !again.Serialize(&in, false)) __builtin_trap();
    if (Write(again, capacity) != first) __builtin_trap();
}

}  // namespace fuzz
