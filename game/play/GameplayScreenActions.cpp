#include "game/play/GameplayScreen.h"

#include "game/map/GameMap.h"
#include "game/world/Building.h"

// What the characters' orders ask of the screen beyond the AI's searches.

CDynArray<CWorldObject*>* CGameplayScreen::CollectBurningBuildings(int32_t side) {
    queryResults.RemoveAll();
    if (map == nullptr) return &queryResults;
    for (CMapBuilding* building : map->buildings) {
        const auto* burning = dynamic_cast<const CBuilding*>(building);
        if (burning != nullptr && burning->GetOwner() == side && burning->burning) queryResults.Add(building);
    }
    return &queryResults;
}
