/*
 * Saves the running level into a record and restores it, with the same functions working in both
 * directions according to a writing flag, so the field order is stated once. A record holds the
 * map section and then the play state. Saving builds the whole record in memory and then stores
 * it; loading only notes the record and starts Init, and the reading happens later in the loading
 * steps. Each slot has one record for the campaign level and one for a side level, and the two are
 * kept in step with slot 0. The lookups at the end turn objects into list indexes and back.
 */
#include <limits>
#include <new>

#include "engine/core/RecordStoreAccess.h"
#include "engine/core/Serializer.h"
#include "game/common/GameServices.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/map/ObjectiveMarker.h"
#include "game/map/ToolsManager.h"
#include "game/map/TrainManager.h"
#include "game/map/WorldObjectFactory.h"
#include "game/play/GameplayScreen.h"
#include "game/play/GrowingMemoryStream.h"
#include "game/play/TextBox.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskManager.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"

namespace {

// Where a record starts growing from: most levels fit without a second block.
constexpr int32_t kFirstBlockSize = 65000;
// The kinds must stay 1 and 2: RecordId and the division in SettleResumedSlot depend on them.
constexpr int32_t kPrimaryKind = 1;
constexpr int32_t kSideKind = 2;
constexpr const char* kRecordName = "level";

// Gives every slot its own group of three numbers: slot 0 uses 2 and 3, slot 1 uses 5 and 6, slot
// 2 uses 8 and 9. The slot comes back as (id - 1) / 3, so 5 and 6 both give 1.
int32_t RecordId(int32_t slot, int32_t kind) {
    return 3 * slot + kind + 1;
}

// A list count saved in 16 bits; a list too long for it is refused rather than cut.
bool CountInt16(Serializer& ser, int32_t listCount, int16_t& count) {
    if (ser.writing) {
        // The limit is 32767 entries.
        if (listCount > std::numeric_limits<int16_t>::max()) return false;
        count = static_cast<int16_t>(listCount);
    }
    ser.Short(&count);
    // A negative count can only come from a damaged record and is refused, so callers may loop up
    // to it.
    return ser.ok && count >= 0;
}

// The bytes of a locked list: a signed count, then one byte an entry.
bool SerializeByteList(Serializer& ser, CDynArray<int8_t>& list) {
    int8_t count = 0;
    if (ser.writing) {
        // At most 127 entries fit the signed count; a longer list fails the save.
        if (list.count > std::numeric_limits<int8_t>::max()) return false;
        count = static_cast<int8_t>(list.count);
    }
    ser.Char(&count);
    if (!ser.ok || count < 0) return false;
    // The record replaces the list the level info came with instead of adding to it.
    if (!ser.writing) list.RemoveAll();
    for (int32_t i = 0; i < count; ++i) {
        int8_t entry = ser.writing ? list[i] : 0;
        ser.Char(&entry);
        if (!ser.ok) return false;
        if (!ser.writing && !list.Add(entry)) return false;
    }
    return true;
}

}  // namespace

bool CGameplayScreen::SerializeResume(CStream* stream, bool writing) {
    // Reading does not use the stream, which LoadResume passes as null. Init starts the ordinary
    // loading, and ReadResumeRecord fetches the record when its step comes.
    if (!writing) return Init();
    // A wagon held off the map for its camp would be missing from the save: the placement is given up first.
    if (selector.heldWagon != nullptr) placement.CancelPlacement();
    // The flags run opposite ways: SerializeLevel takes true for reading, SerializePlayState takes
    // true for writing.
    return map != nullptr && map->SerializeLevel(stream, levelInfo, false) &&
           SerializePlayState(stream, true);
}

// The sections keep their order; those of services a level does not have yet write nothing.
bool CGameplayScreen::SerializePlayState(CStream* stream, bool writing) {
    // Both are used below without another test. When a read fails halfway, the fields read so far
    // keep the values of the record, so the level must not be played after false.
    if (map == nullptr || levelInfo == nullptr) return false;
    Serializer ser{stream, true, writing};
    // The task manager, the text box and the journal come first, each skipped while absent.
    if (taskManager != nullptr && !taskManager->Serialize(stream, writing)) return false;
    // The record names its own level: one under another level's header is a damaged slot, not that level.
    if (!writing && taskManager != nullptr && taskManager->levelIndex != levelIndex) return false;
    if (textBox != nullptr && !textBox->Serialize(stream, writing)) return false;
    if (journal != nullptr && !journal->Serialize(stream, writing)) return false;
    // The task units and markers live in the map object but are saved here, with the play state.
    if (!SerializeTaskUnits(ser) || !SerializeMarkers(ser)) return false;
    ser.Raw4(&disabledCommands);
    if (!ser.ok || !SerializeLockedLists(ser) || economy == nullptr || !economy->Serialize(stream, writing))
        return false;
    ser.Bool(&lumberUpgrade);
    ser.Bool(&miningUpgrade);
    ser.Bool(&combatUpgrade);
    if (!ser.ok || !SerializeBuildingRecords(ser) || !SerializeCharacterRecords(ser)) return false;
    if (tools == nullptr || !tools->Serialize(stream, writing) || !SerializeEffects(ser)) return false;
    if (disasters == nullptr || !disasters->Serialize(stream, writing)) return false;
    if (trains == nullptr || !trains->Serialize(stream, writing)) return false;
    // This call takes a reading flag, hence the inverted argument.
    if (!map->SerializeFoundGoodies(stream, !writing)) return false;
    ser.Bool(&bridgeBuilt);
    ser.Bool(&statsShown);
    for (int32_t& stat : levelStats)
        ser.Int(&stat);
    ser.Int(&map->combatLevel);
    for (int8_t& count : casualties)
        ser.Char(&count);
    ser.Int(&cameraX);
    ser.Int(&cameraY);
    // Only 0, 1 and 2 are accepted from a record; the check is not made when saving.
    if (!writing && (map->combatLevel < 0 || map->combatLevel > 2)) return false;
    return ser.ok;
}

bool CGameplayScreen::SerializeTaskUnits(Serializer& ser) {
    // Task units are not among the map's characters, so reading has to make each one from the few
    // values kept: type, centre, script name and display name.
    CDynArray<CMapCharacter*>& units = map->taskUnits;
    // The count is one byte: more units than that are refused, never cut short.
    if (ser.writing && units.count > std::numeric_limits<uint8_t>::max()) return false;
    uint8_t count = static_cast<uint8_t>(ser.writing ? units.count : 0);
    ser.UChar(&count);
    if (!ser.ok) return false;
    for (int32_t i = 0; i < count; ++i) {
        CMapCharacter* unit = ser.writing ? units[i] : nullptr;
        // An empty entry is still written, with zeros and empty names, so that the entries agree
        // with the count.
        uint32_t typeHash = unit != nullptr ? static_cast<uint32_t>(unit->GetTypeId()) : 0;
        // The centre is saved, not the corner, to match CenterOn on reading: a unit at x 100 with
        // width 32 is saved as 116.
        int32_t posX = unit != nullptr ? (unit->bounds.x + unit->bounds.w / 2) : 0;
        int32_t posY = unit != nullptr ? (unit->bounds.y + unit->bounds.h / 2) : 0;
        CHeapString scriptName(unit != nullptr ? unit->GetScriptName() : nullptr);
        CHeapString objectName(unit != nullptr ? unit->displayName : CHeapString());
        ser.UInt(&typeHash);
        ser.Int(&posX);
        ser.Int(&posY);
        ser.String(&scriptName);
        ser.String(&objectName);
        if (!ser.ok) return false;
        // Everything below rebuilds a unit and belongs to reading alone.
        if (ser.writing) continue;
        CWorldObject* made = objectFactory != nullptr ? objectFactory->Create(kKindCharacter) : nullptr;
        unit = dynamic_cast<CMapCharacter*>(made);
        if (unit == nullptr || !unit->Init() || !units.Add(unit)) {
            // The made object is deleted, not unit: when the cast fails, unit is null while made
            // still points to the object.
            delete made;
            return false;
        }
        unit->SetTypeId(static_cast<int32_t>(typeHash));
        unit->CenterOn(posX, posY);
        unit->SetScriptName(scriptName.CStr());
        unit->SetName(objectName);
    }
    return true;
}

bool CGameplayScreen::SerializeMarkers(Serializer& ser) {
    // Markers save their top left corner, unlike task units, and reading sets it back directly.
    // The list is emptied first, so the record's markers replace those already there.
    COwningArray<CObjectiveMarker>& markers = map->markers;
    int32_t count = ser.writing ? markers.count : 0;
    ser.Int(&count);
    if (!ser.ok || count < 0) return false;
    if (!ser.writing) markers.DeleteAll();
    for (int32_t i = 0; i < count; ++i) {
        CObjectiveMarker* marker = ser.writing ? markers[i] : nullptr;
        int32_t id = marker != nullptr ? marker->tag : 0;
        int32_t posX = marker != nullptr ? marker->bounds.x : 0;
        int32_t posY = marker != nullptr ? marker->bounds.y : 0;
        ser.Int(&id);
        ser.Int(&posX);
        ser.Int(&posY);
        if (!ser.ok) return false;
        if (ser.writing) continue;
        // The marker is created inside the owning list, so a later failure leaves nothing to
        // delete here.
        marker = markers.AddNew(owner);
        if (marker == nullptr) return false;
        marker->tag = id;
        marker->bounds.x = posX;
        marker->bounds.y = posY;
    }
    return true;
}

// Building types come before tools in the record; swapping the two would load each list with the
// other's entries.
bool CGameplayScreen::SerializeLockedLists(Serializer& ser) {
    return SerializeByteList(ser, levelInfo->lockedBuildingTypes) &&
           SerializeByteList(ser, levelInfo->lockedTools);
}

// The map section made every building; the record only fills them in, in list order.
bool CGameplayScreen::SerializeBuildingRecords(Serializer& ser) {
    int16_t count = 0;
    // More records than the map has buildings means a damaged record. Fewer are accepted: with 8
    // records for 10 buildings, the last two stay as the map section made them.
    if (!CountInt16(ser, map->buildings.count, count) || count > map->buildings.count) return false;
    for (int32_t i = 0; i < count; ++i) {
        CWorldObject* building = map->buildings[i];
        if (building == nullptr || !building->Serialize(ser.stream, ser.writing)) return false;
    }
    return true;
}

// Works like the building records: entry i belongs to character i, so the list must not be
// reordered between reading the map section and this one.
bool CGameplayScreen::SerializeCharacterRecords(Serializer& ser) {
    int16_t count = 0;
    if (!CountInt16(ser, map->characters.count, count) || count > map->characters.count) return false;
    for (int32_t i = 0; i < count; ++i) {
        CWorldObject* character = map->characters[i];
        if (character == nullptr || !character->Serialize(ser.stream, ser.writing)) return false;
    }
    return true;
}

bool CGameplayScreen::SerializeEffects(Serializer& ser) {
    int16_t count = 0;
    if (!CountInt16(ser, effects.count, count)) return false;
    if (!ser.writing) effects.DeleteAll();
    for (int32_t i = 0; i < count; ++i) {
        // Nothing else has made the effects when a record is read, so each is created at a dummy
        // position and then filled from the stream. This relies on the new effect landing at index
        // i of the list emptied above.
        if (!ser.writing && !AddExplosion(0, 0)) return false;
        if (!effects[i]->Serialize(ser.stream, ser.writing)) return false;
    }
    return true;
}

bool CGameplayScreen::SaveResume(int32_t slot) {
    CGameServices* services = Services();
    CRecordStoreAccess* store = services != nullptr ? services->GetSaveStore() : nullptr;
    // While loading, the world is only partly built and is not saved.
    if (store == nullptr || loading) return false;
    CGrowingMemoryStream stream;
    // The state is complete in memory before the store is touched, so a failure here leaves the
    // slot's old record in place.
    if (!stream.AllocBuffer(kFirstBlockSize) || !SerializeResume(&stream, true)) return false;
    const bool side = services->IsSideLevelActive();
    if (!store->WriteRecord(RecordId(slot, side ? kSideKind : kPrimaryKind), &stream, kRecordName))
        return false;
    if (!side) {
        // The slot now holds a campaign level; a side record left from an earlier save would not
        // belong to it.
        store->DeleteRecord(RecordId(slot, kSideKind));
        return true;
    }
    // Slot 0 is where the campaign level is copied from, so it needs no copy.
    if (slot < 1) return true;
    // A player slot that holds a side level also keeps the campaign level it was left from.
    CMemoryStream* primary = store->ReadRecord(RecordId(0, kPrimaryKind));
    // No campaign record in slot 0 is not an error; the side level itself has been saved.
    if (primary == nullptr) return true;
    // Moved to the end, where a freshly written stream also stands when it is handed to
    // WriteRecord.
    primary->Seek(0, kSeekEnd);
    const bool copied = store->WriteRecord(RecordId(slot, kPrimaryKind), primary, kRecordName);
    delete primary;
    return copied;
}

// True means that loading has started, not that the record is good: a missing or damaged one shows
// up later, when the level is read.
bool CGameplayScreen::LoadResume(int32_t slot) {
    CGameServices* services = Services();
    CRecordStoreAccess* store = services != nullptr ? services->GetSaveStore() : nullptr;
    if (store == nullptr) return false;
    const bool side = services->IsSideLevelActive();
    resumeRecordId = RecordId(slot, side ? kSideKind : kPrimaryKind);
    // Makes ReadLevel take the record instead of the level file.
    resuming = true;
    return SerializeResume(nullptr, false);
}

// Only a record that has loaded whole puts the store in order for play: a damaged slot is left as it is.
bool CGameplayScreen::SettleResumedSlot(CRecordStoreAccess* store) {
    // Undoes RecordId: record 9 gives (9 - 1) / 3 = 2, the side level of slot 2.
    const int32_t slot = (resumeRecordId - 1) / 3;
    // A campaign level was resumed, so the side level of that slot is dropped, as it is when such
    // a level is saved.
    if (resumeRecordId != RecordId(slot, kSideKind)) {
        store->DeleteRecord(RecordId(slot, kSideKind));
        return true;
    }
    if (slot < 1) return true;
    CMemoryStream* primary = store->ReadRecord(RecordId(slot, kPrimaryKind));
    if (primary == nullptr) return true;
    primary->Seek(0, kSeekEnd);
    // The reverse of the copy made in SaveResume: after resuming the side level of slot 2, record
    // 8 is copied to record 2, so that slot 0 holds the campaign level to return to.
    const bool copied = store->WriteRecord(RecordId(0, kPrimaryKind), primary, kRecordName);
    delete primary;
    return copied;
}

// Gives -1 for null or for an object not in the list. An index stays good only while the list
// keeps its order.
int32_t CGameplayScreen::GetCharacterIndex(const CWorldObject* character) const {
    if (map == nullptr || character == nullptr) return -1;
    for (int32_t i = 0; i < map->characters.count; ++i)
        if (map->characters[i] == character) return i;
    return -1;
}

int32_t CGameplayScreen::GetBuildingIndex(const CWorldObject* building) const {
    if (map == nullptr || building == nullptr) return -1;
    for (int32_t i = 0; i < map->buildings.count; ++i)
        if (map->buildings[i] == building) return i;
    return -1;
}

// The inverse of GetCharacterIndex; its -1 comes back as null.
CMapCharacter* CGameplayScreen::GetCharacterAt(int32_t index) const {
    if (map == nullptr || index < 0 || index >= map->characters.count) return nullptr;
    return map->characters[index];
}

// Pairs with GetBuildingIndex in the same way.
CMapBuilding* CGameplayScreen::GetBuildingAt(int32_t index) const {
    if (map == nullptr || index < 0 || index >= map->buildings.count) return nullptr;
    return map->buildings[index];
}
