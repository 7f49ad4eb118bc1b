#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "game/common/Footprint.h"

// Income or upkeep of a standing building, firing once every interval + 1 ticks.
struct ProductionRecord {
    int32_t interval = 0;
    int16_t amount = 0;   // positive income, negative upkeep
    int8_t resource = 0;  // 0 Gold, 1 Wood, 2 Food, 3 Water, 4 People
    int8_t gathered = 0;  // 1: the income is taken from a map resource source
};

// A map resource the building draws on, searched within radius cells.
struct GatherRecord {
    int8_t resource = 0;
    int8_t radius = 0;
};

// Pixel offset from the building's top-left corner, scaled to the display when a building binds.
struct WorkSpot {
    int32_t x = 0;
    int32_t y = 0;
};

// One button of the building's selection panel. Texts are constants of the table.
struct BuildingCommand {
    const char* label = nullptr;  // null for a heading button
    const char* buttonSprite = nullptr;
    int8_t commandId = 0;
    int8_t flag = 0;
    int16_t value = 0;  // condition bits the panel tests before offering the button
    const char* describeText = nullptr;
    const char* upgradeKey = nullptr;
    int8_t slot = 0;  // position 1-8 in the panel
};

// One of the 33 fixed kinds of building; made once at start-up and never changed afterwards, apart from
// the one-time display scaling of revealRadius.
struct BuildingType {
    int8_t index = -1;
    int32_t idHash = 0;
    CHeapString displayName;
    int16_t buildSeconds = 0;
    int8_t repairAmount = 0;
    int16_t rubbleTime = 990;  // half ticks
    int16_t hirePointX = 0;
    int16_t hirePointY = 0;
    int8_t workerCapacity = 0;
    int8_t residentCapacity = 0;
    int8_t peopleCapContribution = 0;
    int8_t foodCapContribution = 0;
    int8_t waterCapContribution = 0;
    int8_t prerequisiteCount = 0;
    int8_t prerequisite1 = -1;
    int8_t prerequisite2 = -1;
    int8_t repairGold = 0;
    int8_t repairWood = 0;
    int16_t goldCost = 0;
    int16_t woodCost = 0;
    CDynArray<int8_t> otherCharTypes;
    CDynArray<int8_t> builderCharTypes;
    int16_t revealRadius = 100;
    int16_t doorX = 0;
    int16_t doorY = 0;
    CFootprint footprint;
    CHeapString spriteSetName;
    int8_t intactFrame = 0;
    int8_t damagedFrame = 0;
    int32_t spriteOffsetX = 0;
    int32_t spriteOffsetY = 0;
    COwningArray<GatherRecord> gatherRecords;
    COwningArray<ProductionRecord> productionRecords;
    int8_t visitable = 1;
    int8_t notABuilding = 0;
    int8_t workFacing = 0;
    int8_t flammable = 0;
    COwningArray<WorkSpot> workSpots;
    int8_t minHealth = 0;
    int16_t maxHealth = 1;
    COwningArray<BuildingCommand> commands;
    const char* constructionSpriteName = nullptr;
    int8_t constructionFrame = 0;
    const char* rubbleSpriteName = nullptr;
    int8_t rubbleFrame = 0;
};
