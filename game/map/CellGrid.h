#pragma once

#include <cstdint>

class CWorldObject;

// One half-cell of the occupancy grid. The passability byte is 0 free, 1 blocked, 2 passable but not
// buildable; footprints write the characters '0', '1' and '2', so both forms are accepted wherever it is
// read.
struct GridEntry {
    CWorldObject* object = nullptr;
    CWorldObject* character = nullptr;
    uint8_t passability = 0;

    bool IsFree() const;
};

// The half-cell occupancy grid: building placement, spawning and path search work on it. Beside the entries
// it keeps the path search's mask, a byte per half-cell with a border of 255 on every side so that a search
// never needs a bounds test.
class CCellGrid {
public:
    static constexpr int32_t kMaxSide = 254;

    CCellGrid() = default;
    CCellGrid(const CCellGrid&) = delete;
    CCellGrid& operator=(const CCellGrid&) = delete;
    ~CCellGrid() { Free(); }

    // Frees what the grid held, then makes width x height cleared entries and the bordered mask. Sides
    // outside 1..kMaxSide are refused before anything is allocated.
    bool Create(int32_t newWidth, int32_t newHeight);
    void Clear();
    // Inner mask bytes 0, border bytes 255.
    void ResetMask();
    // Zeroes the inner mask bytes between the two corners (either order), both included, clamped to the grid.
    void ClearMaskRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void Free();

    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Null outside the grid.
    GridEntry* GetEntry(int32_t x, int32_t y) const { return Contains(x, y) ? &entryRows[y][x] : nullptr; }
    // The mask byte of half-cell (x, y); -1..width and -1..height reach the border.
    uint8_t& MaskAt(int32_t x, int32_t y) const { return maskRows[y + 1][x + 1]; }

    GridEntry** entryRows = nullptr;
    int32_t height = 0;
    int32_t width = 0;
    uint8_t** maskRows = nullptr;
};
