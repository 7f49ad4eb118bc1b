/*
 * Declares the POSIX implementation of the CHostFiles interface; the open files live in the
 * handles, so the object itself holds nothing but the last error code.
 */
#pragma once

#include "engine/core/HostFiles.h"

// The host's file calls on a POSIX system.
class CPosixFiles : public CHostFiles {
public:
    intptr_t OpenFile(const char* path, int32_t mode) override;
    void CloseFile(intptr_t handle) override;
    int32_t ReadFile(intptr_t handle, void* buffer, int32_t count) override;
    int32_t WriteFile(intptr_t handle, const void* buffer, int32_t count) override;
    bool SetFilePosition(intptr_t handle, int32_t position) override;
    int32_t GetFileSize(intptr_t handle) override;
    bool FlushFile(intptr_t handle) override;
    bool DeleteFile(const char* path) override;
    bool ReplaceFile(const char* from, const char* to) override;
    CHeapString FinalPath(const char* path) override;
    int32_t PathKind(const char* path) override;
    bool FlushFolderOf(const char* path) override;
    int32_t GetLastError() override { return lastError; }
    void Wait(int32_t milliseconds) override;

private:
    bool Fail();

    // An errno value, 0 until the first failure. Some refusals, such as a negative count, return
    // without setting it.
    int32_t lastError = 0;
};
