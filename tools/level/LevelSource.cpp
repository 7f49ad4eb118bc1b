/*
 * Reads the text form of a level, checks it and writes its spots as a C++ header. ParseLevelSource
 * feeds lines to Parser, which fills a LevelSource and checks little beyond syntax;
 * LintLevelSource then runs Linter over the result to test sizes, names, types and positions. Both
 * append readable messages to the caller's list and go on where they can, so one run reports many
 * mistakes. Buildings, characters and arrivals are placed in half-cells, two to a cell each way,
 * while the view, spots and pictures of zones, props and fog use whole cells.
 */
#include "tools/level/LevelSource.h"

#include <set>
#include <sstream>
#include <string_view>

#include "engine/core/HashName.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/CellGrid.h"
#include "game/map/GameMap.h"
#include "game/map/PropTypeTable.h"
#include "game/map/TerrainTable.h"
#include "tools/level/GameTypes.h"

namespace {

// Corner runs keep four bits of terrain number - 1.
constexpr int32_t kStorableTerrain = 16;

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The whole text must be the number: for "12x" stol uses 2 of 3 characters and the result is
// false. stol throws on text without a number or out of range for long, and the catch turns that
// into false as well. out is written on success alone.
bool ToInt(const std::string& text, int32_t& out) {
    try {
        size_t used = 0;
        const long value = std::stol(text, &used);
        if (used != text.size() || value < -1000000 || value > 1000000) return false;
        out = static_cast<int32_t>(value);
        return true;
    } catch (...) {
        return false;
    }
}

// A small state machine over lines. With picture set, a line belongs to that block; with inSpots
// set, to the spots block; otherwise it is a statement of its own. "end" returns to the last
// state.
class Parser {
public:
    Parser(LevelSource& source, std::vector<std::string>& problemList) : out(source), problems(problemList) {}

    void Line(int32_t number, const std::string& raw) {
        lineNumber = number;
        // Comments are cut before the line's kind is known, so this holds inside pictures too: a
        // row cannot contain "//". Blank and comment lines are skipped even between rows, and do
        // not count toward a picture's height.
        const std::string text = Trim(raw.substr(0, raw.find("//")));
        if (text.empty()) return;
        if (picture != nullptr) {
            PictureLine(text);
            return;
        }
        if (inSpots) {
            SpotLine(text);
            return;
        }
        const std::vector<std::string> words = Words(text);
        const std::string& key = words[0];
        // Each branch also checks the word count, because Ints and Record index into words without
        // checking. A known key with the wrong count ends in the "cannot read" branch.
        if (key == "level" && words.size() == 2) {
            out.fileName = words[1];
        } else if (key == "size" && words.size() == 3) {
            Ints(words, 1, {&out.columns, &out.rows});
        } else if (key == "view" && words.size() == 3) {
            Ints(words, 1, {&out.viewColumn, &out.viewRow});
        } else if (key == "terrain" || key == "zones" || key == "props" || key == "fog") {
            OpenPicture(key, words.size());
        } else if ((key == "building" || key == "character") && words.size() >= 6) {
            Record(words, key == "building" ? out.buildings : out.characters);
        } else if (key == "arrival" && words.size() == 3) {
            LevelRecord record;
            record.line = number;
            if (Ints(words, 1, {&record.x, &record.y})) out.arrivals.push_back(record);
        } else if (key == "spots" && words.size() == 1) {
            inSpots = true;
        } else if (key == "damaged" && words.size() == 3) {
            LevelRecord record;
            record.line = number;
            // A damaged line reuses LevelRecord: script holds the building's script name and x the
            // percentage of health left, not a position.
            record.script = words[1];
            if (Ints(words, 2, {&record.x})) out.damaged.push_back(record);
        } else {
            Problem("cannot read \"" + text + "\"");
        }
    }

    void End() {
        // Called after the last line, so the message carries the last line's number rather than
        // that of the block's start.
        if (picture != nullptr || inSpots) Problem("the block is not closed by \"end\"");
    }

private:
    void Problem(const std::string& text) {
        problems.push_back("line " + std::to_string(lineNumber) + ": " + text);
    }

    // Fills the targets from consecutive words, starting at first, and reports the first word that
    // is not a number. Targets before it keep their new values, so callers that build a record
    // drop it when the result is false.
    bool Ints(const std::vector<std::string>& words, size_t first, std::initializer_list<int32_t*> targets) {
        size_t i = first;
        for (int32_t* target : targets) {
            if (!ToInt(words[i], *target)) {
                Problem("\"" + words[i] + "\" is not a number");
                return false;
            }
            ++i;
        }
        return true;
    }

    void OpenPicture(const std::string& key, size_t wordCount) {
        // The two arrays run in parallel, and Line passes just these four keys, so picture is set
        // after the loop.
        LevelPicture* blocks[] = {&out.terrain, &out.zones, &out.props, &out.fog};
        const char* keys[] = {"terrain", "zones", "props", "fog"};
        for (size_t i = 0; i < 4; ++i) {
            if (key == keys[i]) picture = blocks[i];
        }
        // Neither problem stops the block from opening. Otherwise its legend and rows would be
        // read as statements, each giving a misleading message.
        if (wordCount != 1) Problem("\"" + key + "\" takes nothing on its line");
        if (picture->present) Problem("a second \"" + key + "\" block");
        *picture = LevelPicture{};
        picture->present = true;
        picture->line = lineNumber;
        inRows = false;
    }

    void PictureLine(const std::string& text) {
        if (text == "end") {
            picture = nullptr;
        } else if (text == "picture") {
            if (inRows) Problem("\"picture\" twice in one block");
            inRows = true;
        } else if (inRows) {
            picture->rows.push_back(text);
        } else {
            const std::vector<std::string> words = Words(text);
            if (words.size() != 2 || words[0].size() != 1) {
                Problem("a legend line is one character and one name: \"" + text + "\"");
                return;
            }
            picture->legend.emplace_back(words[0][0], words[1]);
            // Kept in step with legend: entry i of both lists belongs to the same line, which the
            // linter relies on for its messages.
            picture->legendLines.push_back(lineNumber);
        }
    }

    void SpotLine(const std::string& text) {
        if (text == "end") {
            inSpots = false;
            return;
        }
        const std::vector<std::string> words = Words(text);
        if (words.size() != 3) {
            Problem("a spot is a name, a column and a row: \"" + text + "\"");
            return;
        }
        LevelSpot spot;
        spot.line = lineNumber;
        spot.name = words[0];
        if (Ints(words, 1, {&spot.x, &spot.y})) out.spots.push_back(spot);
    }

    // Words are key, type, x, y, owner, script name and then a free name. "building mine 4 6 0 pit
    // Old Mine" gives type "mine", position 4,6, owner 0, script "pit" and name "Old Mine". A "-"
    // stands for no script name, and the free name's words are joined by single spaces.
    void Record(const std::vector<std::string>& words, std::vector<LevelRecord>& list) {
        LevelRecord record;
        record.line = lineNumber;
        record.type = words[1];
        if (!Ints(words, 2, {&record.x, &record.y, &record.owner})) return;
        record.script = words[5] == "-" ? "" : words[5];
        for (size_t i = 6; i < words.size(); ++i)
            record.name += (i > 6 ? " " : "") + words[i];
        list.push_back(record);
    }

    LevelSource& out;
    std::vector<std::string>& problems;
    LevelPicture* picture = nullptr;
    bool inRows = false;
    bool inSpots = false;
    int32_t lineNumber = 0;
};

// Checks one parsed level. The order in Run matters: CheckBuildings sizes and fills occupied,
// CheckProps sizes propBlocked from it and compares the two, and CheckCharacters reads both.
class Linter {
public:
    Linter(const LevelSource& level, std::vector<std::string>& problemList)
        : source(level), problems(problemList) {}

    void Run() {
        if (source.fileName.empty()) Problem(0, "no \"level\" line names the file");
        if (source.columns < 1 || source.rows < 1 || source.columns > CGameMap::kMaxSide ||
            source.rows > CGameMap::kMaxSide) {
            Problem(0, "the size must be 1 to " + std::to_string(CGameMap::kMaxSide) + " cells each way");
            // Stops here because the later checks size their grids and measure the pictures by
            // these numbers.
            return;
        }
        if (!source.terrain.present) Problem(0, "no terrain block");
        if (source.viewColumn < 0 || source.viewRow < 0 || source.viewColumn >= source.columns ||
            source.viewRow >= source.rows)
            Problem(0, "the view's cell lies outside the map");
        // Terrain is given at cell corners, so its picture is one larger each way: a map of 10 by
        // 8 cells needs 9 lines of 11 characters. It has no default, so '.' must be in the legend
        // if used.
        CheckPicture("terrain", source.terrain, source.columns + 1, source.rows + 1, false,
                     [](const std::string& name) { return FindStorableTerrain(name) > 0; });
        CheckPicture("zones", source.zones, source.columns, source.rows, true,
                     [](const std::string& name) { return !name.empty(); });
        CheckZoneCount();
        CheckPicture("props", source.props, source.columns, source.rows, true,
                     [](const std::string& name) { return FindPropTypeRecord(name.c_str()) != nullptr; });
        CheckPicture("fog", source.fog, source.columns, source.rows, true,
                     [](const std::string& name) { return name == "hidden" || name == "clear"; });
        CheckBuildings();
        CheckProps();
        CheckCharacters();
        for (const LevelRecord& arrival : source.arrivals) {
            if (!InGrid(arrival.x, arrival.y))
                Problem(arrival.line, "the arrival point lies outside the map");
        }
        CheckDamaged();
        CheckSpots();
    }

private:
    void Problem(int32_t line, const std::string& text) {
        problems.push_back((line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + text);
    }

    // Takes half-cells: with 10 columns, x runs from 0 to 19.
    bool InGrid(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < 2 * source.columns && y < 2 * source.rows;
    }

    // Checks the legend, then the number of rows, then each row's width and characters. known
    // tells whether a legend name exists for this kind of picture. Rows carry no line numbers, so
    // their problems point at the block's first line and give the row's number within the picture.
    template <typename Known>
    void CheckPicture(const char* what, const LevelPicture& picture, int32_t width, int32_t height,
                      bool dotIsDefault, Known known) {
        if (!picture.present) return;
        std::set<char> seen;
        std::set<std::string> names;
        for (size_t i = 0; i < picture.legend.size(); ++i) {
            const auto& [c, name] = picture.legend[i];
            if (!seen.insert(c).second)
                Problem(picture.legendLines[i], std::string("'") + c + "' is given twice");
            // Two characters may share a name in the other pictures, but each zone must have its
            // own.
            if (!names.insert(name).second && std::string(what) == "zones")
                Problem(picture.legendLines[i], "the zone \"" + name + "\" is named twice");
            if (!known(name)) Problem(picture.legendLines[i], std::string(what) + " has no \"" + name + "\"");
        }
        if (static_cast<int32_t>(picture.rows.size()) != height) {
            Problem(picture.line, std::string(what) + " needs " + std::to_string(height) + " lines, not " +
                                      std::to_string(picture.rows.size()));
        }
        for (size_t r = 0; r < picture.rows.size(); ++r) {
            const std::string& row = picture.rows[r];
            if (static_cast<int32_t>(row.size()) != width) {
                Problem(picture.line, std::string(what) + " line " + std::to_string(r + 1) + " needs " +
                                          std::to_string(width) + " characters, not " +
                                          std::to_string(row.size()));
            }
            for (const char c : row) {
                if (picture.Find(c) == nullptr && !(dotIsDefault && c == '.')) {
                    Problem(picture.line, std::string(what) + " line " + std::to_string(r + 1) + ": '" + c +
                                              "' is not in the legend");
                    // One unknown character is enough for a row; a missing legend entry would
                    // otherwise be reported for each place it appears.
                    break;
                }
            }
        }
    }

    // One of the kZoneCount zones is left for '.', so a legend entry for '.' does not count toward
    // the limit.
    void CheckZoneCount() {
        int32_t named = 0;
        for (const auto& entry : source.zones.legend)
            named += entry.first != '.' ? 1 : 0;
        if (named > CGameMap::kZoneCount - 1)
            Problem(source.zones.line,
                    "at most " + std::to_string(CGameMap::kZoneCount - 1) + " zones besides '.'");
    }

    void CheckScriptName(const LevelRecord& record) {
        // The set is shared by buildings and characters, so a name may not be used once in each
        // list either. Records without a script name are exempt.
        if (!record.script.empty() && !scripts.insert(record.script).second)
            Problem(record.line, "the script name \"" + record.script + "\" is used twice");
    }

    // A damaged building is one of the source's named buildings, neither whole nor destroyed.
    void CheckDamaged() {
        for (const LevelRecord& record : source.damaged) {
            bool named = false;
            for (const LevelRecord& building : source.buildings)
                named = named || building.script == record.script;
            if (!named) Problem(record.line, "no building is named \"" + record.script + "\"");
            if (record.x < 1 || record.x > 99)
                Problem(record.line, "the health left must be 1 to 99 percent");
        }
    }

    // A spot names a cell inside the map, once, by a name the scripts can spell as a constant.
    void CheckSpots() {
        std::set<std::string> names;
        std::set<std::string> constants;
        for (const LevelSpot& spot : source.spots) {
            const bool wellFormed =
                !spot.name.empty() &&
                spot.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
            if (!wellFormed) {
                Problem(spot.line,
                        "a spot's name is lower case letters, digits and '_': \"" + spot.name + "\"");
            } else if (!names.insert(spot.name).second) {
                // Different names can still give one constant: "gate_1" and "gate1" both become
                // kGate1, which would define it twice in the header. Equal names are caught first,
                // for the plainer message.
                Problem(spot.line, "the spot \"" + spot.name + "\" is named twice");
            } else if (!constants.insert(SpotConstant(spot.name)).second) {
                Problem(spot.line, "the spot \"" + spot.name + "\" reads as " + SpotConstant(spot.name) +
                                       ", as another spot does");
            }
            if (spot.x < 0 || spot.y < 0 || spot.x >= source.columns || spot.y >= source.rows)
                Problem(spot.line, "the spot \"" + spot.name + "\" lies outside the map");
        }
    }

    void CheckBuildings() {
        // The grid has 2 * columns by 2 * rows half-cells, stored row by row. With 10 columns, x 3
        // and y 2 lie at 2 * 20 + 3 = 43.
        occupied.assign(static_cast<size_t>(4 * source.columns * source.rows), -1);
        for (size_t i = 0; i < source.buildings.size(); ++i) {
            const LevelRecord& record = source.buildings[i];
            CheckScriptName(record);
            CheckOwner(record);
            const BuildingType* type = FindToolBuildingType(HashName(record.type.c_str()));
            if (type == nullptr) {
                Problem(record.line, "no building type \"" + record.type + "\"");
                continue;
            }
            const CFootprint& footprint = type->footprint;
            // Testing two opposite corners covers the whole rectangle. MarkFootprint writes
            // without a range check, so a building that fails here must be skipped.
            if (!InGrid(record.x, record.y) ||
                !InGrid(record.x + footprint.columns - 1, record.y + footprint.rows - 1)) {
                Problem(record.line, "the " + record.type + " reaches outside the map");
                continue;
            }
            MarkFootprint(record, footprint, static_cast<int32_t>(i));
        }
    }

    // Claims the half-cells marked '1' in the footprint; the others stay free for a neighbour. The
    // first overlap ends the work, so a building gives one such message, and the half-cells
    // claimed before it stay claimed.
    void MarkFootprint(const LevelRecord& record, const CFootprint& footprint, int32_t index) {
        for (int32_t r = 0; r < footprint.rows; ++r) {
            for (int32_t c = 0; c < footprint.columns; ++c) {
                if (footprint.rowPointers[r][c] != '1') continue;
                int32_t& cell =
                    occupied[static_cast<size_t>((record.y + r) * 2 * source.columns + record.x + c)];
                if (cell >= 0) {
                    Problem(record.line,
                            "the " + record.type + " overlaps the building of line " +
                                std::to_string(source.buildings[static_cast<size_t>(cell)].line));
                    return;
                }
                cell = index;
            }
        }
    }

    // Solid prop half-cells, which neither a building nor a character may stand on.
    void CheckProps() {
        // Sized before the early return, because CheckCharacters indexes it even when the level
        // has no props. A wrong number of rows has already been reported by CheckPicture.
        propBlocked.assign(occupied.size(), false);
        if (!source.props.present || source.props.rows.size() != static_cast<size_t>(source.rows)) return;
        for (int32_t row = 0; row < source.rows; ++row) {
            const std::string& line = source.props.rows[static_cast<size_t>(row)];
            for (int32_t column = 0; column < source.columns && column < static_cast<int32_t>(line.size());
                 ++column) {
                const std::string* name = source.props.Find(line[static_cast<size_t>(column)]);
                const PropTypeRecord* record = name != nullptr ? FindPropTypeRecord(name->c_str()) : nullptr;
                // Clearable props do not block. A '.' without a legend entry and an unknown name
                // both give no record and are passed over; CheckPicture has already reported the
                // latter.
                if (record != nullptr && record->clearable == 0) BlockProp(*record, column, row, *name);
            }
        }
    }

    void BlockProp(const PropTypeRecord& record, int32_t column, int32_t row, const std::string& name) {
        // A prop's footprint rises from its cell: its bottom row lies on the cell's lower half-row.
        for (int32_t r = 0; r < record.footprintRows; ++r) {
            for (int32_t c = 0; c < record.footprintColumns; ++c) {
                // The footprint is one flat string with an extra character after each row, hence
                // the stride of footprintColumns + 1.
                if (record.footprint[r * (record.footprintColumns + 1) + c] != '1') continue;
                const int32_t x = 2 * column + c;
                // For a prop 3 half-rows high in row 5, y runs from 10 + 2 - 3 = 9 to 11, and 11
                // is the cell's lower half-row.
                const int32_t y = 2 * row + 2 - record.footprintRows + r;
                // A tall prop near the top edge may rise out of the map: in row 0 the same prop
                // starts at y -1. That part is ignored, not reported.
                if (!InGrid(x, y)) continue;
                const auto at = static_cast<size_t>(y * 2 * source.columns + x);
                propBlocked[at] = true;
                // A mine is built over its vein and digs the vein beneath it, as the game's own
                // placement has it; any other building on a solid prop is a mistake.
                if (occupied[at] >= 0 && !MineOnItsVein(occupied[at], record)) {
                    Problem(source.buildings[static_cast<size_t>(occupied[at])].line,
                            "the building stands on the " + name + " of cell " + std::to_string(column) +
                                "," + std::to_string(row));
                    // Cleared so that another prop over the same half-cell does not report the
                    // building again. CheckCharacters still refuses the place, since propBlocked
                    // is set.
                    occupied[at] = -1;
                }
            }
        }
    }

    bool MineOnItsVein(int32_t building, const PropTypeRecord& prop) const {
        return source.buildings[static_cast<size_t>(building)].type == "mine" &&
               std::string_view(prop.name) == "goldvein";
    }

    void CheckCharacters() {
        for (const LevelRecord& record : source.characters) {
            CheckScriptName(record);
            CheckOwner(record);
            if (FindCharacterTypeIndex(HashName(record.type.c_str())) < 0)
                Problem(record.line, "no character type \"" + record.type + "\"");
            // The range test must come first, as the grids are indexed with the position next. An
            // unknown type does not end the checks, since a character is tested on a single
            // half-cell and needs no footprint.
            if (!InGrid(record.x, record.y)) {
                Problem(record.line, "the " + record.type + " stands outside the map");
            } else if (occupied[static_cast<size_t>(record.y * 2 * source.columns + record.x)] >= 0 ||
                       propBlocked[static_cast<size_t>(record.y * 2 * source.columns + record.x)]) {
                Problem(record.line, "the " + record.type + " stands inside a building or a prop");
            }
        }
    }

    void CheckOwner(const LevelRecord& record) {
        if (record.owner < 0 || record.owner > 255) Problem(record.line, "an owner is 0 to 255");
    }

    const LevelSource& source;
    std::vector<std::string>& problems;
    std::set<std::string> scripts;
    // The building index on each solid half-cell, -1 for none.
    std::vector<int32_t> occupied;
    // Has the same layout as occupied, so one index serves both.
    std::vector<bool> propBlocked;
};

}  // namespace

// Returns the name of the first legend entry for c, or null. The pointer leads into legend and
// holds until that list changes.
const std::string* LevelPicture::Find(char c) const {
    for (const auto& entry : legend) {
        if (entry.first == c) return &entry.second;
    }
    return nullptr;
}

bool ParseLevelSource(const std::string& text, LevelSource& out, std::vector<std::string>& problems) {
    // The list may already hold messages from earlier calls, so success means that this call added
    // none.
    const size_t before = problems.size();
    Parser parser(out, problems);
    std::istringstream in(text);
    int32_t number = 0;
    for (std::string line; std::getline(in, line);)
        parser.Line(++number, line);
    parser.End();
    return problems.size() == before;
}

bool LintLevelSource(const LevelSource& source, std::vector<std::string>& problems) {
    const size_t before = problems.size();
    Linter linter(source, problems);
    linter.Run();
    return problems.size() == before;
}

// Drops each '_' and raises the letter after it: "north_gate" becomes kNorthGate. A digit also
// ends the wait for a capital, so "area_2b" becomes kArea2b.
std::string SpotConstant(const std::string& spotName) {
    std::string constant = "k";
    bool wordStart = true;
    for (const char c : spotName) {
        if (c == '_') {
            wordStart = true;
            continue;
        }
        constant += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return constant;
}

// Expects a linted level, since spot names become constants unchecked. The spot "north_gate" at
// 12,7 gives "inline constexpr CellSpot kNorthGate{12, 7};". level becomes part of the namespace
// name, so it must be a valid identifier. Without spots the header still declares the empty
// namespace.
std::string WriteSpotsHeader(const LevelSource& source, const std::string& level,
                             const std::string& sourcePath) {
    std::string text =
        "// Written by dv_make_level from " + sourcePath + ": the level's spots, for its scripts.\n";
    text +=
        "#pragma once\n\n#include \"game/scenario/scripts/CellSpot.h\"\n\nnamespace spots::" + level + " {\n";
    if (!source.spots.empty()) text += "\n";
    for (const LevelSpot& spot : source.spots) {
        text += "inline constexpr CellSpot " + SpotConstant(spot.name) + "{" + std::to_string(spot.x) + ", " +
                std::to_string(spot.y) + "};\n";
    }
    text += "\n}  // namespace spots::" + level + "\n";
    return text;
}

// Returns the terrain's number, 1 to 16, which is its table index plus 1, so that 0 can mean not
// found. Four bits hold 0 to 15, so names past the first 16 entries count as not found too.
int32_t FindStorableTerrain(const std::string& name) {
    for (int32_t i = 0; i < kStorableTerrain; ++i) {
        if (name == kTerrainTable[i].name) return i + 1;
    }
    return 0;
}
