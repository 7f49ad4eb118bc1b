#pragma once

#include <cstdint>

#include "engine/core/HashName.h"
#include "game/common/BuildingType.h"
#include "game/common/Footprint.h"
#include "game/map/GameMap.h"
#include "game/map/SpawnInfo.h"
#include "game/world/Building.h"

// A busy town laid out on any map: rows of the player's buildings wherever their whole footprint is free,
// then people of every kind, the player's and a band of outlaws, on free half-cells spread over the map.
// The layout depends only on the map, so the same map gets the same town.
namespace busytown {

inline bool FootprintFree(const CGameMap& map, const CFootprint& footprint, int32_t column, int32_t row) {
    for (int32_t r = 0; r < footprint.rows; ++r) {
        for (int32_t c = 0; c < footprint.columns; ++c) {
            const GridEntry* entry = map.grid.GetEntry(column + c, row + r);
            if (entry == nullptr || !entry->IsFree()) return false;
        }
    }
    return true;
}

// Answers how many were placed, at most count.
inline int32_t AddBuildings(CApplication* app, CGameMap& map, int32_t count) {
    static const char* const kTypes[] = {"house",      "farm",  "well",   "house", "generalstore",
                                         "lumbercamp", "house", "saloon", "hotel", "miningcamp"};
    int32_t placed = 0;
    for (int32_t row = 1; row < map.grid.height && placed < count; row += 7) {
        for (int32_t column = 1; column < map.grid.width && placed < count; column += 7) {
            auto* building = new CBuilding(app);
            const char* type = kTypes[placed % 10];
            if (!building->Init() || !building->SetType(HashName(type)) || building->GetType() == nullptr ||
                !FootprintFree(map, building->GetType()->footprint, column, row)) {
                delete building;
                continue;
            }
            building->Place(column * map.cellSize / 2, row * map.cellSize / 2, "");
            if (!building->AcquireSprites() || !map.AddBuilding(building, column, row, 1)) {
                delete building;
                continue;
            }
            building->SetState(kBuildingIntact);
            ++placed;
        }
    }
    return placed;
}

// One in ten of them outlaws of side 2; answers how many were placed, at most count.
inline int32_t AddPeople(CGameMap& map, int32_t count) {
    static const char* const kTypes[] = {"settler_male", "civilian_male", "civilian_female", "settler_female",
                                         "chicken",      "deputy",        "civilian_male",   "drunk",
                                         "rabbit",       "bandit"};
    const int64_t cells = int64_t{map.grid.width} * map.grid.height;
    int32_t placed = 0;
    // A stride prime to the grid's size walks every half-cell once, spread over the map.
    for (int64_t i = 0, at = 0; i < cells && placed < count; ++i, at = (at + 7919) % cells) {
        const auto column = static_cast<int32_t>(at % map.grid.width);
        const auto row = static_cast<int32_t>(at / map.grid.width);
        const GridEntry* entry = map.grid.GetEntry(column, row);
        if (entry == nullptr || !entry->IsFree()) continue;
        const char* type = kTypes[placed % 10];
        SpawnInfo info;
        info.owner = placed % 10 == 9 ? 2 : 1;
        info.loadSpritesNow = true;
        if (map.SpawnCharacter(HashName(type), column, row, info) != nullptr) ++placed;
    }
    return placed;
}

}  // namespace busytown
