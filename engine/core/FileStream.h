#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/Stream.h"

// A stream over an operating-system file. A read or seek that fails is retried, then the handle is restored
// by reopening the file and returning to the same position.
class CFileStream : public CStream {
public:
    CFileStream() = default;
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;
    ~CFileStream() override;

    // The application plays no part.
    bool Open(CFileContext* app, const char* path, int32_t mode) override;
    bool IsOpen() override { return handle != 0; }
    void Close() override;
    // 0 when no file is open; asked once and kept until Close.
    int32_t GetSize() override;
    // Negative targets fail before the file is touched.
    bool Seek(int32_t offset, int32_t origin) override;
    int32_t Read(void* buffer, int32_t count) override;
    // One write, no retry.
    int32_t Write(const void* buffer, int32_t count) override;
    int32_t Tell() override { return position; }
    // Deletes the file at the path, whatever the stream holds; reports nothing.
    void RemoveFile(const char* path) override;

    intptr_t handle = 0;
    CHeapString path;
    int32_t mode = 0;
    int32_t position = 0;
    int32_t cachedSize = -1;

private:
    bool Reopen();
    int32_t RetryRead(void* buffer, int32_t count);
    bool RetrySetPosition(int32_t target);
};
