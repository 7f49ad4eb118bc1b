#pragma once

#include <cstdint>

#include "engine/core/LinkedList.h"

class CApplication;
class CGameMap;
class TerrainType;
struct TerrainTile;

// The ground pictures of every terrain type and the choice of the picture that fits a cell's corners.
class CTerrainTileset {
public:
    // The type appended after the tiles are loaded; it has no tiles of its own.
    static constexpr const char* kExtraTypeName = "Ordo Tiles";

    explicit CTerrainTileset(CGameMap* owner) : map(owner) {}
    CTerrainTileset(const CTerrainTileset&) = delete;
    CTerrainTileset& operator=(const CTerrainTileset&) = delete;
    ~CTerrainTileset() { Free(); }

    // Makes the tiles of every type in the list from the sprite sets "terrain_<name>" of the application's
    // image list, then appends the extra type to the list. False when a set is missing or not loaded, or
    // memory runs out.
    bool Load(CApplication* app, CLinkedList<TerrainType*>& types);
    void Free();

    // Null for number 0, a number beyond the lists or an index outside the type's tiles.
    TerrainTile* GetTile(int32_t typeNumber, int32_t index) const;
    // A tile of the layer type that shows it on the cell's corners of that type (or on all four when every
    // corner is at least that type); null when the type has no such tile.
    TerrainTile* FindTileLayer(int32_t layerType, int32_t tl, int32_t tr, int32_t bl, int32_t br) const;
    // The layers of a cell with those corner types (top-left first) written to layers, and their number:
    // the extra type's exact tile alone, else for each corner's type, lowest first, the tile FindTileLayer
    // gives, up to the first type without one.
    int32_t FindCellLayers(const uint8_t corners[4], TerrainTile* layers[4]) const;
    // A tile of the extra type whose codes match the corners exactly; null when none.
    TerrainTile* FindTile(int32_t tl, int32_t tr, int32_t bl, int32_t br) const;

    TerrainTile** tileLists = nullptr;
    int32_t* tileCounts = nullptr;
    int32_t listCount = 0;
    // Set when two tiles have the same name (types whose names run into one another's numbers).
    bool namesShared = false;
    CGameMap* map;

private:
    // A tile is drawn from at most this many of the tiles that fit, the first in the tiles' order.
    static constexpr int32_t kMaxMatches = 32;

    // A type's tiles grouped by the corners they show, as a four-bit mask (top-left the lowest bit), each
    // group in the tiles' order: group m is order[start[m]] up to order[start[m + 1]]. base[m] is the tile
    // (an index into the type's list) of the plain full tile among group m's first kMaxMatches, -1 when
    // there is none.
    struct LayerIndex {
        int16_t start[17] = {};
        int16_t base[16] = {};
        int16_t* order = nullptr;
        int16_t variantChance = 0;
    };

    bool LoadType(CApplication* app, int32_t number, const TerrainType& type);
    bool IndexType(int32_t number, const TerrainType& type);
    // FindTileLayer's choice, which FindCellLayers makes four times for every cell.
    TerrainTile* PickLayerTile(int32_t layerType, int32_t tl, int32_t tr, int32_t bl, int32_t br) const;
    void FindSharedNames();

    LayerIndex* layerIndex = nullptr;
};
