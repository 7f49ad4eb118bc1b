/*
 * Provides a stream over one memory block, filled from a pack entry, a loose file, an adopted
 * block or writes into a block of fixed size. The stream owns the block and frees it with MemFree;
 * position moves between its start and its end. Opening closes the old content first, so a failed
 * open leaves the stream without a block. A backing file is held only while LoadFile copies it in.
 */
#include "engine/core/MemoryStream.h"

#include <cstring>
#include <new>

#include "engine/core/FileContext.h"
#include "engine/core/FileStream.h"
#include "engine/core/Memory.h"
#include "engine/core/PakFile.h"
#include "engine/core/ReleaseOwned.h"

namespace {

// What a path no longer than the pack's folder is looked up as.
const char kNoFileFound[] = "no_file_found";

// The pack's entry name for a path: the path less as many characters as the pack's folder has. The path's
// own folder is not compared.
const char* EntryNameFor(const CPakFile& pack, const char* path) {
    // With a folder of 5 characters, "data\a.bin" is looked up as "a.bin", while a path of 5
    // characters or fewer gets the placeholder name.
    const size_t folderLength = static_cast<size_t>(pack.folder.Length());
    return std::strlen(path) > folderLength ? path + folderLength : kNoFileFound;
}

}  // namespace

CMemoryStream::~CMemoryStream() {
    Close();
}

void CMemoryStream::ReleaseBackingFile() {
    ReleaseOwned(backingFile);
}

// Leaves the backing file alone, so LoadFile can allocate its block while the file is open.
void CMemoryStream::FreeBlock() {
    MemFree(buffer);
    buffer = nullptr;
    position = nullptr;
    size = 0;
}

void CMemoryStream::Close() {
    ReleaseBackingFile();
    FreeBlock();
}

bool CMemoryStream::ExtractFrom(CPakFile& pack, int32_t index) {
    int32_t entrySize = 0;
    if (pack.GetEntrySize(index, &entrySize) != kPakSuccess || !AllocBuffer(entrySize)) return false;
    if (pack.ExtractEntry(index, buffer) != kPakSuccess) {
        Close();
        return false;
    }
    return true;
}

bool CMemoryStream::Open(CFileContext* app, const char* path, int32_t mode) {
    if (app == nullptr || path == nullptr) return false;
    if (!app->packsOn) return LoadFile(app, path, mode);
    Close();
    // With singlePack the order is common, extra; otherwise common, device, extra. The first pack
    // that has the entry decides the result, even if extraction then fails.
    CPakFile* const searchOrder[] = {app->commonPack, app->singlePack ? app->extraPack : app->devicePack,
                                     app->singlePack ? nullptr : app->extraPack};
    for (CPakFile* pack : searchOrder) {
        // A missing pack ends the search.
        if (pack == nullptr) return false;
        int32_t index = 0;
        if (pack->FindEntry(EntryNameFor(*pack, path), &index) == kPakSuccess)
            return ExtractFrom(*pack, index);
    }
    return false;
}

bool CMemoryStream::LoadFile(CFileContext* app, const char* path, int32_t mode) {
    Close();
    backingFile = new (std::nothrow) CFileStream;
    if (backingFile == nullptr) return false;
    bool loaded = backingFile->Open(app, path, mode);
    const int32_t fileSize = loaded ? backingFile->GetSize() : -1;
    // The size is checked first, as -1 stands for a failed open; a short read counts as failure
    // too.
    loaded = fileSize >= 0 && AllocBuffer(fileSize) && backingFile->Read(buffer, fileSize) == fileSize;
    ReleaseBackingFile();
    if (!loaded) Close();
    return loaded;
}

bool CMemoryStream::Seek(int32_t offset, int32_t origin) {
    if (buffer == nullptr) return false;
    int64_t target = 0;
    if ((origin & kSeekBegin) != 0) {
        target = offset;
    } else if ((origin & kSeekCurrent) != 0) {
        target = static_cast<int64_t>(position - buffer) + offset;
    } else if ((origin & kSeekEnd) != 0) {
        // The offset counts back from the end: 10 in a block of 100 gives 90.
        target = static_cast<int64_t>(size) - offset;
    } else {
        return false;
    }
    // The end itself is a valid position. The target is computed in 64 bits, so a large offset is
    // refused here and does not wrap.
    if (target < 0 || target > size) return false;
    position = buffer + target;
    return true;
}

int32_t CMemoryStream::Write(const void* source, int32_t count) {
    // A write happens in full or not at all; the block never grows.
    if (buffer == nullptr || count < 0 || count > Remaining()) return -1;
    CopyBytes(position, source, count);
    position += count;
    return count;
}

int32_t CMemoryStream::Tell() {
    return static_cast<int32_t>(position - buffer);
}

void CMemoryStream::RemoveFile(const char* path) {
    if (backingFile != nullptr) backingFile->RemoveFile(path);
    Close();
}

bool CMemoryStream::AllocBuffer(int32_t newSize) {
    FreeBlock();
    if (newSize < 0) return false;
    buffer = static_cast<uint8_t*>(MemAlloc(newSize));
    if (buffer == nullptr) return false;
    position = buffer;
    size = newSize;
    return true;
}

bool CMemoryStream::SaveToFile(CFileContext* app, const char* path) {
    CFileStream file;
    if (!file.Open(app, path, kOpenCreate | kOpenWrite)) return false;
    // Only the bytes before the position are saved, not the whole block, so seeking back
    // beforehand shortens the file, and position 0 answers false.
    const int32_t written = Tell();
    return written > 0 && file.Write(buffer, written) == written;
}

// Takes ownership, so the block must come from MemAlloc. The position starts at 0, and a null
// block or a size below 1 gives a stream of size 0.
bool CMemoryStream::AdoptBuffer(void* block, int32_t blockSize) {
    Close();
    buffer = static_cast<uint8_t*>(block);
    position = buffer;
    size = buffer != nullptr && blockSize > 0 ? blockSize : 0;
    return true;
}

void* CMemoryStream::DetachBuffer() {
    void* block = buffer;
    // Cleared before Close so that the block is not freed; the caller now owns it and must release
    // it with MemFree.
    buffer = nullptr;
    Close();
    return block;
}
