#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A level as its author writes it (data/levels/<name>.txt). One item a line; "//" starts a comment.
//
//   level tutorial1.lvl            the file it compiles to
//   size 50 16                     columns and rows of cells
//   view 0 0                       the cell at the camera's top-left when the level starts
//   terrain | zones | props | fog  a picture block: legend lines "<char> <name>", the line "picture", the
//                                  picture's lines, then "end". Terrain gives one character per corner point
//                                  ((columns + 1) x (rows + 1)), the others one per cell. '.' is no prop,
//                                  zone 0 and clear fog unless the legend names it; fog names are "hidden"
//                                  and "clear".
//   building <type> <half-column> <half-row> <owner> <script name or -> [display name]
//   character <type> <half-column> <half-row> <owner> <script name or -> [display name]
//   arrival <half-column> <half-row>
//   damaged <script name> <percent>  the named building starts with that share of its health left (1 to 99)
//   spots                          the cells the level's scripts name: lines "<name> <column> <row>", then
//                                  "end"; a name is lower case letters, digits and '_', given once, and its
//                                  cell lies inside the map. The level file does not keep them: the build
//                                  writes them into a header of CellSpot constants for the scripts
//                                  (WriteSpotsHeader).
//
// Buildings stand with the top-left of their footprint on the half-cell, characters with their centre.
struct LevelPicture {
    bool present = false;
    int32_t line = 0;
    // In the order given, with the source line of each.
    std::vector<std::pair<char, std::string>> legend;
    std::vector<int32_t> legendLines;
    std::vector<std::string> rows;

    // The name the legend gives the character; null for none.
    const std::string* Find(char c) const;
};

struct LevelRecord {
    int32_t line = 0;
    std::string type;
    int32_t x = 0;
    int32_t y = 0;
    int32_t owner = 0;
    std::string script;
    std::string name;
};

// A named cell of the map.
struct LevelSpot {
    int32_t line = 0;
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
};

struct LevelSource {
    std::string fileName;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t viewColumn = 0;
    int32_t viewRow = 0;
    LevelPicture terrain;
    LevelPicture zones;
    LevelPicture props;
    LevelPicture fog;
    std::vector<LevelRecord> buildings;
    std::vector<LevelRecord> characters;
    std::vector<LevelRecord> arrivals;
    // The building's script name in `script`, the health left in percent in `x`.
    std::vector<LevelRecord> damaged;
    std::vector<LevelSpot> spots;
};

// Reads the source's lines into `out`; each line it cannot read adds "line N: ..." to the problems. True when
// none was added.
bool ParseLevelSource(const std::string& text, LevelSource& out, std::vector<std::string>& problems);

// Checks a read source against the game: sizes and pictures, terrain, prop, building and character names,
// zone names, positions and footprints inside the map, buildings that do not overlap, script names used
// once. True when no problem was added.
bool LintLevelSource(const LevelSource& source, std::vector<std::string>& problems);

// The constant a spot's name becomes in the scripts: "arrow_site" is kArrowSite.
std::string SpotConstant(const std::string& spotName);

// The header of the level's spots, as constants of the namespace spots::<level> ("spots::tutorial3").
std::string WriteSpotsHeader(const LevelSource& source, const std::string& level,
                             const std::string& sourcePath);

// The 1-based number of the terrain type of that name that a level file can store; 0 for none.
int32_t FindStorableTerrain(const std::string& name);
