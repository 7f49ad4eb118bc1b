/*
 * Answers questions about the running level: which character, unit or building bears a name or
 * type, who stands in a zone, and which buildings match an area or owner. It also keeps the
 * casualty counts, level statistics, disabled alerts and the objects with speech bubbles. Finders
 * return the first match in list order, or null. The Collect methods share the single list
 * queryResults, so a result holds only until the next such call. An object leaving the world has
 * to go through Unreference, as these lists hold plain pointers.
 */
#include <cstdint>
#include <cstring>

#include "engine/core/HashName.h"
#include "engine/graphics/ImageResource.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/Train.h"
#include "game/map/TrainManager.h"
#include "game/play/GameplayScreen.h"

namespace {

// An object without a script name matches nothing, not even an empty name. The second argument
// must not be null; callers test it first.
bool SameName(const char* scriptName, const char* name) {
    return scriptName != nullptr && scriptName[0] != '\0' && std::strcmp(scriptName, name) == 0;
}

bool BuildingOfType(const CMapBuilding* building, int32_t keyHash) {
    const BuildingType* type = building != nullptr ? building->GetType() : nullptr;
    return type != nullptr && type->idHash == keyHash;
}

// A building without a type counts as scenery. The pointer must not be null, so callers test it
// before calling.
bool IsScenery(const CMapBuilding* building) {
    const BuildingType* type = building->GetType();
    return type == nullptr || type->notABuilding != 0;
}

}  // namespace

CMapCharacter* CGameplayScreen::FindCharacterByName(const char* name, bool exactOnly) const {
    if (name == nullptr || map == nullptr) return nullptr;
    for (CMapCharacter* character : map->characters)
        if (character != nullptr && SameName(character->GetScriptName(), name)) return character;
    // Only when no character bears the script name is the same text tried as a type key. An exact
    // name thus wins even over a character of that type standing earlier in the list.
    return exactOnly ? nullptr : FindCharacterByType(name);
}

CMapCharacter* CGameplayScreen::FindCharacterByType(const char* typeKey) const {
    if (typeKey == nullptr || map == nullptr) return nullptr;
    // Types are compared by hash, worked out once before the loop.
    const int32_t hash = HashName(typeKey);
    for (CMapCharacter* character : map->characters)
        if (character != nullptr && character->GetTypeId() == hash) return character;
    return nullptr;
}

CMapCharacter* CGameplayScreen::FindCharacterByNameNotOwnedBy(const char* name, int32_t notOwner) const {
    if (name == nullptr || map == nullptr) return nullptr;
    const int32_t hash = HashName(name);
    // One pass serves both rules: the first character of the type is kept in reserve while the
    // search for an exact name goes on. If the second is of the type and the fifth has the name,
    // the fifth is returned.
    CMapCharacter* firstOfType = nullptr;
    for (CMapCharacter* character : map->characters) {
        if (character == nullptr || character->GetOwner() == notOwner) continue;
        if (SameName(character->GetScriptName(), name)) return character;
        if (firstOfType == nullptr && character->GetTypeId() == hash) firstOfType = character;
    }
    return firstOfType;
}

// Searches the task units alone, which the character finders do not cover, and never falls back to
// the type.
CMapCharacter* CGameplayScreen::FindObjectByName(const char* name) const {
    if (name == nullptr || map == nullptr) return nullptr;
    for (CMapCharacter* unit : map->taskUnits)
        if (unit != nullptr && SameName(unit->GetScriptName(), name)) return unit;
    return nullptr;
}

CMapBuilding* CGameplayScreen::FindBuildingByType(const char* typeKey) const {
    if (typeKey == nullptr || map == nullptr) return nullptr;
    const int32_t hash = HashName(typeKey);
    for (CMapBuilding* building : map->buildings)
        if (BuildingOfType(building, hash)) return building;
    return nullptr;
}

// Follows the same rule as FindCharacterByName: script name first, then type unless exactOnly is
// set.
CMapBuilding* CGameplayScreen::FindBuildingByName(const char* name, bool exactOnly) const {
    if (name == nullptr || map == nullptr) return nullptr;
    for (CMapBuilding* building : map->buildings)
        if (building != nullptr && SameName(building->GetScriptName(), name)) return building;
    return exactOnly ? nullptr : FindBuildingByType(name);
}

CMapBuilding* CGameplayScreen::FindBuildingByNameNotOwnedBy(const char* name, int32_t notOwner) const {
    if (name == nullptr || map == nullptr) return nullptr;
    for (CMapBuilding* building : map->buildings)
        if (building != nullptr && building->GetOwner() != notOwner &&
            SameName(building->GetScriptName(), name))
            return building;
    // The type is tried only after the whole list has been searched for the name, which gives the
    // same preference as the character version.
    const int32_t hash = HashName(name);
    for (CMapBuilding* building : map->buildings)
        if (building != nullptr && building->GetOwner() != notOwner && BuildingOfType(building, hash))
            return building;
    return nullptr;
}

// The zone is the one of the cell holding the object's centre; a zone index beyond the map's ten names,
// as a damaged level may hold, names no zone.
bool CGameplayScreen::IsObjectInZone(const CWorldObject* object, const char* zoneName) const {
    if (object == nullptr || zoneName == nullptr || map == nullptr) return false;
    const int32_t centreX = object->CentreX();
    const int32_t centreY = object->CentreY();
    // A centre left of or above the map is in no zone and is refused before it is turned into a
    // cell.
    if (centreX < 0 || centreY < 0) return false;
    const MapCell* cell = map->GetCell(map->WorldToCell(centreX), map->WorldToCell(centreY));
    if (cell == nullptr || cell->zone >= CGameMap::kZoneCount) return false;
    const CHeapString& zone = map->zoneNames[cell->zone];
    // A zone without a name matches nothing, even when an empty name is asked for.
    return !zone.IsEmpty() && zone.Equals(zoneName);
}

// One character of the side is enough. Buildings and task units are not looked at.
bool CGameplayScreen::IsOwnerInZone(int32_t side, const char* zoneName) const {
    if (map == nullptr) return false;
    for (int32_t i = map->characters.count - 1; i >= 0; --i) {
        const CMapCharacter* character = map->characters[i];
        if (character != nullptr && character->GetOwner() == side && IsObjectInZone(character, zoneName))
            return true;
    }
    return false;
}

// Compares the display name of the type, not the script name, and passes over sites still under
// construction.
CMapBuilding* CGameplayScreen::FindPlayerBuildingNamed(const char* displayName) const {
    if (map == nullptr) return nullptr;
    for (CMapBuilding* building : map->buildings) {
        const BuildingType* type = building != nullptr ? building->GetType() : nullptr;
        if (type == nullptr || building->GetOwner() != kOwnerPlayer) continue;
        if (building->GetState() == kBuildingUnderConstruction) continue;
        if (type->displayName.Equals(displayName)) return building;
    }
    return nullptr;
}

CMapBuilding* CGameplayScreen::FindSheriffsOffice() const {
    // The text has to equal the type's display name exactly; if that is reworded, this lookup
    // finds nothing. The same holds for the church and the saloon.
    return FindPlayerBuildingNamed("Sheriff's Office");
}

CMapBuilding* CGameplayScreen::FindChurch() const {
    return FindPlayerBuildingNamed("Church");
}

CMapBuilding* CGameplayScreen::FindSaloon() const {
    return FindPlayerBuildingNamed("Saloon");
}

// The first hit in list order wins. DrawSpeechBubbles paints from the end of the list, so the
// first object lies on top and is also the first to be hit.
CWorldObject* CGameplayScreen::FindBubbleAt(int32_t worldX, int32_t worldY) const {
    for (CWorldObject* object : speechBubbleObjects)
        if (object->HitTestBubble(worldX, worldY)) return object;
    return nullptr;
}

CDynArray<CWorldObject*>* CGameplayScreen::CollectBuildingsInRect(const Rect& rect) {
    // Emptied before the map is tested, so without a map the caller gets an empty list and not old
    // results. The returned pointer is never null and stays the screen's own.
    queryResults.RemoveAll();
    if (map == nullptr) return &queryResults;
    // Filled by Intersect but not used; only whether the two rectangles meet matters here.
    Rect overlap;
    for (CMapBuilding* building : map->buildings)
        if (building != nullptr && !IsScenery(building) && building->bounds.Intersect(rect, overlap))
            queryResults.Add(building);
    return &queryResults;
}

CDynArray<CWorldObject*>* CGameplayScreen::CollectBuildingsOfOwner(int32_t side) {
    queryResults.RemoveAll();
    if (map == nullptr) return &queryResults;
    for (CMapBuilding* building : map->buildings)
        if (building != nullptr && building->GetOwner() == side && !IsScenery(building))
            queryResults.Add(building);
    return &queryResults;
}

// Selects by type index and, unlike the other two, does not test for scenery.
CDynArray<CWorldObject*>* CGameplayScreen::CollectWells(int32_t side) {
    queryResults.RemoveAll();
    if (map == nullptr) return &queryResults;
    for (CMapBuilding* building : map->buildings)
        if (building != nullptr && building->GetOwner() == side &&
            building->GetTypeIndex() == kBuildingTypeWell)
            queryResults.Add(building);
    return &queryResults;
}

// Removes the first entry for the object and stops; an object without a bubble is no error.
void CGameplayScreen::RemoveSpeechBubble(CWorldObject* object) {
    for (int32_t i = 0; i < speechBubbleObjects.count; ++i) {
        if (speechBubbleObjects[i] == object) {
            speechBubbleObjects.RemoveAt(i);
            return;
        }
    }
}

void CGameplayScreen::DrawSpeechBubbles(CSurface* /*surface*/, int32_t offsetX, int32_t offsetY) {
    CImageResource* bubbles = GetLevelSprites("BubbleHero");
    CSurface* bubble = bubbles != nullptr ? bubbles->GetFrame(0) : nullptr;
    // Backwards on purpose, so that the drawing order agrees with the hit order of FindBubbleAt.
    for (int32_t i = speechBubbleObjects.count - 1; i >= 0; --i) {
        CWorldObject* object = speechBubbleObjects[i];
        if (!object->IsTaskUnitType()) continue;
        object->overheadImage = bubble;
        object->DrawOverlay(offsetX, offsetY);
    }
}

void CGameplayScreen::DrawTrainsOnRow(CSurface* surface, int32_t halfRow, int32_t /*offsetX*/,
                                      int32_t /*offsetY*/, const Rect& /*clip*/) {
    if (trains == nullptr) return;
    for (int32_t i = 0; i < trains->runningTrains.count; ++i) {
        // Only trains whose track lies on the row being painted are drawn, which places them among
        // the other things of that row. The train is passed by its index in runningTrains.
        if (trains->runningTrains[i]->trackHalfRow == halfRow) trains->DrawTrainsOnRow(surface, i);
    }
}

// A side outside the owner range has 0 casualties instead of reading past the array.
int32_t CGameplayScreen::GetCasualties(int32_t side) const {
    return side >= 0 && side < kOwnerCount ? casualties[side] : 0;
}

void CGameplayScreen::ClearCasualties() {
    for (int8_t& count : casualties)
        count = 0;
}

// One signed byte an owner, as the play state keeps them: the count stops at 127.
void CGameplayScreen::AddCasualty(int32_t side) {
    if (side < 0 || side >= kOwnerCount || casualties[side] == INT8_MAX) return;
    ++casualties[side];
}

// Keeps the highest value seen: after 5, a 3 changes nothing and an 8 replaces it. An unknown
// statistic is ignored, as in the methods below.
void CGameplayScreen::RaiseStat(int32_t stat, int32_t value) {
    if (stat >= 0 && stat < kLevelStatCount && value > levelStats[stat]) levelStats[stat] = value;
}

// Adds up instead of keeping the peak as RaiseStat does; a negative amount lowers the value.
void CGameplayScreen::AddStat(int32_t stat, int32_t amount) {
    if (stat >= 0 && stat < kLevelStatCount) levelStats[stat] += amount;
}

void CGameplayScreen::ClearStat(int32_t stat) {
    if (stat >= 0 && stat < kLevelStatCount) levelStats[stat] = 0;
}

int32_t CGameplayScreen::GetStat(int32_t stat) const {
    return stat >= 0 && stat < kLevelStatCount ? levelStats[stat] : 0;
}

void CGameplayScreen::DisableAlert(int32_t kind) {
    // A kind is entered once at most, which is why EnableAlert can stop after removing one entry.
    if (!IsAlertDisabled(kind)) disabledAlertKinds.Add(static_cast<int8_t>(kind));
}

bool CGameplayScreen::IsAlertDisabled(int32_t kind) {
    for (int32_t i = disabledAlertKinds.count - 1; i >= 0; --i)
        if (disabledAlertKinds[i] == static_cast<int8_t>(kind)) return true;
    return false;
}

void CGameplayScreen::EnableAlert(int32_t kind) {
    for (int32_t i = disabledAlertKinds.count - 1; i >= 0; --i) {
        if (disabledAlertKinds[i] == static_cast<int8_t>(kind)) {
            disabledAlertKinds.RemoveAt(i);
            return;
        }
    }
}

// Has to be called before the object is deleted: FindBubbleAt and DrawSpeechBubbles use their
// entries without a check and would reach a freed object.
void CGameplayScreen::Unreference(CWorldObject* object) {
    Deselect(object);
    RemoveSpeechBubble(object);
    // Runs backwards because RemoveAt moves the later entries down; going forwards would skip the
    // one after each removal.
    for (int32_t i = queryResults.count - 1; i >= 0; --i)
        if (queryResults[i] == object) queryResults.RemoveAt(i);
}
