#pragma once

// The level statistics that world objects, disasters and scripts raise, in the order the gameplay screen
// keeps and saves them; the end-of-level statistics label each.
enum LevelStat : int {
    kStatGoldSpent = 0,
    kStatWoodUsed = 1,
    kStatFoodEaten = 2,
    kStatHighestPopulation = 3,
    kStatBuildingsBuilt = 4,
    kStatTotalDrunks = 5,
    kStatDrunksReformed = 6,
    kStatLawmenHired = 7,
    kStatLawmenLost = 8,
    kStatGunslingersHired = 9,
    kStatBanditsDefeated = 10,
    kStatBuildingsDestroyed = 11,
    kStatTreesCutDown = 12,
    kStatTornadosDodged = 13,
    kStatPlaguesEndured = 14,
    kStatDroughtsLicked = 15,
    kStatTownsfolkRunOff = 16,
    kStatFaminesStomached = 17,
    kStatFiresExtinguished = 18,
};
inline constexpr int kLevelStatCount = 19;
