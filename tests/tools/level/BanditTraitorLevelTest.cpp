#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

#include "CompiledLevel.h"

// Copperhead Canyon's level source, compiled and read back, held to what its scripts look for: the people and
// buildings they name, the zones their tasks test, and the ways on foot that make the story run: the far bank
// reached only over a bridge, and the gunslingers' pen shut but for its gate, which a script walls, and its
// powder shed.
namespace {

class BanditTraitorLevel : public testing::Test, protected CompiledLevel {
protected:
    void SetUp() override {
        ASSERT_TRUE(Load(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / "traitortest.txt"))
            << (problems.empty() ? "" : problems[0]);
    }

    Cell CellNamed(const char* where) const {
        const auto cell = CellOf(where);
        EXPECT_TRUE(cell.has_value()) << where;
        return cell.value_or(Cell{-1, -1});
    }

    const CToolCharacter* Gunslinger() const {
        for (const CMapCharacter* character : level.map.characters) {
            const auto* person = static_cast<const CToolCharacter*>(character);
            if (person->typeId == HashName("gunslinger")) return person;
        }
        return nullptr;
    }

    // The half-cells of the wall that the level's first task sets across the pen's gate: two half-columns,
    // and the four solid half-rows of its footprint, which rises from the cell's lower half-row.
    std::set<Cell> GateWall() const {
        const Cell gate = CellNamed("pen_gate");
        std::set<Cell> wall;
        for (int32_t y = 2 * gate.second - 2; y < 2 * gate.second + 2; ++y) {
            for (int32_t x = 2 * gate.first; x < 2 * gate.first + 2; ++x)
                wall.emplace(x, y);
        }
        return wall;
    }
};

TEST_F(BanditTraitorLevel, HoldsThePeopleBuildingsAndZonesTheScriptsName) {
    EXPECT_EQ(source.fileName, "traitortest.lvl");
    struct Person {
        const char* script;
        const char* type;
        int32_t owner;
        const char* zone;
    };
    for (const Person& person :
         {Person{"sheriff", "sheriff", 1, nullptr}, Person{"deputy", "deputy", 1, nullptr},
          Person{"giveclothes", "civilian_female", 0, "switch"}, Person{"boss", "banditmale_f", 0, "camp"},
          Person{"soupguy", "civilian_male2", 0, "getem"},
          Person{"gunsellsman", "civilian_male2", 0, "freegunslingers"},
          Person{"boataccident", "civilian_male", 0, "findhorse"}}) {
        SCOPED_TRACE(person.script);
        ASSERT_NO_FATAL_FAILURE(ExpectPerson(*this, person.script, person.type, person.owner));
        if (person.zone != nullptr) {
            EXPECT_TRUE(InZone(person.script, person.zone));
        }
    }
    struct Place {
        const char* script;
        const char* type;
    };
    for (const Place& place :
         {Place{"hotel", "hotel"}, Place{"genstore", "generalstore"}, Place{"trigger", "outhouse"}}) {
        SCOPED_TRACE(place.script);
        const CMapBuilding* building = Building(place.script);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(place.type)));
        EXPECT_EQ(building->GetOwner(), 0);
    }
    // The lines spoken for the saloon and the bandit camp need one of each; the posse starts in no zone, so
    // that no task starts before the level has been looked at.
    for (const char* type : {"saloon", "banditcamp"}) {
        int32_t count = 0;
        for (const CMapBuilding* building : level.map.buildings)
            count += building->GetTypeIndex() == FindBuildingTypeIndex(HashName(type)) ? 1 : 0;
        EXPECT_EQ(count, 1) << type;
    }
    for (const char* zone : {"switch", "uniformback", "getem", "camp", "findhorse", "freegunslingers",
                             "rescue", "gottacross", "exit"})
        EXPECT_FALSE(InZone("sheriff", zone)) << zone;
    // The scripts spawn these: nobody of the name stands in the file.
    for (const char* spawned : {"sheriffbandit", "rescueboatman", "copper1", "gen2"})
        EXPECT_EQ(Character(spawned), nullptr) << spawned;
    ExpectTypeKeyNamesFirstOfTheirType(*this);
}

// Every cell the scripts put a person, a prop or a marker on is open ground.
TEST_F(BanditTraitorLevel, EverySpotIsFreeGround) {
    for (const auto& [name, cell] : spots) {
        SCOPED_TRACE(name);
        if (name == "pen_gate") continue;  // the gate's wall goes up at once, in place of nothing
        ExpectFreeGround(*this, cell);
    }
}

// The far bank, where the level is won, is reached only by a bridge over the river; the rest of the canyon
// on foot from where the posse rides in.
TEST_F(BanditTraitorLevel, TheFarBankIsReachedOnlyAcrossTheRiver) {
    const Cell start = CellNamed("sheriff");
    for (const char* place : {"sheriffbandit_in", "horse_rail", "horse_stolen", "boss_camp", "soup_cache",
                              "boatman", "wood_a", "wood_c", "wood_e", "raid_e", "crossing"}) {
        SCOPED_TRACE(place);
        EXPECT_TRUE(Reaches(start, CellNamed(place)));
    }
    EXPECT_FALSE(Reaches(start, CellNamed("exit_mark")));
    EXPECT_TRUE(InZone("crossing", "gottacross"));
    EXPECT_TRUE(InZone("exit_mark", "exit"));
}

// Inside their pen the gunslingers get out only through the gate, once its wall is up, or where the powder
// shed stood.
TEST_F(BanditTraitorLevel, ThePenOpensByItsGateOrItsShed) {
    const CToolCharacter* gunslinger = Gunslinger();
    ASSERT_NE(gunslinger, nullptr);
    const int32_t size = CToolLevelMap::kCellSize;
    const Cell pen{(gunslinger->bounds.x >> 8) / size, (gunslinger->bounds.y >> 8) / size};
    EXPECT_TRUE(level.map.IsCellInZone(pen.first, pen.second, "freegunslingers"));
    const Cell outside = CellNamed("raid_b");
    const std::set<Cell> wall = GateWall();
    const CWorldObject* shed = Building("trigger");
    ASSERT_NE(shed, nullptr);
    EXPECT_FALSE(CompiledLevel::Reaches(pen, outside, Passage{.closed = &wall})) << "shut by the gate's wall";
    EXPECT_TRUE(CompiledLevel::Reaches(pen, outside)) << "the gate, its wall taken down";
    EXPECT_TRUE(CompiledLevel::Reaches(pen, outside, Passage{.without = shed, .closed = &wall}))
        << "where the shed stood";
}

}  // namespace
