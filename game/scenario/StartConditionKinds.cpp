/*
 * Builds start conditions from kind codes and tests them against the current game.
 * NewTaskCondition returns an object with default fields; task, host and the values to look for
 * are filled in afterwards, before IsMet is asked, since the tests reach the game through host.
 * Some asks have effects: two kinds keep a first count, one keeps the character it found, and one
 * clears the HUD focus when it holds, so when and in what order they are asked matters.
 */
#include "game/scenario/StartConditionKinds.h"

#include <cstring>
#include <new>

#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/TaskHost.h"

namespace {

constexpr int32_t kStateIntact = 0;
constexpr int32_t kStateDestroyed = 3;

// A null on either side is no match, so two unnamed things do not equal each other.
bool SameText(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// Scripts know a character by its own name or by the name a level file or world action gave it.
bool CharacterHasName(const CMapCharacter* character, const char* name) {
    return character->displayName.Equals(name) || SameText(character->GetScriptName(), name);
}

// Searches from the end, so of several characters with the same name the one latest in the list is
// returned.
CMapCharacter* FindMapCharacter(const CGameMap* map, const char* name) {
    for (int32_t i = map->characters.count - 1; i >= 0; --i) {
        CMapCharacter* character = map->characters[i];
        if (character != nullptr && CharacterHasName(character, name)) return character;
    }
    return nullptr;
}

// The count first taken, then more than it: one more building than when the task first waited.
bool RoseAboveFirstCount(int32_t& firstCount, int32_t count) {
    // -1 marks a count not yet taken, which works because a building count is never negative.
    // After a first count of 2, falling to 1 and returning to 2 stays false; 3 is enough.
    if (firstCount == -1) {
        firstCount = count;
        return false;
    }
    return count > firstCount;
}

}  // namespace

// The caller owns the result. CTask casts it to a concrete class chosen by the same code, so a
// code changed here must change there too. Codes 2 and 7 give null like any unknown code.
CTaskCondition* NewTaskCondition(int32_t kind) {
    switch (kind) {
        case 1:
            return new (std::nothrow) CObjectExistsCondition;
        case 3:
            return new (std::nothrow) CBuildingStandsCondition;
        case 4:
            return new (std::nothrow) CSelectedCondition;
        case 5:
            return new (std::nothrow) CGoodieFoundCondition;
        case 6:
            return new (std::nothrow) CInZoneCondition;
        case 8:
            return new (std::nothrow) CResourceCondition;
        case 9:
            return new (std::nothrow) CBuildingCountCondition;
        case 10:
            return new (std::nothrow) CIntactBuildingCondition;
        case 11:
            return new (std::nothrow) CDestroyedCondition;
        case 12:
            return new (std::nothrow) CEmployedCondition;
        case 13:
            return new (std::nothrow) CJoblessCondition;
        case 14:
            return new (std::nothrow) CCasualtiesCondition;
        default:
            return nullptr;
    }
}

bool CObjectExistsCondition::IsMet() {
    // A name decides alone: unitType is not looked at once one is set.
    if (name != nullptr) {
        return host->FindCharacterByName(name) != nullptr || host->FindObjectByName(name) != nullptr;
    }
    const CGameMap* map = host->GetMap();
    return unitType >= 0 && map != nullptr && map->CountCharactersOfType(kOwnerPlayer, unitType) > 0;
}

bool CBuildingStandsCondition::IsMet() {
    const CGameMap* map = host->GetMap();
    if (map == nullptr) return false;
    for (int32_t i = 0; i < map->buildings.count; ++i) {
        const CMapBuilding* building = map->buildings[i];
        if (building != nullptr && building->GetTypeIndex() == buildingType && building->IsStanding())
            return true;
    }
    return false;
}

bool CSelectedCondition::IsMet() {
    CWorldObject* focus = host->GetFocusObject();
    if (focus == nullptr || !focus->IsBuilding()) return false;
    const auto* building = static_cast<const CMapBuilding*>(focus);
    // A name, when set, decides alone. The -1 test keeps a condition with neither name nor type
    // from matching on an equal type index of -1.
    const bool met = name.IsEmpty() ? buildingType != -1 && building->GetTypeIndex() == buildingType
                                    : SameText(building->GetScriptName(), name.CStr());
    // Cleared only on a match, so one selection answers one ask; asked again, the condition is
    // false until a matching building has the focus again.
    if (met) host->SetFocusObject(nullptr);
    return met;
}

bool CGoodieFoundCondition::IsMet() {
    if (goodie == 255) return true;
    const CGameMap* map = host->GetMap();
    if (map == nullptr) return false;
    for (int32_t i = 0; i < map->GetFoundGoodieCount(); ++i) {
        if (static_cast<uint8_t>(map->GetFoundGoodie(i)) == goodie) return true;
    }
    return false;
}

bool CInZoneCondition::IsMet() {
    if (owner >= 0) return host->IsOwnerInZone(owner, zone);
    // The character found is kept, so later asks skip the search; while nobody is found, each ask
    // searches again.
    if (cachedObject == nullptr && name != nullptr) cachedObject = host->FindCharacterByName(name);
    return cachedObject != nullptr && host->IsObjectInZone(cachedObject, zone);
}

void CInZoneCondition::OnObjectRemoved(CWorldObject* object) {
    // A kept pointer would outlive the object's time in play. After this the next ask looks the
    // name up again.
    if (object == cachedObject) cachedObject = nullptr;
}

bool CResourceCondition::IsMet() {
    // People are counted on the map, unlike resources 0 to 3, which are read from the host's
    // stock.
    if (resource == kResourcePeople) {
        const CGameMap* map = host->GetMap();
        return map != nullptr && map->CountPopulation(kOwnerPlayer) >= amount;
    }
    if (resource < 0 || resource > kResourcePeople) return false;
    return host->GetResourceAmount(resource) >= amount;
}

bool CBuildingCountCondition::IsMet() {
    const CGameMap* map = host->GetMap();
    if (map == nullptr) return false;
    return RoseAboveFirstCount(firstCount, map->CountPlayerBuildingsOfType(buildingType));
}

bool CIntactBuildingCondition::IsMet() {
    const CGameMap* map = host->GetMap();
    if (map == nullptr) return false;
    int32_t count = 0;
    for (int32_t i = 0; i < map->buildings.count; ++i) {
        const CMapBuilding* building = map->buildings[i];
        // A building that returns to the intact state raises this count just as a new one does.
        if (building != nullptr && building->owner == kOwnerPlayer &&
            building->GetTypeIndex() == buildingType && building->GetState() == kStateIntact) {
            ++count;
        }
    }
    return RoseAboveFirstCount(firstCount, count);
}

bool CDestroyedCondition::IsMet() {
    const CGameMap* map = host->GetMap();
    if (map == nullptr) return false;
    if (!name.IsEmpty()) {
        // Finds the dead only while they are still in the map's list. Death is tested inside the
        // search, so a living namesake does not hide a dead character.
        for (int32_t i = map->characters.count - 1; i >= 0; --i) {
            const CMapCharacter* character = map->characters[i];
            if (character != nullptr && CharacterHasName(character, name.CStr()) && character->IsDead())
                return true;
        }
        for (int32_t i = map->buildings.count - 1; i >= 0; --i) {
            const CMapBuilding* building = map->buildings[i];
            if (building != nullptr && building->GetState() == kStateDestroyed &&
                SameText(building->GetScriptName(), name.CStr())) {
                return true;
            }
        }
        return false;
    }
    if (buildingType < 0) return false;
    for (int32_t i = 0; i < map->buildings.count; ++i) {
        const CMapBuilding* building = map->buildings[i];
        if (building != nullptr && building->GetTypeIndex() == buildingType &&
            building->GetState() == kStateDestroyed) {
            return true;
        }
    }
    return false;
}

bool CEmployedCondition::IsMet() {
    const CGameMap* map = host->GetMap();
    if (buildingType == -1 || name.IsEmpty() || map == nullptr) return false;
    const CMapCharacter* character = FindMapCharacter(map, name.CStr());
    const CMapBuilding* job = character != nullptr ? character->GetJob() : nullptr;
    return job != nullptr && job->GetTypeIndex() == buildingType;
}

bool CJoblessCondition::IsMet() {
    const CGameMap* map = host->GetMap();
    if (name.IsEmpty() || map == nullptr) return false;
    const CMapCharacter* character = FindMapCharacter(map, name.CStr());
    // A character that cannot be found is not jobless; the condition stays false until the name
    // matches someone.
    return character != nullptr && character->GetJob() == nullptr;
}

bool CCasualtiesCondition::IsMet() {
    // Without this, a count of 0 would hold before anyone had died.
    if (owner < 0 || count <= 0) return false;
    return host->GetCasualties(owner) >= count;
}
