/*
 * Runs one session on a save store: Open loads it into a CRecordFile, the record calls work on
 * that object in memory, and Close writes the changes and destroys it. The optional checksum ties
 * the file to a value held by the caller, checked before loading and renewed after writing.
 * Without an open store the record calls fail or answer as if the record were absent.
 */
#include "engine/core/RecordStore.h"

#include <new>

#include "engine/core/Crc16.h"
#include "engine/core/FileStream.h"
#include "engine/core/HostFiles.h"
#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/RecordEntry.h"
#include "engine/core/RecordFile.h"
#include "engine/core/ReleaseOwned.h"

namespace {

constexpr int32_t kChecksumBlock = 4096;

}  // namespace

// The sum wraps at 16 bits. A file of 5000 bytes gives the Crc16 of its first 4096 bytes plus that
// of the remaining 904; after exactly 4096 bytes one more read returns nothing and ends the loop.
uint16_t FileChecksum(CFileContext* app, const char* path) {
    CFileStream file;
    if (!file.Open(app, path, kOpenRead)) return 0;
    uint8_t block[kChecksumBlock];
    uint16_t sum = 0;
    int32_t got = kChecksumBlock;
    while (got == kChecksumBlock) {
        got = file.Read(block, kChecksumBlock);
        if (got > 0) sum = static_cast<uint16_t>(sum + Crc16(block, got));
    }
    return sum;
}

CRecordStore::CRecordStore(CFileContext* application) : app(application) {}

CRecordStore::~CRecordStore() {
    Close(nullptr);
}

bool CRecordStore::Open(const char* storePath, uint16_t* checksum) {
    // Opening again first writes out what changed in the previous store.
    Close(nullptr);
    path = storePath;
    // VerifyChecksum reads path, so path is set first. After the deletion Read finds no file and
    // starts an empty store. A missing file sums to 0 and so matches a variable of 0.
    if (checksum != nullptr && !VerifyChecksum(checksum)) CHostFiles::Get().DeleteFile(storePath);
    recordFile = new (std::nothrow) CRecordFile(app);
    if (recordFile == nullptr) return false;
    recordFile->Read(storePath);
    return true;
}

bool CRecordStore::Close(uint16_t* checksum) {
    if (recordFile == nullptr) return true;
    const bool written = recordFile->Write();
    ReleaseOwned(recordFile);
    // Must follow Write and the release, so that it covers the file now on disk. After a failed
    // write that is the old file, and its checksum is stored.
    if (checksum != nullptr) StoreChecksum(checksum);
    return written;
}

bool CRecordStore::VerifyChecksum(const uint16_t* checksum) {
    return *checksum == FileChecksum(app, path.CStr());
}

void CRecordStore::StoreChecksum(uint16_t* checksum) {
    *checksum = FileChecksum(app, path.CStr());
}

CMemoryStream* CRecordStore::ReadRecord(int32_t id) {
    const int32_t index = recordFile != nullptr ? recordFile->Find(id) : -1;
    if (index < 0) return nullptr;
    const CRecordEntry& entry = *recordFile->entries[index];
    uint8_t* block = recordFile->FetchData(entry);
    if (block == nullptr) return nullptr;
    auto* stream = new (std::nothrow) CMemoryStream;
    if (stream == nullptr) {
        MemFree(block);
        return nullptr;
    }
    // From here the stream owns the block; only the failure path above frees it.
    stream->AdoptBuffer(block, entry.dataSize);
    return stream;
}

bool CRecordStore::WriteRecord(int32_t id, CStream* stream, const char* name) {
    if (recordFile == nullptr || stream == nullptr) return false;
    // The position serves as the size: a stream standing at 20 gives a record of 20 bytes,
    // whatever lies beyond.
    const int32_t size = stream->Tell();
    if (size < 0 || !stream->Seek(0, kSeekBegin)) return false;
    auto* block = static_cast<uint8_t*>(MemAlloc(size));
    if (block == nullptr) return false;
    if (stream->Read(block, size) != size) {
        MemFree(block);
        return false;
    }
    // AddRecord owns the block from here, even when it refuses the record, so it must not be freed
    // here.
    return recordFile->AddRecord(id, block, size, name);
}

CHeapString CRecordStore::GetRecordName(int32_t id) {
    const int32_t index = recordFile != nullptr ? recordFile->Find(id) : -1;
    return index >= 0 ? recordFile->entries[index]->name : CHeapString("EMPTY");
}

bool CRecordStore::IsRecordEmpty(int32_t id) {
    return recordFile == nullptr || recordFile->Find(id) < 0;
}

bool CRecordStore::DeleteRecord(int32_t id) {
    return recordFile != nullptr && recordFile->RemoveRecord(id);
}
