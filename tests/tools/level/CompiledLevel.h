#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/level/LevelSource.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

class CMapBuilding;
class CWorldObject;

// A cell of the map, column then row.
using Cell = std::pair<int32_t, int32_t>;

std::string ReadText(const std::filesystem::path& path);

// What a walk may pass that the map as it stands would stop: a building taken off the map, half-cells counted
// open whatever fills them (the rocks a charge of dynamite blasts away), and a zone to keep out of; and what
// it may not, though the file leaves it open: half-cells counted shut (a wall a script puts up); and water a
// laid bridge carries it over.
struct Passage {
    const CWorldObject* without = nullptr;
    const std::set<Cell>* opened = nullptr;
    const char* avoiding = nullptr;
    const std::set<Cell>* closed = nullptr;
    // Half-cells a laid bridge carries over the water.
    const std::set<Cell>* bridged = nullptr;
};

// A level source as the campaign's tests hold it: parsed, linted, compiled and read back through the game's
// level-file reader, with the lookups the scripts make in it and the way-on-foot search their stories need.
class CompiledLevel {
public:
    // False, with the reasons in `problems` where there are any, when the source does not parse, lint or
    // compile cleanly, or its file does not read back.
    bool Load(const std::filesystem::path& path);

    const CToolCharacter* Character(const std::string& script) const;
    const CMapBuilding* Building(const std::string& script) const;
    // The cell of a spot, else of the person of that script name.
    std::optional<Cell> CellOf(const std::string& where) const;
    bool InZone(const std::string& where, const char* zone) const;

    // A half-cell a person may walk on, as the path search sees it: walkable ground that no building or
    // prop fills solidly (a building's margin is passable). People do not count, as they move.
    bool Open(int32_t x, int32_t y, const Passage& passage = {}) const;
    // Whether a person walks from one cell to the other, half-cell by half-cell.
    bool Reaches(Cell from, Cell to, const Passage& passage = {}) const;
    // The half-cells the blastable rocks fill (a prop's footprint rises from its cell, its bottom row on the
    // cell's lower half-row).
    std::set<Cell> Boulders() const;

    LevelSource source;
    std::vector<std::string> problems;
    std::map<std::string, Cell> spots;
    CToolLevelMap level;
};

// The file places a person of that script name, type and owner.
void ExpectPerson(const CompiledLevel& level, const char* script, const char* type, int32_t owner);

// A spot is a whole cell of open ground inside the map where a script can put a person or a prop.
void ExpectFreeGround(const CompiledLevel& level, Cell cell);

// A script name that is also a type key finds, when nothing bears it any more, the first object of that type:
// the file's first object of the type must be the one that bears the name, so both lookups agree.
void ExpectTypeKeyNamesFirstOfTheirType(const CompiledLevel& level);
