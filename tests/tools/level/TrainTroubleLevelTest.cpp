#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/DynArray.h"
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

// Train Trouble's level source, compiled and read back through the game's level-file reader, held to what
// its scripts look for: the people and buildings they name, the zones their waits test, the track the train
// runs on, and the ways on foot and fight sizes that keep the level winnable in any order. Every casualty
// wait that completes clears every count, so the fights must not be able to eat into each other.
namespace {

constexpr int32_t kCampCount = 5;  // the camp's casualty wait
constexpr int32_t kPairCount = 1;  // the pair's, which may complete while the camp's runs
constexpr int32_t kMesaCount = 4;  // the mesa gang's, met before anything else can clear the counts
constexpr int32_t kHaltColumn = 64;

class TrainTroubleLevel : public testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path =
            std::filesystem::path(DV_LEVEL_SOURCE_DIR) / "lightbluff" / "trains.txt";
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<std::string> problems;
        ParseLevelSource(text.str(), source, problems);
        LintLevelSource(source, problems);
        ASSERT_TRUE(problems.empty()) << problems[0];
        for (const LevelSpot& spot : source.spots)
            spots.emplace(spot.name, std::make_pair(spot.x, spot.y));
        CToolLevelMap compiled;
        ASSERT_TRUE(compiled.Prepare());
        ASSERT_TRUE(compiled.Build(source, true, problems)) << problems[0];
        ASSERT_TRUE(level.Prepare());
        ASSERT_TRUE(level.Read(compiled.Write()));
    }

    const CToolCharacter* Character(const char* script) const {
        for (CMapCharacter* character : level.map.characters) {
            if (std::string(character->GetScriptName()) == script)
                return static_cast<const CToolCharacter*>(character);
        }
        return nullptr;
    }

    const CMapBuilding* Building(const char* script) const {
        for (CMapBuilding* building : level.map.buildings) {
            if (std::string(building->GetScriptName()) == script) return building;
        }
        return nullptr;
    }

    int32_t BuildingsOfType(const char* type, int32_t owner) const {
        int32_t count = 0;
        for (const CMapBuilding* building : level.map.buildings) {
            count += building->GetTypeIndex() == FindBuildingTypeIndex(HashName(type)) &&
                             building->GetOwner() == owner
                         ? 1
                         : 0;
        }
        return count;
    }

    int32_t Members(int32_t owner) const {
        int32_t count = 0;
        for (const CMapCharacter* character : level.map.characters)
            count += character->GetOwner() == owner ? 1 : 0;
        return count;
    }

    // The cell of a spot, else of the person of that script name.
    std::pair<int32_t, int32_t> Cell(const char* where) const {
        const auto spot = spots.find(where);
        if (spot != spots.end()) return spot->second;
        const CToolCharacter* character = Character(where);
        EXPECT_NE(character, nullptr) << where;
        if (character == nullptr) return {-1, -1};
        const int32_t cell = CToolLevelMap::kCellSize;
        return {(character->bounds.x >> 8) / cell, (character->bounds.y >> 8) / cell};
    }

    bool InZone(const char* where, const char* zone) const {
        const auto [x, y] = Cell(where);
        return level.map.IsCellInZone(x, y, zone);
    }

    // A half-cell a person may walk on, as the path search sees it: walkable ground that no building or
    // prop fills solidly; the boulders count as blasted when asked. People do not count, as they move.
    bool Open(int32_t x, int32_t y, bool blasted) const {
        const CGameMap& map = level.map;
        const GridEntry* entry = map.grid.GetEntry(x, y);
        if (entry == nullptr) return false;
        const uint8_t corner = map.cellRows[y / 2][x / 2].corners[(y & 1) * 2 + (x & 1)];
        if (corner < 1 || corner > kTerrainTypeCount || !kTerrainTable[corner - 1].walkable) return false;
        if (blasted && boulders.count({x, y}) > 0) return true;
        return entry->passability != 1 && entry->passability != '1';
    }

    // Whether a person can walk from one cell to the other, with the boulders blasted or not, and, when a
    // zone is given, without setting foot in it.
    bool Reaches(const char* from, const char* to, bool blasted, const char* avoiding = nullptr) const {
        const auto start = Cell(from);
        const auto goal = Cell(to);
        const int32_t width = 2 * level.map.columns;
        const int32_t height = 2 * level.map.rows;
        std::vector<bool> seen(static_cast<size_t>(width * height), false);
        std::deque<std::pair<int32_t, int32_t>> queue;
        auto visit = [&](int32_t x, int32_t y) {
            if (x < 0 || y < 0 || x >= width || y >= height) return;
            const auto at = static_cast<size_t>(y * width + x);
            if (seen[at] || !Open(x, y, blasted)) return;
            if (avoiding != nullptr && level.map.IsCellInZone(x / 2, y / 2, avoiding)) return;
            seen[at] = true;
            queue.emplace_back(x, y);
        };
        visit(2 * start.first, 2 * start.second);
        while (!queue.empty()) {
            const auto [x, y] = queue.front();
            queue.pop_front();
            if (x / 2 == goal.first && y / 2 == goal.second) return true;
            visit(x + 1, y);
            visit(x - 1, y);
            visit(x, y + 1);
            visit(x, y - 1);
        }
        return false;
    }

    // The half-cells the blastable rocks fill (a prop's footprint rises from its cell, its bottom row on the
    // cell's lower half-row).
    void FindBoulders() {
        const CGameMap& map = level.map;
        for (int32_t row = 0; row < map.rows; ++row) {
            for (int32_t column = 0; column < map.columns; ++column) {
                const MapProp* prop = map.GetPropAt(column, row);
                if (prop == nullptr || prop->type->blastable == 0 || prop->type->footprint == nullptr ||
                    std::string(prop->type->name).rfind("rock", 0) != 0)
                    continue;
                const CFootprint& footprint = *prop->type->footprint;
                for (int32_t i = 0; i < footprint.rows; ++i) {
                    for (int32_t j = 0; j < footprint.columns; ++j) {
                        if (footprint.rowPointers[i][j] == '1')
                            boulders.insert({2 * column + j, 2 * row + 2 - footprint.rows + i});
                    }
                }
            }
        }
    }

    LevelSource source;
    std::map<std::string, std::pair<int32_t, int32_t>> spots;
    std::set<std::pair<int32_t, int32_t>> boulders;
    CToolLevelMap level;
};

TEST_F(TrainTroubleLevel, HoldsThePeopleAndBuildingsTheScriptsName) {
    EXPECT_EQ(source.fileName, "trains.lvl");
    struct Person {
        const char* script;
        const char* type;
        int32_t owner;
    };
    for (const Person& person : {Person{"sheriff", "sheriff", 1}, Person{"shopkeeper", "civilian_male2", 0},
                                 Person{"shopwife", "civilian_female", 0}, Person{"scout", "bandit", 0},
                                 Person{"fbandit", "banditmale_f", 2}}) {
        SCOPED_TRACE(person.script);
        const CToolCharacter* character = Character(person.script);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->typeId, HashName(person.type));
        EXPECT_EQ(character->GetOwner(), person.owner);
    }
    struct Place {
        const char* script;
        const char* type;
    };
    for (const Place& place : {Place{"cfarm", "farm"}, Place{"chome", "house"},
                               Place{"banditcamp", "banditcamp"}, Place{"outhouse", "outhouse"}}) {
        SCOPED_TRACE(place.script);
        const CMapBuilding* building = Building(place.script);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(place.type)));
        EXPECT_EQ(building->GetState(), kBuildingIntact);
    }
    // The store sells the dynamite, and the saloon, whose type the level keeps locked, stands for the hint
    // that waits for one to be selected.
    EXPECT_EQ(BuildingsOfType("generalstore", 1), 1);
    EXPECT_EQ(BuildingsOfType("saloon", 1), 1);
    // The conductor is spawned by the scripts: nobody of his name stands in the file.
    EXPECT_EQ(Character("conductor"), nullptr);
}

// "sheriff", "banditcamp" and "outhouse" are type keys too: a lookup of the name falls back to the first of
// the type, so each is the only one of its type, and the sheriff's death is the only death "sheriff" can
// mean.
TEST_F(TrainTroubleLevel, EachNameThatIsATypeKeyIsTheOnlyOneOfItsType) {
    int32_t sheriffs = 0;
    for (const CMapCharacter* character : level.map.characters)
        sheriffs += static_cast<const CToolCharacter*>(character)->typeId == HashName("sheriff") ? 1 : 0;
    EXPECT_EQ(sheriffs, 1);
    for (const char* type : {"banditcamp", "outhouse"}) {
        int32_t count = 0;
        for (const CMapBuilding* building : level.map.buildings)
            count += building->GetTypeIndex() == FindBuildingTypeIndex(HashName(type)) ? 1 : 0;
        EXPECT_EQ(count, 1) << type;
    }
}

// The train runs on the first track row from the top, which crosses the whole map, and halts inside Zone2
// where the conductor walks up to it.
TEST_F(TrainTroubleLevel, TheTrainHaltsOnItsTrackInsideZone2) {
    CDynArray<int32_t> rows{1};
    level.map.CollectTrackRows(rows);
    ASSERT_GT(rows.count, 0);
    const int32_t row = rows[0] / level.map.cellSize;
    ASSERT_GT(level.map.columns, kHaltColumn);
    for (int32_t column = 0; column < level.map.columns; ++column) {
        const MapCell& cell = level.map.cellRows[row][column];
        EXPECT_EQ(cell.corners[kCornerTopLeft], kTerrainTrack) << column;
        EXPECT_EQ(cell.corners[kCornerTopRight], kTerrainTrack) << column;
    }
    EXPECT_TRUE(level.map.IsCellInZone(kHaltColumn, row, "Zone2"));
    EXPECT_TRUE(InZone("conductor_to", "Zone2"));
    EXPECT_FALSE(InZone("conductor_in", "Zone2")) << "the ride would be offered before he walks to the train";
}

TEST_F(TrainTroubleLevel, PeopleAndSpotsLieInTheZonesTheirTasksTest) {
    EXPECT_TRUE(InZone("scout", "Zone4"));
    EXPECT_TRUE(InZone("fbandit", "Zone3"));
    for (const char* zone : {"Zone1", "Zone2", "Zone3", "Zone4"})
        EXPECT_FALSE(InZone("sheriff", zone)) << zone << " would be met at the start";
    for (const auto& [name, cell] : spots) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(cell.first >= 0 && cell.second >= 0 && cell.first < level.map.columns &&
                    cell.second < level.map.rows);
        EXPECT_EQ(level.map.GetPropAt(cell.first, cell.second), nullptr);
        for (int32_t y = 2 * cell.second; y < 2 * cell.second + 2; ++y) {
            for (int32_t x = 2 * cell.first; x < 2 * cell.first + 2; ++x) {
                EXPECT_TRUE(Open(x, y, false)) << x << "," << y;
                EXPECT_EQ(level.map.grid.GetEntry(x, y)->character, nullptr) << "someone stands there";
            }
        }
    }
}

// The mesa gang is all the sheriff can reach until the store's dynamite, unlocked by beating it, blasts the
// boulders off the line; past them Zone2 spans the valley, so the camp's count starts before any man of the
// camp or of the pair can fall.
TEST_F(TrainTroubleLevel, TheBouldersShutTheWestAndZone2GuardsIt) {
    FindBoulders();
    ASSERT_FALSE(boulders.empty());
    struct Way {
        const char* from;
        const char* to;
        bool blasted;
        const char* avoiding;
        bool open;
    };
    const Way ways[] = {
        {"sheriff", "scout_to", false, nullptr, true},
        {"sheriff", "wife_to", false, nullptr, true},
        {"shopwife", "wife_to", false, nullptr, true},
        {"shopkeeper", "shopkeeper_to", false, nullptr, true},
        {"sheriff", "cutting_west", false, nullptr, false},
        {"sheriff", "camp_front", false, nullptr, false},
        {"sheriff", "fbandit", false, nullptr, false},
        {"scout_to", "camp_front", false, nullptr, false},
        {"sheriff", "cutting_west", true, nullptr, true},
        {"sheriff", "camp_front", true, nullptr, true},
        {"sheriff", "fbandit", true, nullptr, true},
        {"sheriff", "camp_front", true, "Zone2", false},
        {"sheriff", "fbandit", true, "Zone2", false},
        {"conductor_in", "conductor_to", false, nullptr, true},
        {"conductor_in", "camp_front", false, nullptr, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(std::string(way.from) + " to " + way.to + (way.blasted ? ", blasted" : "") +
                     (way.avoiding != nullptr ? std::string(", avoiding ") + way.avoiding : ""));
        EXPECT_EQ(Reaches(way.from, way.to, way.blasted, way.avoiding), way.open);
    }
}

// The order that would break the level: the sheriff enters Zone2 (the camp's count begins), fells four of
// the camp, then kills one of the pair in Zone3; that wait completes and clears the camp's count, which then
// needs five more. The mesa gang's count can be cleared by nothing, as nothing else is within reach.
TEST_F(TrainTroubleLevel, EveryGangOutlastsTheCountsThatCanBeCleared) {
    constexpr int32_t kMesaGang = 3;
    constexpr int32_t kCampGang = 4;
    constexpr int32_t kPair = 2;
    EXPECT_GE(Members(kMesaGang), kMesaCount);
    EXPECT_GE(Members(kCampGang), (kCampCount - 1) + kCampCount);
    EXPECT_GE(Members(kPair), kPairCount);
    // The level starts without gold: the town's caches buy the first charge of dynamite.
    int32_t gold = 0;
    for (int32_t row = 0; row < level.map.rows; ++row) {
        for (int32_t column = 0; column < level.map.columns; ++column) {
            const MapProp* prop = level.map.GetPropAt(column, row);
            if (prop != nullptr && std::string(prop->type->name).rfind("goodie_goldcashe", 0) == 0)
                gold += prop->type->amount;
        }
    }
    EXPECT_GE(gold, 50);
}

}  // namespace
