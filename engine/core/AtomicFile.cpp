#include "engine/core/AtomicFile.h"

#include "engine/core/HostFiles.h"
#include "engine/core/Stream.h"

CAtomicFile::~CAtomicFile() {
    Abandon();
}

bool CAtomicFile::Begin(const char* path, const char* newSuffix) {
    Abandon();
    if (path == nullptr || path[0] == '\0' || newSuffix == nullptr || newSuffix[0] == '\0') return false;
    CHostFiles& host = CHostFiles::Get();
    // A player who made the file a link keeps the link: the new file replaces its target. What is not a
    // plain file (a folder, a FIFO, a device) is never replaced.
    targetPath = host.FinalPath(path);
    if (targetPath.IsEmpty() || host.PathKind(targetPath.CStr()) == kPathOther) return false;
    CHeapString::Concat(newPath, targetPath, CHeapString(newSuffix));
    failed = false;
    handle = host.OpenFile(newPath.CStr(), kOpenCreate | kOpenWrite);
    return handle != 0;
}

bool CAtomicFile::Write(const void* bytes, int32_t count) {
    if (handle == 0 || failed) return false;
    if (count > 0 && CHostFiles::Get().WriteFile(handle, bytes, count) != count) failed = true;
    return !failed;
}

bool CAtomicFile::Commit() {
    if (handle == 0) return false;
    CHostFiles& host = CHostFiles::Get();
    const bool flushed = !failed && host.FlushFile(handle);
    host.CloseFile(handle);
    handle = 0;
    if (!flushed || !host.ReplaceFile(newPath.CStr(), targetPath.CStr())) {
        host.DeleteFile(newPath.CStr());
        return false;
    }
    // Some file systems cannot flush a folder; the rename has happened all the same, so that is no failure.
    host.FlushFolderOf(targetPath.CStr());
    return true;
}

void CAtomicFile::Abandon() {
    if (handle == 0) return;
    CHostFiles& host = CHostFiles::Get();
    host.CloseFile(handle);
    handle = 0;
    host.DeleteFile(newPath.CStr());
}
