#pragma once

#include <cstdint>

class CFileContext;

// Seek origins: bit flags, the first set bit counts.
constexpr int32_t kSeekBegin = 1;
constexpr int32_t kSeekCurrent = 2;
constexpr int32_t kSeekEnd = 4;

// Open modes: bit flags. The program uses read (2) and create-and-write (5).
constexpr int32_t kOpenCreate = 1;
constexpr int32_t kOpenRead = 2;
constexpr int32_t kOpenWrite = 4;

// Every byte the program reads or writes goes through a stream. Multi-byte values are little-endian,
// as they lie in memory; the typed operations answer the number of bytes moved, which callers compare
// with the value's width.
class CStream {
public:
    virtual ~CStream() = default;

    virtual bool Open(CFileContext* app, const char* path, int32_t mode) = 0;
    virtual bool IsOpen() = 0;
    virtual void Close() = 0;
    // -1 when the size cannot be had.
    virtual int32_t GetSize() = 0;
    virtual bool Seek(int32_t offset, int32_t origin) = 0;
    // Bytes moved, -1 on failure.
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    virtual int32_t Write(const void* buffer, int32_t count) = 0;

    virtual int32_t WriteInt(int32_t value);
    virtual int32_t ReadInt(int32_t* destination);
    virtual int32_t WriteUInt(uint32_t value);
    virtual int32_t ReadUInt(uint32_t* destination);
    // The low 8 bits of the value.
    virtual int32_t WriteByte(int32_t value);
    virtual int32_t ReadByte(uint8_t* destination);
    // The low 16 bits of the value.
    virtual int32_t WriteShort(int32_t value);
    virtual int32_t ReadShort(int16_t* destination);

    // Checks the bytes from the current position to the size against a Crc16, then rewinds.
    virtual bool VerifyCrc(uint16_t expected);
    virtual int32_t Tell() { return -1; }
    virtual void RemoveFile(const char* path) = 0;
    // True only for a CMemoryStream, whose block the serializer and the tokenizer read directly, as its own
    // Read would.
    virtual bool IsMemoryBacked() { return false; }
};
