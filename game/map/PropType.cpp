/*
 * Fills a prop type from the prop table and tells which half-cells its props cover. LoadFromTable
 * copies the row and has ApplyRecord build the footprint; ApplyProperties repeats only that second
 * step, finding the row by name.
 */
#include "game/map/PropType.h"

#include <new>

#include "engine/graphics/ImageResource.h"
#include "game/common/Footprint.h"
#include "game/map/PropTypeTable.h"

PropType::~PropType() {
    if (spriteSet != nullptr) spriteSet->Release();
    delete footprint;
}

bool PropType::LoadFromTable(int32_t tableIndex, int32_t displayScale) {
    const PropTypeRecord* record = GetPropTypeRecord(tableIndex);
    if (record == nullptr) return false;
    index = tableIndex;
    name = record->name;
    spriteName = record->spriteName;
    kind = record->kind;
    amount = record->amount;
    remainsName = record->remainsName;
    clearable = record->clearable > 0 ? 1 : 0;
    pickup = record->pickup > 0 ? 1 : 0;
    blastable = record->blastable > 0 ? 1 : 0;
    resource = record->resource;
    // The table's names are unique: the row a search by name would find is this one.
    if (!ApplyRecord(record)) return false;
    // Must follow ApplyRecord, which writes the unscaled offsets from the table.
    drawOffsetX = ScaleByDisplay(drawOffsetX, displayScale);
    drawOffsetY = ScaleByDisplay(drawOffsetY, displayScale);
    return true;
}

bool PropType::ApplyProperties() {
    return ApplyRecord(FindPropTypeRecord(name));
}

bool PropType::ApplyRecord(const PropTypeRecord* record) {
    if (footprint == nullptr) {
        footprint = new (std::nothrow) CFootprint();
        if (footprint == nullptr) return false;
    }
    // A missing row is no failure: the footprint and offsets stay as they are.
    if (record == nullptr) return true;
    if (!footprint->Create(record->footprintRows, record->footprintColumns)) return false;
    // Row texts are footprintColumns characters each, one '/' apart.
    for (int32_t row = 0; row < record->footprintRows; ++row)
        footprint->AddRow(record->footprint + row * (record->footprintColumns + 1));
    drawOffsetX = record->offsetX;
    drawOffsetY = record->offsetY;
    return true;
}

char PropType::FootprintCovers(int32_t halfColumn, int32_t halfRow, int32_t cellColumn,
                               int32_t cellRow) const {
    if (clearable != 0 || footprint == nullptr || footprint->rowPointers == nullptr) return 0;
    // The bottom row lies on the lower half-row of the anchor cell, the left column on its left half-column.
    const int32_t column = halfColumn - 2 * cellColumn;
    // With 4 footprint rows and cell row 5, half-row 11 gives 11 - 10 + 4 - 2 = 3, the bottom row,
    // and half-row 8 gives 0.
    const int32_t row = halfRow - 2 * cellRow + footprint->rows - 2;
    if (column < 0 || column >= footprint->columns || row < 0 || row >= footprint->rows) return 0;
    const char value = static_cast<char>(footprint->rowPointers[row][column]);
    return value == '0' ? 0 : value;
}

// The scale is in 256ths: 10 at 384 gives 15. The product is 64-bit so that it cannot overflow,
// and the shift rounds down, so -5 gives -8.
int32_t ScaleByDisplay(int32_t value, int32_t displayScale) {
    return static_cast<int32_t>((static_cast<int64_t>(value) * displayScale) >> 8);
}
