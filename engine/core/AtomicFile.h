#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// Replaces a file of the player's so that a crash at any moment leaves either the old file or the new one
// whole: the new bytes go to a file beside it (its name + "2", unless told otherwise), which is flushed to
// the disk and then renamed over the old one. Until Commit succeeds the old file stays as it was. A path that
// is a symbolic link is replaced at its target; one that names a folder, a FIFO or a device is refused.
class CAtomicFile {
public:
    CAtomicFile() = default;
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;
    // Abandons a file that was not committed.
    ~CAtomicFile();

    // Creates the new file beside the one at path: its name + the suffix.
    bool Begin(const char* path, const char* newSuffix = "2");
    // A failed write makes Commit fail.
    bool Write(const void* bytes, int32_t count);
    bool WriteUInt(uint32_t value) { return Write(&value, 4); }
    // True once the new file has replaced the old one.
    bool Commit();
    // Removes the new file; the old one is untouched.
    void Abandon();

private:
    CHeapString targetPath;
    CHeapString newPath;
    intptr_t handle = 0;
    bool failed = false;
};
