#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/CellGrid.h"
#include "game/map/MapCell.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTable.h"
#include "tools/level/LevelSource.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

// The sources of Trappe Canyon and the Wong family's manor, compiled and read back through the game's
// level-file reader, held to what their scripts look for: the people and buildings they name with their types
// and owners, the zones, the cells they spawn people on and walk them to, the ways on foot, and the spare men
// that keep every fight winnable when one met casualty wait clears the others' counts.
namespace {

using Cell = std::pair<int32_t, int32_t>;

class ChapterLevel {
public:
    explicit ChapterLevel(const char* file) {
        std::ifstream in(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / "lightbluff" / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ParseLevelSource(text.str(), source, problems);
        LintLevelSource(source, problems);
        for (const LevelSpot& spot : source.spots)
            spots.emplace(spot.name, Cell{spot.x, spot.y});
        CToolLevelMap compiled;
        built = problems.empty() && compiled.Prepare() && compiled.Build(source, true, problems) &&
                level.Prepare() && level.Read(compiled.Write());
    }

    const CToolCharacter* Character(const std::string& script) const {
        for (const CMapCharacter* character : level.map.characters) {
            if (character->GetScriptName() == script) return static_cast<const CToolCharacter*>(character);
        }
        return nullptr;
    }

    const CMapBuilding* Building(const std::string& script) const {
        for (const CMapBuilding* building : level.map.buildings) {
            if (building->GetScriptName() == script) return building;
        }
        return nullptr;
    }

    // The cell of a spot, else of the person of that script name.
    std::optional<Cell> CellOf(const std::string& where) const {
        const auto spot = spots.find(where);
        if (spot != spots.end()) return spot->second;
        if (const CToolCharacter* character = Character(where)) {
            const int32_t cell = CToolLevelMap::kCellSize;
            return Cell{(character->bounds.x >> 8) / cell, (character->bounds.y >> 8) / cell};
        }
        return std::nullopt;
    }

    // A half-cell a person may walk on: walkable ground that no building or prop fills solidly.
    bool Open(int32_t x, int32_t y) const {
        const GridEntry* entry = level.map.grid.GetEntry(x, y);
        if (entry == nullptr) return false;
        const uint8_t corner = level.map.cellRows[y / 2][x / 2].corners[(y & 1) * 2 + (x & 1)];
        if (corner < 1 || corner > kTerrainTypeCount || !kTerrainTable[corner - 1].walkable) return false;
        return entry->passability != 1 && entry->passability != '1';
    }

    // Whether a person walks from one cell to the other, keeping out of the zone named (none: anywhere).
    bool Reaches(Cell from, Cell to, const char* avoiding = nullptr) const {
        const int32_t width = 2 * level.map.columns;
        const int32_t height = 2 * level.map.rows;
        std::vector<bool> seen(static_cast<size_t>(width * height), false);
        std::deque<Cell> queue;
        auto visit = [&](int32_t x, int32_t y) {
            if (x < 0 || y < 0 || x >= width || y >= height) return;
            const auto at = static_cast<size_t>(y * width + x);
            if (seen[at] || !Open(x, y)) return;
            if (avoiding != nullptr && level.map.IsCellInZone(x / 2, y / 2, avoiding)) return;
            seen[at] = true;
            queue.emplace_back(x, y);
        };
        visit(2 * from.first, 2 * from.second);
        while (!queue.empty()) {
            const auto [x, y] = queue.front();
            queue.pop_front();
            if (x / 2 == to.first && y / 2 == to.second) return true;
            visit(x + 1, y);
            visit(x - 1, y);
            visit(x, y + 1);
            visit(x, y - 1);
        }
        return false;
    }

    bool InZone(const std::string& where, const char* zone) const {
        const auto cell = CellOf(where);
        return cell.has_value() && level.map.IsCellInZone(cell->first, cell->second, zone);
    }

    int32_t PlacedOf(int32_t owner) const {
        int32_t count = 0;
        for (const LevelRecord& character : source.characters)
            count += character.owner == owner ? 1 : 0;
        return count;
    }

    LevelSource source;
    std::vector<std::string> problems;
    std::map<std::string, Cell> spots;
    CToolLevelMap level;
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
        const CToolCharacter* character = level->Character(person.script);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->typeId, HashName(person.type));
        EXPECT_EQ(character->GetOwner(), person.owner);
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
        const CGameMap& map = level->level.map;
        ASSERT_TRUE(cell.first >= 0 && cell.second >= 0 && cell.first < map.columns &&
                    cell.second < map.rows);
        EXPECT_EQ(map.GetPropAt(cell.first, cell.second), nullptr);
        for (int32_t y = 2 * cell.second; y < 2 * cell.second + 2; ++y) {
            for (int32_t x = 2 * cell.first; x < 2 * cell.first + 2; ++x) {
                EXPECT_TRUE(level->Open(x, y)) << x << "," << y;
                EXPECT_EQ(map.grid.GetEntry(x, y)->character, nullptr) << "someone stands there";
            }
        }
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
    EXPECT_TRUE(level.Reaches(*start, *level.CellOf("boss_out"), "zone5"));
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
