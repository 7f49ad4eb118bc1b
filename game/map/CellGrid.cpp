/*
 * Allocates, resets and releases two row tables that share one width and height: the entries that
 * say what occupies each half-cell, and a mask one byte wider on every side. Create frees the old
 * tables, sizes both and leaves the mask ready; ResetMask and ClearMaskRect then rewrite mask
 * bytes without touching the entries. Null pointers and a zero size mark an empty grid, so Free
 * can run on a partly built or already freed one.
 */
#include "game/map/CellGrid.h"

#include <algorithm>
#include <cstring>
#include <new>

bool GridEntry::IsFree() const {
    return object == nullptr && character == nullptr && (passability == 0 || passability == '0');
}

bool CCellGrid::Create(int32_t newWidth, int32_t newHeight) {
    Free();
    if (newWidth < 1 || newHeight < 1 || newWidth > kMaxSide || newHeight > kMaxSide) return false;
    // The trailing parentheses null every row pointer, so Free can delete rows that were never
    // allocated.
    entryRows = new (std::nothrow) GridEntry*[static_cast<size_t>(newHeight)]();
    maskRows = new (std::nothrow) uint8_t*[static_cast<size_t>(newHeight + 2)]();
    if (entryRows == nullptr || maskRows == nullptr) {
        Free();
        return false;
    }
    // The size is set before the rows are made, because Free counts rows by it and has to reach
    // those already allocated when a later one fails.
    height = newHeight;
    width = newWidth;
    for (int32_t y = 0; y < height; ++y) {
        entryRows[y] = new (std::nothrow) GridEntry[static_cast<size_t>(width)]();
        if (entryRows[y] == nullptr) return false;
    }
    for (int32_t y = 0; y < height + 2; ++y) {
        maskRows[y] = new (std::nothrow) uint8_t[static_cast<size_t>(width + 2)];
        if (maskRows[y] == nullptr) return false;
    }
    ResetMask();
    return true;
}

void CCellGrid::Clear() {
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            entryRows[y][x] = GridEntry{};
    }
}

void CCellGrid::ResetMask() {
    if (maskRows == nullptr) return;
    for (int32_t y = 0; y < height + 2; ++y) {
        if (maskRows[y] == nullptr) continue;
        const bool border = y == 0 || y == height + 1;
        std::memset(maskRows[y], border ? 255 : 0, static_cast<size_t>(width + 2));
        maskRows[y][0] = 255;
        maskRows[y][width + 1] = 255;
    }
}

void CCellGrid::ClearMaskRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (maskRows == nullptr || width < 1 || height < 1) return;
    // Corners 12 and 7 on a grid 10 wide give columns 7 to 9. A rectangle wholly outside shrinks
    // to the nearest edge half-cells, so at least one byte is zeroed.
    const int32_t left = std::clamp(std::min(x0, x1), 0, width - 1);
    const int32_t right = std::clamp(std::max(x0, x1), 0, width - 1);
    const int32_t top = std::clamp(std::min(y0, y1), 0, height - 1);
    const int32_t bottom = std::clamp(std::max(y0, y1), 0, height - 1);
    for (int32_t y = top; y <= bottom; ++y)
        std::memset(&MaskAt(left, y), 0, static_cast<size_t>(right - left + 1));
}

void CCellGrid::Free() {
    if (entryRows != nullptr) {
        for (int32_t y = 0; y < height; ++y)
            delete[] entryRows[y];
        delete[] entryRows;
        entryRows = nullptr;
    }
    if (maskRows != nullptr) {
        for (int32_t y = 0; y < height + 2; ++y)
            delete[] maskRows[y];
        delete[] maskRows;
        maskRows = nullptr;
    }
    height = 0;
    width = 0;
}
