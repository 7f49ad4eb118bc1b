#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "game/app/LocalTime.h"
#include "game/app/ScenarioSelection.h"

class CMemoryStream;
class CRecordStoreAccess;
class CSaveSlotHost;

// What a slot header says was open when the slot was saved.
constexpr int32_t kSlotHoldsLevel = 1;
constexpr int32_t kSlotHoldsScenarioMap = 2;

// The records of a slot in the save store.
constexpr int32_t kSlotHeaderRecord = 0;
constexpr int32_t kSlotPrimaryLevelRecord = 1;
constexpr int32_t kSlotSecondaryLevelRecord = 2;

// The nine saved-game slots of the save store: slot 0 is the resume slot, 1..8 the player's. A slot is a
// header record (what was open, the scenario selection, and a label of level title and time as its name)
// beside the level records that the gameplay screen writes.
class CSaveSlots {
public:
    static constexpr int32_t kSlotCount = 9;
    static constexpr int32_t kHeaderSize = 4 + ScenarioSelection::kStoredSize;

    explicit CSaveSlots(CSaveSlotHost* slotHost) : host(slotHost) {}

    static int32_t SaveRecordId(int32_t slot, int32_t kind) { return 3 * slot + kind + 1; }

    // False when the header cannot be made or stored, or when no level is active.
    bool WriteSlotHeader(int32_t slot, int32_t whatWasOpen);
    // False when the header is missing, short, of an unknown kind, or names a level outside the campaign;
    // nothing is changed then.
    bool ReadSlotHeader(int32_t slot, int32_t* whatWasOpen, ScenarioSelection* selection);
    // A readable header with the check word. A header that is there but cannot be read is a damaged slot:
    // the player is told once.
    bool HasSaveSlot(int32_t slot);
    bool HasGameplayRecord(int32_t slot);
    // The header's label, or "Empty".
    CHeapString SlotDescription(int32_t slot);
    bool EraseGameplayRecord(int32_t slot);
    bool EraseScenarioRecord(int32_t slot);
    // Saves whatever is open; true with the slot untouched when nothing is.
    bool SaveResumeToSlot(int32_t slot);
    // Reopens what the slot's header says was open.
    bool LoadResumeFromSlot(int32_t slot);

    LocalTimeSource clock = CurrentLocalTime;
    bool damagedSlotReported = false;

private:
    // The header's bytes in the stream and its label, ready to be stored.
    bool MakeHeader(int32_t whatWasOpen, CMemoryStream* stream, CHeapString* label);
    bool StoreHeader(int32_t slot, CMemoryStream* stream, const CHeapString& label);
    bool SaveLevelToSlot(int32_t slot);
    bool SaveScenarioMapToSlot(int32_t slot);
    bool DeleteSlotRecord(int32_t slot, int32_t kind);

    CSaveSlotHost* host;
};
