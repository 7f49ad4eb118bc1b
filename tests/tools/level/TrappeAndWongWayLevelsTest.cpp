#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "tools/level/LevelSource.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

#include "CompiledLevel.h"

// The sources of Trappe Canyon and the Wong family's manor, compiled and read back through the game's
// level-file reader, held to what their scripts look for: the people and buildings they name with their types
// and owners, the zones, the cells they spawn people on and walk them to, the ways on foot, and the spare men
// that keep every fight winnable when one met casualty wait clears the others' counts.
namespace {

// A level source, compiled and read back.
class ChapterLevel : public CompiledLevel {
public:
    explicit ChapterLevel(const char* file) {
        built = Load(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / file);
    }

    int32_t PlacedOf(int32_t owner) const {
        int32_t count = 0;
        for (const LevelRecord& character : source.characters)
            count += character.owner == owner ? 1 : 0;
        return count;
    }

    bool built = false;
};

struct Person {
    const char* script;
    const char* type;
    int32_t owner;
};

struct Place {
    const char* script;
    const char* type;
};

struct InZoneCheck {
    const char* where;
    const char* zone;
    bool inside;
};

struct LevelCase {
    const char* file;
    const char* compiled;
    // Who walks in first: every way the story takes starts from them.
    const char* start;
    std::vector<Person> people;
    std::vector<Place> places;
    std::vector<const char*> zones;
    std::vector<InZoneCheck> inZones;
    // Team and the fewest men it must hold from the start, one over the count its fight waits for where the
    // gang is placed whole, one at least where the scripts spawn the gang and the file adds the spare.
    std::vector<std::pair<int32_t, int32_t>> gangs;
};

const LevelCase kLevels[] = {
    {"waldo.txt",
     "waldo.lvl",
     "sheriff",
     {{"sheriff", "sheriff", 1},
      {"hank", "deputy", 1},
      {"walt", "deputy", 1},
      {"ike", "gunslinger", 1},
      {"doc", "gunslinger", 1},
      {"slim", "gunslinger", 1}},
     {{"campone", "basecamp"},
      {"camp1", "banditcamp"},
      {"camp2", "banditcamp"},
      {"camp3", "banditcamp"},
      {"house", "house"}},
     {"Zone1", "Zone2", "Zone3", "Zone4", "Zone5", "house"},
     {{"camp1_gunman1", "Zone2", true},
      {"mayorone_at", "Zone2", true},
      {"camp2_gunman1", "Zone3", true},
      {"camp2_gunman4", "house", true},
      {"mayortwo_at", "house", true},
      {"camp3_gunman1", "Zone5", true},
      {"bluemayor_at", "Zone5", true},
      {"redmayor_at", "Zone5", true},
      {"lookout1", "Zone2", true},
      {"lookout2", "house", true},
      {"lookout3", "Zone5", true},
      {"sheriff", "Zone2", false},
      {"sheriff", "Zone1", false}},
     {{2, 1}, {3, 1}, {4, 1}}},
    {"wongwaymap.txt",
     "wongwaymap.lvl",
     "ruth",
     {{"ruth", "banditfem_yours", 1},
      {"reverend", "bandityours", 1},
      {"boss", "civilian_male", 0},
      {"sheriff", "sheriff", 0},
      {"dude", "bandit2", 5},
      {"gun1", "gunslinger", 0},
      {"gun2", "gunslinger", 0},
      {"gun3", "gunslinger", 0},
      {"gun4", "gunslinger", 0},
      {"gun5", "gunslinger", 0},
      {"gun6", "gunslinger", 0},
      {"gun7", "gunslinger", 0}},
     {{"townhall", "townhall"}, {"store", "generalstore"}},
     {"overlook", "zone2", "zone4", "zone5", "house", "zone6", "zone7", "zone8"},
     {{"gun1", "zone6", true},
      {"gun2", "zone6", true},
      {"gun3", "zone8", true},
      {"gun4", "zone8", true},
      {"gun5", "zone7", true},
      {"gun6", "zone7", true},
      {"gun7", "zone7", true},
      {"dude", "zone5", true},
      {"boss", "zone5", true},
      {"sheriff", "zone5", true},
      {"sheriff_to", "zone5", true},
      {"boss_to", "zone5", true},
      {"boss_out", "house", true},
      {"ruth", "overlook", false},
      {"ruth", "zone7", false}},
     // The sentries' count is two and the gang's seven.
     {{2, 3}, {5, 8}}},
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.file;
}

class TrappeAndWongWayLevels : public testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        level = std::make_unique<ChapterLevel>(GetParam().file);
        ASSERT_TRUE(level->built) << (level->problems.empty() ? "" : level->problems[0]);
    }
    std::unique_ptr<ChapterLevel> level;
};

TEST_P(TrappeAndWongWayLevels, HoldsThePeopleBuildingsAndZonesTheScriptsName) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(level->source.fileName, c.compiled);
    for (const Person& person : c.people) {
        SCOPED_TRACE(person.script);
        ASSERT_NO_FATAL_FAILURE(ExpectPerson(*level, person.script, person.type, person.owner));
    }
    // Every building is nobody's until a task hands it over.
    for (const Place& place : c.places) {
        SCOPED_TRACE(place.script);
        const CMapBuilding* building = level->Building(place.script);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(place.type)));
        EXPECT_EQ(building->GetOwner(), 0);
    }
    for (const char* zone : c.zones) {
        bool found = false;
        for (const CHeapString& name : level->level.map.zoneNames)
            found = found || (name.CStr() != nullptr && std::string(name.CStr()) == zone);
        EXPECT_TRUE(found) << zone;
    }
}

// "sheriff", "house" and "townhall" are type keys too: a lookup of one falls back to the first object of its
// type, so the one that bears the name must be the only one of its type the file places.
TEST_P(TrappeAndWongWayLevels, ANameThatIsATypeKeyIsTheOnlyOneOfItsType) {
    for (const CMapBuilding* building : level->level.map.buildings) {
        const std::string name = building->GetScriptName();
        const int32_t type = FindBuildingTypeIndex(HashName(name.c_str()));
        if (name.empty() || type < 0) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(building->GetTypeIndex(), type);
        for (const CMapBuilding* other : level->level.map.buildings)
            EXPECT_TRUE(other == building || other->GetTypeIndex() != type) << "another of the type";
    }
    for (const CMapCharacter* character : level->level.map.characters) {
        const std::string name = character->GetScriptName();
        if (name.empty() || FindCharacterTypeIndex(HashName(name.c_str())) < 0) continue;
        SCOPED_TRACE(name);
        const int32_t type = static_cast<const CToolCharacter*>(character)->typeId;
        EXPECT_EQ(type, HashName(name.c_str()));
        for (const CMapCharacter* other : level->level.map.characters)
            EXPECT_TRUE(other == character || static_cast<const CToolCharacter*>(other)->typeId != type)
                << "another of the type";
    }
}

// Where the scripts spawn people and walk them to is free ground, and the start reaches it on foot.
TEST_P(TrappeAndWongWayLevels, EverySpotIsFreeGroundReachedFromTheStart) {
    const auto start = level->CellOf(GetParam().start);
    ASSERT_TRUE(start.has_value());
    EXPECT_FALSE(level->spots.empty());
    for (const auto& [name, cell] : level->spots) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(ExpectFreeGround(*level, cell));
        EXPECT_TRUE(level->Reaches(*start, cell));
    }
}

// A zone task starts when someone stands in it: each story's people and cells lie in the zones their tasks
// test, and the start stands in none that would open a task too soon.
TEST_P(TrappeAndWongWayLevels, PeopleAndSpotsLieInTheZonesTheirTasksTest) {
    for (const InZoneCheck& check : GetParam().inZones) {
        SCOPED_TRACE(std::string(check.where) + " " + check.zone);
        ASSERT_TRUE(level->CellOf(check.where).has_value());
        EXPECT_EQ(level->InZone(check.where, check.zone), check.inside);
    }
}

// A met casualty wait clears every count, so each team a fight counts holds spare men from the start.
TEST_P(TrappeAndWongWayLevels, EveryCountedTeamHasItsSpareMen) {
    for (const auto& [team, fewest] : GetParam().gangs)
        EXPECT_GE(level->PlacedOf(team), fewest) << "team " << team;
}

INSTANTIATE_TEST_SUITE_P(Levels, TrappeAndWongWayLevels, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase>& param) {
                             return std::string(param.param.compiled).substr(0, 5);
                         });

// The manor is won either way: through the courtyard's gang, or round the back by the house without setting
// foot in the courtyard, since the gang's count can be cleared by the sentries' wait before it is met.
TEST(TrappeAndWongWayLevel, TheManorsBackWayKeepsOutOfTheCourtyard) {
    const ChapterLevel level("wongwaymap.txt");
    ASSERT_TRUE(level.built);
    const auto start = level.CellOf("ruth");
    ASSERT_TRUE(start.has_value());
    for (const char* to : {"boss_out", "boss_to"}) {
        SCOPED_TRACE(to);
        EXPECT_TRUE(level.Reaches(*start, *level.CellOf(to)));
    }
    EXPECT_TRUE(level.Reaches(*start, *level.CellOf("boss_out"), Passage{nullptr, nullptr, "zone5"}));
    // The line the gang's deputy says as the fight starts needs one of his type in the courtyard.
    int32_t deputies = 0;
    for (const CMapCharacter* character : level.level.map.characters) {
        const auto* placed = static_cast<const CToolCharacter*>(character);
        if (placed->typeId == HashName("deputy") &&
            level.level.map.IsCellInZone((placed->bounds.x >> 8) / CToolLevelMap::kCellSize,
                                         (placed->bounds.y >> 8) / CToolLevelMap::kCellSize, "zone5"))
            ++deputies;
    }
    EXPECT_EQ(deputies, 1);
}

// The level bars the store's type and starts without gold, yet the store sells dynamite: the file gives the
// store, and gold enough for a stick lies about it.
TEST(TrappeAndWongWayLevel, TheManorsStoreCanSellAStickOfDynamite) {
    const ChapterLevel level("wongwaymap.txt");
    ASSERT_TRUE(level.built);
    ASSERT_NE(level.Building("store"), nullptr);
    int32_t gold = 0;
    for (int32_t y = 0; y < level.level.map.rows; ++y) {
        for (int32_t x = 0; x < level.level.map.columns; ++x) {
            const MapProp* prop = level.level.map.GetPropAt(x, y);
            // A goodie of gold, picked up by walking over it.
            if (prop != nullptr && prop->type != nullptr && prop->type->kind == 5 &&
                prop->type->resource == 0)
                gold += prop->amount;
        }
    }
    EXPECT_GE(gold, 50);
}

}  // namespace
