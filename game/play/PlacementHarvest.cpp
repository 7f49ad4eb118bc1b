/*
 * Lets the player pick where the selected building gathers a resource. StartHarvest sets the
 * resource and a first target, HarvestPointer moves the target, and ConfirmHarvest tests it and
 * gives the building its sources before EndHarvest resets the resource to -1.
 */
#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/LinkedList.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Placement.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"

void CPlacement::StartHarvest(int32_t resource) {
    harvestResource = resource;
    const Rect& view = screen.viewRect;
    // The camera is in 1/256 pixels, so the target starts mid-view: camera 51200 and a view 400
    // wide give 200 + 200 = 400.
    harvestTargetX = screen.cameraX / 256 + view.w / 2;
    harvestTargetY = screen.cameraY / 256 + view.h / 2;
    ShowHarvestBar();
}

void CPlacement::EndHarvest() {
    if (!IsHarvesting()) return;
    harvestResource = -1;
    ReturnToMenuBar();
}

bool CPlacement::HarvestPointer(int32_t x, int32_t y, int32_t kind) {
    if (kind >= 1 && kind <= 3) ScreenToWorld(x, y, harvestTargetX, harvestTargetY);
    return true;
}

bool CPlacement::IsHarvestSiteValid(int32_t x, int32_t y, int32_t resource, const CBuilding& building) const {
    const CGameMap* map = screen.map;
    const int32_t kind = CEconomy::SourceKindOfResource(resource);
    if (map == nullptr || kind == 0) return false;
    const int32_t column = map->WorldToCell(x);
    const int32_t row = map->WorldToCell(y);
    if (map->FindPropOfKindAt(column, row, kind) == nullptr) return false;
    const int64_t range = building.GetGatherRange(resource);
    if (range <= 0) return false;
    const int64_t c = map->cellSize;
    const int64_t dx = (column - map->WorldToCell(building.CentreX())) * c;
    const int64_t dy = (row - map->WorldToCell(building.CentreY())) * c;
    // Half a cell is added to the range. With 32-pixel cells and range 3 the reach is 16 + 96 =
    // 112, so a site 3 cells across and 1 down passes (10240 against 12544) and one 3 across and 2
    // down fails (13312).
    const int64_t reach = c / 2 + range * c;
    return reach * reach >= dx * dx + dy * dy;
}

void CPlacement::ConfirmHarvest() {
    CBuilding* building = screen.selector.SingleBuilding();
    CGameMap* map = screen.map;
    if (building != nullptr && map != nullptr) {
        // A refused site returns without EndHarvest, so the player can go on choosing.
        if (!IsHarvestSiteValid(harvestTargetX, harvestTargetY, harvestResource, *building)) return;
        const int32_t kind = CEconomy::SourceKindOfResource(harvestResource);
        // Not null here, since the validity test has just found a prop of this kind in the same
        // cell.
        MapProp* prop =
            map->FindPropOfKindAt(map->WorldToCell(harvestTargetX), map->WorldToCell(harvestTargetY), kind);
        if (kind == 1 || kind == 2) {
            CLinkedList<MapProp*> connected;
            map->CollectConnectedProps(connected, prop);
            CDynArray<MapProp*> sources(connected.count > 0 ? connected.count : 1);
            for (LinkedListIter<MapProp*> it = CLinkedList<MapProp*>::Begin(&connected); it.IsValid();)
                sources.Add(it.Next());
            if (sources.count > 0) building->SetResourceSources(sources);
        }
    }
    EndHarvest();
}
