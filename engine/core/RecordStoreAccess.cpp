#include "engine/core/RecordStoreAccess.h"

#include <new>

#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStore.h"
#include "engine/core/ReleaseOwned.h"

CRecordStoreAccess::CRecordStoreAccess(CFileContext* application) : app(application) {}

CRecordStoreAccess::~CRecordStoreAccess() { CloseStore(); }

void CRecordStoreAccess::SetFile(const char* path, uint16_t* checksum) {
    fileName = path;
    checksumVariable = checksum;
}

bool CRecordStoreAccess::OpenStore() {
    if (store != nullptr) return true;
    store = new (std::nothrow) CRecordStore(app);
    if (store != nullptr && store->Open(fileName.CStr(), checksumVariable)) return true;
    ReleaseOwned(store);
    return false;
}

bool CRecordStoreAccess::CloseStore() {
    const bool written = store == nullptr || store->Close(checksumVariable);
    ReleaseOwned(store);
    return written;
}

bool CRecordStoreAccess::WriteRecord(int32_t id, CStream* stream, const char* name) {
    if (!OpenStore()) return false;
    const bool added = store->WriteRecord(id, stream, name);
    return CloseStore() && added;
}

CMemoryStream* CRecordStoreAccess::ReadRecord(int32_t id) {
    if (!OpenStore()) return nullptr;
    CMemoryStream* record = store->ReadRecord(id);
    CloseStore();
    return record;
}

CHeapString CRecordStoreAccess::GetRecordName(int32_t id) {
    if (!OpenStore()) return CHeapString("...");
    CHeapString name = store->GetRecordName(id);
    CloseStore();
    return name;
}

bool CRecordStoreAccess::IsRecordEmpty(int32_t id) {
    if (!OpenStore()) return true;
    const bool empty = store->IsRecordEmpty(id);
    CloseStore();
    return empty;
}

bool CRecordStoreAccess::DeleteRecord(int32_t id) {
    if (!OpenStore()) return false;
    const bool removed = store->DeleteRecord(id);
    return CloseStore() && removed;
}
