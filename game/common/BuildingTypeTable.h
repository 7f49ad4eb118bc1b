#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"

// HashName of the key of building type index; 0 outside 0..32.
int32_t BuildingTypeHash(int32_t index);
// The key of building type index ("farm"); null outside 0..32.
const char* BuildingTypeKey(int32_t index);
// The first index whose key hashes to the value; -1 when none does.
int32_t FindBuildingTypeIndex(int32_t hash);
// Appends the 33 types in index order. False at the first record that cannot be made; the records
// appended so far stay in the array.
bool CreateBuildingTypes(COwningArray<BuildingType>& types);
// Brings every reveal radius to the device: v * displayScale >> 8 (displayScale in 1/256).
void ScaleBuildingTypes(COwningArray<BuildingType>& types, int32_t displayScale);
