#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CFileContext;
class CMemoryStream;
class CRecordStore;
class CStream;

// The save store as the application keeps it: every operation opens the store file, works and closes it
// again, so the file is consistent after each call. The first time a store file turns out damaged or
// unreadable, the player is told so in a message; once for the life of the object.
class CRecordStoreAccess {
public:
    explicit CRecordStoreAccess(CFileContext* application);
    CRecordStoreAccess(const CRecordStoreAccess&) = delete;
    CRecordStoreAccess& operator=(const CRecordStoreAccess&) = delete;
    virtual ~CRecordStoreAccess();

    // The store file, and the caller's checksum variable or null.
    void SetFile(const char* path, uint16_t* checksum);
    // Stores the bytes from the start of the stream up to its position under the id, replacing any record
    // with it. False when the name is longer than 98 characters or the store could not be rewritten.
    bool WriteRecord(int32_t id, CStream* stream, const char* name);
    // A new stream with a copy of the record, positioned at its start, which the caller deletes; or null.
    CMemoryStream* ReadRecord(int32_t id);
    // "EMPTY" when no record has the id, "..." when the store cannot be opened.
    CHeapString GetRecordName(int32_t id);
    // Also true when the store cannot be opened.
    bool IsRecordEmpty(int32_t id);
    // True when a record was removed and the store rewritten.
    bool DeleteRecord(int32_t id);

    // Keeps the store open across the operations that follow, so that they change the file as one: Commit
    // rewrites it once, and until then it stays as it was; Abandon drops what they changed. Inside, the
    // writes answer whether their record was taken, and only Commit whether the file was written. False when
    // the store cannot be opened or one is open already.
    bool BeginCommit();
    bool Commit();
    void Abandon();

    CFileContext* app;
    CRecordStore* store = nullptr;
    CHeapString fileName;
    uint16_t* checksumVariable = nullptr;
    bool unreadStoreReported = false;
    bool committing = false;

private:
    bool OpenStore();
    void ReportUnreadStore();
    bool CloseStore();
};
