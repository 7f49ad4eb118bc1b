/*
 * Computes the checksum a byte at a time through a 256-entry table built at compile time.
 */
#include "engine/core/Crc16.h"

#include <array>

namespace {

constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t reg = byte;
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 1) != 0 ? (reg >> 1) ^ 0x8408 : reg >> 1;
        table[byte] = static_cast<uint16_t>(reg);
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();

}  // namespace

uint16_t Crc16(const void* data, int32_t length) {
    // A length of 65536 masks to 0 and returns 0 without reading data; 65537 covers one byte.
    const uint32_t count = static_cast<uint32_t>(length) & 0xFFFF;
    if (count == 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t reg = 0xFFFF;
    for (uint32_t i = 0; i < count; ++i)
        reg = (reg >> 8) ^ kTable[(reg ^ bytes[i]) & 0xFF];
    const uint32_t complement = ~reg & 0xFFFF;
    // For the text "123456789" the complement is 0x906E, returned as 0x6E90.
    return static_cast<uint16_t>(((complement & 0xFF) << 8) | (complement >> 8));
}
