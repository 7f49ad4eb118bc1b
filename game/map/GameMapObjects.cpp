/*
 * Keeps the objects of a running map: updates buildings, characters and objective markers, spawns
 * new ones, brings in settlers, books building capacity and answers counts and random picks. Tick
 * updates first and deletes last: objects handed to AddRemovedObject wait in removedObjects until
 * ReleaseRemovedObjects has cut the pointers to them. A building or character is held both in its
 * list and by pointer in the half-cell grid, so taking one away means clearing both. The economy,
 * the messages and the selection are reached through host, which may be null.
 */
#include <algorithm>
#include <new>
#include <utility>

#include "engine/core/HashName.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterType.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/GameServices.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/LevelHost.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapNames.h"
#include "game/map/WorldObjectFactory.h"

namespace {

// AddObjectiveMarker accepts this one kind and stores it as the marker's tag, which
// RemoveObjectiveMarkers looks for later.
constexpr int32_t kMarkerKind = 2;
constexpr int32_t kSoundSettlerArrives = 1;
constexpr int32_t kStatHighestPopulation = 3;
constexpr int32_t kMaxCombatLevel = 2;

// Compares bare addresses and gives the first match or -1. A list of one class can be searched
// with a pointer to another, which works only while both kinds of pointer to an object hold the
// same address.
template <typename T>
int32_t IndexOf(const CDynArray<T*>& list, const void* item) {
    for (int32_t i = 0; i < list.count; ++i) {
        if (list.items[i] == item) return i;
    }
    return -1;
}

// Takes every occurrence out, scanning from the end; the object itself stays alive.
template <typename T>
void RemoveEvery(CDynArray<T*>& list, const void* item) {
    // Going downwards keeps the indexes still to be checked valid after a RemoveAt.
    for (int32_t i = list.count - 1; i >= 0; --i) {
        if (list.items[i] == item) list.RemoveAt(i);
    }
}

// Drops the first match and leaves a duplicate further on, unlike RemoveEvery.
template <typename T>
void RemoveFirst(CDynArray<T*>& list, const void* item) {
    const int32_t i = IndexOf(list, item);
    if (i >= 0) list.RemoveAt(i);
}

// Solid is written in two ways, as the number 1 and as the character '1', which is 49. A 2 in
// either form is not solid.
bool IsSolid(uint8_t footprintByte) {
    return footprintByte == 1 || footprintByte == '1';
}

}  // namespace

// --- Tick --------------------------------------------------------------------------------------------------

template <typename T>
void CGameMap::TickObjects(CDynArray<T*>& list) {
    // Updates may add, remove or hand over objects: walk a copy, and tick only what is still listed and still
    // in play when its turn comes.
    CDynArray<T*> order(list.count > 0 ? list.count : 1);
    for (T* object : list) {
        // When the copy cannot be completed, this list is not updated at all in this tick, rather
        // than in part.
        if (!order.Add(object)) return;
    }
    // Runs from the last entry to the first. Objects added during the pass are not in the copy, so
    // their first update comes in the next tick.
    for (int32_t i = order.count - 1; i >= 0; --i) {
        T* object = order.items[i];
        if (object == nullptr) continue;
        // If nothing has moved, the object still sits at its old index and the search is spared.
        // With A, B, C listed and C removing A in its update, B is no longer at index 1 but the
        // search finds it, while A is not found and is skipped.
        const bool inPlace = i < list.count && list.items[i] == object;
        if (!inPlace && IndexOf(list, object) < 0) continue;
        // An object waiting for deletion may still be listed; it gets no more updates.
        if (IndexOf(removedObjects, object) >= 0) continue;
        object->Update();
    }
}

// The release has to stay last: an object given to AddRemovedObject during an update must remain
// valid memory for the updates that follow in the same tick.
void CGameMap::Tick() {
    TickObjects(buildings);
    TickObjects(characters);
    UpdateArrivals();
    TickMarkers();
    ReleaseRemovedObjects();
}

// Works in passes over the whole batch: characters let go of the objects, the host is told, and
// then the objects are detached and deleted. While the host hears of one removal, the others in
// the batch therefore still exist.
void CGameMap::ReleaseRemovedObjects() {
    // Each object goes once, however often it was put here; objects the tasks put here while being told wait
    // for the next tick.
    RemoveEvery(removedObjects, nullptr);
    CDynArray<CWorldObject*> going(removedObjects.count > 0 ? removedObjects.count : 1);
    for (CWorldObject* object : removedObjects) {
        // If the copy runs out of room, the rest stay in removedObjects, because the next loop
        // takes out just the gathered ones. They go in a later tick.
        if (IndexOf(going, object) < 0 && !going.Add(object)) break;
    }
    for (CWorldObject* object : going)
        RemoveEvery(removedObjects, object);
    for (CWorldObject* object : going) {
        for (CMapCharacter* character : characters) {
            if (character == nullptr) continue;
            if (character->GetTarget() == object) character->SetTarget(nullptr);
            // Targets of the other slots, previous targets, homes and jobs must not outlive it either.
            character->DropReferencesTo(object);
        }
    }
    for (CWorldObject* object : going) {
        if (host != nullptr) host->NotifyObjectRemoved(object);
    }
    for (CWorldObject* object : going) {
        DetachEverywhere(object);
        delete object;
    }
}

// Clears pointers and leaves passability as it is; giving back the ground is the work of
// RemoveBuilding. The whole grid is searched for each object.
void CGameMap::DetachEverywhere(CWorldObject* object) {
    // A remover may have left the object listed or on the grid; nothing may point at it once it is deleted.
    RemoveEvery(buildings, object);
    RemoveEvery(characters, object);
    RemoveEvery(taskUnits, object);
    RemoveEvery(markers, object);
    for (int32_t y = 0; y < grid.height; ++y) {
        for (int32_t x = 0; x < grid.width; ++x) {
            GridEntry& entry = grid.entryRows[y][x];
            if (entry.object == object) entry.object = nullptr;
            if (entry.character == object) entry.character = nullptr;
        }
    }
}

// Queues the object for deletion at the end of a tick. It stays in its lists until then, though
// TickObjects passes over it from now on.
void CGameMap::AddRemovedObject(CWorldObject* object) {
    if (object == nullptr || IndexOf(removedObjects, object) >= 0) return;
    removedObjects.Add(object);
}

// --- Buildings and characters ------------------------------------------------------------------------------

bool CGameMap::AddBuilding(CMapBuilding* building, int32_t halfColumn, int32_t halfRow, int32_t newOwner) {
    // On false nothing was laid on the grid and the building is not deleted, so it remains the
    // caller's.
    if (building == nullptr || !buildings.Add(building)) return false;
    // A building without a type is still listed and given its owner, but gets no name and holds no
    // ground.
    if (const BuildingType* type = building->GetType()) {
        // A name set beforehand is kept.
        if (building->displayName.IsEmpty() && names != nullptr)
            names->MakeBuildingName(building->displayName, type->index);
        LayBuildingFootprint(*building, type->footprint, halfColumn, halfRow);
    }
    building->owner = newOwner;
    return true;
}

// The given half-cell is the top left corner of the footprint: with halfColumn 10 and halfRow 6,
// the byte in row 1, column 2 lands on half-cell (12, 7).
void CGameMap::LayBuildingFootprint(CMapBuilding& building, const CFootprint& footprint, int32_t halfColumn,
                                    int32_t halfRow) {
    for (int32_t r = 0; r < footprint.rows; ++r) {
        for (int32_t c = 0; c < footprint.columns; ++c) {
            const uint8_t value = footprint.rowPointers[r][c];
            GridEntry* entry = grid.GetEntry(halfColumn + c, halfRow + r);
            // Goes by the digit characters: '0' (48) and anything below lays nothing, '1' holds
            // and blocks the half-cell, and a higher one such as '2' holds it but leaves
            // passability unchanged. Parts outside the grid are skipped.
            if (value <= '0' || entry == nullptr) continue;
            entry->object = &building;
            if (value == '1') entry->passability = 1;
        }
    }
}

// Finds the building's half-cells by pointer instead of from its footprint, so it needs neither a
// type nor a position. The building is taken out of the map and the selection but not deleted.
void CGameMap::RemoveBuilding(CMapBuilding* building) {
    if (building == nullptr) return;
    for (int32_t y = 0; y < grid.height; ++y) {
        for (int32_t x = 0; x < grid.width; ++x) {
            GridEntry& entry = grid.entryRows[y][x];
            if (entry.object != building) continue;
            // A block another building or a prop set stays.
            if (IsSolid(entry.passability)) entry.passability = 0;
            entry.object = nullptr;
        }
    }
    RemoveFirst(buildings, building);
    if (host == nullptr) return;
    host->RemoveFromSelection(building);
    if (host->GetFocusObject() == building) host->SetFocusObject(nullptr);
}

// A position outside the grid is no failure: the character is listed but stands in no grid entry.
// A character already held by the entry is replaced there, yet stays listed.
bool CGameMap::AddCharacter(CMapCharacter* character, int32_t halfColumn, int32_t halfRow, int32_t newOwner) {
    if (character == nullptr || !characters.Add(character)) return false;
    if (GridEntry* entry = grid.GetEntry(halfColumn, halfRow)) entry->character = character;
    character->owner = newOwner;
    return true;
}

// Clears the grid entries and the entry points that buildings keep for the character, but leaves
// it in the characters list. RemoveCharacter handles the list, selection, order, job and home;
// neither calls the other, and neither deletes.
void CGameMap::UnlinkCharacter(CMapCharacter* character) {
    if (character == nullptr) return;
    for (int32_t y = 0; y < grid.height; ++y) {
        for (int32_t x = 0; x < grid.width; ++x) {
            GridEntry& entry = grid.entryRows[y][x];
            if (entry.character == character) entry.character = nullptr;
        }
    }
    for (CMapBuilding* building : buildings) {
        if (building != nullptr) building->ReleaseEntryPoint(character);
    }
}

void CGameMap::RemoveCharacter(CMapCharacter* character) {
    if (character == nullptr) return;
    RemoveEvery(characters, character);
    if (host != nullptr) host->Deselect(character);
    character->DropOrder();
    character->LeaveJob();
    character->LeaveHome();
}

// The unit is not deleted here.
void CGameMap::RemoveTaskUnit(CWorldObject* unit) {
    if (unit == nullptr) return;
    RemoveEvery(taskUnits, unit);
    if (host != nullptr) host->RemoveFromSelection(unit);
}

// --- Spawning ----------------------------------------------------------------------------------------------

CMapCharacter* CGameMap::NewCharacter() {
    CWorldObject* object = objectFactory != nullptr ? objectFactory->Create(kKindCharacter) : nullptr;
    auto* character = dynamic_cast<CMapCharacter*>(object);
    if (character == nullptr || !character->Init()) {
        // Deletes through the base pointer: when the cast fails, character is null while object
        // may still hold something. Deleting null does nothing.
        delete object;
        return nullptr;
    }
    return character;
}

// Positions carry 8 fraction bits, hence the shift. With cellSize 64 a half-cell is 32 wide, so
// half column 3 has its centre at 3 * 32 + 16 = 112, stored as 28672.
Vec2 CGameMap::HalfCellCentre(int32_t halfColumn, int32_t halfRow) const {
    const int32_t half = cellSize / 2;
    return {(halfColumn * half + half / 2) << 8, (halfRow * half + half / 2) << 8};
}

// Builds a character ready for play and gives it to the map, or returns null with nothing left
// behind. info comes by value because a missing name is filled into it before use.
CMapCharacter* CGameMap::SpawnCharacter(int32_t typeIdHash, int32_t halfColumn, int32_t halfRow,
                                        SpawnInfo info) {
    CMapCharacter* character = NewCharacter();
    if (character == nullptr) return nullptr;
    character->SetScriptName(info.scriptTag);
    // Whatever step fails, the half-made character goes with it.
    if (!character->SetType(typeIdHash) || (info.loadSpritesNow && !character->AcquireSprites())) {
        delete character;
        return nullptr;
    }
    const Vec2 centre = HalfCellCentre(halfColumn, halfRow);
    character->CenterOn(centre.x, centre.y);
    character->SetRestingPosition(centre);
    // This is the last step that may fail. Once the character is listed and on the grid, the map
    // points at it, and a plain delete would leave those pointers dangling.
    if (!AddCharacter(character, halfColumn, halfRow, info.owner)) {
        delete character;
        return nullptr;
    }
    // Makes a name only when the caller gave none. Sex value 2 sets the same flag that
    // UpdateArrivals passes for a female settler.
    if (names != nullptr && info.displayName.IsEmpty()) {
        const CharacterType* type = character->GetType();
        names->MakeFullName(info.displayName, FindCharacterTypeIndex(typeIdHash),
                            type != nullptr && type->sex == 2);
    }
    character->SetName(info.displayName);
    return character;
}

// Makes a lighter character: it gets a type id through SetTypeId, and owner and loadSpritesNow are
// not used. The unit joins taskUnits, not characters or the grid, so Tick does not update it and
// CountPopulation does not see it.
CMapCharacter* CGameMap::SpawnTaskUnit(int32_t typeIdHash, int32_t halfColumn, int32_t halfRow,
                                       const SpawnInfo& info) {
    CMapCharacter* unit = NewCharacter();
    if (unit == nullptr) return nullptr;
    unit->SetTypeId(typeIdHash);
    const Vec2 centre = HalfCellCentre(halfColumn, halfRow);
    unit->CenterOn(centre.x, centre.y);
    // The list takes over the unit; if it cannot be added, it has to be deleted here.
    if (!taskUnits.Add(unit)) {
        delete unit;
        return nullptr;
    }
    unit->SetScriptName(info.scriptTag);
    unit->SetName(info.displayName);
    return unit;
}

// --- Objective markers -------------------------------------------------------------------------------------

void CGameMap::AddObjectiveMarker(int32_t kind, int32_t column, int32_t row, int32_t dx, int32_t dy) {
    if (kind != kMarkerKind) return;
    auto* marker = new (std::nothrow) CObjectiveMarker(app);
    if (marker == nullptr) return;
    if (!marker->Init() || !markers.Add(marker)) {
        delete marker;
        return;
    }
    marker->tag = kMarkerKind;
    // dx and dy are offsets from the cell's top left corner, in the units of cellSize. With
    // cellSize 64, column 5 and dx 10 give 330, stored as 84480 with 8 fraction bits.
    marker->CenterOn((column * cellSize + dx) << 8, (row * cellSize + dy) << 8);
}

// Deletes at once instead of going through removedObjects. It must therefore not be called from a
// marker's Update, because TickMarkers is walking the same list at that moment.
void CGameMap::RemoveObjectiveMarkers(int32_t /*unused*/) {
    for (int32_t i = markers.count - 1; i >= 0; --i) {
        if (markers.items[i] == nullptr || markers.items[i]->tag != kMarkerKind) continue;
        delete markers.items[i];
        markers.RemoveAt(i);
    }
}

void CGameMap::TickMarkers() {
    for (CObjectiveMarker* marker : markers) {
        if (marker != nullptr) marker->Update();
    }
}

void CGameMap::DrawMarkers(CSurface* surface, int32_t cameraX, int32_t cameraY, const Rect& view) {
    for (CObjectiveMarker* marker : markers) {
        if (marker != nullptr) marker->Draw(surface, cameraX, cameraY, view);
    }
}

// --- Arrivals and level settings ---------------------------------------------------------------------------

void CGameMap::UpdateArrivals() {
    // Brings one settler each time arrivalInterval calls have been counted, as long as the
    // player's population is below the people cap.
    if (!HasArrivalPoints()) return;
    // The counter stands still while the town is full, and goes on from there once there is room.
    CMapEconomy* economy = GetEconomy();
    if (economy == nullptr || CountPopulation(1) >= economy->GetCap(kResourcePeople)) return;
    // An interval of 0 or less turns arrivals off and leaves the counter alone. With an interval
    // of 100, the counter goes from 99 to 100 on the hundredth counted call, and a settler comes.
    if (arrivalInterval <= 0 || ++arrivalCounter < arrivalInterval) return;
    // The reset comes before the spawn, so a failed spawn waits a full interval before the next
    // try.
    arrivalCounter = 0;

    const Vec2 point = PickArrivalPoint();
    Vec2 place = point;
    // With no free half-cell, the settler appears on the arrival point itself, even if it is
    // taken.
    if (!FindFreeHalfCell(place)) place = point;
    const bool male = CApplication::RandomInt(2) != 0;
    SpawnInfo info;
    info.owner = kOwnerPlayer;
    info.loadSpritesNow = true;
    if (names != nullptr)
        names->MakeFullName(info.displayName, male ? kCharacterTypeMaleSettler : kCharacterTypeFemaleSettler,
                            !male);
    // info is moved into SpawnCharacter below, so the name for the message has to be copied first.
    const CHeapString name = info.displayName;
    CMapCharacter* settler =
        SpawnCharacter(HashName(male ? "settler_male" : "settler_female"), place.x, place.y, std::move(info));
    if (settler == nullptr) return;

    if (host != nullptr) {
        CHeapString message;
        // A null text must not reach %s, so a missing area name becomes an empty one.
        message.Format("%s has arrived in %s", name.IsEmpty() ? "" : name.CStr(),
                       levelInfo != nullptr && levelInfo->areaName != nullptr ? levelInfo->areaName : "");
        host->PostMessage(message.CStr());
    }
    if (services != nullptr) services->PlaySoundEffect(kSoundSettlerArrives);
    // Counted after the spawn, so that the newcomer can be part of the new highest figure.
    if (host != nullptr) host->RaiseStat(kStatHighestPopulation, CountPopulation(1));
}

// With no points, or an empty slot drawn, the result is (0, 0). A single point is taken without
// using up a random number.
Vec2 CGameMap::PickArrivalPoint() const {
    if (arrivalPoints.count == 0) return {0, 0};
    const int32_t index = arrivalPoints.count == 1 ? 0 : CApplication::RandomInt(arrivalPoints.count);
    const ArrivalPoint* point = arrivalPoints.items[index];
    if (point == nullptr) return {0, 0};
    return {point->x, point->y};
}

bool CGameMap::ApplyLevelSettings() {
    if (levelInfo == nullptr) return false;
    // Scales by 33/256 and rounds down: 60 becomes 1980 >> 8 = 7. Values from 0 to 7 become 0,
    // which UpdateArrivals takes as no arrivals. The product is formed in 64 bits so that a large
    // setting cannot overflow.
    arrivalInterval = static_cast<int32_t>((int64_t{levelInfo->arrivalSeconds} * 33) >> 8);
    // Turns the three lowest bits into tool numbers: 5, binary 101, adds tools 0 and 2. The list
    // is appended to, not emptied first.
    for (int8_t bit = 0; bit < 3; ++bit) {
        if ((levelInfo->lockedToolBits & (1 << bit)) != 0) levelInfo->lockedTools.Add(bit);
    }
    if (host != nullptr) host->SetPopulationStat(CountPopulation(1));
    return true;
}

// Buildings of other owners change nothing in the player's caps.
void CGameMap::ApplyBuildingCapacity(CMapBuilding* building, bool adding) {
    if (building == nullptr || building->GetOwner() != kOwnerPlayer) return;
    BookBuildingCapacity(building->GetType(), adding);
}

// Skips the owner test of ApplyBuildingCapacity, so capacity can still be taken back when the
// building no longer belongs to the player.
void CGameMap::WithdrawBuildingCapacity(CMapBuilding* building) {
    if (building != nullptr) BookBuildingCapacity(building->GetType(), false);
}

// Food and water count per building, people once per building type. The owned count must already
// reflect the change when this is called: it has to include a building being added and leave out
// one being withdrawn.
void CGameMap::BookBuildingCapacity(const BuildingType* type, bool adding) {
    CMapEconomy* economy = GetEconomy();
    if (type == nullptr || economy == nullptr) return;
    const int32_t sign = adding ? 1 : -1;
    economy->AddToCap(kResourceFood, sign * type->foodCapContribution);
    economy->AddToCap(kResourceWater, sign * type->waterCapContribution);
    const int32_t owned = economy->CountOwnedBuildings(type->index);
    if (adding) {
        // With two buildings of a type worth 10 people, the first adds 10 and the second nothing.
        // Withdrawing one leaves a count of 1 and changes nothing; withdrawing the other takes the
        // 10 back.
        if (owned == 1) economy->AddToCap(kResourcePeople, type->peopleCapContribution);
    } else {
        // Leaving here also keeps the landmark flag set while another building of the type
        // remains.
        if (owned != 0) return;
        economy->AddToCap(kResourcePeople, -type->peopleCapContribution);
    }
    if (type->index == kBuildingTypeSilo || type->index == kBuildingTypeGazebo ||
        type->index == kBuildingTypeStatue)
        economy->SetLandmarkPresent(type->index, adding);
}

CMapEconomy* CGameMap::GetEconomy() const {
    return host != nullptr ? host->GetEconomy() : nullptr;
}

// --- Queries -----------------------------------------------------------------------------------------------

int32_t CGameMap::CountPopulation(int32_t owner) const {
    int32_t count = 0;
    for (const CMapCharacter* character : characters) {
        if (character == nullptr || character->GetOwner() != owner) continue;
        const CharacterType* type = character->GetType();
        // A type with no people share does not count, so the result can be lower than that of
        // CountCharactersOfOwner.
        if (type != nullptr && type->populationShare[kResourcePeople] > 0) ++count;
    }
    return count;
}

int32_t CGameMap::CountCharactersOfOwner(int32_t owner) const {
    int32_t count = 0;
    for (const CMapCharacter* character : characters) {
        if (character != nullptr && character->GetOwner() == owner) ++count;
    }
    return count;
}

int32_t CGameMap::CountCharactersOfType(int32_t owner, int32_t typeIndex) const {
    // -1 means no type, so it counts nothing, whatever index the characters report.
    if (typeIndex == -1) return 0;
    int32_t count = 0;
    for (const CMapCharacter* character : characters) {
        if (character != nullptr && character->GetOwner() == owner && character->GetTypeIndex() == typeIndex)
            ++count;
    }
    return count;
}

int32_t CGameMap::CountBuildingsOfOwner(int32_t owner) const {
    int32_t count = 0;
    for (const CMapBuilding* building : buildings) {
        if (building != nullptr && building->GetOwner() == owner) ++count;
    }
    return count;
}

// Counts standing buildings only, whereas CountBuildingsOfOwner takes them in any state.
int32_t CGameMap::CountPlayerBuildingsOfType(int32_t typeIndex) const {
    int32_t count = 0;
    for (const CMapBuilding* building : buildings) {
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == typeIndex && building->IsStanding())
            ++count;
    }
    return count;
}

// A negative owner or typeIndex matches any. Results are appended, so out should come in empty
// unless lists are to be joined.
void CGameMap::CollectBuildings(int32_t owner, int32_t typeIndex, CDynArray<CMapBuilding*>& out) const {
    for (CMapBuilding* building : buildings) {
        const BuildingType* type = building != nullptr ? building->GetType() : nullptr;
        if (type == nullptr || type->notABuilding != 0 || !building->IsStanding()) continue;
        if (typeIndex >= 0 && type->index != typeIndex) continue;
        if (owner >= 0 && building->GetOwner() != owner) continue;
        out.Add(building);
    }
}

// Takes the type before the owner, the reverse of CollectBuildings, and both are plain integers,
// so a swapped call still compiles. Null means that nothing matched.
CMapBuilding* CGameMap::PickRandomBuilding(int32_t typeIndex, int32_t owner) const {
    CDynArray<CMapBuilding*> found(8);
    CollectBuildings(owner, typeIndex, found);
    if (found.count == 0) return nullptr;
    return found.items[CApplication::RandomInt(found.count)];
}

CMapBuilding* CGameMap::PickRandomPlayerBuilding(bool flammableOnly) const {
    CDynArray<CMapBuilding*> found(8);
    CollectBuildings(1, -1, found);
    for (int32_t i = found.count - 1; i >= 0; --i) {
        // GetType needs no null test here, since CollectBuildings leaves out buildings without a
        // type.
        if (flammableOnly && found.items[i]->GetType()->flammable == 0) found.RemoveAt(i);
    }
    if (found.count == 0) return nullptr;
    return found.items[CApplication::RandomInt(found.count)];
}

// Takes the character registered in the half-cell under the point; failing that, tries those up to
// two half-cells away with HitTest, as a figure can reach beyond its own half-cell. The search
// goes row by row from the top, and the first hit wins. At x = 0 it covers columns 0 to 2.
CMapCharacter* CGameMap::FindCharacterAt(int32_t worldX, int32_t worldY) const {
    const int32_t x = WorldToHalfCell(worldX);
    const int32_t y = WorldToHalfCell(worldY);
    const GridEntry* entry = grid.GetEntry(x, y);
    if (entry == nullptr) return nullptr;
    if (entry->character != nullptr) return dynamic_cast<CMapCharacter*>(entry->character);
    for (int32_t row = std::max(y - 2, 0); row <= std::min(y + 2, grid.height - 1); ++row) {
        for (int32_t column = std::max(x - 2, 0); column <= std::min(x + 2, grid.width - 1); ++column) {
            CWorldObject* candidate = grid.entryRows[row][column].character;
            if (candidate != nullptr && candidate->HitTest(worldX, worldY))
                return dynamic_cast<CMapCharacter*>(candidate);
        }
    }
    return nullptr;
}

bool CGameMap::IsPlayerUnderAttack() const {
    for (int32_t i = characters.count - 1; i >= 0; --i) {
        const CMapCharacter* character = characters.items[i];
        if (character != nullptr && character->IsAttackingPlayer() && !character->IsDead()) return true;
    }
    return false;
}

// Goes by the job a player's prospector holds, not by where he stands.
bool CGameMap::HasProspectorAtMine() const {
    for (int32_t i = characters.count - 1; i >= 0; --i) {
        const CMapCharacter* character = characters.items[i];
        if (character == nullptr || character->GetOwner() != kOwnerPlayer ||
            character->GetTypeIndex() != kCharacterTypeProspector)
            continue;
        const CMapBuilding* job = character->GetJob();
        const int32_t jobType = job != nullptr ? job->GetTypeIndex() : -1;
        if (jobType == kBuildingTypeMiningCamp || jobType == kBuildingTypeMine) return true;
    }
    return false;
}

// The level can rise but not fall: after 2, a call with 1 changes nothing. Values outside 0 to 2
// are ignored.
void CGameMap::RaiseCombatLevel(int32_t level) {
    if (level >= 0 && level <= kMaxCombatLevel && level > combatLevel) combatLevel = level;
}
