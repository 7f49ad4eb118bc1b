#pragma once

#include <cstdint>

// The operating system's file calls, as the streams use them. Engine paths are composed with backslashes,
// as the data packs name their entries; an implementation turns them into the system's own separator.
// One instance serves the program; tests install their own to make calls fail.
class CHostFiles {
public:
    virtual ~CHostFiles() = default;

    // Mode flags as the streams take them: 1 create (an existing file is truncated), 2 read, 4 write.
    // The file must exist unless the mode has 1 without 2. Answers 0 on failure.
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
    // Makes a rename inside the folder that holds `path` durable.
    virtual bool FlushFolderOf(const char* path) = 0;
    // The error code of the last failed call; 0 when the system gave none.
    virtual int32_t GetLastError() = 0;
    virtual void Wait(int32_t milliseconds) = 0;

    static CHostFiles& Get();
    // Null puts the system's own calls back.
    static void Set(CHostFiles* files);
};
