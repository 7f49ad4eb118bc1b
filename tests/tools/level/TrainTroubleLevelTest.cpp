#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DynArray.h"
#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/MapCell.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTable.h"
#include "tools/level/LevelSource.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

#include "CompiledLevel.h"

// Train Trouble's level source, compiled and read back through the game's level-file reader, held to what
// its scripts look for: the people and buildings they name, the zones their waits test, the track the train
// runs on, and the ways on foot and fight sizes that keep the level winnable in any order. Every casualty
// wait that completes clears every count, so the fights must not be able to eat into each other.
namespace {

constexpr int32_t kCampCount = 5;  // the camp's casualty wait
constexpr int32_t kPairCount = 1;  // the pair's, which may complete while the camp's runs
constexpr int32_t kMesaCount = 4;  // the mesa gang's, met before anything else can clear the counts
constexpr int32_t kHaltColumn = 64;

class TrainTroubleLevel : public testing::Test, protected CompiledLevel {
protected:
    void SetUp() override {
        ASSERT_TRUE(Load(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / "trains.txt"))
            << (problems.empty() ? "" : problems[0]);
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

    // The cell of a spot, else of the person of that script name, who must stand in the file.
    Cell CellNamed(const char* where) const {
        const auto cell = CellOf(where);
        EXPECT_TRUE(cell.has_value()) << where;
        return cell.value_or(Cell{-1, -1});
    }

    bool InZone(const char* where, const char* zone) const {
        const auto [x, y] = CellNamed(where);
        return level.map.IsCellInZone(x, y, zone);
    }

    // Whether a person can walk from one cell to the other, with the boulders blasted or not, and, when a
    // zone is given, without setting foot in it.
    bool Reaches(const char* from, const char* to, bool blasted, const char* avoiding = nullptr) const {
        return CompiledLevel::Reaches(CellNamed(from), CellNamed(to),
                                      Passage{nullptr, blasted ? &boulders : nullptr, avoiding});
    }

    std::set<Cell> boulders;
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
        ASSERT_NO_FATAL_FAILURE(ExpectPerson(*this, person.script, person.type, person.owner));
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
    // The store sells the dynamite, and the saloon, whose type the level keeps locked, hires the guns the
    // hint that waits for one to be selected speaks of. A building of the player's sells and hires only with
    // a worker in it, and the level has nobody to put there: both are nobody's, as the rockslide's store.
    EXPECT_EQ(BuildingsOfType("generalstore", 0), 1);
    EXPECT_EQ(BuildingsOfType("saloon", 0), 1);
    EXPECT_EQ(BuildingsOfType("generalstore", 1) + BuildingsOfType("saloon", 1), 0);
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
        ASSERT_NO_FATAL_FAILURE(ExpectFreeGround(*this, cell));
    }
}

// The mesa gang is all the sheriff can reach until the store's dynamite, unlocked by beating it, blasts the
// boulders off the line; past them Zone2 spans the valley, so the camp's count starts before any man of the
// camp or of the pair can fall.
TEST_F(TrainTroubleLevel, TheBouldersShutTheWestAndZone2GuardsIt) {
    boulders = Boulders();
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
