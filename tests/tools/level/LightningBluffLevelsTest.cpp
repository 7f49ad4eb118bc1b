#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/core/OwningArray.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "tools/level/LevelSource.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

#include "CompiledLevel.h"

// Lightning Bluff's level source, compiled and read back through the game's level-file reader, held to what
// the town's scripts look for in it: the people and buildings they name with their types, owners and damage,
// the zones, the cells they send people to, the ways on foot their stories walk, and the spare men that keep
// the town's fights winnable when one met casualty wait clears the others' counts.
namespace {

const std::filesystem::path kSource = std::filesystem::path(DV_LEVEL_SOURCE_DIR) / "lightbluff.txt";

class LightningBluffLevel : public testing::Test, protected CompiledLevel {
protected:
    void SetUp() override { ASSERT_TRUE(Load(kSource)) << (problems.empty() ? "" : problems[0]); }
};

TEST_F(LightningBluffLevel, HoldsThePeopleAndBuildingsTheScriptsName) {
    EXPECT_EQ(source.fileName, "lightbluff.lvl");
    struct Person {
        const char* script;
        const char* type;
        int32_t owner;
    };
    const Person people[] = {
        {"cole", "civilian_male", 1},    {"ruth", "civilian_female", 0}, {"josiah", "civilian_male2", 0},
        {"farmer", "settler_male2", 0},  {"drunk", "drunk", 0},          {"tbandit", "bandit", 0},
        {"tbandit2", "banditmale_f", 0}, {"tbandit3", "bandit", 0},
    };
    for (const Person& person : people) {
        SCOPED_TRACE(person.script);
        ASSERT_NO_FATAL_FAILURE(ExpectPerson(*this, person.script, person.type, person.owner));
    }
    struct Place {
        const char* script;
        const char* type;
        bool damaged;
    };
    // Everything is nobody's until the story hands it over; what a task waits to see repaired starts damaged.
    const Place places[] = {
        {"sheriffs", "sheriffsoffice", true},
        {"house1", "house", true},
        {"house2", "house", true},
        {"well", "well", false},
        {"post", "tradingpost", false},
        {"farm", "farm", true},
        {"station", "trainstation", true},
        {"oldhouse", "house", true},
        {"rallysign", "rallysign", false},
        {"banditsaloon", "saloon", false},
        {"northhouse1", "house", true},
        {"northhouse2", "house", true},
        {"northhouse3", "house", true},
        {"northhotel1", "hotel", true},
        {"northhotel2", "hotel", true},
        {"northranch", "ranch", true},
        {"northmill", "lumbermill", true},
        {"northsilo", "silo", true},
        {"northstore", "generalstore", true},
        {"northpost", "tradingpost", true},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.script);
        const CMapBuilding* building = Building(place.script);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(place.type)));
        EXPECT_EQ(building->GetOwner(), 0);
        EXPECT_EQ(building->GetState(), place.damaged ? kBuildingDamaged : kBuildingIntact);
    }
    // The tasks wait for the player to build or hire these, so the file places none.
    for (const char* type :
         {"blacksmith", "watertower", "church", "townhall", "bank", "gazebo", "statue", "outhouse"}) {
        for (const CMapBuilding* building : level.map.buildings)
            EXPECT_NE(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(type))) << type;
    }
    for (const char* type : {"sheriff", "deputy", "mayor"}) {
        for (const CMapCharacter* character : level.map.characters)
            EXPECT_NE(static_cast<const CToolCharacter*>(character)->typeId, HashName(type)) << type;
    }
}

// The rebuilding is paid in gold (the station alone costs 1,000, and borrowing goes with the drunk's
// reform): the town has veins to mine, and wood to cut in its woods.
TEST_F(LightningBluffLevel, HoldsTheVeinsAndWoodsTheTownLivesOn) {
    std::map<std::string, int32_t> props;
    for (int32_t row = 0; row < level.map.rows; ++row) {
        for (int32_t column = 0; column < level.map.columns; ++column) {
            if (const MapProp* prop = level.map.GetPropAt(column, row)) ++props[prop->type->name];
        }
    }
    EXPECT_GE(props["goldvein"], 3);
    EXPECT_GE(props["tree1"] + props["tree2"] + props["tree3"], 40);
}

// "farm", "well", "drunk" and "rallysign" are type keys too: a lookup of one finds the named object only
// while the file's first object of that type is the one that bears the name.
TEST_F(LightningBluffLevel, ANameThatIsATypeKeyIsTheFirstOfItsType) {
    ExpectTypeKeyNamesFirstOfTheirType(*this);
}

TEST_F(LightningBluffLevel, EverySpotIsFreeGroundInsideTheMap) {
    EXPECT_FALSE(spots.empty());
    for (const auto& [name, cell] : spots) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(ExpectFreeGround(*this, cell));
    }
}

// A zone task starts when someone stands in it: the people and cells of each story lie in the zones their
// tasks test, and nothing the level starts with stands where a task would start too soon.
TEST_F(LightningBluffLevel, PeopleAndSpotsLieInTheZonesTheirTasksTest) {
    struct Check {
        const char* where;
        const char* zone;
        bool inside;
    };
    const Check checks[] = {
        {"cole", "town", false},         {"josiah", "town", true},       {"ruth", "town", true},
        {"farmer", "lostfarmer", true},  {"cole", "lostfarmer", false},  {"gem_purple", "bunnyzone", true},
        {"gem_blue", "bunnyzone", true}, {"cole", "bunnyzone", false},   {"tbandit", "treasure", true},
        {"tbandit2", "treasure", true},  {"tbandit3", "treasure", true}, {"map_oldhouse", "treasure", true},
        {"cole", "treasure", false},     {"boss_in", "station", true},   {"cole", "station", false},
        {"banker_in", "town", false},    {"cole_in", "town", false},     {"talker_in", "town", false},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(std::string(check.where) + " " + check.zone);
        ASSERT_TRUE(CellOf(check.where).has_value());
        EXPECT_EQ(InZone(check.where, check.zone), check.inside);
    }
}

// The whole map is one country on foot: the south, the north across the tracks, the farmer's woods, the
// rabbit's hole, the old house beyond the ford and the river's fork.
TEST_F(LightningBluffLevel, EveryPlaceTheStoriesSendPeopleToIsReachedOnFoot) {
    const auto start = CellOf("cole");
    ASSERT_TRUE(start.has_value());
    for (const char* to : {"josiah", "farmer", "drunk", "tbandit", "gem_purple", "map_oldhouse", "map_east",
                           "map_west", "map_north", "treasure1", "treasure2", "bunny_in", "boss_in",
                           "conductor_north", "smith1_in", "hall1_in", "cole_in", "northguard5"}) {
        SCOPED_TRACE(to);
        const auto cell = CellOf(to);
        ASSERT_TRUE(cell.has_value());
        EXPECT_TRUE(Reaches(*start, *cell));
    }
}

// A met casualty wait clears every count, so each team that a fight of the town counts holds men over the
// count among the people the file places: team 5 for the treasure's three, teams 4, 5 and 6 for the raids.
// The boss's first wave of six may lose five before the treasure's fight clears its count: with the men of
// the first raid who join it, the file's four of team 4 leave it six to count again.
TEST_F(LightningBluffLevel, EveryCountedTeamHasASpareMan) {
    std::map<int32_t, int32_t> placed;
    for (const LevelRecord& character : source.characters)
        ++placed[character.owner];
    EXPECT_GE(placed[5], 1) << "beside the treasure's three, who turn to team 5";
    EXPECT_GE(placed[4], 4);
    EXPECT_GE(placed[6], 1);
    const CToolCharacter* spare = Character("tbandit4");
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->GetOwner(), 5);
    EXPECT_TRUE(InZone("tbandit4", "treasure"));
}

// The level starts with no room for people: the town grows only once the homecomer's welcome hands the south
// over, so what it hands over must make room for more than the three it brings together.
TEST_F(LightningBluffLevel, TheSouthHandedOverMakesRoomForTheTownToGrow) {
    COwningArray<BuildingType> types;
    ASSERT_TRUE(CreateBuildingTypes(types));
    std::set<int32_t> handed;
    for (const char* name : {"sheriffs", "house1", "house2", "well", "post"}) {
        const CMapBuilding* building = Building(name);
        ASSERT_NE(building, nullptr) << name;
        handed.insert(building->GetTypeIndex());
    }
    // A type's room counts once, however many of it the player owns.
    int32_t room = 0;
    for (int32_t type : handed)
        room += types[type]->peopleCapContribution;
    EXPECT_GT(room, 3);
}

}  // namespace
