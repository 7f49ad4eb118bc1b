/*
 * Builds the LevelInfo of a campaign level from constant tables. CreateLevelInfo checks the level
 * number, allocates the object and has it filled in turn with the plain values, the locked
 * building types and the disasters. The level tables are tied together by the row index in
 * kLevels: disaster and schedule rows carry it, and so do the next-level links and
 * IsCollapsedPanelLevel. Moving or inserting a level row therefore means renumbering all of these.
 * A list entry that cannot be added makes the whole build fail, and the caller then gets null
 * rather than a partly filled level.
 */
#include "game/scenario/LevelTable.h"

#include "game/common/BuildingTypeIndex.h"
#include "game/common/DisasterKind.h"

#include <iterator>
#include <new>
#include <span>

namespace {

// n must lie in 0 to 63, since a wider or negative shift is undefined. The 64-bit one keeps
// Bit(31) clear of the sign bit of an int.
constexpr uint64_t Bit(int32_t n) {
    return uint64_t{1} << n;
}
// Both ends are included: Range(0, 4) sets bits 0 to 4, which is 31. A last below first gives an
// empty mask.
constexpr uint64_t Range(int32_t first, int32_t last) {
    uint64_t mask = 0;
    for (int32_t n = first; n <= last; ++n)
        mask |= Bit(n);
    return mask;
}

// Ends a chain of levels: the row has no level to follow it.
constexpr int32_t kNoLevel = -1;
// These are bits of tools that are locked, not of tools the player has. All three bits make 1 + 2
// + 4 = 7, and a row with 0 locks none.
constexpr int32_t kAllTools = 7;  // irrigation, dynamite and bridge
constexpr int32_t kIrrigation = 1;
// 1 + 4, which locks irrigation and the bridge and leaves dynamite, bit 2, open.
constexpr int32_t kIrrigationBridge = 5;

struct Trade {
    // Each number must fit a signed byte, so 127 is the ceiling; the highest price in the table is
    // 45.
    int8_t buy, sell, batch;
};
constexpr Trade kNoTrade = {0, 0, 0};
constexpr Trade kUsualTrade = {20, 5, 10};

// The rows are filled by position, so a field added or moved here has to be added or moved in
// every row, in the same place. Two neighbours of one type that are swapped still compile.
struct LevelRow {
    const char* title;
    const char* area;
    // An index into kLevels, or kNoLevel. Followed from row 0 the links run 0, 1, 2, 3, 10, 17,
    // 22, 23, 24, 25, 26 and stop there; two shorter chains are 7 to 8 and 19 to 20.
    int32_t next;
    // One bit per statistic shown. FillValues narrows the mask to 32 bits, so bit 31 is the last
    // that would survive; the rows go no higher than bit 18.
    uint64_t stats;
    // 16-bit amounts, up to 32767; the largest in the table is 10000.
    int16_t gold, wood, food, water;
    // No row starts with more food or water than its cap here allows, though some start exactly at
    // it.
    int16_t foodCap, waterCap, peopleCap;
    int32_t arrivalSeconds;
    // Whole seconds here; FillValues turns them into fixed point.
    int32_t lockedTools;
    Trade woodTrade, foodTrade;
    // Bit n locks building type n. A row can take a shared mask and open one type again, as
    // kTutorialLocked & ~Bit(19) does.
    uint64_t lockedBuildings;
    const char* intro;
};

// Building types the early levels keep locked: the sheriff's office and everything from the saloon to the
// welcome sign, with the wagon camp and the outhouse on top for the first tutorials.
constexpr uint64_t kTownLocked = Bit(0) | Range(4, 27);
// Types 0, 1, 4 to 27 and 31, which FillLockedBuildings turns into 27 list entries.
constexpr uint64_t kTutorialLocked = kTownLocked | Bit(1) | Bit(31);
// The same without type 1, so that type becomes available while 31 stays locked.
constexpr uint64_t kLateTutorialLocked = kTownLocked | Bit(31);

// clang-format off
// title, area, next | statistics shown | stock gold, wood, food, water | caps food, water, people |
// arrival s | locked tools | wood trade, food trade | locked building types | intro
constexpr LevelRow kLevels[] = {
    {"Tutorial: Scene 1", "Chippewa", 1, Bit(3) | Bit(10),
     0, 0, 50, 50, 50, 50, 10, 300, kAllTools, kNoTrade, kNoTrade, kTutorialLocked,
     "Bandits ride on Chippewa. Pin on the star, round up your deputies and run the varmints out of town."},
    {"Tutorial: Scene 2", "Chippewa", 2, Bit(0) | Bit(1) | Bit(4),
     0, 50, 35, 35, 35, 35, 2, 300, kAllTools, {10, 5, 10}, {10, 5, 10}, kTutorialLocked,
     "The bandits left Chippewa in tatters. Gather up the loot and timber, mend the bank and find a vein of gold."},
    {"Tutorial: Scene 3", "Chippewa Woods", 3, Range(0, 4) | Bit(12),
     150, 75, 5, 20, 35, 35, 2, 55, kAllTools, {20, 10, 10}, {20, 10, 10}, kLateTutorialLocked,
     "Newcomers keep arriving in Chippewa Woods. Find them homes and jobs before they lose heart."},
    {"Hope River Hustle", "Hope River", 10, Range(0, 15) | Bit(17) | Bit(18),
     300, 300, 25, 25, 35, 35, 3, 85, kAllTools, {30, 15, 20}, {20, 10, 10}, kTownLocked,
     "Hope River is yours to build. Grow a real town on its banks, and mind the weather and the outlaws."},
    {"Tutorial: Fire", "Hope River", kNoLevel, Bit(3) | Bit(11) | Bit(18),
     200, 200, 50, 50, 50, 50, 1, 300, kAllTools, kNoTrade, kNoTrade, kTutorialLocked & ~Bit(19),
     "Dry timber burns fast. Learn how your townsfolk fight a fire before it takes the whole street."},
    {"Rubble Trouble", "Granite Pass", kNoLevel, Range(0, 2) | Range(4, 12),
     200, 0, 0, 0, 35, 35, 2, 300, kAllTools, kUsualTrade, kUsualTrade, kTownLocked,
     "A rockslide has buried the road through Granite Pass. Clear the way and get the town on its feet."},
    {"A Bridge Too Far", "Hollister Island", kNoLevel, Range(0, 6) | Bit(11) | Bit(12),
     110, 0, 15, 15, 35, 35, 4, 90, kAllTools, kUsualTrade, kUsualTrade,
     Bit(0) | Bit(4) | Range(6, 11) | Bit(13) | Bit(14) | Bit(16) | Bit(18) | Bit(20) | Range(22, 27),
     "Hollister Island lies across deep water. Your people will need a bridge to reach the far shore."},
    {"The Tres Friends", "Whiskey Ravine", 8, Range(0, 2) | Bit(4) | Range(7, 13),
     350, 350, 100, 50, 100, 100, 9, 300, kAllTools, kUsualTrade, kUsualTrade, kTownLocked,
     "Three old friends have come to Whiskey Ravine with a plan. Help them turn it into a town."},
    {"The Magnificent Six", "Peddler's Canyon", kNoLevel, Range(0, 13),
     0, 0, 10, 10, 35, 35, 6, 300, kAllTools, kNoTrade, kNoTrade, kTownLocked,
     "Peddler's Canyon is under the thumb of a gang. Six brave souls have agreed to stand up to them."},
    {"Chicken Run", "Happy Town", kNoLevel, Bit(1) | Bit(2) | Bit(4) | Bit(11) | Bit(12),
     10000, 0, 100, 100, 100, 100, 2, 300, kIrrigationBridge, kUsualTrade, kUsualTrade, kTownLocked,
     "The chickens of Happy Town have broken loose. Round them up before they scatter over the hills."},
    {"Lightning Bluff", "Lightning Bluff", 17, Range(0, 15) | Bit(17) | Bit(18),
     300, 300, 25, 25, 35, 35, 0, 120, kIrrigation, {35, 15, 20}, {25, 10, 10},
     Bit(7) | Bit(9) | Bit(10) | Bit(20) | Range(22, 26),
     "Storms gather over Lightning Bluff. Build a town that can ride out whatever the sky throws at it."},
    {"Defend the Bank", "Sweetwater Springs", kNoLevel, Range(0, 12) | Range(14, 18),
     300, 300, 25, 25, 35, 35, 2, 75, kIrrigation, {30, 10, 20}, {20, 5, 10}, Bit(25) | Bit(26),
     "The bank of Sweetwater Springs holds the town's fortune, and every outlaw around knows it. Guard it."},
    {"Train Trouble", "West of Lightning Bluff", kNoLevel, Range(0, 4) | Range(7, 11),
     0, 0, 35, 35, 35, 35, 7, 300, kAllTools, kUsualTrade, kUsualTrade, kTownLocked,
     "The railroad is coming west of Lightning Bluff. Keep the line open and the trains running."},
    {"It's a Trappe!", "Trappe Canyon", kNoLevel, Range(0, 2) | Range(4, 11),
     0, 0, 50, 0, 50, 0, 1, 300, kAllTools, kUsualTrade, kUsualTrade, kTownLocked,
     "Someone has gone missing in Trappe Canyon. Search its twisting paths and bring them home."},
    {"Irrigation", "McCready Valley", kNoLevel, Range(0, 2) | Range(4, 11),
     600, 300, 35, 35, 35, 35, 1, 100, kAllTools, kUsualTrade, kUsualTrade, kTownLocked & ~Bit(19),
     "McCready Valley is parched. Dig ditches to bring the river's water to the fields."},
    {"Wong Way", "Wong Family Manor", kNoLevel, Range(0, 2) | Range(4, 11),
     0, 0, 40, 0, 40, 35, 0, 300, kIrrigation, kUsualTrade, kUsualTrade, kTownLocked,
     "A stranger seeks the road to the Wong Family Manor. Lead the way through unfriendly country."},
    {"Hide N Boom", "Happy Town", kNoLevel, Bit(1) | Bit(2) | Bit(4) | Bit(11) | Bit(12),
     10000, 0, 100, 100, 100, 100, 1, 300, kIrrigationBridge, kUsualTrade, kUsualTrade, kTownLocked,
     "Treasure lies hidden around Happy Town, some of it under solid rock. A little dynamite should help."},
    {"Paradise Falls", "Paradise Falls", 22, Range(0, 15) | Bit(17) | Bit(18),
     300, 300, 25, 25, 35, 35, 2, 100, 0, {45, 25, 20}, {35, 15, 10}, Bit(25) | Bit(26),
     "Paradise Falls is as lovely as its name, and as dangerous. Make it a town worth the trip."},
    {"Fertilizer", "Steaming Butte", kNoLevel, Range(0, 2) | Bit(4) | Range(9, 13),
     0, 300, 15, 0, 50, 30, 1, 1, kIrrigation, {30, 25, 20}, {25, 15, 10}, kTownLocked,
     "Nothing grows on Steaming Butte yet. Settlers pour in by the minute, and every one of them is hungry."},
    {"Getting the Posse Back Together", "Dillard Trail", 20, Range(0, 13),
     0, 0, 35, 0, 35, 35, 2, 3000, kAllTools, kUsualTrade, kUsualTrade, kTownLocked,
     "The old posse has scattered along the Dillard Trail. Ride out and gather them one by one."},
    {"The Bank Job", "Bixby", kNoLevel, Range(0, 13),
     300, 300, 35, 10, 35, 35, 6, 3000, kAllTools, kUsualTrade, kUsualTrade,
     Bit(0) | Bit(4) | Range(6, 11) | Bit(14) | Bit(16) | Bit(18) | Bit(20) | Range(22, 27),
     "Word is that the bank in Bixby will be robbed. Be ready before the gang rides into town."},
    {"Hidden Bridge Level", "Island Town", kNoLevel, Bit(11) | Bit(16),
     0, 0, 100, 100, 100, 100, 1, 300, kIrrigation, kUsualTrade, kUsualTrade, kTownLocked,
     "You have found the secret way to Island Town. See what lies on the other side."},
    {"The Mad Russian's Valley", "Ivanov Valley", 23, Range(0, 2) | Range(4, 13) | Bit(18),
     0, 0, 35, 0, 35, 0, 5, 3000, kIrrigationBridge, kUsualTrade, kUsualTrade, kTownLocked,
     "A madman rules Ivanov Valley from his hideout. Find a way in without losing your people."},
    {"Paradise Falls", "Paradise Falls", 24, Range(0, 13) | Bit(18),
     100, 100, 20, 25, 35, 35, 3, 100, 0, {30, 15, 20}, {25, 10, 10}, Range(22, 26),
     "You are back in Paradise Falls, with less to start on and more trouble on the way."},
    {"Bandit Traitor", "Copperhead Canyon", 25, Range(0, 13) | Bit(18),
     0, 0, 35, 0, 35, 35, 3, 300, kAllTools, kUsualTrade, kUsualTrade, kLateTutorialLocked,
     "A bandit of Copperhead Canyon wants to change sides. Can he be trusted?"},
    {"Final Showdown", "Russian town", 26, Range(0, 4) | Range(7, 14) | Bit(16) | Bit(18),
     0, 20, 35, 35, 35, 35, 0, 90, 0, {40, 10, 20}, {20, 5, 10}, 0,
     "It all comes down to this. Build, arm and hold out for the last train."},
    {"End Credits", "End Credits", kNoLevel, 0,
     0, 0, 10000, 0, 10000, 0, 0, 1000, 0, {40, 10, 20}, {20, 5, 10}, 0,
     "The frontier is tamed. Sit back and meet the folks who made it happen."},
};
// clang-format on
static_assert(std::size(kLevels) == kLevelCount, "one row per level of the campaign");

// A map cell, column first. Bandit spawn points are given this way.
struct Cell {
    int32_t column, row;
};

// One disaster that a level can have. Several rows may share a level, and they are added in table
// order. As in LevelRow the values go by position, with the trailing lists left out where a row
// has none.
struct DisasterRow {
    // Index into kLevels. A row whose level is not in the campaign would simply never match.
    int8_t level;
    // Also the index into both message tables, so it must be from 0 to kDisasterKindCount - 1.
    int8_t kind;
    // The building is a type from BuildingTypeIndex.h, or kDisasterAnyBuilding where no particular
    // one is named.
    int32_t chance, cooldownSeconds, building, durationSeconds;
    int32_t value1, value2;
    int32_t damageSeconds, damage;
    // drought, famine, plague: the percent; bandit raid: fewest, most; tornado: turn interval s, speed,
    // prop chance, prop interval s, radius; fire: maximum intensity, growth interval s, spread interval s,
    // spread radius, fifth value.
    int32_t kindValues[5];
    // Only a bandit raid's row has its cells and targets read; for the other kinds SetKindValues
    // ignores them.
    std::span<const Cell> spawnCells = {};
    std::span<const int8_t> targets = {};
};

// The disaster rows hold spans, which point at these arrays and do not copy them. The arrays must
// therefore live as long as the table, which is why they stand at namespace scope and not inside
// the rows.
constexpr Cell kHopeRiverCells[] = {{72, 5}, {72, 6}};
constexpr Cell kLightningBluffCells[] = {{38, 77}, {40, 77}, {1, 76}, {2, 50}, {33, 33}};
constexpr Cell kSweetwaterCells[] = {{24, 43}, {25, 42}, {40, 2}, {14, 41}, {1, 31}};
constexpr int8_t kBankTarget[] = {kBuildingTypeBank};
constexpr Cell kParadiseCells[] = {{76, 55}, {74, 55}, {75, 55}, {70, 1}, {71, 1}};
// Added one by one in this order. A raid row without targets, such as Hope River's, adds none.
constexpr int8_t kParadiseTargets[] = {kBuildingTypeBank, kBuildingTypeSaloon, kBuildingTypeSheriffsOffice};
constexpr Cell kParadise2Cells[] = {{76, 55}, {74, 55}, {70, 1}, {36, 77}, {37, 77}};

// clang-format off
// level, kind | chance %, cooldown s, needs building, duration s | values | damage interval s, amount | kind values
constexpr DisasterRow kDisasters[] = {
    {3, kDisasterDrought, 10, 120, kBuildingTypeWell, 30, 0, 33, 0, 0, {25}},
    {3, kDisasterFamine, 12, 150, kBuildingTypeFarm, 50, 15, 21, 0, 0, {50}},
    {3, kDisasterPlague, 10, 240, kBuildingTypeFarm, 0, 10, 31, 0, 0, {75}},
    {3, kDisasterBanditRaid, 5, 220, kBuildingTypeSaloon, 0, 5, 0, 0, 0, {1, 2}, kHopeRiverCells},
    {3, kDisasterTornado, 5, 200, kBuildingTypeGeneralStore, 120, 0, 33, 1, 4, {10, 179, 5, 5, 200}},
    {3, kDisasterFire, 7, 150, kBuildingTypeRanch, 0, 0, 33, 5, 1, {5, 20, 20, 200, 1}},
    {4, kDisasterFire, 100, 25, kBuildingTypeHouse, 0, 0, 33, 5, 1, {5, 20, 20, 200, 1}},
    {10, kDisasterDrought, 15, 200, kBuildingTypeWell, 60, 10, 20, 0, 0, {50}},
    {10, kDisasterFamine, 15, 220, kBuildingTypeWell, 60, 12, 21, 0, 0, {50}},
    {10, kDisasterPlague, 15, 180, kDisasterAnyBuilding, 0, 10, 31, 0, 0, {50}},
    {10, kDisasterBanditRaid, 10, 200, kBuildingTypeWell, 0, 0, 33, 0, 0, {1, 3}, kLightningBluffCells},
    {10, kDisasterTornado, 15, 200, kDisasterAnyBuilding, 120, 0, 33, 1, 4, {10, 179, 10, 5, 200}},
    {10, kDisasterFire, 12, 200, kDisasterAnyBuilding, 0, 10, 20, 5, 1, {5, 20, 50, 200, 1}},
    {11, kDisasterDrought, 0, 10, kBuildingTypeWell, 120, 0, 33, 0, 0, {50}},
    {11, kDisasterFamine, 0, 7, kBuildingTypeRanch, 120, 0, 33, 0, 0, {50}},
    {11, kDisasterBanditRaid, 95, 100, kBuildingTypeBank, 0, 0, 33, 0, 0, {2, 4}, kSweetwaterCells, kBankTarget},
    {11, kDisasterFire, 8, 120, kDisasterAnyBuilding, 0, 10, 20, 1, 2, {5, 20, 40, 300, 1}},
    {17, kDisasterDrought, 15, 180, kDisasterAnyBuilding, 190, 10, 20, 0, 0, {50}},
    {17, kDisasterFamine, 10, 180, kDisasterAnyBuilding, 100, 10, 21, 0, 0, {50}},
    {17, kDisasterPlague, 15, 180, kDisasterAnyBuilding, 0, 15, 31, 0, 0, {75}},
    {17, kDisasterBanditRaid, 12, 180, kBuildingTypeWell, 0, 10, 0, 0, 0, {1, 4}, kParadiseCells, kParadiseTargets},
    {17, kDisasterTornado, 15, 200, kDisasterAnyBuilding, 100, 0, 33, 1, 5, {10, 179, 5, 5, 200}},
    {17, kDisasterFire, 15, 100, kDisasterAnyBuilding, 0, 15, 20, 4, 2, {5, 10, 40, 200, 1}},
    {23, kDisasterDrought, 0, 180, kDisasterAnyBuilding, 190, 10, 20, 0, 0, {50}},
    {23, kDisasterFamine, 10, 180, kDisasterAnyBuilding, 100, 10, 21, 0, 0, {50}},
    {23, kDisasterPlague, 15, 180, kDisasterAnyBuilding, 0, 15, 31, 0, 0, {75}},
    {23, kDisasterBanditRaid, 5, 180, kBuildingTypeFarm, 0, 10, 0, 0, 0, {1, 4}, kParadise2Cells},
    {23, kDisasterTornado, 5, 200, kDisasterAnyBuilding, 100, 0, 33, 1, 5, {10, 179, 5, 5, 200}},
    {23, kDisasterFire, 5, 100, kDisasterAnyBuilding, 0, 15, 20, 4, 2, {5, 10, 40, 200, 1}},
    {25, kDisasterDrought, 5, 180, kDisasterAnyBuilding, 190, 10, 20, 0, 0, {50}},
    {25, kDisasterFamine, 5, 180, kDisasterAnyBuilding, 100, 10, 21, 0, 0, {50}},
    {25, kDisasterPlague, 5, 180, kDisasterAnyBuilding, 0, 15, 31, 0, 0, {75}},
    {25, kDisasterTornado, 2, 200, kDisasterAnyBuilding, 100, 0, 33, 1, 5, {10, 179, 5, 5, 200}},
    {25, kDisasterFire, 5, 200, kDisasterAnyBuilding, 0, 15, 20, 4, 2, {5, 10, 40, 200, 1}},
};
// clang-format on

struct ScheduleRow {
    // The level's index in kLevels, with one row for each level that has disasters.
    int8_t level;
    int32_t maxDisasters, rollSeconds;
};
// The levels here are the same seven that appear in kDisasters. A level given disaster rows needs
// a row here too, or SetDisasterLimits is not called for it. Level 17, for instance, passes a
// maximum of 3 and a roll time of 80 seconds.
constexpr ScheduleRow kSchedules[] = {{3, 1, 80},  {4, 1, 2},   {10, 2, 80}, {11, 2, 60},
                                      {17, 3, 80}, {23, 1, 80}, {25, 1, 80}};

// Indexed by kind; plagues, raids and tornadoes have no end message of their own.
constexpr const char* kStartMessages[kDisasterKindCount] = {
    "A drought has struck! The wells are running low.",
    "Famine! The crops are failing.",
    "A plague has broken out and is spoiling the food stores!",
    "Bandits are riding on the town!",
    "A tornado is tearing across the land!",
    "Fire! A building has gone up in flames!",
};
// The three nulls hold the places of the kinds without a message. Without them the fire's text
// would move up and be given to the plague.
constexpr const char* kEndMessages[kDisasterKindCount] = {
    "The rains have come back at last.", "The fields are green again.", nullptr, nullptr, nullptr,
    "The flames have died down.",
};

// Hands the row's five kind values to the setters of its kind; how many are read, and what they
// mean, depends on that kind. A drought row written {25} has zeros in the other four, and only the
// 25 is used. The result is false only when a raid's spawn point or target cannot be added.
bool SetKindValues(LevelInfo& info, const DisasterRow& row) {
    const int32_t* v = row.kindValues;
    switch (row.kind) {
        case kDisasterDrought:
            info.SetDroughtValue(v[0]);
            return true;
        case kDisasterFamine:
            info.SetFamineValue(v[0]);
            return true;
        case kDisasterPlague:
            info.SetPlagueValue(v[0]);
            return true;
        case kDisasterBanditRaid:
            // The fewest and the most bandits: {2, 4} for level 11 sets 2 and 4.
            info.SetBanditCountMin(v[0]);
            info.SetBanditCountMax(v[1]);
            for (const Cell& cell : row.spawnCells) {
                if (!info.AddBanditSpawnPoint(cell.column, cell.row)) return false;
            }
            for (int8_t target : row.targets) {
                if (!info.AddBanditTarget(target)) return false;
            }
            return true;
        case kDisasterTornado:
            // For {10, 179, 5, 5, 200} this sets turn interval 10, speed 179, prop chance 5, prop
            // interval 5 and radius 200.
            info.SetTornadoTurnInterval(v[0]);
            info.SetTornadoSpeed(v[1]);
            info.SetTornadoPropChance(v[2]);
            info.SetTornadoPropInterval(v[3]);
            info.SetTornadoRadius(v[4]);
            return true;
        // Fire has no case of its own, so any other kind lands here as well. A new kind needs a
        // case above, or its values are stored as a fire's.
        default:
            info.SetFireMaxIntensity(v[0]);
            info.SetFireGrowthInterval(v[1]);
            info.SetFireSpreadInterval(v[2]);
            info.SetFireSpreadRadius(v[3]);
            info.SetFireExtraValue(v[4]);
            return true;
    }
}

bool AddDisasterRow(LevelInfo& info, const DisasterRow& row) {
    // This has to come first: the setters below name no disaster, so they depend on the one just
    // added. If it fails, nothing of this row may be set, or it would land on the wrong entry.
    if (!info.AddDisaster(row.kind)) return false;
    info.SetDisasterChance(row.chance);
    info.SetDisasterCooldown(row.cooldownSeconds);
    info.SetDisasterBuilding(row.building);
    info.SetDisasterDuration(row.durationSeconds);
    // Passed on as a pair, in table order.
    info.SetDisasterValues(row.value1, row.value2);
    info.SetDisasterDamageInterval(row.damageSeconds);
    info.SetDisasterDamage(row.damage);
    info.SetDisasterStartMessage(kStartMessages[row.kind]);
    // Null for plagues, raids and tornadoes.
    info.SetDisasterEndMessage(kEndMessages[row.kind]);
    return SetKindValues(info, row);
}

// Sets the level's limits, then adds each of its disasters. Level 11 gets the limits 2 and 60 and
// four disasters. A level found in neither table is left without any, and that counts as success.
bool FillDisasters(LevelInfo& info, int32_t level) {
    for (const ScheduleRow& schedule : kSchedules) {
        if (schedule.level == level) info.SetDisasterLimits(schedule.maxDisasters, schedule.rollSeconds);
    }
    for (const DisasterRow& row : kDisasters) {
        // Stops at the first row that cannot be added. The rows before it stay in info, which the
        // caller is expected to discard.
        if (row.level == level && !AddDisasterRow(info, row)) return false;
    }
    return true;
}

// Turns the mask into a list of type numbers, in rising order and without duplicates: Bit(25) |
// Bit(26) adds 25 and then 26. An empty mask adds nothing and succeeds.
bool FillLockedBuildings(LevelInfo& info, uint64_t mask) {
    // The bound is the width of the mask, which also keeps each type within the int8_t it is
    // stored as.
    for (int32_t type = 0; type < 64; ++type) {
        if ((mask & Bit(type)) != 0 && !info.lockedBuildingTypes.Add(static_cast<int8_t>(type))) return false;
    }
    return true;
}

// Copies the fields that need no list, so this step has no failure to report.
void FillValues(LevelInfo& info, const LevelRow& row) {
    info.title = row.title;
    info.areaName = row.area;
    info.introText = row.intro;
    info.nextLevel = row.next;
    // The cast drops bits 32 and up, so a statistic numbered that high would vanish without a
    // warning.
    info.statsMask = static_cast<uint32_t>(row.stats);
    info.startGold = row.gold;
    info.startWood = row.wood;
    info.startFood = row.food;
    info.startWater = row.water;
    info.foodCap = row.foodCap;
    info.waterCap = row.waterCap;
    info.peopleCap = row.peopleCap;
    // Eight fractional bits: 300 seconds become 76800. The disaster times are different, as they
    // go to their setters in plain seconds.
    info.arrivalSeconds = row.arrivalSeconds * 256;
    info.lockedToolBits = row.lockedTools;
    info.woodBuyPrice = row.woodTrade.buy;
    info.woodSellPrice = row.woodTrade.sell;
    info.woodBatch = row.woodTrade.batch;
    info.foodBuyPrice = row.foodTrade.buy;
    info.foodSellPrice = row.foodTrade.sell;
    info.foodBatch = row.foodTrade.batch;
}

// level must already be known to lie within kLevels, as CreateLevelInfo makes sure.
bool FillLevelInfo(LevelInfo& info, int32_t level) {
    FillValues(info, kLevels[level]);
    // If the locked types cannot all be stored, the disasters are not tried.
    return FillLockedBuildings(info, kLevels[level].lockedBuildings) && FillDisasters(info, level);
}

}  // namespace

// The caller owns the result and must delete it. Null means a level outside 0 to kLevelCount - 1,
// no memory for the object, or a list that could not be filled. The allocation does not throw, so
// the null test is what catches a shortage.
LevelInfo* CreateLevelInfo(int32_t level) {
    if (level < 0 || level >= kLevelCount) return nullptr;
    auto* info = new (std::nothrow) LevelInfo;
    if (info == nullptr) return nullptr;
    info->index = level;
    if (FillLevelInfo(*info, level)) return info;
    // A level that lacks some locks or disasters would look complete to its user, so it is deleted
    // here.
    delete info;
    return nullptr;
}

// True for the rows Tutorial: Scene 1, Tutorial: Fire, Chicken Run, Hide N Boom, Hidden Bridge
// Level and End Credits. The numbers are positions in kLevels and must follow any change of order
// there. An index outside the campaign gives false.
bool IsCollapsedPanelLevel(int32_t level) {
    return level == 0 || level == 4 || level == 9 || level == 16 || level == 21 || level == 26;
}
