/*
 * Finds the format and sound data in a WAVE image and points the sample at the PCM bytes without
 * copying them. The format chunk must come before the data chunk, and loading stops at the first
 * data chunk.
 */
#include "engine/core/SoundSample.h"

#include <cstring>

namespace {

constexpr int32_t kRiffHeaderSize = 12;
constexpr int32_t kChunkHeaderSize = 8;
constexpr int32_t kFormatSize = 16;

// Assembles little-endian bytes one at a time, so the address needs no alignment: 44 AC 00 00 in
// hex gives 44100.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool IsPlayableFormat(const uint8_t* format) {
    const uint16_t encoding = ReadU16(format);
    const uint16_t channels = ReadU16(format + 2);
    const uint32_t rate = ReadU32(format + 4);
    const uint16_t bits = ReadU16(format + 14);
    return encoding == 1 && channels == 1 && bits == 16 && rate >= 1000 && rate <= 96000;
}

}  // namespace

bool CSoundSample::LoadFromWaveMemory(const uint8_t* bytes, int32_t size) {
    Clear();
    if (bytes == nullptr || size < kRiffHeaderSize) return false;
    // Offsets are 64-bit because a chunk may claim a length near 4 GB, which would overflow a
    // 32-bit sum.
    int64_t offset = kRiffHeaderSize;
    int32_t rate = 0;
    while (offset + kChunkHeaderSize <= size) {
        const uint8_t* chunk = bytes + offset;
        const int64_t length = ReadU32(chunk + 4);
        const int64_t available = size - offset - kChunkHeaderSize;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < kFormatSize || length > available || !IsPlayableFormat(chunk + kChunkHeaderSize))
                return false;
            rate = static_cast<int32_t>(ReadU32(chunk + kChunkHeaderSize + 4));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Rate 0 means no format chunk has been seen. Requiring two bytes guarantees at least
            // one frame.
            if (rate == 0 || length > available || length < 2) return false;
            pcm = chunk + kChunkHeaderSize;
            // An odd last byte is ignored: 5 bytes give 2 frames.
            frameCount = static_cast<int32_t>(length / 2);
            sampleRate = rate;
            return true;
        }
        // Chunks are padded to an even length.
        offset += kChunkHeaderSize + length + (length & 1);
    }
    return false;
}

// Leaves the loop flag as it is.
void CSoundSample::Clear() {
    pcm = nullptr;
    frameCount = 0;
    sampleRate = 0;
}
