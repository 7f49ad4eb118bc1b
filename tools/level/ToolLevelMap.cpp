/*
 * Turns a parsed and checked level source into a filled game map and its level-file bytes, and
 * loads such bytes back. Prepare comes first, then either Build followed by Write, or Read. Build
 * allocates the grids, lays the pictures cell by cell and then adds the records, whose positions
 * are in half-cells. The pictures are indexed directly, so their sizes must already match the
 * map's. A step that fails adds a problem and ends Build there, leaving the map partly filled.
 */
#include "tools/level/ToolLevelMap.h"

#include <algorithm>
#include <new>

#include "engine/core/HashName.h"
#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "game/common/BuildingType.h"
#include "game/map/MapCell.h"
#include "tools/level/ToolBuilding.h"

namespace {

// The coordinate shifts of the small devices, whose cells are kCellSize pixels.
constexpr int32_t kShifts[4] = {17, 16, 18, 17};
// Comfortably more than a level of the largest size with every record can take.
constexpr int32_t kWriteCapacity = 1 << 22;

std::string LinePrefix(int32_t line) {
    return "line " + std::to_string(line) + ": ";
}

}  // namespace

// The map borrows the factory, which is declared before it and so outlives it.
CToolLevelMap::CToolLevelMap() {
    map.cellSize = kCellSize;
    std::copy(std::begin(kShifts), std::end(kShifts), map.coordShifts);
    map.objectFactory = &factory;
}

bool CToolLevelMap::Prepare() {
    // Each zone gets a default name, Zone0 onwards, which stays unless LayZones replaces it.
    for (int32_t i = 0; i < CGameMap::kZoneCount; ++i)
        map.zoneNames[i].Format("Zone%d", i);
    return map.CreatePropTypes();
}

bool CToolLevelMap::Build(const LevelSource& source, bool withCharacters,
                          std::vector<std::string>& problems) {
    // The cells must exist before the pictures are laid into them. The grid counts half-cells, so
    // a map of 50 by 16 cells gets a grid of 100 by 32.
    if (!map.AllocateCells(source.columns, source.rows) ||
        !map.grid.Create(2 * source.columns, 2 * source.rows)) {
        problems.push_back("the map cannot be made at that size");
        return false;
    }
    LayTerrain(source.terrain);
    LayZones(source.zones);
    if (!LayProps(source.props, problems)) return false;
    LayFog(source.fog);
    for (const LevelRecord& record : source.buildings) {
        if (!AddBuilding(record, problems)) return false;
    }
    // Damage looks buildings up by script name in the map's list, so they must all be listed by
    // now.
    for (const LevelRecord& record : source.damaged)
        Damage(record);
    if (withCharacters) {
        for (const LevelRecord& record : source.characters) {
            if (!AddCharacter(record, problems)) return false;
        }
    }
    for (const LevelRecord& record : source.arrivals)
        map.arrivalPoints.Add(new ArrivalPoint{record.x, record.y});
    // The tools run at display scale 1.0, at which the stored view is the camera's whole pixels.
    host.camera = {source.viewColumn * kViewUnitsPerCell << 8, source.viewRow * kViewUnitsPerCell << 8};
    return true;
}

// Each cell stores its four corner points, so neighbours repeat the points they share: the bottom
// right of cell 0,0 and the top left of cell 1,1 both come from picture position 1,1. A character
// the legend does not name becomes terrain 1.
void CToolLevelMap::LayTerrain(const LevelPicture& terrain) {
    auto at = [&](int32_t x, int32_t y) {
        const std::string* name = terrain.Find(terrain.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
        return static_cast<uint8_t>(name != nullptr ? FindStorableTerrain(*name) : 1);
    };
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            MapCell& cell = map.cellRows[row][column];
            cell.corners[kCornerTopLeft] = at(column, row);
            cell.corners[kCornerTopRight] = at(column + 1, row);
            cell.corners[kCornerBottomLeft] = at(column, row + 1);
            cell.corners[kCornerBottomRight] = at(column + 1, row + 1);
        }
    }
}

void CToolLevelMap::LayZones(const LevelPicture& zones) {
    if (!zones.present) return;
    // '.' is zone 0; the other characters take zones 1, 2, ... in the legend's order.
    std::vector<char> order{'.'};
    // A legend naming 'a' then 'b' gives the order '.', 'a', 'b', so their names go to zones 1 and
    // 2. An entry for '.' adds nothing to the order and renames zone 0.
    for (const auto& [c, name] : zones.legend) {
        if (c != '.') order.push_back(c);
        const auto index = std::find(order.begin(), order.end(), c) - order.begin();
        map.zoneNames[index] = name.c_str();
    }
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const char c = zones.rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
            map.cellRows[row][column].zone =
                static_cast<uint8_t>(std::find(order.begin(), order.end(), c) - order.begin());
        }
    }
}

bool CToolLevelMap::LayProps(const LevelPicture& props, std::vector<std::string>& problems) {
    if (!props.present) return true;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const std::string* name =
                props.Find(props.rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            // A character the legend does not name, such as a plain '.', leaves the cell without a
            // prop.
            if (name == nullptr) continue;
            if (!map.PlaceProp(map.FindPropTypeIndex(name->c_str()), column, row, false)) {
                problems.push_back(LinePrefix(props.line) + "the " + *name + " cannot stand on cell " +
                                   std::to_string(column) + "," + std::to_string(row));
                return false;
            }
        }
    }
    return true;
}

void CToolLevelMap::LayFog(const LevelPicture& fog) {
    if (!fog.present) return;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const std::string* name =
                fog.Find(fog.rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            // Only the name "hidden" covers a cell; a character without a name clears it, just as
            // "clear" does.
            map.cellRows[row][column].fogMask =
                name != nullptr && *name == "hidden" ? MapCell::kFullyHidden : 0;
        }
    }
}

// The building belongs to this function until the map lists it, so both failure paths delete it.
// Deleting null after a failed allocation does nothing.
bool CToolLevelMap::AddBuilding(const LevelRecord& record, std::vector<std::string>& problems) {
    auto* building = new (std::nothrow) CToolBuilding(&app);
    if (building == nullptr || !building->SetType(HashName(record.type.c_str()))) {
        delete building;
        problems.push_back(LinePrefix(record.line) + "no building type \"" + record.type + "\"");
        return false;
    }
    // Half-cells become pixels here: with cells of 20 pixels, half-column 5 is pixel 50, which
    // Place stores as 12800. The map below is given the half-cells themselves.
    building->Place(record.x * kCellSize / 2, record.y * kCellSize / 2,
                    record.script.empty() ? nullptr : record.script.c_str());
    // Health is held in 1/256 points, and a building starts at its type's maximum until Damage
    // lowers it.
    building->health = building->type->maxHealth * 256;
    building->displayName = record.name.c_str();
    if (!map.AddBuilding(building, record.x, record.y, record.owner)) {
        delete building;
        problems.push_back(LinePrefix(record.line) + "the building cannot be listed");
        return false;
    }
    return true;
}

// The level file keeps whole health points; the game reads a building below its full health as damaged.
void CToolLevelMap::Damage(const LevelRecord& record) {
    for (CMapBuilding* building : map.buildings) {
        // AddBuilding and the factory both make CToolBuilding objects, which is what makes this
        // cast valid.
        auto* tool = static_cast<CToolBuilding*>(building);
        if (tool->scriptName != record.script || tool->type == nullptr) continue;
        // The division drops fractions: 25 percent of 30 points is 7, stored as 1792. The lower
        // bound of 1 keeps a small share from becoming zero, as 1 percent of 50 would.
        const int32_t whole = std::max(1, tool->type->maxHealth * std::clamp(record.x, 1, 99) / 100);
        tool->health = whole * 256;
        tool->state = kBuildingDamaged;
    }
}

bool CToolLevelMap::AddCharacter(const LevelRecord& record, std::vector<std::string>& problems) {
    SpawnInfo spawn;
    spawn.owner = record.owner;
    spawn.displayName = record.name.c_str();
    // An unnamed character passes a null tag, not an empty string.
    spawn.scriptTag = record.script.empty() ? nullptr : record.script.c_str();
    if (map.SpawnCharacter(HashName(record.type.c_str()), record.x, record.y, spawn) == nullptr) {
        problems.push_back(LinePrefix(record.line) + "the " + record.type + " cannot be put down");
        return false;
    }
    return true;
}

std::vector<uint8_t> CToolLevelMap::Write() {
    CMemoryStream stream;
    if (!stream.AllocBuffer(kWriteCapacity) || !map.SerializeLevel(&stream, nullptr, false)) return {};
    // The position points just past the last byte written, so the copy leaves out the unused rest
    // of the buffer.
    return std::vector<uint8_t>(stream.buffer, stream.position);
}

bool CToolLevelMap::Read(const std::vector<uint8_t>& bytes) {
    CMemoryStream stream;
    // Checking the size first keeps the narrowing to int32_t below exact.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(kWriteCapacity) ||
        !stream.AllocBuffer(static_cast<int32_t>(bytes.size())))
        return false;
    std::copy(bytes.begin(), bytes.end(), stream.buffer);
    // One routine serves both directions: the last argument is true here to read and false in
    // Write.
    return map.SerializeLevel(&stream, &info, true);
}
