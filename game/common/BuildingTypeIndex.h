#pragma once

#include <cstdint>

// Building types by their index in the type table (kBuildingTypeSheriffsOffice, ... kBuildingTypeHouse, ...),
// one constant per line of BuildingTypes.inc, where each stands beside its key.
enum BuildingTypeIndex : int32_t {
#define DV_BUILDING_TYPE(index, constant, key) constant = (index),
#include "game/common/BuildingTypes.inc"
#undef DV_BUILDING_TYPE
};

inline constexpr int32_t kBuildingTypeCount = 0
// NOLINTNEXTLINE(bugprone-macro-parentheses): each type is one term of the sum.
#define DV_BUILDING_TYPE(index, constant, key) +1
#include "game/common/BuildingTypes.inc"
#undef DV_BUILDING_TYPE
    ;
