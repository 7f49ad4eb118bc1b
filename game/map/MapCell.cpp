#include "game/map/MapCell.h"

void MapCell::RemoveCovering(MapCell* cell) {
    for (int32_t i = 0; i < covering.count; ++i) {
        if (covering.items[i] == cell) {
            covering.RemoveAt(i);
            return;
        }
    }
}
