/*
 * Allocates a grid as an array of row pointers with one block per row, fills it from text a row at
 * a time and frees it. Create comes first, then AddRow from the top row down; Create and the
 * destructor both go through Clear.
 */
#include "game/common/Footprint.h"

#include <cstring>

#include "engine/core/Memory.h"

CFootprint::~CFootprint() {
    Clear();
}

bool CFootprint::Create(int32_t rowCount, int32_t columnCount) {
    Clear();
    if (rowCount < 0 || rowCount > INT8_MAX || columnCount < 0 || columnCount > INT8_MAX) return false;
    rowPointers = static_cast<uint8_t**>(MemAlloc(rowCount * static_cast<int32_t>(sizeof(uint8_t*))));
    if (rowPointers == nullptr) return false;
    // Null entries let AddRow recognise a row that was never allocated when the loop below stops
    // early.
    std::memset(static_cast<void*>(rowPointers), 0, sizeof(uint8_t*) * static_cast<size_t>(rowCount));
    // Set before the rows are allocated, since Clear frees as many entries as this counts.
    rows = static_cast<int8_t>(rowCount);
    columns = static_cast<int8_t>(columnCount);
    for (int32_t r = 0; r < rowCount; ++r) {
        rowPointers[r] = static_cast<uint8_t*>(MemAlloc(columnCount));
        if (rowPointers[r] == nullptr) return false;
        std::memset(rowPointers[r], 0, static_cast<size_t>(columnCount));
    }
    return true;
}

void CFootprint::AddRow(const char* text) {
    if (nextRow >= rows || rowPointers[nextRow] == nullptr || text == nullptr) return;
    // A short text leaves the rest of the row outside the footprint rather than reading past it.
    std::memcpy(rowPointers[nextRow], text, strnlen(text, static_cast<size_t>(columns)));
    ++nextRow;
}

void CFootprint::Clear() {
    if (rowPointers != nullptr) {
        for (int32_t r = 0; r < rows; ++r)
            MemFree(rowPointers[r]);
        MemFree(rowPointers);
    }
    rowPointers = nullptr;
    columns = 0;
    rows = 0;
    nextRow = 0;
}
