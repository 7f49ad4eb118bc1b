#include <algorithm>

#include "game/map/GameMap.h"

void CGameMap::RecomputeHalfCellPassability(int32_t halfColumn, int32_t halfRow) {
    GridEntry* entry = grid.GetEntry(halfColumn, halfRow);
    if (entry == nullptr) return;
    int32_t terrain = GetHalfCellTerrainPassability(halfColumn, halfRow);
    if (terrain == -1 || terrain == '0') terrain = 0;
    entry->passability = static_cast<uint8_t>(terrain == '1' ? 1 : terrain);
}

void CGameMap::RecomputePassabilityRect(const Rect& halfCells) {
    if (grid.width < 1 || grid.height < 1) return;
    const int32_t left = std::clamp(halfCells.x, 0, grid.width - 1);
    const int32_t right = std::clamp(halfCells.x + halfCells.w, 0, grid.width);
    const int32_t top = std::clamp(halfCells.y, 0, grid.height - 1);
    const int32_t bottom = std::clamp(halfCells.y + halfCells.h, 0, grid.height);
    for (int32_t x = left; x < right; ++x) {
        for (int32_t y = top; y < bottom; ++y)
            RecomputeHalfCellPassability(x, y);
    }
}
