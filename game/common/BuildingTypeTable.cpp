/*
 * Holds the fixed data of the building types in constant tables and builds the BuildingType
 * records from them. CreateBuildingTypes adds a record for each index and has FillType copy the
 * rows at that index; the tables are joined by position, except the economy rows, which name their
 * type. Compile-time checks compare the row counts and the footprint sizes. ScaleBuildingTypes is
 * a separate step after creation and must run once, because it overwrites the radius it reads. The
 * lookups between index, key and hash use the constant keys alone and work before any record
 * exists.
 */
#include "game/common/BuildingTypeTable.h"

#include <array>
#include <iterator>
#include <span>
#include <string_view>

#include "engine/core/HashName.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/CharacterTypeIndex.h"

namespace {

// clang-format off
// Level files, saved games and scripts name building types by the hash of these keys, in index order.
constexpr const char* kKeys[kBuildingTypeCount] = {
#define DV_BUILDING_TYPE(index, constant, key) key,
#include "game/common/BuildingTypes.inc"
#undef DV_BUILDING_TYPE
};

// Each line of the list expands to one comparison with a counter that starts at 0, so a gap, a
// repeat or a swap stops the build. With the indexes 0, 1, 3 the third line compares 3 with 2 and
// the result is false. The tables below are read by position, so a wrong number would pair a key
// with another type's data.
constexpr bool IndexesInOrder() {
    int32_t position = 0;
#define DV_BUILDING_TYPE(index, constant, key) \
    if ((index) != position++) return false;
#include "game/common/BuildingTypes.inc"
#undef DV_BUILDING_TYPE
    return true;
}
static_assert(IndexesInOrder(), "BuildingTypes.inc numbers its types by their line");

// Marks an unused prerequisite. It cannot be 0, since 0 is a real type index: the Town Hall needs
// types 11 and 0.
constexpr int8_t kNone = -1;

// One type's costs, health, capacities and timings, filled purely by position, so a value added or
// left out shifts all that follow it. The House row reads as 20 seconds, 45 gold, 50 wood and 120
// health, then no minimum health, no workers, 4 residents and 5 towards the people cap; each of
// its repair steps restores 6 health for 1 gold and 2 wood.
struct MainRow {
    const char* name;
    const char* spriteSet;
    // 16 bits wide like the fields they fill, so 32767 is the ceiling; the highest entry is the
    // 30000 health of the Rock at index 3.
    int16_t buildSeconds, goldCost, woodCost, maxHealth;
    // Limited to 127 by int8_t. A larger constant in a braced row is a narrowing error and does
    // not compile, so raising a cap beyond that means widening the field here and in BuildingType.
    int8_t minHealth, workers, residents, peopleCap, foodCap, waterCap;
    // Indexes into this same table: the Bank's 9 and 10 are the Town Hall and the Blacksmith.
    // Inserting a type in the middle would mean renumbering these as well.
    int8_t prerequisite1, prerequisite2;
    int8_t repairAmount, repairGold, repairWood;
    // Rubble time counts half ticks. At 991 ticks for 30 seconds, about 33 a second, the common
    // 165 comes to roughly 2.5 seconds. The reveal radius is stored before display scaling.
    int16_t rubbleTime, revealRadius;
};

// name, sprite | build s, gold, wood, max health | min health, workers, residents, people, food, water caps |
// prerequisites | repair step: health, gold, wood | rubble, reveal
constexpr MainRow kMain[] = {
    {"Sheriff's Office", "sheriffoffice", 25, 200, 200, 200, 0, 0, 0, 0, 0, 0, 18, kNone, 2, 3, 3, 132, 350},
    {"Wagon Camp", "wagoncamp", 8, 0, 0, 80, 0, 0, 3, 0, 0, 0, kNone, kNone, 5, 0, 0, 33, 320},
    {"Base Camp", "wagoncamp", 7, 0, 0, 200, 0, 0, 0, 0, 0, 0, kNone, kNone, 5, 0, 0, 99, 320},
    {"Rock", "signone", 0, 0, 0, 30000, 0, 0, 0, 0, 0, 0, kNone, kNone, 1, 0, 0, 33, 0},
    {"Saloon", "saloon", 20, 200, 150, 180, 0, 3, 0, 5, 0, 0, kNone, kNone, 2, 2, 1, 165, 350},
    {"Trading Post", "tradingpost", 20, 100, 150, 150, 0, 2, 0, 0, 0, 0, kNone, kNone, 2, 1, 2, 165, 350},
    {"General Store", "generalstore", 20, 125, 150, 180, 0, 2, 0, 4, 0, 0, kNone, kNone, 3, 2, 2, 165, 320},
    {"Bank", "bank", 20, 325, 350, 250, 0, 2, 0, 0, 0, 0, 9, 10, 5, 3, 3, 165, 300},
    {"Church", "church", 20, 225, 400, 220, 0, 1, 1, 2, 0, 0, 11, kNone, 4, 2, 4, 165, 400},
    {"Town Hall", "townhall", 50, 400, 450, 300, 0, 3, 0, 10, 0, 0, 11, 0, 5, 4, 4, 132, 310},
    {"Blacksmith", "blacksmith", 40, 325, 300, 220, 0, 2, 0, 0, 0, 0, 14, 11, 5, 3, 2, 165, 360},
    {"Lumber Mill", "lumbermill", 20, 175, 275, 200, 0, 6, 0, 0, 0, 0, 6, kNone, 6, 2, 3, 165, 380},
    {"Lumber Camp", "lumbercamp", 10, 65, 0, 100, 0, 4, 3, 0, 0, 0, kNone, kNone, 5, 2, 1, 33, 300},
    {"Mining Camp", "miningcamp", 15, 0, 65, 100, 0, 4, 3, 0, 0, 0, kNone, kNone, 5, 1, 2, 33, 340},
    {"Mine", "goldmine", 20, 300, 350, 300, 0, 5, 0, 0, 0, 0, 6, kNone, 6, 3, 3, 33, 400},
    {"House", "house", 20, 45, 50, 120, 0, 0, 4, 5, 0, 0, kNone, kNone, 6, 1, 2, 132, 300},
    {"Hotel", "hotel", 20, 350, 275, 180, 0, 2, 8, 10, 0, 0, 11, kNone, 6, 3, 2, 165, 360},
    {"Farm", "farm", 20, 55, 150, 180, 0, 4, 3, 8, 5, 0, 19, kNone, 5, 1, 2, 132, 350},
    {"Ranch", "ranch", 30, 250, 200, 200, 0, 5, 4, 5, 5, 0, 6, kNone, 5, 3, 3, 165, 450},
    {"Well", "well", 15, 25, 20, 80, 0, 0, 0, 0, 0, 5, kNone, kNone, 5, 1, 1, 33, 80},
    {"Watertower", "watertower", 20, 80, 80, 100, 0, 0, 0, 0, 0, 15, 11, kNone, 5, 2, 2, 33, 100},
    {"Windmill", "silo", 20, 200, 100, 120, 0, 0, 0, 0, 15, 0, 17, kNone, 5, 4, 2, 33, 180},
    {"Bandit Camp", "banditcamp", 10, 0, 0, 120, 0, 0, 0, 0, 0, 0, kNone, kNone, 0, 0, 0, 33, 250},
    {"Train Station", "trainstation", 25, 300, 400, 300, 1, 0, 0, 0, 0, 0, kNone, kNone, 5, 3, 3, 132, 100},
    {"Cemetery", "signone", 0, 45, 10, 40, 0, 0, 0, 0, 0, 0, kNone, kNone, 1, 5, 0, 990, 100},
    {"Gazebo", "gazebo_bld", 15, 180, 150, 80, 0, 0, 0, 0, 0, 0, 9, kNone, 5, 3, 0, 33, 100},
    {"Statue", "mayorstatue", 25, 180, 50, 100, 0, 0, 0, 0, 0, 0, 9, kNone, 5, 4, 0, 33, 100},
    {"Welcome Sign", "welcome", 10, 50, 150, 40, 0, 0, 0, 0, 0, 0, 11, kNone, 1, 4, 0, 33, 100},
    {"Road Sign", "signone", 0, 45, 10, 40, 1, 0, 0, 0, 0, 0, kNone, kNone, 1, 5, 0, 33, 100},
    {"Road Sign", "signtwo", 0, 45, 10, 40, 1, 0, 0, 0, 0, 0, kNone, kNone, 1, 5, 0, 33, 100},
    {"Road Sign", "signtwo", 0, 1, 1, 20000, 1, 0, 0, 0, 0, 0, kNone, kNone, 1, 1, 0, 33, 400},
    {"Outhouse", "outhouse", 8, 20, 40, 40, 0, 0, 0, 0, 0, 0, 12, kNone, 6, 0, 2, 33, 100},
    {"Rock", "bogusrock", 8, 0, 0, 25, 0, 0, 0, 0, 0, 0, kNone, kNone, 0, 0, 0, 33, 2},
};
// The array takes its size from its rows, so a missing row shows up here instead of becoming a row
// of zeros. Only the number is compared; two rows in the wrong order would still pass.
static_assert(std::size(kMain) == kBuildingTypeCount, "one row per type");

// Character-type lists: the citizens and settlers with the prospector; the covered wagon.
constexpr int8_t kTownsfolk[] = {kCharacterTypeMaleCitizen,  kCharacterTypeFemaleCitizen,  kCharacterTypeMaleCitizen2,
                                 kCharacterTypeFemaleCitizen2, kCharacterTypeMaleSettler,   kCharacterTypeFemaleSettler,
                                 kCharacterTypeMaleSettler2,  kCharacterTypeFemaleSettler2, kCharacterTypeProspector};
constexpr int8_t kWagon[] = {kCharacterTypeCoveredWagon};
// Leaves out the numbered variants and the prospector that kTownsfolk also has.
constexpr int8_t kFirstSettlers[] = {kCharacterTypeMaleCitizen, kCharacterTypeFemaleCitizen, kCharacterTypeMaleSettler,
                                     kCharacterTypeFemaleSettler};
constexpr int8_t kFirstSettlersAndWagon[] = {kCharacterTypeMaleCitizen, kCharacterTypeFemaleCitizen,
                                             kCharacterTypeMaleSettler, kCharacterTypeFemaleSettler,
                                             kCharacterTypeCoveredWagon};
// An empty list, which FillCharacterList accepts as success and which leaves the type's array
// empty.
constexpr std::span<const int8_t> kNobody;

struct SpriteFrame {
    const char* sprite;
    int8_t frame;
};
// The null name is copied into BuildingType as it is, so code that reads the construction or
// rubble sprite has to expect null. The Mine has neither sprite.
constexpr SpriteFrame kNoSprite = {nullptr, 0};

// One type's footprint size, positions, frames, sprites and character lists. The offsets are
// pixels and may be negative, as in the -30 of both sign and rock rows that share the sprite
// offset. The spans point at the constant lists above and own nothing.
struct LayoutRow {
    // Rows come before columns, the order CFootprint::Create is given them in; 9, 11 for type 0
    // means nine strings of eleven characters.
    int8_t footprintRows, footprintColumns;
    int16_t hireX, hireY, doorX, doorY;
    int32_t spriteOffsetX, spriteOffsetY;
    int8_t intactFrame, damagedFrame;
    SpriteFrame construction, rubble;
    std::span<const int8_t> builders, others;
    int8_t visitable, notABuilding, workFacing, flammable;
};

// footprint rows, columns | hire point | door point | sprite offset | frames intact, damaged |
// construction sprite | rubble sprite | builder types | second list | visited, not a building, work facing, flammable
constexpr LayoutRow kLayout[] = {
    {9, 11, 98, 185, 94, 158, 0, 0, 0, 1, {"construction", 1}, {"destroyed", 1}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {9, 13, 0, 0, 161, 197, 0, 0, 0, 1, {"wagonconstruct", 0}, {"wagoncamp", 1}, kWagon, kFirstSettlers, 0, 0, 0, 0},
    {9, 13, 161, 205, 161, 205, 0, 0, 0, 1, {"wagonconstruct", 0}, {"wagoncamp", 1}, kNobody,
     kFirstSettlersAndWagon, 0, 0, 0, 0},
    {2, 2, 0, 0, 0, 0, -30, 0, 0, 1, {"construction", 0}, kNoSprite, kNobody, kFirstSettlersAndWagon, 0, 1, 0, 0},
    {8, 8, 98, 175, 98, 170, 0, 0, 0, 1, {"construction", 0}, {"destroyed", 0}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {8, 10, 0, 0, 135, 175, 0, 0, 0, 1, {"construction", 0}, {"destroyed", 0}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {7, 9, 0, 0, 142, 152, 0, 0, 0, 1, {"construction", 0}, {"destroyed", 0}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {8, 7, 0, 0, 69, 158, 0, 0, 0, 1, {"construction", 0}, {"destroyed", 0}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {10, 10, 0, 0, 118, 222, 0, 0, 0, 1, {"construction", 0}, {"destroyed", 0}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {10, 12, 139, 245, 139, 208, 0, 0, 0, 1, {"construction", 1}, {"destroyed", 1}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {8, 10, 0, 0, 83, 173, 0, 0, 0, 1, {"construction", 1}, {"destroyed", 1}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {10, 13, 0, 0, 112, 208, 0, 0, 0, 1, {"construction", 1}, {"destroyed", 1}, kTownsfolk, kWagon, 1, 0, 1, 1},
    {9, 12, 0, 0, 160, 179, 0, 0, 0, 1, {"wagonconstruct", 0}, {"lumbercamp", 1}, kTownsfolk, kWagon, 1, 0, 1, 1},
    {9, 12, 0, 0, 24, 173, 0, 0, 0, 1, {"wagonconstruct", 0}, {"miningcamp", 1}, kTownsfolk, kWagon, 0, 0, 2, 1},
    {12, 12, 0, 0, 24, 173, 0, 0, 0, 1, kNoSprite, kNoSprite, kTownsfolk, kWagon, 1, 0, 2, 1},
    {7, 6, 0, 0, 85, 135, 0, 0, 0, 1, {"construction", 0}, {"destroyed", 0}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {8, 6, 0, 0, 80, 175, 0, 0, 0, 1, {"construction", 0}, {"destroyed", 0}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {12, 15, 0, 0, 218, 187, 0, 0, 0, 1, {"construction", 2}, {"destroyed", 2}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {13, 15, 0, 0, 208, 325, 0, 0, 0, 1, {"construction", 2}, {"destroyed", 2}, kTownsfolk, kWagon, 1, 0, 3, 1},
    {3, 3, 0, 0, 70, 82, 0, 0, 0, 1, {"constructionsmall", 0}, {"well", 1}, kTownsfolk, kWagon, 0, 0, 0, 0},
    {5, 3, 0, 0, 70, 82, 0, 0, 0, 1, {"constructionsmall", 0}, {"watertower", 1}, kTownsfolk, kWagon, 0, 0, 0, 0},
    {7, 7, 0, 0, 150, 170, 0, 0, 0, 1, {"constructionsmall", 0}, {"silo", 1}, kTownsfolk, kWagon, 0, 0, 0, 0},
    {8, 12, 0, 0, 90, 143, 0, 0, 0, 1, {"construction", 0}, {"banditcamp", 1}, kNobody, kNobody, 1, 0, 0, 0},
    {9, 16, 0, 0, 90, 143, 0, 0, 0, 1, {"trainstation", 1}, {"destroyed", 1}, kTownsfolk, kWagon, 1, 0, 0, 0},
    {8, 13, 0, 0, 70, 82, -30, 0, 0, 1, {"construction", 0}, kNoSprite, kFirstSettlers, kWagon, 0, 0, 0, 0},
    {5, 4, 0, 0, 70, 82, 0, 0, 0, 0, {"constructionsmall", 0}, {"destroyedsmall", 0}, kTownsfolk, kWagon, 0, 0, 0, 1},
    {5, 4, 0, 0, 70, 82, 0, 0, 0, 1, {"constructionsmall", 0}, {"destroyedsmall", 0}, kTownsfolk, kWagon, 0, 0, 0, 0},
    {5, 8, 0, 0, 70, 82, 0, 0, 0, 0, {"constructionsmall", 0}, {"destroyed", 0}, kTownsfolk, kWagon, 0, 0, 0, 1},
    {4, 1, 0, 0, 70, 82, -30, 0, 0, 1, {"construction", 0}, kNoSprite, kFirstSettlers, kWagon, 0, 0, 0, 0},
    {4, 2, 0, 0, 70, 82, 0, 25, 0, 1, {"construction", 0}, kNoSprite, kFirstSettlers, kWagon, 0, 0, 0, 0},
    {6, 6, 0, 0, 70, 82, 50, 25, 0, 1, {"construction", 0}, kNoSprite, kNobody, kFirstSettlersAndWagon, 0, 0, 0, 0},
    {3, 2, 0, 0, 30, 30, 0, 0, 0, 1, {"constructionsmall", 0}, {"destroyedsmall", 0}, kTownsfolk, kWagon, 1, 0, 0, 1},
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 1, {"construction", 0}, kNoSprite, kNobody, kNobody, 0, 1, 0, 0},
};
static_assert(std::size(kLayout) == kBuildingTypeCount, "one row per type");

using FootprintRows = std::span<const char* const>;

// Each string is one footprint row with one digit per column, handed unchanged to
// CFootprint::AddRow. The number in an array's name is the type index, and its shape has to agree
// with the first two values of that type's layout row.
constexpr const char* kFootprint0[] = {"21111112222", "21111111111", "21111111111", "21111111111", "11111111111",
                                       "11111111111", "12222222222", "22222222222", "00000000000"};
constexpr const char* kFootprint1[] = {"0111111111112", "1111111111111", "1111111111111",
                                       "1111111111112", "1111111111112", "1111111111112",
                                       "1111111111112", "1111111111112", "0111111111120"};
constexpr const char* kFootprint2[] = {"2111111111112", "1111111111111", "1111111111111",
                                       "1111111111112", "1111111111112", "1111111111112",
                                       "1111111111112", "1111111111112", "2111111111122"};
constexpr const char* kFootprint3[] = {"11", "11"};
constexpr const char* kFootprint4[] = {"01111110", "11111111", "11111111", "21111112",
                                       "21111112", "21111112", "21111112", "21122222"};
constexpr const char* kFootprint5[] = {"2222222222", "2111111112", "2111111111", "2111111111",
                                       "1111111111", "1111111111", "2111111111", "2111222222"};
constexpr const char* kFootprint6[] = {"001111120", "011111110", "011111112", "211111111",
                                       "111111111", "111111111", "222222222"};
constexpr const char* kFootprint7[] = {"2111111", "1111111", "1111111", "1111111",
                                       "1111111", "1111111", "2222222", "0000000"};
constexpr const char* kFootprint8[] = {"0221112220", "0211111220", "2111111122", "2111111112", "1111111112",
                                       "1111111112", "1111111112", "1111111112", "1111111111", "2222222222"};
constexpr const char* kFootprint9[] = {"000011120000", "011111111112", "011111111112", "011111111112",
                                       "011111111112", "011111111112", "011111111112", "011111111122",
                                       "011122211122", "022222222222"};
constexpr const char* kFootprint10[] = {"1111121111", "2111111112", "1111111111", "1111111111",
                                        "1111111111", "1111111111", "1112111221", "2222222222"};
constexpr const char* kFootprint11[] = {"0002111222000", "0021111111112", "2111111111111", "1111111111111",
                                        "1111111111111", "1111111111111", "1111111111111", "1111111111111",
                                        "2222211111111", "2222222211111"};
constexpr const char* kFootprint12[] = {"021112222222", "211111111111", "211111111111",
                                        "211111111111", "221111111112", "222111111122",
                                        "022221111122", "002222222200", "000000000000"};
constexpr const char* kFootprint13[] = {"022221111122", "222111111112", "211111111112",
                                        "211111111112", "111111111111", "211111111111",
                                        "221111111112", "021111222220", "002220000000"};
constexpr const char* kFootprint14[] = {"222222222222", "222222221111", "222222211111", "221111111111",
                                        "211111111111", "111111111111", "111111111111", "111111111111",
                                        "111111111111", "211111111112", "221111111122", "222221122222"};
constexpr const char* kFootprint15[] = {"211112", "111111", "111111", "111111", "111111", "211212", "222222"};
constexpr const char* kFootprint16[] = {"111111", "111111", "111111", "111111",
                                        "111111", "111111", "112221", "222222"};
constexpr const char* kFootprint17[] = {"000000211120000", "011122111112000", "021111111111200",
                                        "021111111111120", "211111111111120", "211111111111120",
                                        "211111111111120", "222222222222220", "222221122222220",
                                        "222222222222220", "212222222222210", "212222222222210"};
constexpr const char* kFootprint18[] = {"000000211111122", "222211111111112", "222211111111112",
                                        "222211111111112", "222211111111112", "222211111111111",
                                        "211111111111111", "211111111111111", "211111111111111",
                                        "211111111111111", "211111111111111", "022111111111112",
                                        "022211111111122"};
constexpr const char* kFootprint19[] = {"111", "111", "111"};
constexpr const char* kFootprint20[] = {"111", "111", "111", "111", "212"};
constexpr const char* kFootprint21[] = {"2111111", "2111111", "2111111", "2111111",
                                        "2111111", "2111111", "2222222"};
constexpr const char* kFootprint22[] = {"222222222222", "211111111122", "211111111122", "111111111111",
                                        "111111111111", "211111111122", "211111111122", "221111111122"};
constexpr const char* kFootprint23[] = {"2222111111111111", "2211111111111111", "2111111111111111",
                                        "1111111111111111", "1111111111111111", "1111111111111111",
                                        "1111111111111111", "2122222222222122", "2122222222222122"};
constexpr const char* kFootprint24[] = {"0011222211111", "1111111111111", "1111111111111", "1111111111112",
                                        "0211111111120", "0211111111120", "0021111111200", "0002222222000"};
constexpr const char* kFootprint25[] = {"2112", "1111", "1111", "1111", "1111"};
constexpr const char* kFootprint26[] = {"2112", "2112", "2112", "2112", "2112"};
constexpr const char* kFootprint27[] = {"02222220", "11111111", "11111111", "11111111", "11100111"};
constexpr const char* kFootprint28[] = {"2", "2", "1", "1"};
constexpr const char* kFootprint29[] = {"00", "22", "11", "11"};
constexpr const char* kFootprint30[] = {"222222", "221122", "221122", "221122", "222222", "222222"};
constexpr const char* kFootprint31[] = {"22", "11", "11"};
constexpr const char* kFootprint32[] = {"1"};

// Spans let arrays of different lengths stand in one table while keeping their row counts. The
// order is the type index. The size check below catches a swap of types 0 and 1, which are 11 and
// 13 columns wide, but not of types 1 and 2, which are both 9 by 13.
constexpr FootprintRows kFootprints[] = {
    kFootprint0,  kFootprint1,  kFootprint2,  kFootprint3,  kFootprint4,  kFootprint5,  kFootprint6,
    kFootprint7,  kFootprint8,  kFootprint9,  kFootprint10, kFootprint11, kFootprint12, kFootprint13,
    kFootprint14, kFootprint15, kFootprint16, kFootprint17, kFootprint18, kFootprint19, kFootprint20,
    kFootprint21, kFootprint22, kFootprint23, kFootprint24, kFootprint25, kFootprint26, kFootprint27,
    kFootprint28, kFootprint29, kFootprint30, kFootprint31, kFootprint32,
};
static_assert(std::size(kFootprints) == kBuildingTypeCount, "one row per type");

// A footprint row string shorter than its width would leave bytes outside the building by accident.
constexpr bool FootprintsMatchTheirSizes() {
    for (int32_t i = 0; i < kBuildingTypeCount; ++i) {
        // Compares the number of strings first: type 28 is laid out as 4 by 1 and has four strings
        // of one character each.
        if (static_cast<int32_t>(kFootprints[i].size()) != kLayout[i].footprintRows) return false;
        for (const char* row : kFootprints[i]) {
            // The length leaves out the terminating zero. A row that is too long is refused as
            // well as one that is too short.
            if (static_cast<int32_t>(std::string_view(row).size()) != kLayout[i].footprintColumns) return false;
        }
    }
    return true;
}
static_assert(FootprintsMatchTheirSizes());

// The numbers match those of ProductionRecord::resource. People, 4 there, has no name here because
// no row below produces or uses them.
enum Resource : int8_t { kGold = 0, kWood = 1, kFood = 2, kWater = 3 };

// A production record without its interval, which is the same for all of them and is added by
// FillEconomy.
struct ProductionRow {
    int16_t amount;
    int8_t resource;
    // Set to 1 for the Lumber Mill, Lumber Camp, Mining Camp and Mine, and each of these also has
    // a gather row for the same resource. A new gathered income should keep that pairing, as the
    // gather row names the source to search for.
    int8_t gathered;
};
struct GatherRow {
    int8_t resource;
    int8_t radius;
};
struct WorkSpotRow {
    int32_t x, y;
};
// The income, upkeep, map resources and work spots of one type. The row carries its type index
// because many types have no economy at all; this avoids empty rows for them.
struct EconomyRow {
    int8_t type;
    std::span<const ProductionRow> production;
    std::span<const GatherRow> gather;
    std::span<const WorkSpotRow> workSpots;
};

// Every production record fires every 991 ticks: 30 seconds.
constexpr int32_t kProductionInterval = 990;

constexpr ProductionRow kWagonCampProduction[] = {{2, kFood, 0}, {2, kWood, 0}};
// The Wagon Camp searches for wood and gold although its own income of food and wood is not marked
// as gathered.
constexpr GatherRow kWagonCampGather[] = {{kWood, 8}, {kGold, 8}};
// Negative amounts are upkeep: the Saloon has no income here and uses 1 food and 1 water each time
// its records fire.
constexpr ProductionRow kSaloonProduction[] = {{-1, kFood, 0}, {-1, kWater, 0}};
constexpr ProductionRow kGeneralStoreProduction[] = {{5, kGold, 0}};
constexpr ProductionRow kTownHallProduction[] = {{10, kGold, 0}};
constexpr ProductionRow kBlacksmithProduction[] = {{-2, kWood, 0}};
constexpr ProductionRow kLumberMillProduction[] = {{60, kWood, 1}, {-8, kWater, 0}};
constexpr GatherRow kLumberMillGather[] = {{kWood, 18}};
// Unscaled pixel offsets from the building's top-left corner, like the door and hire points kept
// in the layout rows; they are not footprint cells.
constexpr WorkSpotRow kLumberMillSpots[] = {{0, 236}, {131, 236}};
constexpr ProductionRow kLumberCampProduction[] = {{30, kWood, 1}};
constexpr GatherRow kLumberCampGather[] = {{kWood, 9}};
constexpr WorkSpotRow kLumberCampSpots[] = {{27, 109}, {275, 113}};
constexpr ProductionRow kMiningCampProduction[] = {{30, kGold, 1}, {-4, kWater, 0}};
constexpr GatherRow kMiningCampGather[] = {{kGold, 8}};
constexpr WorkSpotRow kMiningCampSpots[] = {{275, 179}, {49, 151}};
constexpr ProductionRow kMineProduction[] = {{50, kGold, 1}, {-8, kWater, 0}};
constexpr GatherRow kMineGather[] = {{kGold, 0}};
constexpr WorkSpotRow kMineSpots[] = {{27, 254}, {76, 276}, {215, 276}, {251, 251}};
constexpr ProductionRow kFarmProduction[] = {{10, kFood, 0}, {-8, kWater, 0}};
constexpr WorkSpotRow kFarmSpots[] = {{232, 214}, {314, 214}, {232, 283}, {310, 273}};
// Four separate records with one shared interval: each round brings 15 food and costs 4 water, 2
// wood and 2 gold.
constexpr ProductionRow kRanchProduction[] = {{15, kFood, 0}, {-4, kWater, 0}, {-2, kWood, 0}, {-2, kGold, 0}};
constexpr WorkSpotRow kRanchSpots[] = {{58, 80}, {58, 116}, {58, 146}};
// One Well's 10 water a round covers a Farm's 8 with 2 left over, but not a Farm and a Mining Camp
// together, which use 12. Changing an amount here shifts that balance.
constexpr ProductionRow kWellProduction[] = {{10, kWater, 0}};
constexpr ProductionRow kWaterTowerProduction[] = {{20, kWater, 0}};

// Found by the type number and not by position, so the order is free, but no compile-time check
// covers these numbers. A second row for the same type would never be reached, since FillEconomyOf
// stops at the first match.
constexpr EconomyRow kEconomy[] = {
    {1, kWagonCampProduction, kWagonCampGather, {}},
    {4, kSaloonProduction, {}, {}},
    {6, kGeneralStoreProduction, {}, {}},
    {9, kTownHallProduction, {}, {}},
    {10, kBlacksmithProduction, {}, {}},
    {11, kLumberMillProduction, kLumberMillGather, kLumberMillSpots},
    {12, kLumberCampProduction, kLumberCampGather, kLumberCampSpots},
    {13, kMiningCampProduction, kMiningCampGather, kMiningCampSpots},
    {14, kMineProduction, kMineGather, kMineSpots},
    {17, kFarmProduction, {}, kFarmSpots},
    {18, kRanchProduction, {}, kRanchSpots},
    {19, kWellProduction, {}, {}},
    {20, kWaterTowerProduction, {}, {}},
};

// One panel button. The slot comes first for easy reading, unlike in BuildingCommand where it is
// last, so FillCommands has to reorder the fields.
struct CommandRow {
    int8_t slot;
    const char* label;
    const char* buttonSprite;
    int8_t commandId;
    int8_t flag;
    // A sum of condition bits: 34 is 32 + 2 and 18 is 16 + 2. A change has to add or remove whole
    // bits, since a different plain number switches several conditions at once.
    int16_t value;
    // Both texts are null in rows that stop after the value. A row that needs only the upgrade key
    // must still pass nullptr for the describe text, as the Blacksmith's do.
    const char* describeText = nullptr;
    const char* upgradeKey = nullptr;
};

// Shared by the panels so that this button keeps slot 7 and Cancel slot 8; the types' own buttons
// use slots 1 to 6.
constexpr CommandRow kDemolish = {7, "Demolish", "btn_destroy", kBuildingCommandDestroy, -1, 2};
constexpr CommandRow kCancel = {8, "Cancel", "btn_cancel", kBuildingCommandResumeGame, -1, 0};

// Cancel is written out here because its condition value is 1, where the shared kCancel has 0.
constexpr CommandRow kSheriffsOfficeCommands[] = {
    {3, "Hire Sheriff", "btn_hire_sheriff", kBuildingCommandHireSheriff, 0, 34},
    {4, "Hire Deputy", "btn_hire_deputy", kBuildingCommandHireDeputy, 0, 18},
    kDemolish,
    {8, "Cancel", "btn_cancel", kBuildingCommandResumeGame, -1, 1},
};
constexpr CommandRow kWagonCampCommands[] = {
    {2, "Break Camp", "btn_breakcamp", kBuildingCommandBreakCamp, 0, 2},
    {3, "Lumber Camp Upgrade", "btn_lumbercamp", kBuildingCommandMakeLumberCamp, 0, 2},
    {4, "Mining Camp Upgrade", "btn_minecamp", kBuildingCommandMakeMiningCamp, 0, 2},
    kDemolish,
    kCancel,
};
constexpr CommandRow kBaseCampCommands[] = {
    {3, "Hire", "btn_hire_gun", kBuildingCommandHireGunslinger, 0, 8},
    {4, "Hire Deputy", "btn_hire_deputy", kBuildingCommandHireDeputy, 0, 16},
    kCancel,
};
constexpr CommandRow kSaloonCommands[] = {
    {4, "Hire", "btn_hire_gun", kBuildingCommandHireGunslinger, 0, 264},
    kDemolish,
    kCancel,
};
// Slots 1 and 4 are headings, marked by a null label, over the buy and sell pairs. Their command
// id of 0 equals kBuildingCommandResumeGame, so the label and not the id tells a heading from a
// Cancel button. The number in brackets in each describe text equals the button's slot and has to
// move with it.
constexpr CommandRow kTradingPostCommands[] = {
    {1, nullptr, "btn_buy", 0, 0, 0},
    {2, "Buy Food", "btn_buy_food", kBuildingCommandBuyFood, 0, 256, "describe_buy_food_button(2)"},
    {3, "Buy Wood", "btn_buy_wood", kBuildingCommandBuyWood, 0, 256, "describe_buy_wood_button(3)"},
    {4, nullptr, "btn_sell", 0, 0, 0},
    {5, "Sell Food", "btn_sell_food", kBuildingCommandSellFood, 0, 256, "describe_sell_food_button(5)"},
    {6, "Sell Wood", "btn_sell_wood", kBuildingCommandSellWood, 0, 256, "describe_sell_wood_button(6)"},
    kDemolish,
    kCancel,
};
// The values share bit 256 and have one bit each of their own: 784 is 512 + 256 + 16, 1284 is 1024
// + 256 + 4 and 2320 is 2048 + 256 + 16.
constexpr CommandRow kGeneralStoreCommands[] = {
    {2, "Irrigation", "btn_toy_irrigate", kBuildingCommandBuyIrrigation, 0, 784},
    {3, "Dynamite", "btn_toy_dynamite", kBuildingCommandBuyDynamite, 0, 1284},
    {4, "Bridge", "btn_toy_bridge", kBuildingCommandBuyBridge, 0, 2320},
    kDemolish,
    kCancel,
};
constexpr CommandRow kBankCommands[] = {
    {2, "Borrow 100 Gold", "btn_loan_100", kBuildingCommandBorrow100, 0, 256},
    {3, "Borrow 1000 Gold", "btn_loan_1000", kBuildingCommandBorrow1000, 0, 256},
    {4, "Repay Loan", "btn_loan_pay", kBuildingCommandRepayLoan, 0, 256},
    kDemolish,
    kCancel,
};
constexpr CommandRow kTownHallCommands[] = {
    {4, "Appoint Mayor", "btn_hire_mayor", kBuildingCommandAppointMayor, 0, 18},
    kDemolish,
    kCancel,
};
// The one panel whose rows carry upgrade keys. Combat and lumber share the value 320, 256 + 64,
// while mining has 384, 256 + 128.
constexpr CommandRow kBlacksmithCommands[] = {
    {2, "Combat Upgrade", "btn_upgrade_combat", kBuildingCommandCombatUpgrade, -1, 320, nullptr, "upgrade_attack"},
    {3, "Lumber Upgrade", "btn_upgrade_lumber", kBuildingCommandLumberUpgrade, -1, 320, nullptr, "upgrade_log"},
    {4, "Mining Upgrade", "btn_upgrade_mine", kBuildingCommandMiningUpgrade, -1, 384, nullptr, "upgrade_mine"},
    kDemolish,
    kCancel,
};
// Used by both the Lumber Mill and the Lumber Camp, so an edit changes both panels.
constexpr CommandRow kHarvestLumberCommands[] = {
    {4, "Harvest", "btn_harvest_lumber", kBuildingCommandHarvestWood, -1, 2},
    kDemolish,
    kCancel,
};
constexpr CommandRow kMiningCampCommands[] = {
    {4, "Harvest", "btn_harvest_gold", kBuildingCommandHarvestGold, -1, 2},
    kDemolish,
    kCancel,
};
constexpr CommandRow kDemolishCancel[] = {kDemolish, kCancel};
constexpr CommandRow kCancelOnly[] = {kCancel};
// For types without any panel button: both Rocks, the Bandit Camp and the Train Station.
constexpr std::span<const CommandRow> kNoCommands;

// Position is the type index, and the count check below cannot notice two panels in the wrong
// order. The numbers beside some entries help to find the place when a type is added.
constexpr std::span<const CommandRow> kCommands[] = {
    kSheriffsOfficeCommands, kWagonCampCommands, kBaseCampCommands, kNoCommands, kSaloonCommands,
    kTradingPostCommands, kGeneralStoreCommands, kBankCommands, kDemolishCancel, kTownHallCommands,
    kBlacksmithCommands, kHarvestLumberCommands, kHarvestLumberCommands, kMiningCampCommands,
    kDemolishCancel,  // 14 mine
    kDemolishCancel, kDemolishCancel, kDemolishCancel, kDemolishCancel, kDemolishCancel, kDemolishCancel,
    kDemolishCancel,  // 21 silo
    kNoCommands, kNoCommands,
    kDemolishCancel, kDemolishCancel, kDemolishCancel, kDemolishCancel,  // 24-27
    kCancelOnly, kCancelOnly, kCancelOnly,
    kDemolishCancel,  // 31 outhouse
    kNoCommands,
};
static_assert(std::size(kCommands) == kBuildingTypeCount, "one row per type");

// clang-format on

bool SetText(CHeapString& target, const char* text) {
    // The assignment's outcome is judged by the text it leaves, so an empty one counts as failure.
    // A row with an empty name or sprite set would therefore make CreateBuildingTypes fail.
    target = text;
    return !target.IsEmpty();
}

// Stops at the first element that cannot be added and leaves the earlier ones in the list.
bool FillCharacterList(CDynArray<int8_t>& list, std::span<const int8_t> types) {
    for (int8_t type : types) {
        if (!list.Add(type)) return false;
    }
    return true;
}

// Copies the plain numbers of the row, which cannot fail, so there is no result. The two texts of
// the same row can fail and are set by FillType instead.
void FillMain(BuildingType& type, const MainRow& row) {
    type.buildSeconds = row.buildSeconds;
    type.goldCost = row.goldCost;
    type.woodCost = row.woodCost;
    type.maxHealth = row.maxHealth;
    type.minHealth = row.minHealth;
    type.workerCapacity = row.workers;
    type.residentCapacity = row.residents;
    type.peopleCapContribution = row.peopleCap;
    type.foodCapContribution = row.foodCap;
    type.waterCapContribution = row.waterCap;
    type.prerequisite1 = row.prerequisite1;
    type.prerequisite2 = row.prerequisite2;
    // Each comparison adds 0 or 1: the Town Hall's 11 and 0 give 2, the Church's 11 and kNone give
    // 1. Testing against kNone matters because index 0 is a valid prerequisite.
    type.prerequisiteCount = static_cast<int8_t>((row.prerequisite1 != kNone) + (row.prerequisite2 != kNone));
    type.repairAmount = row.repairAmount;
    type.repairGold = row.repairGold;
    type.repairWood = row.repairWood;
    type.rubbleTime = row.rubbleTime;
    type.revealRadius = row.revealRadius;
}

bool FillFootprint(CFootprint& footprint, const LayoutRow& layout, FootprintRows rows) {
    // The grid gets its size before any row is added. The compile-time check on the tables ensures
    // that exactly this many rows of this width follow.
    if (!footprint.Create(layout.footprintRows, layout.footprintColumns)) return false;
    for (const char* row : rows)
        footprint.AddRow(row);
    return true;
}

// Copies positions, frames and flags, then the two character lists, which are the only part that
// can fail. The footprint size in the row is used by FillFootprint, and the construction and
// rubble sprites by CreateBuildingTypes.
bool FillLayout(BuildingType& type, const LayoutRow& row) {
    type.hirePointX = row.hireX;
    type.hirePointY = row.hireY;
    type.doorX = row.doorX;
    type.doorY = row.doorY;
    type.spriteOffsetX = row.spriteOffsetX;
    type.spriteOffsetY = row.spriteOffsetY;
    type.intactFrame = row.intactFrame;
    type.damagedFrame = row.damagedFrame;
    type.visitable = row.visitable;
    type.notABuilding = row.notABuilding;
    type.workFacing = row.workFacing;
    type.flammable = row.flammable;
    return FillCharacterList(type.builderCharTypes, row.builders) &&
           FillCharacterList(type.otherCharTypes, row.others);
}

bool FillEconomy(BuildingType& type, const EconomyRow& row) {
    for (const ProductionRow& p : row.production) {
        // For the Lumber Mill this makes {990, 60, wood, 1} and {990, -8, water, 0}: 60 gathered
        // wood in and 8 water out every 991 ticks.
        const ProductionRecord record = {kProductionInterval, p.amount, p.resource, p.gathered};
        if (!type.productionRecords.AddNew(record)) return false;
    }
    for (const GatherRow& g : row.gather) {
        if (!type.gatherRecords.AddNew(GatherRecord{g.resource, g.radius})) return false;
    }
    for (const WorkSpotRow& w : row.workSpots) {
        if (!type.workSpots.AddNew(WorkSpot{w.x, w.y})) return false;
    }
    return true;
}

bool FillEconomyOf(BuildingType& type, int32_t index) {
    for (const EconomyRow& row : kEconomy) {
        if (row.type == index) return FillEconomy(type, row);
    }
    // Having no row is normal and not a failure: the House, type 15, matches none and keeps its
    // three arrays empty.
    return true;
}

bool FillCommands(BuildingType& type, std::span<const CommandRow> rows) {
    for (const CommandRow& c : rows) {
        // The initialiser follows the field order of BuildingCommand, with the slot moved to the
        // end. Only the text pointers are copied, and they refer to string constants that live as
        // long as the program.
        const BuildingCommand command = {c.label, c.buttonSprite, c.commandId,  c.flag,
                                         c.value, c.describeText, c.upgradeKey, c.slot};
        if (!type.commands.AddNew(command)) return false;
    }
    return true;
}

// Fills one record from all the tables. The index is not checked here, so the caller must keep it
// within 0 to kBuildingTypeCount - 1.
bool FillType(BuildingType& type, int32_t index) {
    FillMain(type, kMain[index]);
    // The chain stops at the first step that fails and leaves the record partly filled, so a false
    // result means it must not be used.
    return SetText(type.displayName, kMain[index].name) &&
           SetText(type.spriteSetName, kMain[index].spriteSet) && FillLayout(type, kLayout[index]) &&
           FillFootprint(type.footprint, kLayout[index], kFootprints[index]) && FillEconomyOf(type, index) &&
           FillCommands(type, kCommands[index]);
}

}  // namespace

int32_t BuildingTypeHash(int32_t index) {
    // Gives 0 for an index outside the table, the same value a BuildingType has before its hash is
    // set.
    if (index < 0 || index >= kBuildingTypeCount) return 0;
    return HashName(kKeys[index]);
}

const char* BuildingTypeKey(int32_t index) {
    if (index < 0 || index >= kBuildingTypeCount) return nullptr;
    return kKeys[index];
}

int32_t FindBuildingTypeIndex(int32_t hash) {
    // The keys are hashed at compile time, so a lookup only compares integers. HashNames has to
    // agree with HashName, which supplies the hashes stored in the records, or known types would
    // not be found.
    constexpr std::array<int32_t, kBuildingTypeCount> kKeyHashes = HashNames(kKeys);
    for (int32_t i = 0; i < kBuildingTypeCount; ++i) {
        // The first match wins, so two keys with the same hash would both lead to the lower index.
        if (kKeyHashes[i] == hash) return i;
    }
    return -1;
}

// Appends the types in index order. The array should be empty beforehand, or positions and indexes
// will no longer agree. On failure it returns false at once and leaves the records added so far,
// the last possibly incomplete, in the array.
bool CreateBuildingTypes(COwningArray<BuildingType>& types) {
    for (int32_t i = 0; i < kBuildingTypeCount; ++i) {
        BuildingType* type = types.AddNew();
        if (type == nullptr || !FillType(*type, i)) return false;
        // The cast loses nothing, as the highest index is 32.
        type->index = static_cast<int8_t>(i);
        type->idHash = HashName(kKeys[i]);
        // These names stay pointers to the table's constants, unlike the display and sprite set
        // names, which are set through CHeapString.
        type->constructionSpriteName = kLayout[i].construction.sprite;
        type->constructionFrame = kLayout[i].construction.frame;
        type->rubbleSpriteName = kLayout[i].rubble.sprite;
        type->rubbleFrame = kLayout[i].rubble.frame;
    }
    return true;
}

// Scales each reveal radius by an 8-bit fixed-point factor, where 256 leaves it unchanged: 350 at
// 128 becomes 350 * 128 >> 8 = 175. A second call would start from the scaled value and give 87.
void ScaleBuildingTypes(COwningArray<BuildingType>& types, int32_t displayScale) {
    for (BuildingType* type : types) {
        // The product is formed in 64 bits so that a large scale cannot overflow it, but the
        // result must still fit in 16 bits. The largest radius in the table, the Ranch's 450, sets
        // the limit on the scale.
        type->revealRadius =
            static_cast<int16_t>((static_cast<int64_t>(type->revealRadius) * displayScale) >> 8);
    }
}
