#pragma once

#include <cstdint>

// The kinds of a building's panel commands (a BuildingCommand's commandId). Bit n of the level's
// disabled-command mask, which the tasks set and clear by these names, switches off the commands of kind n;
// the bit of kBuildingCommandMakeWagonCamp also keeps the covered wagon from making camp.
enum BuildingCommandKind : int32_t {
    kBuildingCommandResumeGame = 0,
    kBuildingCommandDestroy = 1,
    kBuildingCommandBorrow100 = 2,
    kBuildingCommandBorrow1000 = 3,
    kBuildingCommandRepayLoan = 4,
    kBuildingCommandBuyIrrigation = 5,
    kBuildingCommandBuyDynamite = 6,
    kBuildingCommandBuyBridge = 7,
    kBuildingCommandBuyFood = 8,
    kBuildingCommandBuyWood = 9,
    kBuildingCommandSellFood = 10,
    kBuildingCommandSellWood = 11,
    kBuildingCommandHireSheriff = 12,
    kBuildingCommandHireDeputy = 13,
    kBuildingCommandHireGunslinger = 14,
    kBuildingCommandAppointMayor = 15,
    kBuildingCommandHarvestWood = 16,
    kBuildingCommandHarvestGold = 17,
    kBuildingCommandMakeLumberCamp = 18,
    kBuildingCommandMakeMiningCamp = 19,
    kBuildingCommandCombatUpgrade = 20,
    kBuildingCommandLumberUpgrade = 21,
    kBuildingCommandMiningUpgrade = 22,
    kBuildingCommandBreakCamp = 23,
    kBuildingCommandMakeWagonCamp = 24,
    kBuildingCommandKindCount = 25,
};

// The kind's bit in the disabled-command mask; 0 for a kind the 32-bit mask cannot hold.
constexpr uint32_t BuildingCommandBit(int32_t kind) {
    return kind >= 0 && kind < 32 ? 1u << kind : 0u;
}
