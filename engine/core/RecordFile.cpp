#include "engine/core/RecordFile.h"

#include <cstring>
#include <new>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileStream.h"
#include "engine/core/HostFiles.h"
#include "engine/core/Memory.h"
#include "engine/core/RecordEntry.h"
#include "engine/core/ReleaseOwned.h"

CRecordFile::CRecordFile(CFileContext* application) : app(application) {}

CRecordFile::~CRecordFile() {
    if (loaded && dirty) Write();
    DeleteEntries();
    ReleaseFile();
}

void CRecordFile::DeleteEntries() {
    for (int32_t i = 0; i < count; ++i)
        ReleaseOwned(entries[i]);
    count = 0;
}

void CRecordFile::ReleaseFile() {
    ReleaseOwned(file);
}

namespace {

constexpr int32_t kCopyBlock = 65536;
constexpr int32_t kMaxDamagedCopies = 9;
constexpr const char* kCopyInProgress = ".part";

}  // namespace

CHeapString CRecordFile::DamagedCopyPath(const char* storePath) {
    for (int32_t n = 1; n <= kMaxDamagedCopies; ++n) {
        CHeapString suffix(".damaged");
        if (n > 1) suffix.Format(".damaged%d", n);
        CHeapString candidate;
        CHeapString::Concat(candidate, CHeapString(storePath), suffix);
        if (CHostFiles::Get().PathKind(candidate.CStr()) == kPathMissing) return candidate;
    }
    return CHeapString();
}

void CRecordFile::Read(const char* storePath) {
    path = storePath;
    loaded = true;
    dirty = false;
    damaged = false;
    unreadable = false;
    file = new (std::nothrow) CFileStream;
    if (file != nullptr && file->Open(app, storePath, kOpenRead)) {
        if (!ReadTable()) {
            DeleteEntries();
            damaged = true;
        }
        return;
    }
    // Only a store that is not there at all is a first run; anything else must not be written over unread.
    unreadable = file == nullptr || CHostFiles::Get().PathKind(storePath) != kPathMissing;
    ReleaseFile();
}

// An empty file and a table of no rows (what deleting the last record leaves) are stores without records.
bool CRecordFile::ReadTable() {
    const int32_t fileSize = file->GetSize();
    if (fileSize == 0) return true;
    int32_t rows = 0;
    if (file->ReadInt(&rows) != 4 || rows < 0 || rows > kMaxRecords + 1) return false;
    if (rows == 0) return fileSize == 4;
    if (!ReadRows(rows)) damaged = true;
    ReadHeaders(fileSize);
    return true;
}

// Rows that are readable become entries; false when a row was bad or the table ended early.
bool CRecordFile::ReadRows(int32_t rows) {
    bool whole = true;
    for (int32_t i = 0; i < rows; ++i) {
        int32_t row[2] = {};
        if (file->Read(row, 8) != 8) return false;
        // Only 99 records can be held; a hundredth is lost with the rest of a damaged file.
        if ((row[0] <= 0 && row[1] <= 0) || count == kMaxRecords) {
            whole = false;
            continue;
        }
        auto* entry = new (std::nothrow) CRecordEntry;
        if (entry == nullptr) return false;
        entry->dataSize = row[0];
        entry->headerOffset = row[1];
        entries[count++] = entry;
    }
    return whole;
}

void CRecordFile::ReadHeaders(int32_t fileSize) {
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (ReadHeader(*entries[i], fileSize)) {
            entries[kept++] = entries[i];
        } else {
            ReleaseOwned(entries[i]);
            damaged = true;
        }
    }
    for (int32_t i = kept; i < count; ++i)
        entries[i] = nullptr;
    count = kept;
}

// Every offset and size must lie inside the file, so fetching a record never asks for more than it holds.
bool CRecordFile::ReadHeader(CRecordEntry& entry, int32_t fileSize) {
    int32_t header[2] = {};
    if (entry.headerOffset < 0 || !file->Seek(entry.headerOffset, kSeekBegin) || file->Read(header, 8) != 8) {
        return false;
    }
    const int32_t nameLength = header[1];
    char name[kMaxRecordName + 1];
    if (nameLength < 0 || nameLength > kMaxRecordName || file->Read(name, nameLength) != nameLength)
        return false;
    name[nameLength] = '\0';
    const int64_t dataOffset = static_cast<int64_t>(entry.headerOffset) + 8 + nameLength;
    if (entry.dataSize < 0 || dataOffset + entry.dataSize > fileSize) return false;
    entry.id = header[0];
    entry.name = name;
    entry.dataOffset = static_cast<int32_t>(dataOffset);
    return true;
}

int32_t CRecordFile::Find(int32_t id) const {
    for (int32_t i = 0; i < count; ++i) {
        if (entries[i]->id == id) return i;
    }
    return -1;
}

uint8_t* CRecordFile::FetchData(const CRecordEntry& entry) {
    auto* block = static_cast<uint8_t*>(MemAlloc(entry.dataSize));
    if (block == nullptr) return nullptr;
    if (entry.dataOffset == -1) {
        if (entry.dataSize > 0) std::memcpy(block, entry.data, static_cast<size_t>(entry.dataSize));
        return block;
    }
    if (file != nullptr && file->Seek(entry.dataOffset, kSeekBegin) &&
        file->Read(block, entry.dataSize) == entry.dataSize) {
        return block;
    }
    MemFree(block);
    return nullptr;
}

bool CRecordFile::RemoveRecord(int32_t id) {
    const int32_t index = Find(id);
    if (index < 0) return false;
    ReleaseOwned(entries[index]);
    for (int32_t i = index; i + 1 < count; ++i)
        entries[i] = entries[i + 1];
    entries[--count] = nullptr;
    dirty = true;
    return true;
}

bool CRecordFile::AddRecord(int32_t id, uint8_t* block, int32_t size, const char* recordName) {
    const size_t nameLength = recordName != nullptr ? std::strlen(recordName) : 0;
    auto* entry = nameLength <= static_cast<size_t>(kMaxRecordName) && size >= 0 ? new (std::nothrow)
                                                                                       CRecordEntry
                                                                                 : nullptr;
    if (entry == nullptr) {
        MemFree(block);
        return false;
    }
    entry->data = block;
    entry->dataSize = size;
    entry->id = id;
    entry->name = recordName;
    if (Find(id) < 0 && count == kMaxRecords) {
        delete entry;
        return false;
    }
    RemoveRecord(id);
    entries[count++] = entry;
    dirty = true;
    return true;
}

bool CRecordFile::WriteAll(CAtomicFile& out) {
    int64_t offset = 4 + 8 * static_cast<int64_t>(count);
    bool written = out.WriteUInt(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (offset > INT32_MAX) return false;
        written = written && out.WriteUInt(static_cast<uint32_t>(entries[i]->dataSize)) &&
                  out.WriteUInt(static_cast<uint32_t>(offset));
        offset += 8 + entries[i]->name.Length() + entries[i]->dataSize;
    }
    // A store the reader could not size is not written.
    if (offset > INT32_MAX) return false;
    for (int32_t i = 0; i < count && written; ++i) {
        const CRecordEntry& entry = *entries[i];
        const int32_t nameLength = entry.name.Length();
        uint8_t* data = FetchData(entry);
        written = data != nullptr && out.WriteUInt(static_cast<uint32_t>(entry.id)) &&
                  out.WriteUInt(static_cast<uint32_t>(nameLength)) &&
                  out.Write(entry.name.CStr(), nameLength) && out.Write(data, entry.dataSize);
        MemFree(data);
    }
    return written;
}

// The damaged file is copied whole through the file that is still open for reading it.
bool CRecordFile::KeepDamagedCopy() {
    const int32_t size = file != nullptr ? file->GetSize() : -1;
    if (size < 0 || !file->Seek(0, kSeekBegin)) return false;
    auto* block = static_cast<uint8_t*>(MemAlloc(kCopyBlock));
    if (block == nullptr) return false;
    CAtomicFile out;
    // The copy is made under a name that no kept copy can bear, so that none is written over.
    const CHeapString copyPath = DamagedCopyPath(path.CStr());
    bool copied = !copyPath.IsEmpty() && out.Begin(copyPath.CStr(), kCopyInProgress);
    for (int32_t done = 0; copied && done < size;) {
        const int32_t got = file->Read(block, size - done < kCopyBlock ? size - done : kCopyBlock);
        copied = got > 0 && out.Write(block, got);
        done += got;
    }
    MemFree(block);
    return copied && out.Commit();
}

// A record whose bytes cannot be fetched any more abandons the new file: the old one still holds them.
bool CRecordFile::Write() {
    if (!loaded || !dirty) return true;
    loaded = false;
    if (unreadable || (damaged && !KeepDamagedCopy())) {
        ReleaseFile();
        return false;
    }
    CAtomicFile out;
    const bool written = out.Begin(path.CStr()) && WriteAll(out);
    ReleaseFile();
    return written && out.Commit();
}
