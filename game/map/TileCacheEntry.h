#pragma once

#include <cstdint>

class CSurface;

// One cached cell picture. A cell's pointer to its entry is trusted only while the entry is clean and names
// that cell, so an entry can move on to another cell without telling the one it left.
struct TileCacheEntry {
    TileCacheEntry() = default;
    TileCacheEntry(const TileCacheEntry&) = delete;
    TileCacheEntry& operator=(const TileCacheEntry&) = delete;
    virtual ~TileCacheEntry();

    bool Holds(int32_t cellColumn, int32_t cellRow) const {
        return dirty == 0 && column == cellColumn && row == cellRow;
    }
    // The entry holds no picture and belongs to no cell.
    void Discard() {
        dirty = 1;
        column = -1;
        row = -1;
    }

    // Cell size x cell size, without an alpha plane; owned.
    CSurface* surface = nullptr;
    uint8_t dirty = 1;
    // Set while the entry serves a cell of the current refresh.
    uint8_t used = 0;
    int32_t column = -1;
    int32_t row = -1;
};
