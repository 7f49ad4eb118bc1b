#pragma once

#include <cstdint>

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
    int32_t Read(void* destination, int32_t count) override;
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
};
