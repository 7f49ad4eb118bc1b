#pragma once

#include <cstdint>

// What the tutorial pointer can march around: a HUD button (the camp and homeless-alert buttons come and go,
// so they are looked up at each draw) or one of the top bar's counters. The tasks point it by these names.
enum PointerTarget : int32_t {
    kPointerTargetTask = 1,
    kPointerTargetMap = 2,
    kPointerTargetBuild = 3,
    kPointerTargetMakeCamp = 4,
    kPointerTargetHomelessAlert = 5,
    kPointerTargetNextUnit = 6,
    kPointerTargetGold = 7,
    kPointerTargetWood = 8,
    kPointerTargetFood = 9,
    kPointerTargetWater = 10,
    kPointerTargetPopulation = 11,
};
