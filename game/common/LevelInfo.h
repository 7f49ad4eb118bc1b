#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/OwningArray.h"
#include "game/common/DisasterDefinition.h"

// The descriptor of one campaign level: texts, start values, locks, trade terms and disaster schedule.
// It owns its lists and disaster definitions. The disaster setters act on the definition added last and do
// nothing without one; a kind's own setters also do nothing when that definition is of another kind.
// Seconds are stored as ticks (x 33).
class LevelInfo {
public:
    LevelInfo() = default;
    LevelInfo(const LevelInfo&) = delete;
    LevelInfo& operator=(const LevelInfo&) = delete;
    virtual ~LevelInfo() = default;

    void SetDisasterLimits(int32_t count, int32_t seconds);
    // False when the definition cannot be made; nothing is added then.
    bool AddDisaster(int32_t kind);
    void SetDisasterCooldown(int32_t seconds);
    void SetDisasterChance(int32_t percent);
    void SetDisasterBuilding(int32_t buildingType);
    void SetDisasterStartMessage(const char* text);
    void SetDisasterEndMessage(const char* text);
    void SetDisasterDuration(int32_t seconds);
    void SetDisasterValues(int32_t first, int32_t second);
    void SetDisasterDamageInterval(int32_t seconds);
    void SetDisasterDamage(int32_t amount);
    void SetDroughtValue(int32_t value);
    void SetFamineValue(int32_t value);
    void SetPlagueValue(int32_t value);
    void SetBanditCountMin(int32_t count);
    void SetBanditCountMax(int32_t count);
    // False only when the point cannot be stored.
    bool AddBanditSpawnPoint(int32_t cellX, int32_t cellY);
    bool AddBanditTarget(int32_t buildingType);
    void SetTornadoTurnInterval(int32_t seconds);
    void SetTornadoSpeed(int32_t value);
    void SetTornadoPropChance(int32_t percent);
    void SetTornadoPropInterval(int32_t seconds);
    void SetTornadoRadius(int32_t value);
    void SetFireMaxIntensity(int32_t value);
    void SetFireGrowthInterval(int32_t seconds);
    void SetFireSpreadInterval(int32_t seconds);
    void SetFireSpreadRadius(int32_t value);
    void SetFireExtraValue(int32_t value);

    int32_t index = -1;
    const char* title = nullptr;
    const char* areaName = nullptr;
    const char* introText = nullptr;
    int32_t nextLevel = -1;
    uint32_t statsMask = 0;  // bit i: the end-of-level statistics show LevelStat i
    int16_t startGold = 0;
    int16_t startWood = 0;
    int16_t startFood = 0;
    int16_t startWater = 0;
    int16_t foodCap = 0;
    int16_t waterCap = 0;
    int16_t peopleCap = 0;
    int32_t arrivalSeconds = 0;  // 8.8 seconds between settler arrivals
    CDynArray<int8_t> lockedBuildingTypes;
    CDynArray<int8_t> lockedTools;  // 0 irrigation, 1 dynamite, 2 bridge
    int32_t lockedToolBits = 0;
    int8_t woodBuyPrice = 0;
    int8_t woodSellPrice = 0;
    int8_t woodBatch = 0;
    int8_t foodBuyPrice = 0;
    int8_t foodSellPrice = 0;
    int8_t foodBatch = 0;
    int32_t maxDisasters = 1;
    int32_t rollInterval = 0;
    COwningArray<CDisasterDefinition> disasters;

private:
    CDisasterDefinition* Last();
    CDisasterDefinition* LastOfKind(int32_t kind);
};
