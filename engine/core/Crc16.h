#pragma once

#include <cstdint>

// CRC-16/X.25 (reflected 0x8408, start 0xFFFF, complemented) with the two result bytes exchanged.
// Only the low 16 bits of the length count.
uint16_t Crc16(const void* data, int32_t length);
