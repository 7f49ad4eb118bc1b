/*
 * Searches the props that stand on a cell or reach into it, passing over cells without a prop or
 * with an untyped one.
 */
#include "game/map/MapCell.h"

#include "game/map/MapProp.h"
#include "game/map/PropType.h"

void MapCell::RemoveCovering(MapCell* cell) {
    for (int32_t i = 0; i < covering.count; ++i) {
        if (covering.items[i] == cell) {
            covering.RemoveAt(i);
            // Stops at the removal, so the loop never walks on through a list that has just
            // changed.
            return;
        }
    }
}

MapProp* MapCell::FindPropOfKind(int32_t kind) const {
    if (prop != nullptr && prop->type != nullptr && prop->type->kind == kind) return prop;
    for (const MapCell* other : covering) {
        MapProp* found = other->prop;
        if (found != nullptr && found->type != nullptr && found->type->kind == kind) return found;
    }
    return nullptr;
}

// An empty list answers true.
bool MapCell::AreCoveringPropsClearable() const {
    for (const MapCell* other : covering) {
        if (other->prop != nullptr && other->prop->type != nullptr && other->prop->type->clearable == 0)
            return false;
    }
    return true;
}
