/*
 * Saves and reopens the slots of the save store. A save first builds the header in memory, a word
 * for what was open followed by the encoded selection, and then writes it beside the level
 * records; a load reads that header back, checks it, and has the host open the level or the map it
 * names. Both directions work on the host's selection: a save copies it into the slot, a load
 * overwrites it before the screen opens. Level saves run inside one commit of the store, map saves
 * write a single record.
 */
#include "game/app/SaveSlots.h"

#include <memory>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "game/app/SaveSlotHost.h"
#include "game/scenario/LevelTable.h"

namespace {

constexpr int32_t kHeaderStreamSize = 10000;
constexpr const char* kDamagedSlot =
    "A saved game could not be read: its slot in the save file is damaged, so it is not offered.";

bool IsLevel(int32_t index) {
    return index >= 0 && index < kLevelCount;
}

// A header comes from a file the player can touch: its indexes must name levels of the campaign.
bool IsCampaignSelection(const ScenarioSelection& selection) {
    // -1 means no secondary scenario and is accepted, but the last test still refuses it when the
    // secondary is flagged active, because ActiveIndex() is then -1.
    return IsLevel(selection.primary) && (selection.secondary == -1 || IsLevel(selection.secondary)) &&
           IsLevel(selection.ActiveIndex());
}

CHeapString LevelTitle(int32_t level) {
    const std::unique_ptr<LevelInfo> info(CreateLevelInfo(level));
    return CHeapString(info != nullptr && info->title != nullptr ? info->title : "");
}

// Low byte first on every platform: 40005, which is 0x9C45, becomes 45 9C 00 00. The unsigned cast
// keeps negative values well defined, so -1 becomes four FF bytes.
void PutInt(uint8_t* bytes, int32_t value) {
    for (int32_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

int32_t GetInt(const uint8_t* bytes) {
    uint32_t value = 0;
    for (int32_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return static_cast<int32_t>(value);
}

void LogSlotFailure(const char* text, int32_t slot) {
    LogDiagnostic("%s", text);
    LogDiagnostic("Slot ID = %d", slot);
}

}  // namespace

// Touches only the stream and the label, so a failure here leaves the store as it was.
bool CSaveSlots::MakeHeader(int32_t whatWasOpen, CMemoryStream* stream, CHeapString* label) {
    const ScenarioSelection& selection = *host->GetScenarioSelection();
    uint8_t bytes[kHeaderSize];
    PutInt(bytes, whatWasOpen);
    selection.Encode(bytes + 4);
    if (!stream->AllocBuffer(kHeaderStreamSize) || stream->Write(bytes, kHeaderSize) != kHeaderSize)
        return false;
    // A negative index is a selection with no active level, so there is no title to look up.
    if (selection.ActiveIndex() < 0) return false;
    const CHeapString title = LevelTitle(selection.ActiveIndex());
    // A level without a title still gets a label: a space and the time.
    label->Format("%s %s", title.IsEmpty() ? "" : title.CStr(), DateTimeText(clock()).CStr());
    return true;
}

bool CSaveSlots::StoreHeader(int32_t slot, CMemoryStream* stream, const CHeapString& label) {
    CRecordStoreAccess* store = host->GetSaveStore();
    const char* name = label.IsEmpty() ? "" : label.CStr();
    return store != nullptr && store->WriteRecord(SaveRecordId(slot, kSlotHeaderRecord), stream, name);
}

bool CSaveSlots::WriteSlotHeader(int32_t slot, int32_t whatWasOpen) {
    CMemoryStream stream;
    CHeapString label;
    return MakeHeader(whatWasOpen, &stream, &label) && StoreHeader(slot, &stream, label);
}

bool CSaveSlots::ReadSlotHeader(int32_t slot, int32_t* whatWasOpen, ScenarioSelection* selection) {
    CRecordStoreAccess* store = host->GetSaveStore();
    // With slots 0..8 the headers sit at records 1, 4, 7 and so on up to 3 * 8 + 0 + 1 = 25;
    // another slot is refused before a record is read.
    if (store == nullptr || slot < 0 || slot >= kSlotCount) return false;
    const std::unique_ptr<CMemoryStream> record(store->ReadRecord(SaveRecordId(slot, kSlotHeaderRecord)));
    uint8_t bytes[kHeaderSize];
    if (record == nullptr || record->Read(bytes, kHeaderSize) != kHeaderSize) return false;
    // Decoded into a local, so the caller's variables change only after every test has passed.
    ScenarioSelection read;
    read.Decode(bytes + 4);
    const int32_t kind = GetInt(bytes);
    if (!IsCampaignSelection(read) || (kind != kSlotHoldsLevel && kind != kSlotHoldsScenarioMap))
        return false;
    *whatWasOpen = kind;
    *selection = read;
    return true;
}

bool CSaveSlots::HasSaveSlot(int32_t slot) {
    int32_t whatWasOpen = 0;
    ScenarioSelection selection;
    if (ReadSlotHeader(slot, &whatWasOpen, &selection))
        return selection.check == ScenarioSelection::kCheckWord;
    // An absent header is an ordinary empty slot; one that is present but refused by
    // ReadSlotHeader is damaged. The flag is shared by all slots, so a second damaged one brings
    // no second message.
    CRecordStoreAccess* store = host->GetSaveStore();
    const bool damaged = store != nullptr && slot >= 0 && slot < kSlotCount &&
                         !store->IsRecordEmpty(SaveRecordId(slot, kSlotHeaderRecord));
    if (damaged && !damagedSlotReported) {
        damagedSlotReported = true;
        ShowErrorMessage(kDamagedSlot);
    }
    return false;
}

bool CSaveSlots::HasGameplayRecord(int32_t slot) {
    CRecordStoreAccess* store = host->GetSaveStore();
    return store != nullptr && !store->IsRecordEmpty(SaveRecordId(slot, kSlotPrimaryLevelRecord));
}

CHeapString CSaveSlots::SlotDescription(int32_t slot) {
    CRecordStoreAccess* store = host->GetSaveStore();
    const int32_t id = SaveRecordId(slot, kSlotHeaderRecord);
    if (store == nullptr || store->IsRecordEmpty(id)) return CHeapString("Empty");
    return store->GetRecordName(id);
}

bool CSaveSlots::DeleteSlotRecord(int32_t slot, int32_t kind) {
    CRecordStoreAccess* store = host->GetSaveStore();
    return store != nullptr && store->DeleteRecord(SaveRecordId(slot, kind));
}

bool CSaveSlots::EraseGameplayRecord(int32_t slot) {
    return DeleteSlotRecord(slot, kSlotPrimaryLevelRecord);
}

bool CSaveSlots::EraseScenarioRecord(int32_t slot) {
    return DeleteSlotRecord(slot, kSlotSecondaryLevelRecord);
}

// The level records and the header that describes them are one commit of the store: killed or refused at any
// step, the slot holds the old game or the new one, whole. Everything that can fail about the header is
// settled before the level is touched.
bool CSaveSlots::SaveLevelToSlot(int32_t slot) {
    CMemoryStream stream;
    CHeapString label;
    CRecordStoreAccess* store = host->GetSaveStore();
    // BeginCommit comes last in the test, so this branch never has an open commit to abandon.
    if (!MakeHeader(kSlotHoldsLevel, &stream, &label) || store == nullptr || !store->BeginCommit()) {
        LogSlotFailure("game::SaveResume err 1", slot);
        return false;
    }
    if (!host->SaveLevelState(slot)) {
        store->Abandon();
        return false;
    }
    // The header goes in after the level records, and only Commit makes both count; if either step
    // fails the whole commit is dropped.
    if (StoreHeader(slot, &stream, label) && store->Commit()) return true;
    store->Abandon();
    LogSlotFailure("game::SaveResume err 1", slot);
    return false;
}

bool CSaveSlots::SaveScenarioMapToSlot(int32_t slot) {
    if (WriteSlotHeader(slot, kSlotHoldsScenarioMap)) return true;
    LogSlotFailure("game::SaveResume err 2", slot);
    return false;
}

bool CSaveSlots::SaveResumeToSlot(int32_t slot) {
    switch (host->GetSavableScreen()) {
        case kSlotHoldsLevel:
            return SaveLevelToSlot(slot);
        case kSlotHoldsScenarioMap:
            return SaveScenarioMapToSlot(slot);
        default:
            return true;
    }
}

bool CSaveSlots::LoadResumeFromSlot(int32_t slot) {
    int32_t whatWasOpen = 0;
    ScenarioSelection selection;
    if (!ReadSlotHeader(slot, &whatWasOpen, &selection)) {
        LogDiagnostic("game::LoadResume err 1");
        return false;
    }
    *host->GetScenarioSelection() = selection;
    // The selection is already replaced here, so the new screen finds it in place; it stays
    // replaced even if the screen cannot be opened.
    if (whatWasOpen == kSlotHoldsScenarioMap) return host->ResumeScenarioMap(selection.ActiveIndex());
    if (host->ResumeLevel(selection.ActiveIndex(), slot)) return true;
    LogDiagnostic("game::LoadResume err 2");
    return false;
}
