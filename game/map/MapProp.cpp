/*
 * Passes the prop's own cell to its type as the footprint's anchor.
 */
#include "game/map/MapProp.h"

#include "game/map/PropType.h"

char MapProp::CoversHalfCell(int32_t halfColumn, int32_t halfRow) const {
    if (type == nullptr) return 0;
    return type->FootprintCovers(halfColumn, halfRow, column, row);
}
