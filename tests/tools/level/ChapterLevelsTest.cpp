/*
 * Checks level sources against tables of expectations. Each Chapter row is one parameter of the
 * ChapterLevel fixture, whose SetUp compiles the row's source; every parameterised test then
 * compares some of the row's columns with the compiled map, so a new level needs a new row and no
 * new test. Two plain tests at the end work apart from the fixture: one compiles a town to look at
 * its gold veins, the other only parses sources to count team members.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTable.h"
#include "tools/level/LevelSource.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

#include "CompiledLevel.h"

// The campaign's level sources, compiled and read back through the game's level-file reader, held
// to what the chapter's scripts will look for in them: the people, buildings, zones and props they name, the
// cells they send people to (each source's spots), and the ways on foot that their stories need or forbid.
namespace {

// The script name finds the character, which must then have this type and owner and be marked as
// scripted.
struct Person {
    const char* script;
    const char* type;
    int32_t owner;
};

// The type is a type key such as "generalstore", turned into a table index before it is compared
// with the building's own.
struct Place {
    const char* script;
    const char* type;
    int32_t owner;
    // False is a demand too: the building must then be intact, as true asks for the damaged state.
    // Any other state fails both.
    bool damaged;
};

// A lower bound only, so a level may gain more of a prop without a change here.
struct PropCount {
    const char* name;
    int32_t atLeast;
};

// `where` a spot or a person by script name, `zone` the zone it must (or must not) lie in.
struct InZone {
    const char* where;
    const char* zone;
    // False guards against a task that would start too soon: will must not stand in Zone9 when
    // hoperivermain opens, for example.
    bool inside;
};

// A way on foot from a spot or person to another; `cleared` is "" for the map as it is, a building's script
// name for the map without that building, or "boulders" for the map without its blastable rocks.
struct Way {
    const char* from;
    const char* to;
    // False asks that no way exists, so the test also fails when a map edit opens a short cut.
    bool open;
    // Must not be null, since the test reads its first character to tell "" from a name.
    const char* cleared;
};

// The tables fill this struct by position, so a field added or moved here has to be added or moved
// in every row as well. An empty list asks for nothing, because the loop over it does not run:
// firetut leaves its zones, props, unplaced units and zone checks empty and is still held to its
// people, building, spots and ways.
struct Chapter {
    // The file's name without ".txt", which SetUp appends. It also becomes the last part of the
    // test's name, so it may not occur twice in one table.
    const char* source;
    // The name the source itself must give for its compiled level.
    const char* file;
    std::vector<Person> people;
    std::vector<Place> places;
    std::vector<const char*> zones;
    std::vector<PropCount> props;
    // Types the file must not place: the scripts wait for the player to build or hire them.
    std::vector<const char*> unplacedBuildings;
    // Write these exactly as the type keys: the test asks only that no character has the key's
    // hash, and a key nobody uses would pass as well.
    std::vector<const char*> unplacedUnits;
    std::vector<InZone> inZones;
    // The order matters once a row asks for "boulders", since the rocks stay away for the ways
    // after it. In granitepass2 the way from will to dead_end is expected shut first and open
    // without the boulders later; with the two exchanged, the shut one would be found open.
    std::vector<Way> ways;
};

// One name may stand for different things in a row, told apart by the column. In peddlerscanyon
// the check {"drunk1", "drunk1", true} puts the person drunk1 inside the zone drunk1, and
// granitepass2 has both a building and a zone called generalstore. A building named in a way is a
// plug in it: in peddlerscanyon2 the sheriff cannot reach settler_to on the map as it is, but can
// without the house.
const Chapter kChapters[] = {
    {"hoperivermain",
     "hoperivermain.lvl",
     {{"will", "civilian_male", 1},
      {"clara", "civilian_female", 1},
      {"male", "civilian_male2", 0},
      {"millowner", "civilian_male", 0},
      {"lostsettler", "settler_male", 0},
      {"lostminer", "prospector", 0},
      {"kidnapper", "bandit", 0},
      {"k1", "banditmale_f", 0},
      {"k2", "bandit", 0},
      {"k3", "banditmale_f", 0},
      {"k4", "bandit", 0},
      {"k5", "bandit", 0},
      {"k6", "bandit", 0}},
     {{"lumbermill", "lumbermill", 0, false},
      {"hopesign", "welcome", 0, false},
      {"oldhouse", "house", 0, true},
      {"kidnapcamp", "banditcamp", 0, false}},
     {"Zone1", "Zone2", "Zone3", "Zone4", "Zone5", "Zone6", "Zone8", "Zone9", "farside"},
     {{"goodie_mapdownright", 1}, {"goldvein", 2}, {"tree1", 10}},
     {"miningcamp", "mine", "ranch", "saloon", "generalstore", "sheriffsoffice", "hotel", "silo", "well",
      "lumbercamp"},
     {"sheriff", "deputy", "gunslinger", "chicken", "chicken2", "drunk"},
     {{"map_upright", "Zone1", true},
      {"map_downleft", "Zone4", true},
      {"map_upleft", "Zone6", true},
      {"treasure", "Zone8", true},
      {"gem_blue", "Zone8", true},
      {"digtree", "Zone5", true},
      {"ransom_meet", "farside", true},
      {"kidnapper", "farside", true},
      {"lostminer", "Zone9", true},
      {"chicken_in", "Zone9", false},
      {"will", "Zone9", false},
      {"tutbandit1", "farside", false}},
     {{"will", "ransom_meet", true, ""},
      {"will", "kidnapper", true, ""},
      {"will", "chicken_in", true, ""},
      {"chicken_in", "lostminer", true, ""},
      {"will", "map_upleft", true, ""},
      {"will", "map_downleft", true, ""},
      {"will", "treasure", true, ""},
      {"will", "digtree", true, ""},
      {"will", "tutbandit1", true, ""},
      {"gunman1_in", "gunman1_to", true, ""},
      {"wagoner_in", "wagoner_stop", true, ""},
      {"swimmer_in", "will", true, ""}}},
    {"firetut",
     "firetut.lvl",
     {{"fireready", "civilian_male", 1}, {"will", "civilian_male", 1}},
     {{"firehouse", "house", 0, false}},
     {},
     {},
     {"well"},
     {},
     {},
     {{"will", "well_lot", true, ""}, {"fireready", "house_door", true, ""}}},
    {"granitepass2",
     "granitepass2.lvl",
     {{"rockhound", "prospector", 0},
      {"will", "civilian_male", 1},
      {"owner", "civilian_male2", 0},
      {"sawyer", "civilian_male", 0},
      {"stationer", "civilian_female2", 0},
      {"miner1", "prospector", 0},
      {"miner2", "prospector", 0}},
     {{"generalstore", "generalstore", 0, false},
      {"sawyercamp", "lumbercamp", 0, false},
      {"stationerhouse", "house", 0, false}},
     {"generalstore", "Zone5", "deadendzone", "sawyerzone", "stationerzone"},
     {{"rock1", 3}},
     {},
     {},
     {{"store_front", "generalstore", true},
      {"sawyer_camp", "sawyerzone", true},
      {"stationer_yard", "stationerzone", true},
      {"dead_end", "deadendzone", true},
      {"miner1", "deadendzone", true},
      {"will", "generalstore", false},
      {"will", "Zone5", false}},
     {{"will", "store_front", true, ""},
      {"will", "sawyer_camp", true, ""},
      {"will", "stationer_yard", true, ""},
      {"will", "slide_south", true, ""},
      {"will", "dead_end", false, ""},
      {"will", "miner1", false, ""},
      {"will", "dead_end", true, "boulders"},
      {"will", "miner2", true, "boulders"}}},
    {"bridge",
     "bridge.lvl",
     {{"male", "civilian_male2", 1},
      {"tourleader", "civilian_male", 0},
      {"tourist1", "civilian_female", 0},
      {"tourist2", "civilian_male2", 0},
      {"tourist3", "civilian_female2", 0},
      {"tourist4", "civilian_male", 0},
      {"tourist5", "civilian_female", 0},
      {"tourist6", "civilian_male2", 0}},
     {{"generalstore", "generalstore", 1, false}},
     {"Zone2"},
     {{"goodie_goldcashe1", 2}, {"goodie_crate_gold", 1}, {"tree1", 5}},
     {"lumbercamp"},
     {},
     {{"tourleader", "Zone2", true},
      {"tourist6", "Zone2", true},
      {"island_landing", "Zone2", true},
      {"gather", "Zone2", false},
      {"male", "Zone2", false}},
     {{"male", "gather", true, ""},
      {"male", "bridge_shore", true, ""},
      {"male", "tourleader", false, ""},
      {"tourleader", "island_landing", true, ""}}},
    {"peddlerscanyon",
     "peddlerscanyon.lvl",
     {{"sheriff", "sheriff", 1},
      {"deputy1", "deputy2", 1},
      {"deputy2", "deputy2", 1},
      {"storekeeper", "civilian_male2", 0},
      {"drunk1", "drunk", 0},
      {"drunk2", "drunk", 0},
      {"drunk3", "drunk", 0}},
     {{"generalstore", "generalstore", 0, true}, {"sheriffsoffice", "sheriffsoffice", 0, true}},
     {"town", "canyonexit", "drunk1", "drunk2", "drunk3"},
     {},
     {"farm", "lumbercamp", "miningcamp"},
     {"gunslinger"},
     {{"drunk1", "drunk1", true},
      {"drunk2", "drunk2", true},
      {"drunk3", "drunk3", true},
      {"exit_marker", "canyonexit", true},
      {"storekeeper", "town", true},
      {"sheriff", "town", false},
      {"deputy1", "town", false},
      {"deputy2", "town", false},
      {"gun1", "canyonexit", false}},
     {{"sheriff", "storekeeper", true, ""},
      {"sheriff", "drunk1", true, ""},
      {"sheriff", "drunk2", true, ""},
      {"sheriff", "drunk3", true, ""},
      {"gun1", "exit_marker", true, ""},
      {"sheriff", "bridge_east", true, ""}}},
    {"peddlerscanyon2",
     "peddlerscanyon2.lvl",
     {{"sheriff", "sheriff", 1},
      {"buck", "deputy", 1},
      {"chet", "deputy", 1},
      {"gunslinger1", "gunslinger", 1},
      {"civilian", "civilian_male", 0},
      {"settler", "settler_male", 0},
      {"bandit1", "bandit", 2},
      {"bandit2", "bandit2", 3},
      {"bandit0", "bandit", 0},
      {"bandit3", "bandit", 0},
      {"bandit4", "banditmale_f", 0},
      {"bandit5", "bandit", 0},
      {"bandit6", "banditmale_f", 0},
      {"bandit7", "bandit", 4}},
     {{"basecamp", "basecamp", 0, false},
      {"basecamp2", "basecamp", 0, false},
      {"house", "house", 2, false},
      {"banditcamp", "banditcamp", 0, false}},
     {"ZoneA", "ZoneB", "ZoneC", "ZoneD", "ZoneE", "Zone6", "basecamp2"},
     {},
     {},
     {},
     {{"civilian", "ZoneA", true},
      {"bandit1", "ZoneB", true},
      {"settler", "ZoneC", true},
      {"bandit2", "ZoneD", true},
      {"hideout_front", "Zone6", true},
      {"settler_to", "ZoneE", true},
      {"bandit0", "ZoneE", true},
      {"bandit7", "ZoneE", true},
      {"sheriff", "ZoneA", false}},
     {{"sheriff", "civilian", true, ""},
      {"sheriff", "bandit2", true, ""},
      {"sheriff", "hideout_front", true, ""},
      {"sheriff", "settler_to", false, ""},
      {"sheriff", "settler_to", true, "house"},
      {"sheriff", "bandit0", true, "house"}}},
    {"chickenrun",
     "chickenrun.lvl",
     {{"farmer", "settler_male2", 0}, {"junkie", "gunslinger", 0}},
     {{"generalstore", "generalstore", 1, false}, {"tradingpost", "tradingpost", 1, false}},
     {},
     {},
     {},
     {"rabbit_evil"},
     {},
     {{"junkie", "farmer_to", true, ""},
      {"junkie", "bunny_to", true, ""},
      {"bunny_in", "bunny_to", true, ""}}},
};

// The side levels of Lightning Bluff that level 10 opens.
const Chapter kBluffSideLevels[] = {
    {"defensemap",
     "defensemap.lvl",
     {{"banker", "civilian_male2", 0}},
     {{"bank", "bank", 0, false}, {"home", "house", 0, false}, {"saloon", "saloon", 0, false}},
     {},
     {{"goldvein", 1}},
     {},
     {"mayor"},
     {},
     {{"gang1", "banker", true, ""}, {"gang6", "banker", true, ""}}},
    {"irrigation",
     "irrigation.lvl",
     {{"reverend", "civilian_male2", 1}, {"farmowner", "settler_male2", 0}, {"owner", "civilian_male", 0}},
     {{"generalstore", "generalstore", 1, false}},
     {"farm", "genstore"},
     {},
     {"well", "farm"},
     {},
     {{"owner_waits", "farm", true},
      {"store_porch", "genstore", true},
      {"reverend", "farm", false},
      {"reverend", "genstore", false}},
     {{"reverend", "farm_gate", true, ""},
      {"reverend", "store_porch", true, ""},
      {"reverend", "well_lot", true, ""},
      {"farmowner", "owner_waits", true, ""}}},
    {"hidenseek",
     "hidenseek.lvl",
     {{"dude", "civilian_male", 1}, {"miner", "prospector", 1}},
     {{"outhouse", "outhouse", 2, false}, {"generalstore", "generalstore", 1, false}},
     {"drunkzone"},
     {},
     {},
     {"drunk"},
     {{"drunk_out", "drunkzone", true}, {"dude", "drunkzone", false}},
     {{"dude", "drunk_out", true, ""}}},
};

// Paradise Falls, the third chapter's town.
const Chapter kParadiseFallsLevels[] = {
    {"paradisefall",
     "paradisefall.lvl",
     {{"boss", "civilian_male", 0},
      {"brother1", "civilian_male", 0},
      {"brother2", "civilian_male2", 0},
      {"oldprospector", "prospector", 0},
      {"hattie", "civilian_female", 0},
      {"station", "civilian_male2", 0},
      {"gun1", "gunslinger", 0},
      {"gun2", "gunslinger", 0},
      {"gun3", "gunslinger", 0},
      {"miner2", "prospector", 0},
      {"drunk1", "drunk", 0},
      {"drunk2", "drunk", 0},
      {"drunk3", "drunk", 0}},
     {{"store", "generalstore", 0, false},
      {"trainstation", "trainstation", 0, true},
      {"drunkhouse", "house", 0, false},
      // The stairs wait for the rock to fall: a blast leaves a building nobody owns unharmed.
      {"rock", "bogusrock", 2, false}},
     {"intro", "gunzone", "minertrap", "farm", "train", "drunkzone", "gazebozone"},
     {{"goodie_mapupleft", 1}, {"goldvein", 6}, {"tree1", 10}},
     {"well", "bank", "townhall", "statue", "gazebo", "silo", "lumbercamp", "lumbermill", "mine",
      "miningcamp"},
     {"sheriff", "deputy", "mayor"},
     {{"boss_to", "intro", true},
      {"boss", "intro", false},
      {"gun1", "gunzone", true},
      {"miner2", "minertrap", true},
      {"farmer_in", "farm", true},
      {"station", "train", true},
      {"drunk1", "drunkzone", true},
      {"drunk3", "drunkzone", true},
      {"stairs", "gazebozone", true},
      {"boss_to", "gunzone", false},
      {"boss_to", "train", false},
      {"boss_to", "drunkzone", false},
      {"boss_to", "gazebozone", false},
      {"boss_to", "minertrap", false},
      {"boss_to", "farm", false}},
     {{"boss", "boss_to", true, ""},
      {"boss_to", "oldprospector", true, ""},
      {"boss_to", "crate_gold", true, ""},
      {"boss_to", "gun1", true, ""},
      {"boss_to", "miner2", true, ""},
      {"boss_to", "farmer_in", true, ""},
      {"boss_to", "station", true, ""},
      {"boss_to", "drunk1", true, ""},
      {"boss_to", "treasure_gem", true, "drunkhouse"},
      {"boss_to", "map_downright", true, ""},
      {"boss_to", "map_upright", true, ""},
      {"boss_to", "map_downleft", true, ""},
      {"boss_to", "stairs", true, "rock"},
      {"raid_n1", "boss_to", true, ""},
      {"raid_s1", "boss_to", true, ""},
      {"news_in", "boss_to", true, ""}}},
    // Levels 19 and 20, the posse's trail and the bank of Bixby.
    {"possetest",
     "possetest.lvl",
     {{"brother1", "civilian_male", 1},
      {"brother2", "civilian_male", 1},
      {"hotelowner", "civilian_male2", 0},
      {"hotelwife", "civilian_female", 0},
      {"woodsman", "settler_male", 0},
      {"horseman", "settler_male2", 0}},
     {{"hotel", "hotel", 0, false}, {"lumbercamp", "lumbercamp", 0, false}},
     {"hotelzone", "woodzone", "horsezone"},
     {{"goodie_woodpile", 3}, {"tree1", 10}},
     {"bank"},
     {"deputy"},
     {{"deputy1_at", "hotelzone", true},
      {"deputy2_at", "hotelzone", true},
      {"hotelowner", "hotelzone", true},
      {"woodsman", "woodzone", true},
      {"woodpile", "woodzone", true},
      {"horseman", "horsezone", true},
      {"brother1", "hotelzone", false},
      {"brother1", "woodzone", false},
      {"brother1", "horsezone", false},
      {"brother2", "hotelzone", false}},
     {{"brother1", "deputy1_at", true, ""},
      {"brother1", "woodpile", true, ""},
      {"brother1", "woodsman", true, ""},
      {"brother1", "horseman", true, ""},
      {"brother1", "shoe1", true, ""},
      {"brother1", "shoe2", true, ""},
      {"brother1", "shoe3", true, ""},
      {"brother1", "shoe4", true, ""}}},
    {"banktest2",
     "banktest2.lvl",
     {{"ringleader", "civilian_female", 1}, {"partner", "civilian_female2", 1}},
     {{"bank", "bank", 0, false}, {"rallysign", "rallysign", 0, false}},
     {"scout", "backup"},
     {{"goldvein", 3}, {"tree1", 10}},
     {"farm", "lumbercamp", "miningcamp", "townhall", "well"},
     {"settler_female", "banditfem_yours"},
     {{"backup1", "backup", true},
      {"backup4", "backup", true},
      {"camp1", "scout", false},
      {"ringleader", "scout", false},
      {"ringleader", "backup", false}},
     {{"ringleader", "camp1", true, ""},
      {"camp4", "ringleader", true, ""},
      {"ringleader", "backup1", true, ""},
      {"backup3", "camp2", true, ""}}},
};

// Team sizes the fights of the chapter need, counted over the whole file: each side holds more than its
// casualty count, the chicken run more chickens than its twenty waits and the hotel's yard more than the six
// its owner wants shot.
struct Side {
    // Several rows may share a source; each of them parses it anew and counts one team.
    const char* source;
    const char* type;  // null for any type
    int32_t owner;
    // Set one above the number the fight waits for: 21 chickens for a count of twenty, 7 for a
    // count of six.
    int32_t atLeast;
};

// These totals take in unnamed characters too. In peddlerscanyon2 the people table names four with
// owner 1, the sheriff, buck, chet and gunslinger1, so a total of 6 needs at least two more in the
// file.
const Side kSides[] = {
    {"peddlerscanyon2", nullptr, 2, 4}, {"peddlerscanyon2", nullptr, 3, 5},
    {"peddlerscanyon2", nullptr, 1, 6}, {"chickenrun", "chicken", 2, 21},
    {"possetest", "chicken", 2, 7},     {"banktest2", "deputy", 2, 3},
};

// GoogleTest builds a new fixture for each pairing of test and row, so every test compiles its
// level afresh and sees nothing another test did to it. The protected base lets test bodies use
// level, source, spots and problems directly and pass *this to the shared Expect helpers.
class ChapterLevel : public testing::TestWithParam<Chapter>, protected CompiledLevel {
protected:
    void SetUp() override {
        const std::filesystem::path dir(DV_LEVEL_SOURCE_DIR);
        // A fatal failure in SetUp keeps the test body from running, so the tests may take the
        // level as loaded. The message looks at problems first because indexing an empty list
        // would be undefined if Load failed without an entry.
        ASSERT_TRUE(Load(dir / (std::string(GetParam().source) + ".txt")))
            << (problems.empty() ? "" : problems[0]);
    }
};

TEST_P(ChapterLevel, NamesTheFileTheScriptsTravelTo) {
    // A source made by copying another would fail here if it still carried the old level's file
    // name.
    EXPECT_EQ(source.fileName, GetParam().file);
}

TEST_P(ChapterLevel, HoldsThePeopleTheScriptsNameWithTheirTypesAndOwners) {
    for (const Person& person : GetParam().people) {
        SCOPED_TRACE(person.script);
        // A fatal failure inside a helper returns only from the helper. The wrapper makes it end
        // this test too, before the next line dereferences the character that was looked up.
        ASSERT_NO_FATAL_FAILURE(ExpectPerson(*this, person.script, person.type, person.owner));
        EXPECT_TRUE(Character(person.script)->scripted);
    }
    for (const char* type : GetParam().unplacedUnits) {
        // The map holds its characters as CMapCharacter pointers, while typeId belongs to
        // CToolCharacter. The cast is unchecked, so it depends on the level having been built with
        // the tool's own character class.
        for (const CMapCharacter* character : level.map.characters)
            EXPECT_NE(static_cast<const CToolCharacter*>(character)->typeId, HashName(type)) << type;
    }
}

TEST_P(ChapterLevel, HoldsTheBuildingsTheScriptsNameDamagedWhereTheyWaitForARepair) {
    for (const Place& place : GetParam().places) {
        SCOPED_TRACE(place.script);
        const CMapBuilding* building = Building(place.script);
        ASSERT_NE(building, nullptr);
        // Buildings give their type as an index into the building table, so the key goes through
        // its hash to that index; the characters above keep the hash itself and need no second
        // lookup.
        EXPECT_EQ(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(place.type)));
        EXPECT_EQ(building->GetOwner(), place.owner);
        EXPECT_EQ(building->GetState(), place.damaged ? kBuildingDamaged : kBuildingIntact);
    }
    // Looks at every building whatever its owner or script name: a single one of the type, even
    // nobody's, fails the level.
    for (const char* type : GetParam().unplacedBuildings) {
        for (const CMapBuilding* building : level.map.buildings)
            EXPECT_NE(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(type))) << type;
    }
}

// A script name that is also a type key finds, when nothing bears it any more, the first object of that type:
// the file's first object of the type is the one that bears the name, so both lookups agree while it stands.
TEST_P(ChapterLevel, ANameThatIsATypeKeyIsTheFirstOfItsType) {
    ExpectTypeKeyNamesFirstOfTheirType(*this);
}

TEST_P(ChapterLevel, HoldsTheZonesAndPropsTheScriptsNeed) {
    const CGameMap& map = level.map;
    for (const char* zone : GetParam().zones) {
        bool found = false;
        for (int32_t row = 0; row < map.rows && !found; ++row) {
            // The zone is looked for cell by cell, and one cell in it is enough. Both loop
            // conditions test found because it is assigned anew at each cell: without them a later
            // cell outside the zone would set it back to false.
            for (int32_t column = 0; column < map.columns && !found; ++column)
                found = map.IsCellInZone(column, row, zone);
        }
        EXPECT_TRUE(found) << zone;
    }
    for (const PropCount& props : GetParam().props) {
        int32_t count = 0;
        for (int32_t row = 0; row < map.rows; ++row) {
            for (int32_t column = 0; column < map.columns; ++column) {
                const MapProp* prop = map.GetPropAt(column, row);
                // The null test comes first, as a cell may hold no prop. Making a std::string of
                // the name compares the letters, where two plain char pointers would compare
                // addresses. The condition as a whole picks 1 or 0, since ?: binds more loosely
                // than &&.
                count += prop != nullptr && std::string(prop->type->name) == props.name ? 1 : 0;
            }
        }
        EXPECT_GE(count, props.atLeast) << props.name;
    }
}

// Every spot is a whole cell of open ground where a script can put a person or a prop.
TEST_P(ChapterLevel, EverySpotIsFreeGroundInsideTheMap) {
    // Without this a source that lists no spots would pass, as the loop below would have nothing
    // to check.
    EXPECT_FALSE(spots.empty());
    for (const auto& [name, cell] : spots) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(ExpectFreeGround(*this, cell));
    }
}

TEST_P(ChapterLevel, SpotsAndPeopleLieInTheZonesTheirTasksTestAndOutsideThoseThatWouldStartTooSoon) {
    // The type is left to auto because inside the fixture the plain name InZone finds the function
    // inherited from CompiledLevel, which hides the struct above.
    for (const auto& check : GetParam().inZones) {
        SCOPED_TRACE(std::string(check.where) + " " + check.zone);
        const auto cell = CellOf(check.where);
        // Stops at a name that is neither a spot nor a person, before the empty result is
        // dereferenced.
        ASSERT_TRUE(cell.has_value());
        // Comparing with inside covers both directions: a cell in the zone fails a check that says
        // false just as a cell outside fails one that says true.
        EXPECT_EQ(level.map.IsCellInZone(cell->first, cell->second, check.zone), check.inside);
    }
}

TEST_P(ChapterLevel, TheWaysOnFootAreOpenOrShutAsTheStoriesNeed) {
    // Once blasted, the rocks stay blasted for the ways after.
    std::set<Cell> boulders;
    for (const Way& way : GetParam().ways) {
        // The trace for granitepass2's blasted way reads "will to dead_end without boulders"; for
        // a way with nothing cleared the last part is left out.
        SCOPED_TRACE(std::string(way.from) + " to " + way.to + (*way.cleared ? " without " : "") +
                     way.cleared);
        const auto from = CellOf(way.from);
        const auto to = CellOf(way.to);
        ASSERT_TRUE(from.has_value() && to.has_value());
        // The passage holds a pointer to boulders, so the set may still be filled below and the
        // search sees it. The passage itself is made anew for each way, which is why a building
        // taken out for one way stands again for the next.
        Passage passage{nullptr, &boulders};
        // This word is tested before any building is looked up, so a building with the script name
        // "boulders" could not be cleared by it.
        if (std::string(way.cleared) == "boulders") {
            boulders = Boulders();
        } else if (*way.cleared != '\0') {
            passage.without = Building(way.cleared);
            // A null pointer here means no building is taken out, so a misspelt name has to stop
            // the test instead of quietly searching the map as it is.
            ASSERT_NE(passage.without, nullptr);
        }
        EXPECT_EQ(Reaches(*from, *to, passage), way.open);
    }
}

// A test's name is the source's own, without the chapter folder of a level that waits to be packed.
std::string SourceName(const testing::TestParamInfo<Chapter>& param) {
    const std::string source = param.param.source;
    // With no slash, find returns npos, and npos + 1 wraps round to 0, so the whole name is kept:
    // "bridge" stays "bridge", while "folder/bridge" would also give "bridge". The slash has to go
    // because GoogleTest takes only letters, digits and underscores in such a name.
    return source.substr(source.find('/') + 1);
}

// Each line runs all the ChapterLevel tests over one table, and its first argument starts their
// names, as in HopeRiver/ChapterLevel. A further table needs a line of its own with a new prefix,
// or its rows are not tested.
INSTANTIATE_TEST_SUITE_P(HopeRiver, ChapterLevel, testing::ValuesIn(kChapters), SourceName);
INSTANTIATE_TEST_SUITE_P(LightningBluffSides, ChapterLevel, testing::ValuesIn(kBluffSideLevels), SourceName);
INSTANTIATE_TEST_SUITE_P(ParadiseFalls, ChapterLevel, testing::ValuesIn(kParadiseFallsLevels), SourceName);

// Tells whether the terrain point nearest a half-cell may be built on. Anything off the picture
// counts as ground that may not.
bool Buildable(const LevelPicture& terrain, int32_t halfColumn, int32_t halfRow) {
    // Halving and rounding up gives the nearest corner: half-column 4, the left half of cell 2,
    // goes to point 2, and half-column 5, its right half, to point 3.
    const size_t x = static_cast<size_t>(halfColumn / 2 + (halfColumn & 1));
    const size_t y = static_cast<size_t>(halfRow / 2 + (halfRow & 1));
    // Negative input is turned away by the signed arguments, since the unsigned x and y can no
    // longer show it. The row is checked before the column because the column's limit is read from
    // that row.
    if (halfColumn < 0 || halfRow < 0 || y >= terrain.rows.size() || x >= terrain.rows[y].size())
        return false;
    // Find gives a pointer that may be null, which the loop tests before it compares names.
    const std::string* name = terrain.Find(terrain.rows[y][x]);
    for (const TerrainRecord& record : kTerrainTable)
        if (name != nullptr && *name == record.name) return record.buildable;
    // Reached for a letter without a terrain name, or a name the terrain table does not have; both
    // count as unfit.
    return false;
}

// A mine stands only on a gold vein, its footprint on the vein's own and the ground under it fit to build
// on; a town whose bank waits on a blacksmith, and the blacksmith on a mine, has such a vein.
TEST(ChapterLevels, ATownThatNeedsAMineHasAVeinOnGroundToBuildOn) {
    // Another town with the same need only has to be added to this list.
    for (const char* town : {"paradisefall"}) {
        SCOPED_TRACE(town);
        CompiledLevel compiled;
        ASSERT_TRUE(compiled.Load(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / (std::string(town) + ".txt")))
            << (compiled.problems.empty() ? "" : compiled.problems[0]);
        const CGameMap& map = compiled.level.map;
        const LevelPicture& terrain = compiled.source.terrain;
        int32_t veins = 0, minable = 0;
        for (int32_t row = 0; row < map.rows; ++row) {
            for (int32_t column = 0; column < map.columns; ++column) {
                const MapProp* vein = map.GetPropAt(column, row);
                // A prop counts only at the cell it is recorded on, so one that GetPropAt also
                // returned for other cells would not be counted again there.
                if (vein == nullptr || vein->type == nullptr || vein->type->kind != 2 ||
                    vein->column != column || vein->row != row)
                    continue;
                ++veins;
                // A half-cell lies on the corner of its cell nearest it, a point of the terrain picture.
                bool buildable = true;
                // The window is 12 by 12 half-cells, reaching up and to the right from the vein's
                // cell. For a vein at column 4, row 10, y runs from 10 to 21 and x from 8 to 19.
                // Only the half-cells the vein covers are tested, and one bad point spoils the
                // vein. Near the top edge y can go below 0, where Buildable says false, so a vein
                // covering such a half-cell does not count as minable.
                for (int32_t y = 2 * row - 10; y <= 2 * row + 1; ++y)
                    for (int32_t x = 2 * column; x < 2 * column + 12; ++x)
                        if (vein->CoversHalfCell(x, y) == '1')
                            buildable = buildable && Buildable(terrain, x, y);
                minable += buildable ? 1 : 0;
            }
        }
        // Kept apart from the next check so that a town with no vein at all is told from one whose
        // veins lie on unfit ground.
        EXPECT_GT(veins, 0);
        EXPECT_GE(minable, 1) << "of " << veins << " veins";
    }
}

TEST(ChapterLevels, EverySideHoldsMoreThanItsFightCounts) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(std::string(side.source) + " team " + std::to_string(side.owner));
        // Declared inside the loop so that neither problems nor characters carry over from the
        // side before.
        std::vector<std::string> problems;
        LevelSource source;
        // Parsing is enough here: type and owner are already in the source's records, so no map
        // has to be compiled.
        ParseLevelSource(
            ReadText(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / (std::string(side.source) + ".txt")),
            source, problems);
        // The message is evaluated only when the assertion fails, that is when the list has a
        // first entry to show.
        ASSERT_TRUE(problems.empty()) << problems[0];
        int32_t members = 0;
        for (const LevelRecord& character : source.characters) {
            // A null type is tested first, so it counts everybody of the team and is never
            // compared with a character's type.
            const bool typed = side.type == nullptr || character.type == side.type;
            members += typed && character.owner == side.owner ? 1 : 0;
        }
        // Having more than asked is fine; only a side that is too small for its fight fails.
        EXPECT_GE(members, side.atLeast);
    }
}

}  // namespace
