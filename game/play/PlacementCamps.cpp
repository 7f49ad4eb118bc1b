/*
 * Puts buildings on the map, takes wagon camps down and turns them into buildings of another type.
 * BreakCamp and ConvertCamp both fetch the camp from the selection first, because
 * DismantleBuilding, which they share, can clear it. BreakCamp lets the people go at once and
 * spawns a wagon, while ConvertCamp leaves the residents attached until it can move them into the
 * building CreateBuilding returns.
 */
#include <algorithm>

#include "engine/core/DynArray.h"
#include "engine/core/HashName.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/GameServices.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/WorldObjectFactory.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Placement.h"
#include "game/world/Building.h"
#include "game/world/Character.h"

// The checks run left to right and stop at the first failure, so the type is set before its
// sprites are acquired.
CBuilding* CPlacement::NewBuilding(int32_t typeHash) {
    CWorldObjectFactory* factory = screen.objectFactory;
    CWorldObject* object = factory != nullptr ? factory->Create(kKindBuilding) : nullptr;
    auto* building = dynamic_cast<CBuilding*>(object);
    if (building == nullptr || !building->Init() || !building->SetType(typeHash) ||
        building->GetType() == nullptr || !building->AcquireSprites()) {
        // Deletes through object, because a failed cast leaves building null while the factory's
        // object still exists.
        delete object;
        return nullptr;
    }
    return building;
}

// Null means that nothing was added: construction has not begun, the placement has not been ended
// here and a held wagon is still held.
CBuilding* CPlacement::CreateBuilding(int32_t typeHash, int32_t cellX, int32_t cellY, int32_t x, int32_t y) {
    CGameMap* map = screen.map;
    CBuilding* building = map != nullptr ? NewBuilding(typeHash) : nullptr;
    if (building == nullptr) return nullptr;
    building->Place(x, y, nullptr);
    if (!map->AddBuilding(building, cellX, cellY, kOwnerPlayer)) {
        delete building;
        return nullptr;
    }
    // The wagon goes only once its camp stands; until then a cancel can still bring it back.
    if (building->GetTypeIndex() == kBuildingTypeWagonCamp) {
        // DiscardWagon empties heldWagon, so a later RestoreWagon finds nothing to bring back.
        screen.selector.DiscardWagon();
        building->selfBuilding = true;
    }
    map->ClearPropsUnderBuilding(building, cellX, cellY);
    building->StartConstruction();
    EndPlacement();
    map->InvalidateTileCache();
    screen.AddStat(kStatBuildingsBuilt, 1);
    return building;
}

void CPlacement::ReleaseCampPeople(CBuilding& camp) {
    const CWorldObject* selected = screen.selector.SingleCharacter();
    // Both lists are copied first, so the loops do not depend on the camp's own lists while people
    // leave the camp.
    CDynArray<CMapCharacter*> workers(std::max(camp.workers.count, 1));
    CDynArray<CMapCharacter*> residents(std::max(camp.residents.count, 1));
    for (CMapCharacter* worker : camp.workers)
        workers.Add(worker);
    for (CMapCharacter* resident : camp.residents)
        residents.Add(resident);
    for (CMapCharacter* worker : workers) {
        auto* character = dynamic_cast<CCharacter*>(worker);
        if (character == nullptr) continue;
        character->LeaveJob();
        character->BecomeSettler();
    }
    for (CMapCharacter* resident : residents) {
        auto* character = dynamic_cast<CCharacter*>(resident);
        if (character == nullptr) continue;
        character->LeaveHome();
        character->BecomeSettler();
        if (character == selected) screen.RefreshResidentPanel(character);
    }
}

// The camp leaves the map at once but is deleted only at the end of the map's next tick, after every
// character's target and every task has let go of it.
bool CPlacement::DismantleBuilding(CBuilding* building, bool releasePeople) {
    CGameMap* map = screen.map;
    if (building == nullptr || map == nullptr || building->GetTypeIndex() != kBuildingTypeWagonCamp)
        return false;
    if (screen.IsSelected(building)) screen.selector.Clear();
    map->RemoveBuilding(building);
    // A nonzero capacityAdded marks capacity still counted for this camp. Clearing it afterwards
    // keeps the same amount from being taken back twice.
    if (building->capacityAdded != 0) map->ApplyBuildingCapacity(building, false);
    building->capacityAdded = 0;
    if (screen.focusObject == building) screen.focusObject = nullptr;
    if (releasePeople) ReleaseCampPeople(*building);
    map->AddRemovedObject(building);
    return true;
}

void CPlacement::BreakCamp() {
    CGameMap* map = screen.map;
    CBuilding* camp = screen.selector.SingleBuilding();
    if (map == nullptr || camp == nullptr) return;
    // Worked out while the camp still stands, as the wagon is to appear at its centre.
    Vec2 cell{map->WorldToHalfCell(camp->CentreX()), map->WorldToHalfCell(camp->CentreY())};
    if (!DismantleBuilding(camp, true)) return;
    if (map->FindFreeHalfCell(cell)) {
        SpawnInfo info;
        info.owner = kOwnerPlayer;
        info.displayName = CHeapString("Covered Wagon");
        info.loadSpritesNow = true;
        map->SpawnCharacter(HashName("covered_wagon"), cell.x, cell.y, info);
    }
    map->InvalidateTileCache();
}

// The new camp's picture is checked before the old camp is taken down, so a missing picture leaves the camp
// and its residents as they were.
CBuilding* CPlacement::ConvertCamp(int32_t typeIndex) {
    CGameMap* map = screen.map;
    CBuilding* camp = screen.selector.SingleBuilding();
    CGameServices* services = FindGameServices(screen.owner);
    const BuildingType* type = services != nullptr ? services->GetBuildingType(typeIndex) : nullptr;
    if (map == nullptr || camp == nullptr || type == nullptr ||
        camp->GetTypeIndex() != kBuildingTypeWagonCamp)
        return nullptr;
    CImageResourceList* bank = screen.owner->GetImageList();
    CImageResource* sprites = bank != nullptr ? bank->Find(type->spriteSetName.CStr()) : nullptr;
    // The sprites are held only long enough to measure the frame, so both ways out below release
    // them.
    if (sprites == nullptr || !sprites->Acquire()) return nullptr;
    const CSurface* frame = sprites->GetFrame(type->intactFrame);
    if (frame == nullptr) {
        sprites->Release();
        return nullptr;
    }
    // Keeps the centre in place when the pictures differ in size: a camp centred at 500 and a new
    // frame 120 wide give x = 500 - 60 = 440.
    const int32_t x = camp->CentreX() - frame->GetWidth() / 2;
    const int32_t y = camp->CentreY() - frame->GetHeight() / 2;
    sprites->Release();
    CDynArray<CMapCharacter*> residents(std::max(camp->residents.count, 1));
    for (CMapCharacter* resident : camp->residents)
        residents.Add(resident);
    DismantleBuilding(camp, false);
    // Going through CreateBuilding means a conversion also starts construction and counts as a
    // building built. The result may be null, and the old camp is already off the map by then.
    CBuilding* converted =
        CreateBuilding(type->idHash, map->WorldToHalfCell(x), map->WorldToHalfCell(y), x, y);
    const CWorldObject* selected = screen.selector.SingleCharacter();
    // Also gathers people whose home is the camp but who were not in its list. The old camp's
    // address still serves for the comparison because the object is not deleted before the map's
    // next tick.
    for (CMapCharacter* listed : map->characters) {
        auto* character = dynamic_cast<CCharacter*>(listed);
        if (character == nullptr || character->GetHome() != camp) continue;
        residents.Add(character);
    }
    for (CMapCharacter* resident : residents) {
        auto* character = dynamic_cast<CCharacter*>(resident);
        // Someone gathered twice is handled once: after the first pass the home is no longer camp,
        // so the second entry is skipped.
        if (character == nullptr || character->GetHome() != camp) continue;
        // Nobody keeps the camp that went as a home, even when its successor could not be made.
        if (converted == nullptr || !character->TakeHome(converted)) {
            character->LeaveHome();
            character->BecomeSettler();
        }
        if (character == selected) screen.RefreshResidentPanel(character);
    }
    return converted;
}
