#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CFileContext;
class CMemoryStream;
class CRecordFile;
class CStream;

// The 16-bit sum of the Crc16 of each 4096-byte block of a file; 0 when the file cannot be opened or is
// empty.
uint16_t FileChecksum(CFileContext* app, const char* path);

// The save store for the length of one operation: opened, worked on, closed (which rewrites a changed store).
// With a checksum variable, a file whose checksum differs is dropped at opening, and the checksum of the
// written file is stored at closing.
class CRecordStore {
public:
    explicit CRecordStore(CFileContext* application);
    CRecordStore(const CRecordStore&) = delete;
    CRecordStore& operator=(const CRecordStore&) = delete;
    // Closes without a checksum.
    virtual ~CRecordStore();

    // False only when memory runs out.
    bool Open(const char* storePath, uint16_t* checksum);
    // False when a changed store could not be written; the old file then stands.
    bool Close(uint16_t* checksum);

    // A new stream owning a copy of the record's bytes, or null.
    CMemoryStream* ReadRecord(int32_t id);
    // Stores the stream's bytes up to its position as the record, replacing any record with the id.
    bool WriteRecord(int32_t id, CStream* stream, const char* name);
    // "EMPTY" when no record has the id.
    CHeapString GetRecordName(int32_t id);
    bool IsRecordEmpty(int32_t id);
    bool DeleteRecord(int32_t id);
    bool VerifyChecksum(const uint16_t* checksum);
    void StoreChecksum(uint16_t* checksum);

    CHeapString path;
    CFileContext* app;
    CRecordFile* recordFile = nullptr;
};
