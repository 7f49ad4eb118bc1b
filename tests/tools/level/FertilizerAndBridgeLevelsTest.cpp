#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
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

// The sources of the fertilizer haul through Steaming Butte and of Island Town's secret bridges, compiled and
// read back through the game's level-file reader, held to what their scripts need: the people, buildings and
// zones they name, the covered wagon's road (it needs a half-cell clear on every side, so the slot canyon
// that lets a man through stops it), the hunger loss's way in for a stranger, and islands that only bridges
// join.
namespace {

class PlacedLevel : public CompiledLevel {
public:
    explicit PlacedLevel(const char* file) {
        built = Load(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / file);
    }

    int32_t CountOfType(const char* type) const {
        int32_t count = 0;
        for (const LevelRecord& character : source.characters)
            count += character.type == type ? 1 : 0;
        return count;
    }

    // The covered wagon's way: every half-cell it stands on has its four side neighbours open, as its path
    // search asks.
    bool WagonReaches(Cell from, Cell to, const Passage& passage = {}) const {
        const int32_t width = 2 * level.map.columns;
        const int32_t height = 2 * level.map.rows;
        auto clear = [&](int32_t x, int32_t y) {
            return Open(x, y, passage) && Open(x - 1, y, passage) && Open(x + 1, y, passage) &&
                   Open(x, y - 1, passage) && Open(x, y + 1, passage);
        };
        std::vector<bool> seen(static_cast<size_t>(width * height), false);
        std::deque<Cell> queue;
        auto visit = [&](int32_t x, int32_t y) {
            if (x < 0 || y < 0 || x >= width || y >= height) return;
            const auto at = static_cast<size_t>(y * width + x);
            if (seen[at] || !clear(x, y)) return;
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
    int32_t owner;
};

struct InZoneCheck {
    const char* where;
    const char* zone;
};

struct LevelCase {
    const char* file;
    const char* compiled;
    std::vector<Person> people;
    std::vector<Place> places;
    std::vector<const char*> zones;
    std::vector<InZoneCheck> inZones;
};

const LevelCase kLevels[] = {
    {"fertilizermap.txt",
     "fertilizermap.lvl",
     {{"wagon", "covered_wagon", 1}, {"women", "civilian_female", 0}, {"fertilizerman", "civilian_male2", 0}},
     {{"store", "generalstore", 0}, {"post", "tradingpost", 0}, {"statue", "statue", 2}},
     {"Zone0", "jump", "canyon", "town", "wall", "scent", "ranch"},
     {{"party", "Zone0"},
      {"jump_in", "jump"},
      {"slot", "canyon"},
      {"tooth", "town"},
      {"women", "town"},
      {"scent_in", "scent"},
      {"ranch_yard", "ranch"},
      {"fertilizerman", "ranch"}}},
    {"secretbridge.txt",
     "secretbridge.lvl",
     {{"dude", "civilian_male", 1}, {"guy", "civilian_male2", 1}},
     {{"store", "generalstore", 0}},
     {"home", "westisle", "farwestisle", "eastisle", "fareastisle"},
     {{"dude", "home"},
      {"west_landing", "westisle"},
      {"farwest_land", "farwestisle"},
      {"east_landing", "eastisle"},
      {"fareast_land", "fareastisle"}}},
};

class FertilizerAndBridgeLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(FertilizerAndBridgeLevels, HoldsWhatTheScriptsNameWhereTheyLookForIt) {
    const LevelCase& c = GetParam();
    const PlacedLevel level(c.file);
    ASSERT_TRUE(level.built) << (level.problems.empty() ? "" : level.problems[0]);
    EXPECT_EQ(level.source.fileName, c.compiled);
    for (const Person& person : c.people) {
        SCOPED_TRACE(person.script);
        ASSERT_NO_FATAL_FAILURE(ExpectPerson(level, person.script, person.type, person.owner));
    }
    for (const Place& place : c.places) {
        SCOPED_TRACE(place.script);
        const CMapBuilding* building = level.Building(place.script);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(place.type)));
        // A store or trading post of the player's would make room for newcomers; a blast harms no building
        // that is nobody's, so the statue a charge must bring down is a side's.
        EXPECT_EQ(building->GetOwner(), place.owner);
    }
    for (const InZoneCheck& check : c.inZones) {
        SCOPED_TRACE(std::string(check.where) + " in " + check.zone);
        EXPECT_TRUE(level.InZone(check.where, check.zone));
    }
    for (const auto& [name, cell] : level.spots) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(ExpectFreeGround(level, cell));
    }
    ExpectTypeKeyNamesFirstOfTheirType(level);
    // Nobody of the settlers' types is placed: owning one loses the fertilizer haul.
    EXPECT_EQ(level.CountOfType("settler_male") + level.CountOfType("settler_female"), 0);
}

INSTANTIATE_TEST_SUITE_P(ParadiseFallsSides, FertilizerAndBridgeLevels, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase>& param) {
                             const std::string file = param.param.file;
                             return file.substr(0, file.find('.'));
                         });

// The party's men reach the town through the slot canyon and the ranch round the wash, but the wagon fits
// only the long way round: it reaches the fertilizer's scent and the ranch, never the town, until a charge
// blasts the slot's boulders.
TEST(FertilizerLevel, TheSlotLetsMenThroughAndStopsTheWagonThatTakesTheWashToTheRanch) {
    const PlacedLevel level("fertilizermap.txt");
    ASSERT_TRUE(level.built) << (level.problems.empty() ? "" : level.problems[0]);
    const auto wagon = level.CellOf("wagon");
    const auto party = level.CellOf("party");
    const auto town = level.CellOf("town_square");
    const auto tooth = level.CellOf("tooth");
    const auto scent = level.CellOf("scent_in");
    const auto ranch = level.CellOf("ranch_yard");
    ASSERT_TRUE(wagon && party && town && tooth && scent && ranch);
    EXPECT_TRUE(level.Reaches(*party, *town));
    EXPECT_TRUE(level.Reaches(*party, *tooth));
    EXPECT_TRUE(level.Reaches(*party, *ranch));
    EXPECT_TRUE(level.Reaches(*town, *ranch)) << "the footpath east from the town";
    EXPECT_TRUE(level.Reaches(*party, *level.CellOf("fertilizerman")));
    EXPECT_TRUE(level.WagonReaches(*wagon, *scent));
    EXPECT_TRUE(level.WagonReaches(*wagon, *ranch));
    EXPECT_FALSE(level.WagonReaches(*wagon, *town)) << "neither by the slot nor by the footpath";
    const std::set<Cell> boulders = level.Boulders();
    EXPECT_FALSE(boulders.empty());
    EXPECT_TRUE(level.WagonReaches(*wagon, *town, {.opened = &boulders}));
}

// A party driven off by hunger is replaced by a stranger who comes in by the arrival point, which must lie
// on ground a newcomer can stand on; the men themselves bear no script names, as hunger spares a named man.
TEST(FertilizerLevel, HungerCanDriveThePartyOffAndBringAStrangerIn) {
    const PlacedLevel level("fertilizermap.txt");
    ASSERT_TRUE(level.built) << (level.problems.empty() ? "" : level.problems[0]);
    ASSERT_EQ(level.source.arrivals.size(), 1u);
    const LevelRecord& arrival = level.source.arrivals[0];
    EXPECT_TRUE(level.Open(arrival.x, arrival.y));
    int32_t men = 0;
    for (const LevelRecord& character : level.source.characters) {
        if (character.type != "civilian_male") continue;
        ++men;
        EXPECT_TRUE(character.script.empty() || character.script == "-") << character.script;
        EXPECT_EQ(character.owner, 1);
    }
    EXPECT_GE(men, 2);
}

// Only bridges join the islands: from the home island no tooth is reached on foot, and a bridge along the
// rows the shores share takes the way on to each.
TEST(SecretBridgeLevel, EachToothLiesOnAnIslandThatOnlyABridgeReaches) {
    const PlacedLevel level("secretbridge.txt");
    ASSERT_TRUE(level.built) << (level.problems.empty() ? "" : level.problems[0]);
    const auto dude = level.CellOf("dude");
    ASSERT_TRUE(dude.has_value());
    // Each bridge runs along one row of corner points between two shores; it opens the half-rows on either
    // side of that row over the water between.
    struct Bridge {
        const char* from;
        const char* to;
    };
    const Bridge kBridges[] = {{"home_west", "west_landing"},
                               {"west_west", "farwest_land"},
                               {"home_east", "east_landing"},
                               {"east_north", "fareast_land"}};
    // The teeth, one on each island but the home one.
    std::vector<Cell> teeth;
    std::set<std::string> islands;
    const CGameMap& map = level.level.map;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop == nullptr || std::string(prop->type->name) != "goodie_tooth") continue;
            teeth.emplace_back(column, row);
            for (const char* island : {"home", "westisle", "farwestisle", "eastisle", "fareastisle"})
                if (map.IsCellInZone(column, row, island)) islands.insert(island);
        }
    }
    ASSERT_EQ(teeth.size(), 4u);
    EXPECT_EQ(islands, (std::set<std::string>{"westisle", "farwestisle", "eastisle", "fareastisle"}));
    for (const Cell& tooth : teeth)
        EXPECT_FALSE(level.Reaches(*dude, tooth)) << tooth.first << "," << tooth.second;
    std::set<Cell> bridges;
    for (const Bridge& bridge : kBridges) {
        const auto from = level.CellOf(bridge.from);
        const auto to = level.CellOf(bridge.to);
        ASSERT_TRUE(from && to) << bridge.from;
        ASSERT_EQ(from->second, to->second) << "a bridge runs east or west: " << bridge.from;
        const int32_t row = from->second;
        for (int32_t x = 2 * std::min(from->first, to->first); x <= 2 * std::max(from->first, to->first) + 1;
             ++x) {
            bridges.insert({x, 2 * row - 1});
            bridges.insert({x, 2 * row});
        }
    }
    for (const Cell& tooth : teeth)
        EXPECT_TRUE(level.Reaches(*dude, tooth, {.bridged = &bridges})) << tooth.first << "," << tooth.second;
}

}  // namespace
