/*
 * Checks the level text sources against the built common pack and against what the first tutorial
 * needs from its map. Sources are parsed and linted in one helper, so a problem in either step
 * reaches the calling test as text. Packed levels go through the same map loader the game uses, so
 * these tests need the pack to be built first from the current sources. The tutorial fixture holds
 * one level in two forms, the packed map and a map freshly compiled from source, and its tests
 * pick whichever carries the data they ask about.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/core/PakFile.h"
#include "game/common/BuildingTypeTable.h"
#include "game/map/CellGrid.h"
#include "game/map/LevelFiles.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTable.h"
#include "tools/level/LevelSource.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

namespace {

// Binary mode keeps line endings as stored. A file that cannot be opened yields an empty string,
// not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> LevelSources() {
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(DV_LEVEL_SOURCE_DIR)) {
        if (entry.path().extension() == ".txt") sources.push_back(entry.path());
    }
    // Directory iteration has no specified order, so sorting keeps the order of reported failures
    // the same between runs.
    std::sort(sources.begin(), sources.end());
    return sources;
}

// Parsing must come first because the lint works on the filled source. The source is returned even
// when problems were found, so callers have to check the list.
LevelSource ReadSource(const std::filesystem::path& path, std::vector<std::string>& problems) {
    LevelSource source;
    ParseLevelSource(ReadText(path), source, problems);
    LintLevelSource(source, problems);
    return source;
}

// A level map that reads from the built common pack, as the game does.
struct PackedLevel : CToolLevelMap {
    bool OpenPack() {
        app.packsOn = true;
        app.commonPack = new CPakFile(&app);
        return app.commonPack->Open((std::string(DV_PACK_DIR) + "\\_game_common.pak").c_str()) == kPakSuccess;
    }
};

TEST(ShippedLevels, EverySourcePassesTheLintAndNamesACampaignFile) {
    const std::vector<std::filesystem::path> sources = LevelSources();
    // Without this, an empty folder would skip the loop below and the test would pass having
    // checked nothing.
    ASSERT_FALSE(sources.empty());
    std::set<std::string> files;
    for (const auto& path : sources) {
        SCOPED_TRACE(path.filename().string());
        std::vector<std::string> problems;
        const LevelSource source = ReadSource(path, problems);
        for (const std::string& problem : problems)
            ADD_FAILURE() << problem;
        bool campaign = false;
        for (int32_t i = 0; i < kCampaignLevelCount; ++i)
            campaign = campaign || source.fileName == GetLevelFileName(i);
        EXPECT_TRUE(campaign) << source.fileName;
        // The stem drops the extension, so tutorial1.txt must declare tutorial1.lvl.
        EXPECT_EQ(source.fileName, path.stem().string() + ".lvl")
            << "the data build names a level after its source";
        // insert reports false in second when the name is already in the set, which catches two
        // sources claiming one level.
        EXPECT_TRUE(files.insert(source.fileName).second) << source.fileName << " comes from two sources";
    }
}

TEST(ShippedLevels, ThePackHoldsTheLevelOfEachSourceAndTheGamesLoaderReadsIt) {
    int32_t loaded = 0;
    for (int32_t i = 0; i < kCampaignLevelCount; ++i) {
        SCOPED_TRACE(GetLevelFileName(i));
        // A new map for each level keeps one load from affecting the next.
        PackedLevel level;
        ASSERT_TRUE(level.OpenPack());
        ASSERT_TRUE(level.Prepare());
        const std::filesystem::path source =
            std::filesystem::path(DV_LEVEL_SOURCE_DIR) / std::filesystem::path(GetLevelFileName(i)).stem();
        int32_t entry = 0;
        const CHeapString path = GetLevelFilePath(i);
        const bool packed = level.app.commonPack->FindEntry(path.CStr(), &entry) == kPakSuccess;
        // The comparison works both ways: a source missing from the pack fails, and so does a
        // packed level that has no source.
        EXPECT_EQ(packed, std::filesystem::exists(source.string() + ".txt"));
        if (!packed) continue;
        EXPECT_TRUE(level.map.SerializeLevelFile(i, &level.info));
        ++loaded;
    }
    // Levels with neither source nor pack entry are skipped above, so this makes sure at least one
    // was really loaded.
    EXPECT_GE(loaded, 1);
}

// What the first tutorial's scripts look for in its level file.
class TutorialOne : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on all three
    // members being filled.
    void SetUp() override {
        std::vector<std::string> problems;
        source = ReadSource(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / "tutorial1.txt", problems);
        // The streamed operand is evaluated only when the assertion fails, so problems[0] is never
        // read from an empty list.
        ASSERT_TRUE(problems.empty()) << problems[0];
        ASSERT_TRUE(packed.OpenPack());
        ASSERT_TRUE(packed.Prepare());
        ASSERT_TRUE(packed.map.SerializeLevelFile(0, &packed.info));
        // The same source with its characters, read back through the game's reader.
        CToolLevelMap compiled;
        ASSERT_TRUE(compiled.Prepare());
        ASSERT_TRUE(compiled.Build(source, true, problems));
        ASSERT_TRUE(full.Prepare());
        ASSERT_TRUE(full.Read(compiled.Write()));
    }

    // Returns the first character with this script name, or null if there is none. It searches the
    // freshly compiled map, and the cast requires that map's characters to be CToolCharacter
    // objects.
    const CToolCharacter* Character(const char* script) const {
        for (CMapCharacter* character : full.map.characters) {
            if (std::string(character->GetScriptName()) == script)
                return static_cast<CToolCharacter*>(character);
        }
        return nullptr;
    }

    LevelSource source;
    PackedLevel packed;
    CToolLevelMap full;
};

TEST_F(TutorialOne, HoldsTheTownTheLessonShows) {
    const CGameMap& map = packed.map;
    // The farthest walking targets in this file are column 48 and row 13. Counting from 0, that
    // takes at least 49 columns and 14 rows.
    EXPECT_GE(map.columns, 49);
    EXPECT_GE(map.rows, 14);
    for (const char* key :
         {"sheriffsoffice", "generalstore", "lumbercamp", "hotel", "tradingpost", "house", "well", "bank"}) {
        bool found = false;
        for (const CMapBuilding* building : map.buildings)
            found = found || building->GetTypeIndex() == FindBuildingTypeIndex(HashName(key));
        EXPECT_TRUE(found) << key;
    }
    // This counts cells whose prop is the crate, so exactly one cell on the whole map may answer
    // with it.
    int32_t crates = 0;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            crates += prop != nullptr && std::string(prop->type->name) == "goodie_crate_empty" ? 1 : 0;
        }
    }
    EXPECT_EQ(crates, 1);
    // The level file carries every person of the source.
    EXPECT_EQ(map.characters.count, static_cast<int32_t>(source.characters.size()));
    // Rules out the case where the counts above match only because both are zero.
    EXPECT_GT(map.characters.count, 0);
}

TEST_F(TutorialOne, ItsPeopleAreNamedForTheScripts) {
    for (const char* script : {"sheriff", "cryer", "mayor", "bandit1", "bandit2"})
        EXPECT_NE(Character(script), nullptr) << script;
    ASSERT_NE(Character("bandit1"), nullptr);
    EXPECT_EQ(Character("bandit1")->GetOwner(), 0);
    EXPECT_EQ(Character("bandit2")->GetOwner(), 0);
    EXPECT_EQ(Character("sheriff")->typeId, HashName("sheriff"));
    EXPECT_TRUE(Character("sheriff")->scripted);
}

TEST_F(TutorialOne, TheScriptsWalkToFreeGroundInsideTheirZones) {
    struct Target {
        const char* zone;
        int32_t column, row;
    };
    // The cells the lesson sends the cryer, the sheriff and the deputies to, and where it waits for them.
    const Target targets[] = {
        {"start", 4, 10},     {"gotozone", 10, 9},   {"deputyzone", 20, 9}, {"deputyzone", 20, 10},
        {"bankzone", 32, 10}, {"fightzone", 37, 10}, {"fightzone", 36, 11}, {"fightzone", 36, 12},
        {"sunset", 48, 11},   {"sunset", 48, 12},    {"sunset", 48, 13},
    };
    const CGameMap& map = packed.map;
    for (const Target& t : targets) {
        SCOPED_TRACE(std::string(t.zone) + " " + std::to_string(t.column) + "," + std::to_string(t.row));
        EXPECT_TRUE(map.IsCellInZone(t.column, t.row, t.zone));
        // Each cell covers two by two grid entries. Cell 4,10 spans x 8 to 9 and y 20 to 21, and
        // all four must be free.
        for (int32_t y = 2 * t.row; y < 2 * t.row + 2; ++y) {
            for (int32_t x = 2 * t.column; x < 2 * t.column + 2; ++x) {
                EXPECT_TRUE(map.grid.GetEntry(x, y)->IsFree());
                // The tools' map has no terrain list, so the half-cell's corner is looked up in the table.
                const uint8_t corner = map.cellRows[t.row][t.column].corners[(y & 1) * 2 + (x & 1)];
                // Corners are stored row by row, so x 9, y 20 picks index 1. Corner values count
                // from 1 while the table starts at 0, hence the minus one.
                EXPECT_TRUE(kTerrainTable[corner - 1].walkable) << kTerrainTable[corner - 1].name;
            }
        }
    }
}

}  // namespace
