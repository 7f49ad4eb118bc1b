/*
 * Builds a WAVE file in memory: a 44-byte header with its fields copied to fixed offsets, then the
 * samples as they lie in memory.
 */
#include "tests/engine/core/WaveBytes.h"

#include <cstring>

std::vector<uint8_t> MakeWave(const std::vector<int16_t>& frames, int32_t rate, int16_t channels) {
    const uint32_t dataSize = static_cast<uint32_t>(frames.size() * 2);
    std::vector<uint8_t> bytes(44 + dataSize);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
    std::memcpy(&bytes[0], "RIFF", 4);
    // The size field leaves out the first 8 bytes, hence 44 - 8 = 36.
    put32(4, 36 + dataSize);
    std::memcpy(&bytes[8], "WAVE", 4);
    std::memcpy(&bytes[12], "fmt ", 4);
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<uint16_t>(channels));
    put32(24, static_cast<uint32_t>(rate));
    put16(34, 16);
    std::memcpy(&bytes[36], "data", 4);
    put32(40, dataSize);
    // Without samples the vector ends at 44, so bytes[44] would not exist.
    if (dataSize > 0) std::memcpy(&bytes[44], frames.data(), dataSize);
    return bytes;
}
