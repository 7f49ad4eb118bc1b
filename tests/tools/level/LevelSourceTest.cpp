/*
 * Feeds small level sources written as text through parsing and linting, then through building,
 * writing and reading back a level. The text becomes a LevelSource plus a list of problems. For
 * the compile tests that source fills one CToolLevelMap, whose bytes a separate map reads, so what
 * is checked comes from the bytes alone. Each map is prepared before it builds or reads. Most
 * tests start from one shared hamlet and swap a single piece of its text, so an edit to the hamlet
 * must keep the phrases they search for and the positions they count on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "game/common/BuildingType.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "tools/level/LevelSource.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

namespace {

// A hamlet of 8 x 4 cells: a well, a settler and everything a source can hold.
const char* const kHamlet = R"(// a comment line
level hamlet.lvl
size 8 4
view 1 0
terrain
    g grass
    . dirt
    w water
picture
    ggggggggg
    ggggggggg
    .........
    ggggwwggg
    ggggwwggg
end
zones
    . meadow
    s start
picture
    ss......
    ss......
    ........
    .......s
end
props
    t tree1
    x goodie_crate_empty
picture
    ........
    ......t.
    ........
    x.......
end
fog
    # hidden
picture
    .......#
    .......#
    ........
    ........
end
building well 2 0 1 townwell The Old Well   // after the name: a comment
character settler_male 9 5 1 hero Amos Drake
character prospector 13 5 0 -
arrival 0 4
spots
    well_door 1 1
    the_ford  4 3
end
)";

// The outcome of one source run through both stages. The two flags stay apart because some tests
// care which stage refused the text.
struct Parsed {
    LevelSource source;
    // Filled by the parser first and the lint after it, so the first entry is the earliest
    // complaint and the one that failure messages print.
    std::vector<std::string> problems;
    bool parsed = false;
    bool linted = false;
};

// Lints even when parsing failed, on whatever the parser had filled in by then. A test that needs
// a clean source must therefore look at both flags.
Parsed Check(const std::string& text) {
    Parsed p;
    p.parsed = ParseLevelSource(text, p.source, p.problems);
    p.linted = LintLevelSource(p.source, p.problems);
    return p;
}

// Changes only the first occurrence, in a copy, so the caller's text stays as it was. A phrase
// that is not found fails the test but still returns the text unchanged; without that check a
// stale phrase would leave a case testing the plain hamlet.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LevelSource, AHamletReadsCleanly) {
    const Parsed p = Check(kHamlet);
    EXPECT_TRUE(p.parsed && p.linted) << (p.problems.empty() ? "" : p.problems[0]);
    EXPECT_EQ(p.source.fileName, "hamlet.lvl");
    EXPECT_EQ(p.source.columns, 8);
    EXPECT_EQ(p.source.viewColumn, 1);
    ASSERT_EQ(p.source.buildings.size(), 1u);
    EXPECT_EQ(p.source.buildings[0].script, "townwell");
    // The name runs over its spaces up to the trailing comment, and the blanks before the comment
    // are dropped.
    EXPECT_EQ(p.source.buildings[0].name, "The Old Well");
    ASSERT_EQ(p.source.characters.size(), 2u);
    // The prospector's line ends in "-", which stands for no script name, and gives no display
    // name after it.
    EXPECT_EQ(p.source.characters[1].script, "");
    EXPECT_EQ(p.source.characters[1].name, "");
    ASSERT_EQ(p.source.spots.size(), 2u);
    EXPECT_EQ(p.source.spots[1].name, "the_ford");
    EXPECT_EQ(p.source.spots[1].x, 4);
    EXPECT_EQ(p.source.spots[1].y, 3);
}

// The scripts read the spots as constants of the level's namespace; the level file keeps nothing of them.
TEST(LevelSource, SpotsBecomeTheScriptsConstantsAndLeaveTheLevelFileAsItWas) {
    const Parsed p = Check(kHamlet);
    ASSERT_TRUE(p.parsed && p.linted);
    const std::string header = WriteSpotsHeader(p.source, "hamlet", "data/levels/hamlet.txt");
    EXPECT_NE(header.find("namespace spots::hamlet {"), std::string::npos) << header;
    // Each part between underscores gets a capital and the underscores go, so well_door becomes
    // kWellDoor. The numbers are the spot's column and row as the source gives them.
    EXPECT_NE(header.find("inline constexpr CellSpot kWellDoor{1, 1};\n"
                          "inline constexpr CellSpot kTheFord{4, 3};"),
              std::string::npos)
        << header;
    EXPECT_EQ(SpotConstant("zone1_stop"), "kZone1Stop");
    // A leading digit has no capital to take; the k in front keeps the result a valid identifier.
    EXPECT_EQ(SpotConstant("2nd_gate"), "k2ndGate");

    // Takes out the whole block with its closing end, so the remaining text still parses and
    // differs in its spots alone.
    const Parsed bare = Check(Replace(kHamlet, "spots\n    well_door 1 1\n    the_ford  4 3\nend\n", ""));
    ASSERT_TRUE(bare.parsed && bare.linted);
    EXPECT_TRUE(bare.source.spots.empty());
    std::vector<std::string> problems;
    CToolLevelMap with;
    CToolLevelMap without;
    ASSERT_TRUE(with.Prepare() && without.Prepare());
    ASSERT_TRUE(with.Build(p.source, true, problems) && without.Build(bare.source, true, problems));
    // Compares the complete output, so a spot that left any trace in the file would show up here.
    EXPECT_EQ(with.Write(), without.Write());
}

TEST(LevelSource, LintNamesWhatIsWrong) {
    // One swap in the hamlet's text, and a fragment of the message it must bring about.
    struct Case {
        const char* from;
        const char* to;
        const char* problem;
    };
    // Terrain is drawn on corner points, one more each way than the cells: 8 x 4 cells take 5
    // lines of 9 characters, so size 8 5 asks for 6 lines. Buildings, characters and the arrival
    // point count in half cells, so x runs from 0 to 15 and y from 0 to 7. The tree of cell 6,1
    // thus covers x 12 to 13 and y 2 to 3, which is why 13 3 is refused. The view and the spots
    // count in whole cells, so column 8 is already outside for a spot.
    const Case cases[] = {
        {"size 8 4", "size 8 5", "terrain needs 6 lines"},
        {"size 8 4", "size 200 4", "the size must be 1 to 127"},
        {"    ggggwwggg\n    ggggwwggg", "    ggggwwggg\n    ggggwwgg", "needs 9 characters"},
        {"w water", "w lava", "terrain has no \"lava\""},
        {"w water", "w fogofwar", "terrain has no \"fogofwar\""},
        {"    ggggwwggg\n    ggggwwggg", "    ggggwwggg\n    ggggqwggg", "'q' is not in the legend"},
        {"s start", "s meadow", "the zone \"meadow\" is named twice"},
        {"t tree1", "t tree9", "props has no \"tree9\""},
        {"building well", "building castle", "no building type \"castle\""},
        {"building well 2 0", "building well 15 0", "reaches outside the map"},
        {"character prospector", "character dragon", "no character type \"dragon\""},
        {"character prospector 13 5 0 -", "character prospector 13 5 0 hero", "\"hero\" is used twice"},
        {"character prospector 13 5", "character prospector 16 5", "stands outside the map"},
        {"character prospector 13 5", "character prospector 3 1", "inside a building or a prop"},
        {"character prospector 13 5", "character prospector 13 3", "inside a building or a prop"},
        {"arrival 0 4", "arrival 0 8", "the arrival point lies outside the map"},
        {"arrival 0 4", "arrival 0 x", "\"x\" is not a number"},
        {"view 1 0", "view 9 0", "the view's cell lies outside the map"},
        {"level hamlet.lvl\n", "", "no \"level\" line"},
        {"    # hidden\n", "    # hidden\n    # clear\n", "'#' is given twice"},
        {"arrival 0 4", "arrival 0 4\nteleporter 1 1", "cannot read \"teleporter 1 1\""},
        {"building well 2 0 1 townwell The Old Well", "building well 2 0 1 townwell\nbuilding well 3 1 1 -",
         "overlaps the building of line"},
        {"building well 2 0", "building well 12 2", "stands on the tree1 of cell 6,1"},
        {"arrival 0 4", "arrival 0 4\ndamaged oldwell 40", "no building is named \"oldwell\""},
        {"arrival 0 4", "arrival 0 4\ndamaged townwell 100", "the health left must be 1 to 99 percent"},
        {"arrival 0 4", "arrival 0 4\ndamaged townwell 0", "the health left must be 1 to 99 percent"},
        {"the_ford  4 3", "the_ford  8 3", "the spot \"the_ford\" lies outside the map"},
        {"the_ford  4 3", "the_ford  4 -1", "the spot \"the_ford\" lies outside the map"},
        {"the_ford  4 3", "well_door 4 3", "the spot \"well_door\" is named twice"},
        {"the_ford  4 3", "The_Ford 4 3", "a spot's name is lower case letters, digits and '_'"},
        {"the_ford  4 3", "well__door 4 3", "reads as kWellDoor, as another spot does"},
        {"the_ford  4 3", "the_ford 4", "a spot is a name, a column and a row"},
        {"the_ford  4 3", "the_ford 4 y", "\"y\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const Parsed p = Check(Replace(kHamlet, c.from, c.to));
        // Either stage may be the one that refuses, so only the two together are held to fail.
        EXPECT_FALSE(p.parsed && p.linted);
        // The whole list is searched because one swap can raise several problems: a changed size
        // also upsets the zones, props and fog pictures.
        bool named = false;
        for (const std::string& problem : p.problems)
            named = named || problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named) << (p.problems.empty() ? "no problem reported" : p.problems[0]);
    }
    // One cell needs 2 x 2 points, which the picture has, so the absent end is the only thing
    // wrong with the terrain block.
    const Parsed unclosed = Check("level a.lvl\nsize 1 1\nterrain\n  g grass\npicture\n  gg\n  gg\n");
    EXPECT_FALSE(unclosed.parsed);
    // The spots block closes the hamlet, so without its end the text runs out while the block is
    // still open.
    EXPECT_FALSE(Check(Replace(kHamlet, "    the_ford  4 3\nend\n", "    the_ford  4 3\n")).parsed);
}

// A mine is built over its gold vein, as the game's placement builds one, and digs it; any other building
// on the vein is refused as on any solid prop.
TEST(LevelSource, OnlyAMineStandsOnAGoldVein) {
    // Kept without buildings so that each check can append its own line. The vein lies in cell
    // 0,5, and both buildings are placed at 0 0 so that their type decides the outcome.
    const std::string claim = R"(level claim.lvl
size 6 6
view 0 0
terrain
    g grass
picture
    ggggggg
    ggggggg
    ggggggg
    ggggggg
    ggggggg
    ggggggg
    ggggggg
end
props
    v goldvein
picture
    ......
    ......
    ......
    ......
    ......
    v.....
end
)";
    EXPECT_TRUE(Check(claim + "building mine 0 0 1 claim\n").linted);
    const Parsed house = Check(claim + "building house 0 0 1 -\n");
    EXPECT_FALSE(house.linted);
    bool named = false;
    for (const std::string& problem : house.problems)
        named = named || problem.find("stands on the goldvein") != std::string::npos;
    EXPECT_TRUE(named) << (house.problems.empty() ? "no problem reported" : house.problems[0]);
}

// The hamlet compiled and read back through the game's own level-file reader.
TEST(LevelCompiler, TheWrittenFileReadsBackAsTheSourceSaysAndTheSameEachTime) {
    const Parsed p = Check(kHamlet);
    ASSERT_TRUE(p.parsed && p.linted);
    std::vector<std::string> problems;
    CToolLevelMap level;
    ASSERT_TRUE(level.Prepare());
    ASSERT_TRUE(level.Build(p.source, true, problems));
    const std::vector<uint8_t> bytes = level.Write();
    ASSERT_FALSE(bytes.empty());

    // A second map built from the same source must give identical bytes, so nothing left to
    // chance, such as uninitialised memory, may reach the file.
    CToolLevelMap again;
    ASSERT_TRUE(again.Prepare());
    ASSERT_TRUE(again.Build(p.source, true, problems));
    EXPECT_EQ(again.Write(), bytes);

    // A fresh map, so nothing the building step left in memory can pass for something read from
    // the file.
    CToolLevelMap back;
    ASSERT_TRUE(back.Prepare());
    ASSERT_TRUE(back.Read(bytes));
    CGameMap& map = back.map;
    ASSERT_EQ(map.columns, 8);
    ASSERT_EQ(map.rows, 4);
    // Corner points: the cell below a point row holds it at its top, the cell above at its bottom.
    EXPECT_EQ(map.cellRows[1][0].corners[kCornerBottomLeft], 1);
    // Cell row 2 has point row 3 at its bottom, and column 4 of that row is the first w of
    // ggggwwggg.
    EXPECT_EQ(map.cellRows[2][4].corners[kCornerBottomLeft], 12);
    EXPECT_EQ(map.cellRows[2][4].corners[kCornerTopLeft], 1);
    EXPECT_EQ(map.cellRows[0][0].corners[kCornerTopLeft], 9);
    EXPECT_TRUE(map.IsCellInZone(0, 0, "start"));
    // The lone s in the last line of the zones picture: a zone may consist of separate patches.
    EXPECT_TRUE(map.IsCellInZone(7, 3, "start"));
    EXPECT_TRUE(map.IsCellInZone(3, 2, "meadow"));
    ASSERT_NE(map.GetPropAt(6, 1), nullptr);
    EXPECT_STREQ(map.GetPropAt(6, 1)->type->name, "tree1");
    ASSERT_NE(map.GetPropAt(0, 3), nullptr);
    EXPECT_STREQ(map.GetPropAt(0, 3)->type->name, "goodie_crate_empty");
    EXPECT_EQ(map.cellRows[0][7].fogMask, MapCell::kFullyHidden);
    EXPECT_EQ(map.cellRows[0][6].fogMask, 0);
    ASSERT_EQ(map.buildings.count, 1);
    EXPECT_EQ(map.buildings[0]->GetTypeIndex(), 19);
    EXPECT_STREQ(map.buildings[0]->displayName.CStr(), "The Old Well");
    EXPECT_STREQ(map.buildings[0]->GetScriptName(), "townwell");
    EXPECT_EQ(map.buildings[0]->GetOwner(), 1);
    EXPECT_EQ(map.buildings[0]->GetState(), kBuildingIntact);
    ASSERT_EQ(map.characters.count, 2);
    // The cast holds only because the map was filled by CToolLevelMap. Characters come back in
    // source order, so the settler is first.
    auto* hero = static_cast<CToolCharacter*>(map.characters[0]);
    EXPECT_EQ(hero->typeId, HashName("settler_male"));
    EXPECT_TRUE(hero->scripted);
    EXPECT_STREQ(hero->displayName.CStr(), "Amos Drake");
    // The grid is indexed in the same half cells as the character's line, 9 5, and not by map
    // cell.
    EXPECT_EQ(map.grid.GetEntry(9, 5)->character, hero);
    // The "-" in the prospector's line leaves him unscripted.
    EXPECT_FALSE(static_cast<CToolCharacter*>(map.characters[1])->scripted);
    ASSERT_EQ(map.arrivalPoints.count, 1);
    EXPECT_EQ(map.arrivalPoints[0]->y, 4);
    // The view starts at column 1, so the camera stands one cell's worth of units in, held with 8
    // fractional bits.
    EXPECT_EQ(back.host.camera.x, CToolLevelMap::kViewUnitsPerCell << 8);
}

// A building the source marks damaged is read by the game with that share of its health, as damaged.
TEST(LevelCompiler, ADamagedBuildingReadsBackBelowItsFullHealth) {
    // The damaged line finds its building by script name, townwell, and gives the percentage of
    // health left.
    const Parsed p = Check(Replace(kHamlet, "arrival 0 4", "arrival 0 4\ndamaged townwell 40"));
    ASSERT_TRUE(p.parsed && p.linted) << (p.problems.empty() ? "" : p.problems[0]);
    std::vector<std::string> problems;
    CToolLevelMap level;
    ASSERT_TRUE(level.Prepare());
    ASSERT_TRUE(level.Build(p.source, true, problems));
    CToolLevelMap back;
    ASSERT_TRUE(back.Prepare());
    ASSERT_TRUE(back.Read(level.Write()));
    ASSERT_EQ(back.map.buildings.count, 1);
    CMapBuilding* well = back.map.buildings[0];
    const int32_t full = static_cast<CToolBuilding*>(well)->type->maxHealth;
    // Health carries 8 fractional bits, dropped before comparing, and the share is rounded down: a
    // maximum of 250 at 40 percent would give 100.
    EXPECT_EQ(well->health >> 8, full * 40 / 100);
    EXPECT_EQ(well->GetState(), kBuildingDamaged);
}

// The hamlet lists two characters, so the count of zero comes from the flag passed to Build and
// not from an empty source.
TEST(LevelCompiler, WithoutCharactersTheFileHoldsNone) {
    const Parsed p = Check(kHamlet);
    std::vector<std::string> problems;
    CToolLevelMap level;
    ASSERT_TRUE(level.Prepare());
    // The second argument decides whether the characters go into the level; the buildings are
    // placed either way, as the last check confirms.
    ASSERT_TRUE(level.Build(p.source, false, problems));
    CToolLevelMap back;
    ASSERT_TRUE(back.Prepare());
    ASSERT_TRUE(back.Read(level.Write()));
    EXPECT_EQ(back.map.characters.count, 0);
    EXPECT_EQ(back.map.buildings.count, 1);
}

}  // namespace
