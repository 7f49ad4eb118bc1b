#pragma once

#include <cstdint>

// A rectangle of half-cell bytes laid from a thing's top-left half-cell: '0' (or 0) outside, '1' solid,
// '2' covered: passable but not buildable. Building and prop types carry one; tools make temporary ones.
// A byte is read directly as rowPointers[row][column].
class CFootprint {
public:
    CFootprint() = default;
    CFootprint(const CFootprint&) = delete;
    CFootprint& operator=(const CFootprint&) = delete;
    virtual ~CFootprint();

    // Frees the old rows and makes rows x columns zero bytes. Sizes are kept as int8, so either
    // above 127 (or negative) is refused. On an allocation failure what was made stays until Clear.
    bool Create(int32_t rowCount, int32_t columnCount);
    // Copies the text into the next row, up to the column count; once every row is filled it does nothing.
    void AddRow(const char* text);
    void Clear();

    uint8_t** rowPointers = nullptr;
    int8_t columns = 0;
    int8_t rows = 0;
    int8_t nextRow = 0;
};
