/*
 * Wraps each record operation in an open and a close of the store, so that a change reaches the
 * disk before the call returns. Between BeginCommit and Commit or Abandon the committing flag
 * turns CloseStore into a no-op, and OpenStore keeps returning the same store; the operations then
 * gather in memory and are written once.
 */
#include "engine/core/RecordStoreAccess.h"

#include <new>

#include "engine/core/HostFiles.h"
#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/RecordFile.h"
#include "engine/core/RecordStore.h"
#include "engine/core/ReleaseOwned.h"

namespace {

const char kDamagedStore[] =
    "A saved game could not be read: the save file is damaged. The games that could be read are kept, and a "
    "copy "
    "of the damaged file is kept beside it.";
const char kUnreadableStore[] = "The saved games could not be read: %s cannot be opened as a file.";

}  // namespace

CRecordStoreAccess::CRecordStoreAccess(CFileContext* application) : app(application) {}

// A commit still under way is dropped, not written.
CRecordStoreAccess::~CRecordStoreAccess() {
    Abandon();
    CloseStore();
}

// The pointer is kept, not the value: the variable is read at each opening and written at each
// closing, so it must outlive those calls.
void CRecordStoreAccess::SetFile(const char* path, uint16_t* checksum) {
    fileName = path;
    checksumVariable = checksum;
}

bool CRecordStoreAccess::OpenStore() {
    // Inside a commit the open store is reused, which lets later operations see earlier unsaved
    // changes.
    if (store != nullptr) return true;
    store = new (std::nothrow) CRecordStore(app);
    if (store != nullptr && store->Open(fileName.CStr(), checksumVariable)) {
        ReportUnreadStore();
        return true;
    }
    ReleaseOwned(store);
    return false;
}

void CRecordStoreAccess::ReportUnreadStore() {
    const CRecordFile* file = store->recordFile;
    // The flags are those Read left in the record file, so this runs straight after opening.
    if (unreadStoreReported || file == nullptr || (!file->damaged && !file->unreadable)) return;
    unreadStoreReported = true;
    CHeapString message(kDamagedStore);
    if (file->unreadable) message.Format(kUnreadableStore, CHostFiles::SystemPath(fileName.CStr()).CStr());
    ShowErrorMessage(message.CStr());
}

bool CRecordStoreAccess::CloseStore() {
    // True here says only that nothing failed yet; the real result comes from Commit.
    if (committing) return true;
    const bool written = store == nullptr || store->Close(checksumVariable);
    ReleaseOwned(store);
    return written;
}

bool CRecordStoreAccess::BeginCommit() {
    if (committing || !OpenStore()) return false;
    committing = true;
    return true;
}

bool CRecordStoreAccess::Commit() {
    if (!committing) return false;
    // Must be cleared before CloseStore, which does nothing while it is set.
    committing = false;
    return CloseStore();
}

void CRecordStoreAccess::Abandon() {
    if (!committing) return;
    committing = false;
    // With dirty false, Write reports success without touching the file, and the closing then only
    // discards the entries.
    if (store != nullptr && store->recordFile != nullptr) store->recordFile->dirty = false;
    CloseStore();
}

bool CRecordStoreAccess::WriteRecord(int32_t id, CStream* stream, const char* name) {
    if (!OpenStore()) return false;
    const bool added = store->WriteRecord(id, stream, name);
    // CloseStore stands first so that it runs even when the record was refused; the other order
    // would leave the store open.
    return CloseStore() && added;
}

CMemoryStream* CRecordStoreAccess::ReadRecord(int32_t id) {
    if (!OpenStore()) return nullptr;
    // The stream holds its own copy of the bytes, so it stays valid after the store closes.
    CMemoryStream* record = store->ReadRecord(id);
    CloseStore();
    return record;
}

CHeapString CRecordStoreAccess::GetRecordName(int32_t id) {
    if (!OpenStore()) return CHeapString("...");
    // Copied out before CloseStore destroys the entry that holds the name.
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
