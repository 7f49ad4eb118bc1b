#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/OwningArray.h"
#include "game/common/DisasterKind.h"

// Where a bandit raid may appear, in map cells.
struct DisasterSpawnPoint {
    int32_t column = 0;
    int32_t row = 0;
};

// One scheduled disaster of a level. Times are in ticks; distances and speeds before display scaling.
class CDisasterDefinition {
public:
    explicit CDisasterDefinition(int32_t disasterKind) : kind(disasterKind) {}
    CDisasterDefinition(const CDisasterDefinition&) = delete;
    CDisasterDefinition& operator=(const CDisasterDefinition&) = delete;
    virtual ~CDisasterDefinition() = default;

    int32_t kind = -1;  // a DisasterKind
    int32_t cooldown = 0;
    int32_t chance = 0;                               // percent per roll; 0 never rolls
    int32_t requiredBuilding = kDisasterAnyBuilding;  // building type index the player must own
    const char* startMessage = nullptr;
    const char* endMessage = nullptr;  // null takes the kind's default
    int32_t duration = 0;              // 0: no limit
    int32_t value1 = 0;
    int32_t value2 = 33;
    int32_t damageInterval = 0;
    int32_t damage = 0;
    int32_t droughtPercent = 0;
    int32_t faminePercent = 0;
    int32_t plaguePercent = 0;
    int32_t banditMin = 0;
    int32_t banditMax = 0;
    COwningArray<DisasterSpawnPoint> spawnPoints{1};
    CDynArray<int8_t> targetTypes{1};
    int32_t turnInterval = 0;
    int32_t tornadoSpeed = 0;  // 24.8 pixels per tick
    int32_t propChance = 0;
    int32_t propInterval = 0;
    int32_t tornadoRadius = 0;
    int32_t fireMaxStrength = 0;
    int32_t fireGrowInterval = 0;
    int32_t fireSpreadInterval = 0;
    int32_t fireSpreadRadius = 0;
    int32_t fireExtraValue = 0;
    int32_t cooldownCount = 0;  // ticks since this definition last rolled, up to cooldown
};
