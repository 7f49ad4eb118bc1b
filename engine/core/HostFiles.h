#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// What lies at a path, as PathKind answers.
constexpr int32_t kPathMissing = 0;
constexpr int32_t kPathRegularFile = 1;
// A folder, a FIFO, a device, or a path that cannot be looked at.
constexpr int32_t kPathOther = 2;

// The operating system's file calls, as the streams use them. Engine paths are composed with backslashes,
// as the data packs name their entries; an implementation turns them into the system's own separator.
// One instance serves the program; tests install their own to make calls fail.
class CHostFiles {
public:
    virtual ~CHostFiles() = default;

    // Mode flags as the streams take them: 1 create (an existing file is truncated), 2 read, 4 write.
    // The file must exist unless the mode has 1 without 2. Only regular files open; answers 0 on failure.
    virtual intptr_t OpenFile(const char* path, int32_t mode) = 0;
    virtual void CloseFile(intptr_t handle) = 0;
    // Fewer bytes than asked only at the end of the file; -1 on failure.
    virtual int32_t ReadFile(intptr_t handle, void* buffer, int32_t count) = 0;
    virtual int32_t WriteFile(intptr_t handle, const void* buffer, int32_t count) = 0;
    virtual bool SetFilePosition(intptr_t handle, int32_t position) = 0;
    // -1 when the size cannot be had or does not fit 31 bits.
    virtual int32_t GetFileSize(intptr_t handle) = 0;
    // Forces what was written to the disk.
    virtual bool FlushFile(intptr_t handle) = 0;
    virtual bool DeleteFile(const char* path) = 0;
    // Renames, replacing any file already at `to` in one step.
    virtual bool ReplaceFile(const char* from, const char* to) = 0;
    // Where the path leads once its symbolic links are followed; the path itself when it names no link.
    virtual CHeapString FinalPath(const char* path) = 0;
    // kPathMissing, kPathRegularFile or kPathOther; a link counts as what it leads to.
    virtual int32_t PathKind(const char* path) = 0;
    // Makes a rename inside the folder that holds `path` durable.
    virtual bool FlushFolderOf(const char* path) = 0;
    // The error code of the last failed call; 0 when the system gave none.
    virtual int32_t GetLastError() = 0;
    virtual void Wait(int32_t milliseconds) = 0;

    // The engine path as the system and the player write it, with the system's separator.
    static CHeapString SystemPath(const char* path);

    static CHostFiles& Get();
    // Null puts the system's own calls back.
    static void Set(CHostFiles* files);
};
