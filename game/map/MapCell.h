#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"

struct MapProp;
struct TerrainTile;
struct TileCacheEntry;

// Corners of a cell, in the order the cell stores them.
enum CellCorner : int32_t {
    kCornerTopLeft = 0,
    kCornerTopRight = 1,
    kCornerBottomLeft = 2,
    kCornerBottomRight = 3
};

// One terrain cell of the map. Its corner terrain is shared with the neighbours that meet at each corner
// point; every terrain change writes all the copies.
class MapCell {
public:
    static constexpr int32_t kMaxLayers = 4;
    static constexpr uint8_t kFullyHidden = 15;

    MapCell() = default;
    MapCell(const MapCell&) = delete;
    MapCell& operator=(const MapCell&) = delete;

    // The cell's own prop when it is of the kind, else the first of that kind among the covering props.
    MapProp* FindPropOfKind(int32_t kind) const;
    // Takes out the first occurrence only; the rest keep their order.
    void RemoveCovering(MapCell* cell);
    // Every covering prop is of a clearable type; cells in the list without a prop do not count.
    bool AreCoveringPropsClearable() const;

    // Owned by the map's cell-image cache; null when the cell has no cached picture.
    TileCacheEntry* image = nullptr;
    TerrainTile* layers[kMaxLayers] = {};
    // Owned by the cell.
    MapProp* prop = nullptr;
    // The cells whose prop reaches into this one, this cell included once while it has a prop.
    CDynArray<MapCell*> covering{1};
    // 1-based terrain numbers: top-left, top-right, bottom-left, bottom-right.
    uint8_t corners[4] = {1, 1, 1, 1};
    uint8_t zone = 0;
    uint8_t layerCount = 0;
    int8_t column = 0;
    int8_t row = 0;
    // Bit (half-row x 2 + half-column) set: that half-cell is hidden.
    uint8_t fogMask = 0;
};
