#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CAtomicFile;
class CFileContext;
class CFileStream;
class CRecordEntry;

// Record names longer than this make a store unreadable, so they are refused.
constexpr int32_t kMaxRecordName = 98;
constexpr int32_t kMaxRecords = 99;

// The save store file while it is open: up to 99 numbered, named records. The table and the headers are
// read when it opens; record data only when asked for, from the store file, which stays open for that.
// A changed store is rewritten whole through a second file that replaces the first in one step.
//
// A damaged file keeps every record that is whole; before the first rewrite drops the rest, the damaged file
// is copied beside the store (its name + ".damaged", or ".damaged2" to ".damaged9" when that is taken; a
// kept copy is never written over, so with all nine taken the store is not rewritten). A
// file that is there but cannot be opened, or is no regular file, is never replaced.
//
// File layout, all integers uint32 little-endian: the count N (1 to 100); N rows of {size, header offset};
// at each header the id, the name length L (0 to 98), the L bytes of the name, then the data.
class CRecordFile {
public:
    explicit CRecordFile(CFileContext* application);
    CRecordFile(const CRecordFile&) = delete;
    CRecordFile& operator=(const CRecordFile&) = delete;
    // Writes a changed store and frees everything.
    virtual ~CRecordFile();

    // A missing file reads as an empty store; a damaged one as the records that are whole.
    void Read(const char* storePath);
    // Rewrites a loaded, changed store; false when the new file could not be made whole, when the copy of a
    // damaged file could not be kept, or when the file could not be read at all; the old one is then as it
    // was. Afterwards the store is no longer loaded.
    bool Write();
    // Where the copy of a damaged store goes: the first of its names that is free; empty when all are taken.
    static CHeapString DamagedCopyPath(const char* storePath);

    // The entry's index, or -1.
    int32_t Find(int32_t id) const;
    // A new MemAlloc block with the entry's bytes, or null.
    uint8_t* FetchData(const CRecordEntry& entry);
    // Takes ownership of the block, also on failure.
    bool AddRecord(int32_t id, uint8_t* block, int32_t size, const char* recordName);
    bool RemoveRecord(int32_t id);

    int32_t count = 0;
    CRecordEntry* entries[kMaxRecords + 1] = {};
    CFileStream* file = nullptr;
    CHeapString path;
    bool loaded = false;
    bool dirty = false;
    // Set by Read: the file held records or bytes that could not be read.
    bool damaged = false;
    // Set by Read: something is at the path that could not be opened as a file.
    bool unreadable = false;
    CFileContext* app;

private:
    void DeleteEntries();
    void ReleaseFile();
    // False when the table cannot be read; entries whose headers fail are dropped and mark the store damaged.
    bool ReadTable();
    bool ReadRows(int32_t rows);
    void ReadHeaders(int32_t fileSize);
    bool ReadHeader(CRecordEntry& entry, int32_t fileSize);
    bool WriteAll(CAtomicFile& out);
    bool KeepDamagedCopy();
};
