/*
 * Turns the engine's file calls into POSIX descriptor calls. OpenFile hands out a handle that is
 * the descriptor plus one, and Descriptor undoes this for the calls that take a handle. Paths
 * first pass through SystemPath, and an empty result counts as failure. Failed system calls mostly
 * go through Fail, which keeps errno in lastError; a success does not clear it, so it means
 * something only right after a failure.
 */
#include "engine/core/PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/HeapString.h"

namespace {

// Bit 2 asks for reading and bit 4 for writing; bit 1 creates and empties the file, but only
// without reading. Mode 5 thus gives O_WRONLY | O_CREAT | O_TRUNC, while mode 7 gives O_RDWR and
// leaves the contents alone.
int OpenFlags(int32_t mode) {
    const bool read = (mode & 2) != 0;
    const bool write = (mode & 4) != 0;
    int flags = read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
    if ((mode & 1) != 0 && !read) flags |= O_CREAT | O_TRUNC;
    // Opening a FIFO would wait for its other end; without waiting it opens and is then refused.
    return flags | O_CLOEXEC | O_NONBLOCK;
}

// Links are followed this many times at most, so a loop of links ends.
constexpr int kMaxLinkHops = 16;

int Descriptor(intptr_t handle) {
    return static_cast<int>(handle - 1);
}

}  // namespace

// The constant false lets callers write "call succeeded || Fail()". It must run before any other
// call that could change errno.
bool CPosixFiles::Fail() {
    lastError = errno;
    return false;
}

intptr_t CPosixFiles::OpenFile(const char* path, int32_t mode) {
    if (path == nullptr) return 0;
    const CHeapString systemPath = SystemPath(path);
    if (systemPath.IsEmpty()) return 0;
    const int fd = open(systemPath.CStr(), OpenFlags(mode), 0666);
    if (fd < 0) {
        Fail();
        return 0;
    }
    // A folder opens for reading here but is no file: its reads would fail into the retries. A FIFO or a
    // device would block or never end, so only regular files are taken.
    struct stat info {};
    // O_NONBLOCK was needed only for the open, so it is taken off again before the handle is given
    // out.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        lastError = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return 0;
    }
    // A descriptor of 0 is valid, so handles count from 1.
    return static_cast<intptr_t>(fd) + 1;
}

void CPosixFiles::CloseFile(intptr_t handle) {
    if (handle != 0) close(Descriptor(handle));
}

// Returns fewer bytes than asked only at the end of the file: with count 10 and 6 bytes left, read
// gives 6, then 0, and the result is 6. An error gives -1 even after some bytes have arrived.
int32_t CPosixFiles::ReadFile(intptr_t handle, void* buffer, int32_t count) {
    if (count < 0) return -1;
    auto* bytes = static_cast<char*>(buffer);
    int32_t done = 0;
    while (done < count) {
        const ssize_t got = read(Descriptor(handle), bytes + done, static_cast<size_t>(count - done));
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the call before it moved any bytes, so the same request is made
            // again.
            if (errno == EINTR) continue;
            Fail();
            return -1;
        }
        done += static_cast<int32_t>(got);
    }
    return done;
}

int32_t CPosixFiles::WriteFile(intptr_t handle, const void* buffer, int32_t count) {
    if (count < 0) return -1;
    const auto* bytes = static_cast<const char*>(buffer);
    int32_t done = 0;
    while (done < count) {
        // write may take only part of the bytes; the next round goes on from where it stopped.
        const ssize_t put = write(Descriptor(handle), bytes + done, static_cast<size_t>(count - done));
        if (put < 0) {
            if (errno == EINTR) continue;
            Fail();
            return -1;
        }
        done += static_cast<int32_t>(put);
    }
    return done;
}

// A position past the end is accepted by lseek and does not by itself lengthen the file.
bool CPosixFiles::SetFilePosition(intptr_t handle, int32_t position) {
    if (position < 0) return false;
    return lseek(Descriptor(handle), position, SEEK_SET) == position || Fail();
}

int32_t CPosixFiles::GetFileSize(intptr_t handle) {
    struct stat info {};
    if (fstat(Descriptor(handle), &info) != 0) {
        Fail();
        return -1;
    }
    // Sizes beyond int32_t answer -1 as a failure does, but leave lastError as it was.
    return info.st_size <= INT32_MAX ? static_cast<int32_t>(info.st_size) : -1;
}

bool CPosixFiles::FlushFile(intptr_t handle) {
    return fsync(Descriptor(handle)) == 0 || Fail();
}

bool CPosixFiles::DeleteFile(const char* path) {
    const CHeapString systemPath = SystemPath(path);
    // unlink removes a link itself, not the file it points to.
    return (!systemPath.IsEmpty() && unlink(systemPath.CStr()) == 0) || Fail();
}

bool CPosixFiles::ReplaceFile(const char* from, const char* to) {
    const CHeapString systemFrom = SystemPath(from);
    const CHeapString systemTo = SystemPath(to);
    if (systemFrom.IsEmpty() || systemTo.IsEmpty()) return false;
    // rename swaps the name in one step: another process sees either the old or the new file at
    // the target. Both paths must lie on the same file system.
    return std::rename(systemFrom.CStr(), systemTo.CStr()) == 0 || Fail();
}

// A path that names no link comes back as it was given, in the engine's own form.
CHeapString CPosixFiles::FinalPath(const char* path) {
    CHeapString current = SystemPath(path);
    for (int hop = 0; hop < kMaxLinkHops && !current.IsEmpty(); ++hop) {
        struct stat info {};
        // lstat looks at the link itself where stat would follow it. A target that does not exist
        // also ends the search here, and its path is returned.
        if (lstat(current.CStr(), &info) != 0 || !S_ISLNK(info.st_mode))
            return hop == 0 ? CHeapString(path) : current;
        char target[4096];
        // readlink writes no terminator, so one byte of the buffer is held back for it.
        const ssize_t length = readlink(current.CStr(), target, sizeof target - 1);
        if (length <= 0) break;
        target[length] = '\0';
        // A relative target is relative to the link's own folder.
        const char* slash = std::strrchr(current.CStr(), '/');
        if (target[0] == '/' || slash == nullptr) {
            current = target;
        } else {
            CHeapString folder(current);
            // Cuts just after the slash: for a link /a/save with target ../b/s the folder becomes
            // /a/ and the next path /a/../b/s.
            folder.text[slash - current.CStr() + 1] = '\0';
            CHeapString::Concat(current, folder, CHeapString(target));
        }
    }
    return current;
}

int32_t CPosixFiles::PathKind(const char* path) {
    const CHeapString systemPath = SystemPath(path);
    struct stat info {};
    if (systemPath.IsEmpty()) return kPathOther;
    // stat follows links, so a link to a regular file counts as one, and a link to nothing counts
    // as missing.
    if (stat(systemPath.CStr(), &info) != 0) return errno == ENOENT ? kPathMissing : kPathOther;
    return S_ISREG(info.st_mode) ? kPathRegularFile : kPathOther;
}

// A rename or a new name is an entry in the folder, so flushing the file alone need not make it
// last through a power loss; the folder is flushed for that.
bool CPosixFiles::FlushFolderOf(const char* path) {
    CHeapString folder = SystemPath(path);
    if (folder.IsEmpty()) return false;
    char* slash = nullptr;
    for (char* c = folder.text; *c != '\0'; ++c) {
        if (*c == '/') slash = c;
    }
    if (slash == nullptr) {
        folder = ".";
    } else {
        // Keeps the slash when it is the first character: /save gives /, while a/save gives a. A
        // bare name has no slash and means the current folder.
        slash[slash == folder.text ? 1 : 0] = '\0';
    }
    const int fd = open(folder.CStr(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail();
    // Evaluated before close, which could change errno.
    const bool flushed = fsync(fd) == 0 || Fail();
    close(fd);
    return flushed;
}

void CPosixFiles::Wait(int32_t milliseconds) {
    timespec delay{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // An interrupted nanosleep stores the time left in delay, so the loop sleeps only the
    // remainder. A negative time is refused with EINVAL and returns at once.
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}
