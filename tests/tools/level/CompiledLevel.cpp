/*
 * Turns a level source into a map that tests can query, then answers those queries. Load runs the
 * text through parsing, linting, compiling, writing and reading back, so the lookups see what the
 * level reader produced and not the source records. It must succeed before the other methods are
 * used, since they read the map and spots it fills. Searches work in half-cells, two to a cell
 * each way, while spots and zones use whole cells. The Expect helpers report through GoogleTest
 * and build on the same lookups.
 */
#include "CompiledLevel.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/CellGrid.h"
#include "game/map/MapCell.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTable.h"
#include "tools/level/ToolBuilding.h"

// A file that cannot be opened gives an empty string, so the failure has to show up later, in
// parsing or linting.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool CompiledLevel::Load(const std::filesystem::path& path) {
    ParseLevelSource(ReadText(path), source, problems);
    LintLevelSource(source, problems);
    // Spots are stored even when problems were found. With a repeated name, emplace keeps the
    // first cell.
    for (const LevelSpot& spot : source.spots)
        spots.emplace(spot.name, Cell{spot.x, spot.y});
    CToolLevelMap compiled;
    // The chain stops at the first failure: a source with problems is never built, and a failed
    // build is never written or read back.
    return problems.empty() && compiled.Prepare() && compiled.Build(source, true, problems) &&
           level.Prepare() && level.Read(compiled.Write());
}

const CToolCharacter* CompiledLevel::Character(const std::string& script) const {
    for (const CMapCharacter* character : level.map.characters) {
        if (character->GetScriptName() == script) return static_cast<const CToolCharacter*>(character);
    }
    return nullptr;
}

const CMapBuilding* CompiledLevel::Building(const std::string& script) const {
    for (const CMapBuilding* building : level.map.buildings) {
        if (building->GetScriptName() == script) return building;
    }
    return nullptr;
}

std::optional<Cell> CompiledLevel::CellOf(const std::string& where) const {
    // Spots are searched first, so a spot hides a person of the same name.
    const auto spot = spots.find(where);
    if (spot != spots.end()) return spot->second;
    if (const CToolCharacter* character = Character(where)) {
        const int32_t cell = CToolLevelMap::kCellSize;
        // The shift drops the 8 fraction bits of the position before the division turns it into a
        // cell.
        return Cell{(character->bounds.x >> 8) / cell, (character->bounds.y >> 8) / cell};
    }
    return std::nullopt;
}

bool CompiledLevel::InZone(const std::string& where, const char* zone) const {
    const auto cell = CellOf(where);
    return cell.has_value() && level.map.IsCellInZone(cell->first, cell->second, zone);
}

// The order of the tests sets which rule wins: a bridge overrides terrain and closed half-cells,
// while closed overrides both a removed building and opened half-cells. Opening a half-cell never
// makes unwalkable terrain passable.
bool CompiledLevel::Open(int32_t x, int32_t y, const Passage& passage) const {
    const CGameMap& map = level.map;
    const GridEntry* entry = map.grid.GetEntry(x, y);
    if (entry == nullptr) return false;
    if (passage.bridged != nullptr && passage.bridged->count({x, y}) > 0) return true;
    // Each cell holds four corners, upper pair first: half-cell (5, 3) reads cell column 2, row 1,
    // corner 3. Corner values count from 1, hence the range test and the minus 1 below.
    const uint8_t corner = map.cellRows[y / 2][x / 2].corners[(y & 1) * 2 + (x & 1)];
    if (corner < 1 || corner > kTerrainTypeCount || !kTerrainTable[corner - 1].walkable) return false;
    if (passage.closed != nullptr && passage.closed->count({x, y}) > 0) return false;
    if (passage.without != nullptr && entry->object == passage.without) return true;
    if (passage.opened != nullptr && passage.opened->count({x, y}) > 0) return true;
    return entry->passability != 1 && entry->passability != '1';
}

// A breadth-first search from the upper left half-cell of the start: cell (3, 4) starts at (6, 8).
// If that half-cell is shut or in the avoided zone, the answer is false even when both cells are
// the same. Touching any half-cell of the target is enough.
bool CompiledLevel::Reaches(Cell from, Cell to, const Passage& passage) const {
    const int32_t width = 2 * level.map.columns;
    const int32_t height = 2 * level.map.rows;
    std::vector<bool> seen(static_cast<size_t>(width * height), false);
    std::deque<Cell> queue;
    auto visit = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        const auto at = static_cast<size_t>(y * width + x);
        if (seen[at] || !Open(x, y, passage)) return;
        if (passage.avoiding != nullptr && level.map.IsCellInZone(x / 2, y / 2, passage.avoiding)) return;
        // Marking on entry to the queue, not on leaving it, keeps a half-cell from being queued
        // twice.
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

std::set<Cell> CompiledLevel::Boulders() const {
    std::set<Cell> boulders;
    const CGameMap& map = level.map;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            // The null footprint test must stay ahead of the dereference below. The rfind from
            // position 0 matches only names that begin with "rock".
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
    return boulders;
}

void ExpectPerson(const CompiledLevel& level, const char* script, const char* type, int32_t owner) {
    const CToolCharacter* character = level.Character(script);
    // A fatal failure leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->typeId, HashName(type));
    EXPECT_EQ(character->GetOwner(), owner);
}

void ExpectFreeGround(const CompiledLevel& level, Cell cell) {
    const CGameMap& map = level.level.map;
    // Checked fatally first, because the lookups below index the map with this cell.
    ASSERT_TRUE(cell.first >= 0 && cell.second >= 0 && cell.first < map.columns && cell.second < map.rows);
    EXPECT_EQ(map.GetPropAt(cell.first, cell.second), nullptr);
    for (int32_t y = 2 * cell.second; y < 2 * cell.second + 2; ++y) {
        for (int32_t x = 2 * cell.first; x < 2 * cell.first + 2; ++x) {
            EXPECT_TRUE(level.Open(x, y)) << x << "," << y;
            // Open ignores people, so they need this check of their own.
            EXPECT_EQ(map.grid.GetEntry(x, y)->character, nullptr) << "someone stands there";
        }
    }
}

void ExpectTypeKeyNamesFirstOfTheirType(const CompiledLevel& level) {
    const CGameMap& map = level.level.map;
    for (const CMapBuilding* building : map.buildings) {
        const std::string name = building->GetScriptName();
        const int32_t type = FindBuildingTypeIndex(HashName(name.c_str()));
        // Names that are not building type keys carry no rule and are skipped.
        if (name.empty() || type < 0) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(building->GetTypeIndex(), type);
        for (const CMapBuilding* other : map.buildings) {
            // Stopping at the building itself compares it only with those before it in the list;
            // later ones of the type are allowed.
            if (other == building) break;
            EXPECT_NE(other->GetTypeIndex(), type) << "an earlier one of the type";
        }
    }
    for (const CMapCharacter* character : map.characters) {
        const std::string name = character->GetScriptName();
        if (name.empty() || FindCharacterTypeIndex(HashName(name.c_str())) < 0) continue;
        SCOPED_TRACE(name);
        // Characters are compared by the hash of their type key, where buildings use the table
        // index.
        const int32_t type = static_cast<const CToolCharacter*>(character)->typeId;
        EXPECT_EQ(type, HashName(name.c_str()));
        for (const CMapCharacter* other : map.characters) {
            if (other == character) break;
            EXPECT_NE(static_cast<const CToolCharacter*>(other)->typeId, type)
                << "an earlier one of the type";
        }
    }
}
