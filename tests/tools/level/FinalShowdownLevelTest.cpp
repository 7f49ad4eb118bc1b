#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/DynArray.h"
#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "game/map/MapCell.h"
#include "game/map/MapProp.h"
#include "game/map/TerrainTable.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

#include "CompiledLevel.h"

// The last level's source, compiled and read back, held to what its scripts look for: the townsfolk, the
// gang and the buildings they hand over, the railway the train runs on, the cliff tops reached only through
// their guards, and counted fights with the spare men that keep each count within reach whichever fight the
// player finishes first (every met casualty wait clears every count).
namespace {

constexpr int32_t kOccupiers = 2;
constexpr int32_t kSouthGuards = 3;
constexpr int32_t kNorthGuards = 4;
constexpr int32_t kTownCount = 9;
constexpr int32_t kPeakCount = 3;
constexpr int32_t kTrackRow = 22;
constexpr int32_t kGoldVeinKind = 2;

class FinalShowdownLevel : public testing::Test, protected CompiledLevel {
protected:
    void SetUp() override {
        ASSERT_TRUE(Load(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / "finaltrain.txt"))
            << (problems.empty() ? "" : problems[0]);
    }

    Cell CellNamed(const char* where) const {
        const auto cell = CellOf(where);
        EXPECT_TRUE(cell.has_value()) << where;
        return cell.value_or(Cell{-1, -1});
    }

    int32_t Members(int32_t owner) const {
        int32_t count = 0;
        for (const CMapCharacter* character : level.map.characters)
            count += character->GetOwner() == owner ? 1 : 0;
        return count;
    }
};

TEST_F(FinalShowdownLevel, HoldsThePeopleAndBuildingsTheScriptsName) {
    EXPECT_EQ(source.fileName, "finaltrain.lvl");
    struct Person {
        const char* script;
        const char* type;
        int32_t owner;
    };
    for (const Person& person :
         {Person{"sheriff1", "sheriff", 1}, Person{"sheriff2", "sheriff2", 1},
          Person{"miner", "prospector", 0}, Person{"guy1", "civilian_male", 0},
          Person{"escape", "civilian_male", 0}, Person{"civfemale", "civilian_female", 0},
          Person{"dynamiteguy", "prospector", 0}, Person{"scout", "bandit", kOccupiers},
          Person{"t1", "bandit", 0}, Person{"t2", "bandit", 0}, Person{"t3", "bandit", 0},
          Person{"d1", "bandit", 0}, Person{"d2", "bandit", 0}, Person{"d3", "bandit", 0}}) {
        SCOPED_TRACE(person.script);
        ASSERT_NO_FATAL_FAILURE(ExpectPerson(*this, person.script, person.type, person.owner));
    }
    struct Place {
        const char* script;
        const char* type;
    };
    for (const Place& place : {Place{"well", "well"}, Place{"store", "generalstore"}, Place{"home1", "house"},
                               Place{"home2", "house"}, Place{"mine", "mine"}, Place{"camp1", "banditcamp"},
                               Place{"camp2", "banditcamp"}, Place{"camp3", "banditcamp"}}) {
        SCOPED_TRACE(place.script);
        const CMapBuilding* building = Building(place.script);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(place.type)));
        EXPECT_EQ(building->GetOwner(), 0);
    }
    ExpectTypeKeyNamesFirstOfTheirType(*this);
    // The mine digs the vein under its middle, or it brings in nothing once the town has it.
    const CMapBuilding* mine = Building("mine");
    ASSERT_NE(mine, nullptr);
    MapProp* vein = nullptr;
    EXPECT_EQ(level.map.FindNearestProp(vein, mine->CentreX(), mine->CentreY(), kGoldVeinKind, 0),
              kGoldVeinKind);
    // The sheriffs ride in outside the town, so that the town's tasks wait for them to arrive.
    for (const char* sheriff : {"sheriff1", "sheriff2"})
        EXPECT_FALSE(InZone(sheriff, "town")) << sheriff;
    EXPECT_TRUE(InZone("dynamiteguy", "tnt"));
    for (const char* guard : {"t1", "t2", "t3"})
        EXPECT_TRUE(InZone(guard, "Zone9")) << guard;
    for (const char* guard : {"d1", "d2", "d3"})
        EXPECT_TRUE(InZone(guard, "Zone8")) << guard;
}

// A met casualty wait clears every count. The town's count of nine may be cleared by a peak's fight, and
// either peak's by the other's or the town's, after all but one of the men it counts have fallen: each side
// has the men for a count begun once again (the peaks' guards turn to their sides when their fight begins).
TEST_F(FinalShowdownLevel, EveryCountedSideOutlastsACountBegunAgain) {
    struct Side {
        int32_t owner;
        int32_t count;
        int32_t turnedLater;
    };
    for (const Side& side : {Side{kOccupiers, kTownCount, 0}, Side{kNorthGuards, kPeakCount, kPeakCount},
                             Side{kSouthGuards, kPeakCount, kPeakCount}}) {
        SCOPED_TRACE(side.owner);
        EXPECT_GE(Members(side.owner) + side.turnedLater, 2 * side.count - 1);
    }
}

// The train's track row crosses the map; the town, the uncle's cabin and both ramps are reached on foot from
// where the sheriffs ride in, and each cliff top only through its guards' zone.
TEST_F(FinalShowdownLevel, TheCliffTopsAreReachedOnlyThroughTheirGuards) {
    for (int32_t column = 0; column < level.map.columns; ++column)
        EXPECT_EQ(level.map.cellRows[kTrackRow][column].corners[kCornerTopLeft], kTerrainTrack) << column;
    const Cell start = CellNamed("sheriff1");
    for (const char* place : {"escape_to", "settler_a", "settler_d", "healed_first", "dynamiteguy", "villain",
                              "last_stand_a", "north_top", "south_top"}) {
        SCOPED_TRACE(place);
        EXPECT_TRUE(CompiledLevel::Reaches(start, CellNamed(place)));
    }
    EXPECT_FALSE(CompiledLevel::Reaches(start, CellNamed("north_top"), Passage{.avoiding = "Zone9"}));
    EXPECT_FALSE(CompiledLevel::Reaches(start, CellNamed("south_top"), Passage{.avoiding = "Zone8"}));
    EXPECT_TRUE(InZone("north_top", "dynamitezone1"));
    EXPECT_TRUE(InZone("south_top", "dynamitezone2"));
    EXPECT_TRUE(InZone("villain", "stop"));
}

// The escapee walks off before his line, which waits for a tap on his bubble; a speaker under the fog shows
// none, so his walk ends on ground the fog leaves open from the start, as the sheriffs' own road is.
TEST_F(FinalShowdownLevel, TheEscapeeWalksToWhereTheFogIsOpen) {
    for (const char* place : {"sheriff1", "escape_to"}) {
        SCOPED_TRACE(place);
        const Cell cell = CellNamed(place);
        ASSERT_GE(cell.second, 0);
        EXPECT_EQ(level.map.cellRows[cell.second][cell.first].fogMask, 0);
    }
}

}  // namespace
