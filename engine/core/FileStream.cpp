/*
 * Reads, writes and seeks a host file while keeping its own count of the position, so that a lost
 * handle can be reopened and put back in place. Read and Seek first retry on the handle they have,
 * then go through Reopen and try once more before they show an error and fail. Write gets a single
 * try.
 */
#include "engine/core/FileStream.h"

#include "engine/core/HostFiles.h"
#include "engine/core/Memory.h"

namespace {

constexpr int32_t kRetryWaitMs = 500;
constexpr int32_t kReadRetries = 4;
constexpr int32_t kSeekAttempts = 5;
constexpr int32_t kReopenAttempts = 4;

const char kRestoreFailed[] = "Vellum: File Handle Restore failed.";
const char kSeekFailed[] = "Vellum: File Handle Seek failed.";
const char kRestored[] = "Restoring 2.2 OK";

}  // namespace

CFileStream::~CFileStream() {
    Close();
}

bool CFileStream::Open(CFileContext* /*app*/, const char* newPath, int32_t newMode) {
    Close();
    handle = CHostFiles::Get().OpenFile(newPath, newMode);
    if (handle == 0) return false;
    // Reopen needs the path and mode later, so they are kept once the open has succeeded. After a
    // failed open the stream is closed and still holds the earlier path.
    path = newPath;
    mode = newMode;
    position = 0;
    return true;
}

void CFileStream::Close() {
    if (handle != 0) CHostFiles::Get().CloseFile(handle);
    handle = 0;
    position = 0;
    cachedSize = -1;
}

int32_t CFileStream::GetSize() {
    if (handle == 0) return 0;
    // A negative answer does not count as cached, so the next call asks the host again.
    if (cachedSize < 0) cachedSize = CHostFiles::Get().GetFileSize(handle);
    return cachedSize;
}

// Reopening never creates: a stream made with mode 5 must not truncate its own file to restore a handle.
bool CFileStream::Reopen() {
    CHostFiles& host = CHostFiles::Get();
    host.CloseFile(handle);
    // Each failed try is followed by a wait, so giving up takes two seconds. Success leaves
    // position alone for the caller to seek to; failure leaves the handle 0, and later calls see a
    // closed stream.
    for (int32_t attempt = 0; attempt < kReopenAttempts; ++attempt) {
        handle = host.OpenFile(path.CStr(), mode & ~kOpenCreate);
        if (handle != 0) return true;
        host.Wait(kRetryWaitMs);
    }
    position = 0;
    cachedSize = -1;
    return false;
}

// Retries only while the host reports an error code; a failure with code 0 is returned at once. At
// worst this makes five reads with four waits between them, two seconds in all.
int32_t CFileStream::RetryRead(void* buffer, int32_t count) {
    CHostFiles& host = CHostFiles::Get();
    int32_t got = host.ReadFile(handle, buffer, count);
    for (int32_t retry = 0; got < 0 && retry < kReadRetries && host.GetLastError() != 0; ++retry) {
        host.Wait(kRetryWaitMs);
        got = host.ReadFile(handle, buffer, count);
    }
    return got;
}

int32_t CFileStream::Read(void* buffer, int32_t count) {
    if (handle == 0 || count < 0) return -1;
    const int32_t remembered = position;
    int32_t got = RetryRead(buffer, count);
    if (got < 0) {
        CHostFiles& host = CHostFiles::Get();
        if (!Reopen() || !host.SetFilePosition(handle, remembered)) {
            ShowErrorMessage(kRestoreFailed);
            return -1;
        }
        got = host.ReadFile(handle, buffer, count);
        if (got < 0) {
            ShowErrorMessage(kRestoreFailed);
            return -1;
        }
        ShowErrorMessage(kRestored);
    }
    // A short read is no failure: the position moves by the bytes that came, not by those asked
    // for.
    position += got;
    return got;
}

// The first attempt does not wait, so five attempts cost at most two seconds of waiting before the
// file is reopened.
bool CFileStream::RetrySetPosition(int32_t target) {
    CHostFiles& host = CHostFiles::Get();
    for (int32_t attempt = 0; attempt < kSeekAttempts; ++attempt) {
        if (attempt > 0) host.Wait(kRetryWaitMs);
        if (host.SetFilePosition(handle, target)) return true;
    }
    if (!Reopen() || !host.SetFilePosition(handle, target)) {
        ShowErrorMessage(kSeekFailed);
        return false;
    }
    return true;
}

// The origin is tested as flags: begin wins over current, current over end, and none of them
// fails. The target is summed in 64 bits, so 2000000000 from a position of 2000000000 is refused
// instead of wrapping to a negative number.
bool CFileStream::Seek(int32_t offset, int32_t origin) {
    if (handle == 0) return false;
    int64_t base = 0;
    if ((origin & kSeekBegin) == 0) {
        if ((origin & kSeekCurrent) != 0) {
            base = position;
        } else if ((origin & kSeekEnd) != 0) {
            base = GetSize();
        } else {
            return false;
        }
        if (base < 0) return false;
    }
    const int64_t target = base + offset;
    // The system refuses these too, but only after the retries, the reopening and a message box.
    if (target < 0 || target > INT32_MAX) return false;
    position = static_cast<int32_t>(target);
    return RetrySetPosition(position);
}

int32_t CFileStream::Write(const void* buffer, int32_t count) {
    if (handle == 0 || count < 0) return -1;
    const int32_t put = CHostFiles::Get().WriteFile(handle, buffer, count);
    // A short write is returned as its count, so the caller must compare it with what was asked.
    if (put < 0) return -1;
    position += put;
    return put;
}

void CFileStream::RemoveFile(const char* filePath) {
    CHostFiles::Get().DeleteFile(filePath);
}
