/*
 * Builds fixed-width reads and writes and a checksum test on the virtual Read, Write, Seek and
 * GetSize, so a derived stream needs to supply only the raw operations.
 */
#include "engine/core/Stream.h"

#include "engine/core/Crc16.h"
#include "engine/core/Memory.h"

int32_t CStream::WriteInt(int32_t value) {
    return Write(&value, 4);
}

int32_t CStream::ReadInt(int32_t* destination) {
    return Read(destination, 4);
}

int32_t CStream::WriteUInt(uint32_t value) {
    return Write(&value, 4);
}

int32_t CStream::ReadUInt(uint32_t* destination) {
    return Read(destination, 4);
}

int32_t CStream::WriteByte(int32_t value) {
    const auto byte = static_cast<uint8_t>(value);
    return Write(&byte, 1);
}

int32_t CStream::ReadByte(uint8_t* destination) {
    return Read(destination, 1);
}

int32_t CStream::WriteShort(int32_t value) {
    const auto half = static_cast<int16_t>(value);
    return Write(&half, 2);
}

int32_t CStream::ReadShort(int16_t* destination) {
    return Read(destination, 2);
}

bool CStream::VerifyCrc(uint16_t expected) {
    const int32_t size = GetSize();
    if (size < 0) return false;
    auto* copy = static_cast<uint8_t*>(MemAlloc(size));
    if (copy == nullptr) return false;
    // All size bytes must arrive. A short count or -1 answers false before the rewind and leaves
    // the position where the read put it.
    const bool whole = Read(copy, size) == size;
    const uint16_t crc = whole ? Crc16(copy, size) : 0;
    MemFree(copy);
    if (!whole) return false;
    // Rewinds even when the checksum differs.
    Seek(0, kSeekBegin);
    return crc == expected;
}
