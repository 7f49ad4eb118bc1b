#pragma once

#include <cstdint>

struct PropType;

// A prop standing on its anchor cell, which owns it. The amount starts at the type's and gathering counts it
// down.
struct MapProp {
    PropType* type = nullptr;
    int16_t amount = 0;
    int16_t column = 0;
    int16_t row = 0;

    // The type's footprint character over the half-cell for this prop's cell (see PropType::FootprintCovers);
    // 0 for a prop without a type.
    char CoversHalfCell(int32_t halfColumn, int32_t halfRow) const;
};
