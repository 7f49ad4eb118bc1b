#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/Stream.h"

class CFileStream;
class CPakFile;

// A stream over one MemAlloc block that it owns. The block never grows: a write that does not fit is
// refused, so a writer allocates the block first at the largest size it needs.
class CMemoryStream : public CStream {
public:
    CMemoryStream() = default;
    CMemoryStream(const CMemoryStream&) = delete;
    CMemoryStream& operator=(const CMemoryStream&) = delete;
    ~CMemoryStream() override;

    // Reads a data file whole: from the application's packs when they are in use, else from the file itself.
    bool Open(CFileContext* app, const char* path, int32_t mode) override;
    bool IsOpen() override { return buffer != nullptr; }
    void Close() override;
    int32_t GetSize() override { return size; }
    // Origin 4 counts back from the end, so an offset of 0 is the end. Targets outside the block fail.
    bool Seek(int32_t offset, int32_t origin) override;
    // Up to the end of the block; 0 there.
    int32_t Read(void* destination, int32_t count) final { return ReadBlock(destination, count); }
    // All or nothing: -1 when fewer than count bytes remain.
    int32_t Write(const void* source, int32_t count) override;
    bool VerifyCrc(uint16_t /*expected*/) override { return true; }
    int32_t Tell() override;
    void RemoveFile(const char* path) override;
    bool IsMemoryBacked() override { return true; }

    // A new block of size bytes, contents undefined, positioned at its start.
    virtual bool AllocBuffer(int32_t newSize);
    // Writes the bytes before the position (what has been written so far); true only when there were some
    // and all of them were written. The file is created or truncated even when nothing is written.
    virtual bool SaveToFile(CFileContext* app, const char* path);
    virtual bool LoadFile(CFileContext* app, const char* path, int32_t mode);
    // Takes ownership of a MemAlloc block.
    virtual bool AdoptBuffer(void* block, int32_t blockSize);
    // Hands the block to the caller, who frees it with MemFree; the stream is left closed.
    virtual void* DetachBuffer();
    virtual void* GetBuffer() { return buffer; }
    // What Read does, without the virtual call: the serializer reads a memory-backed stream through it.
    int32_t ReadBlock(void* destination, int32_t count) {
        if (buffer == nullptr) return 0;
        if (count < 0) return -1;
        const int32_t moved = count < Remaining() ? count : Remaining();
        CopyBytes(destination, position, moved);
        position += moved;
        return moved;
    }

    uint8_t* buffer = nullptr;
    uint8_t* position = nullptr;
    int32_t size = 0;
    // Exists only while LoadFile runs.
    CFileStream* backingFile = nullptr;

private:
    void ReleaseBackingFile();
    void FreeBlock();
    bool ExtractFrom(CPakFile& pack, int32_t index);
    int32_t Remaining() const { return static_cast<int32_t>(buffer + size - position); }
    // Most transfers are the serializer's single values; copies of their widths are made in line rather than
    // by a call to the library's general copy.
    static void CopyBytes(void* destination, const void* source, int32_t count) {
        switch (count) {
            case 1:
                std::memcpy(destination, source, 1);
                break;
            case 2:
                std::memcpy(destination, source, 2);
                break;
            case 4:
                std::memcpy(destination, source, 4);
                break;
            default:
                if (count > 0) std::memcpy(destination, source, static_cast<size_t>(count));
                break;
        }
    }
};
