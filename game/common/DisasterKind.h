#pragma once

#include <cstdint>

#include "game/common/BuildingTypeIndex.h"

// The kinds of disaster, as a level's schedule, its disaster definitions and the saved disasters number them.
enum DisasterKind : int32_t {
    kDisasterDrought = 0,
    kDisasterFamine = 1,
    kDisasterPlague = 2,
    kDisasterBanditRaid = 3,
    kDisasterTornado = 4,
    kDisasterFire = 5,
    kDisasterKindCount = 6,
};

// A definition's required building: the player must own a building of any type.
inline constexpr int32_t kDisasterAnyBuilding = kBuildingTypeCount;
