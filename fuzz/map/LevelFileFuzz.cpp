#include <cstdint>
#include <vector>

#include "game/map/MapCell.h"
#include "tools/level/ToolLevelMap.h"

// Reads a level file from the input through the game's reader. What it accepts must lie inside the map, and
// it must write back whole; a written file read again writes the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    CToolLevelMap level;
    if (!level.Prepare()) return 0;
    if (!level.Read(std::vector<uint8_t>(data, data + size))) return 0;
    const CGameMap& map = level.map;
    if (map.columns < 1 || map.rows < 1 || map.columns > CGameMap::kMaxSide || map.rows > CGameMap::kMaxSide)
        __builtin_trap();
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapCell& cell = map.cellRows[row][column];
            if (cell.zone >= CGameMap::kZoneCount) __builtin_trap();
            for (const uint8_t corner : cell.corners) {
                if (corner < 1 || corner > 16) __builtin_trap();
            }
        }
    }
    for (const ArrivalPoint* point : map.arrivalPoints) {
        if (!map.grid.Contains(point->x, point->y)) __builtin_trap();
    }
    const std::vector<uint8_t> written = level.Write();
    if (written.empty()) __builtin_trap();
    CToolLevelMap again;
    if (!again.Prepare()) return 0;
    if (!again.Read(written) || again.Write() != written) __builtin_trap();
    return 0;
}
