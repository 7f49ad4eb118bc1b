#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"
#include "engine/core/LinkedList.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/map/CellGrid.h"
#include "game/map/MapCell.h"
#include "game/map/WorldSystem.h"

class CApplication;
class LevelInfo;
struct BuildingType;
class CGameServices;
class CFootprint;
class CLevelHost;
class CTerrainTileset;
class CWorldObject;
class TerrainType;
struct MapProp;
struct PropType;

// The map of the level being played: the terrain cells with their corner terrain, zones, fog bits and
// props, and the half-cell occupancy grid that placement, spawning and path search work on. The screen on
// which the level is played makes one per level and reaches it through CLevelHost.
//
// Three grids are used side by side: world units (pixels of the map as drawn), cells of cellSize pixels and
// half-cells (each cell split 2 x 2). World units turn into cells and half-cells by a multiply and a shift
// chosen by the screen metrics, never by a division.
class CGameMap : public CWorldSystem {
public:
    // Cell rows and columns are stored as int8 in each cell.
    static constexpr int32_t kMaxSide = 127;
    static constexpr int32_t kZoneCount = 10;
    static constexpr int32_t kTerrainNumberLimit = 17;
    // Attempts at an edge square before CollectFreeEdgeArea gives up.
    static constexpr int32_t kEdgeAreaAttempts = 64;

    CGameMap(CApplication* application, CLevelHost* levelHost);
    CGameMap(const CGameMap&) = delete;
    CGameMap& operator=(const CGameMap&) = delete;
    ~CGameMap() override;

    // Terrain types, tileset, prop types and zone names; false at the first failure or without a host.
    bool Init();
    // Frees the old cells, then makes columns x rows fresh cells with terrain 1 at every corner. Sizes
    // outside 1..kMaxSide are refused before anything is allocated.
    bool AllocateCells(int32_t newColumns, int32_t newRows);
    // Empties every covering list and deletes every prop, without recomputing passability.
    void CleanUp();
    void ReleaseLevel() override { CleanUp(); }
    // The map is loaded from a level file or a saved game instead.
    bool StartLevel(int32_t /*levelIndex*/, LevelInfo* /*levelInfo*/) override { return false; }

    // --- Coordinates --------------------------------------------------------------------------------------
    int32_t WorldToCell(int32_t v) const { return Convert(v, coordShifts[2]); }
    int32_t WorldToHalfCell(int32_t v) const { return Convert(v, coordShifts[3]); }
    int32_t ClampHalfColumn(int32_t x) const;
    int32_t ClampHalfRow(int32_t y) const;
    bool ContainsCell(int32_t column, int32_t row) const {
        return column >= 0 && row >= 0 && column < columns && row < rows;
    }

    // --- Cells --------------------------------------------------------------------------------------------
    // Null outside the map.
    MapCell* GetCell(int32_t column, int32_t row) const;
    // Null outside the map or when the cell has no prop.
    MapProp* GetPropAt(int32_t column, int32_t row) const;
    MapProp* FindPropOfKindAt(int32_t column, int32_t row, int32_t kind) const;
    // For a half-cell inside the map.
    bool CanClearCoveringProps(int32_t halfColumn, int32_t halfRow) const;
    // -1 outside the map; 1 when a prop blocks the half-cell, 2 when one covers it, else 0.
    int32_t GetHalfCellPropCoverage(int32_t halfColumn, int32_t halfRow) const;
    bool IsCellInZone(int32_t column, int32_t row, const char* zoneName) const;

    // --- Prop searches ------------------------------------------------------------------------------------
    // The prop of the kind (0: any kind above 0) whose cell's top-left is nearest to the world point, among
    // the cells within the radius in cells; ties keep the first met. Answers its kind, 0 for none.
    int32_t FindNearestProp(MapProp*& out, int32_t worldX, int32_t worldY, int32_t kind,
                            int32_t radius) const;
    // True for a type without gather records, or when a source of one of them lies within its radius.
    bool HasResourceNearSite(int32_t halfColumn, int32_t halfRow, const BuildingType* type) const;
    // Every prop of the prop's kind joined to it through side-adjacent cells; nothing for a null prop.
    void CollectConnectedProps(CLinkedList<MapProp*>& out, MapProp* prop);
    // The world pixel of the top-left of the prop's picture, drawn with its bottom on its cell's bottom
    // edge; false when the prop's type has no picture.
    bool GetPropSpriteOrigin(const MapProp* prop, int32_t& x, int32_t& y) const;
    // Removes the blastable props, remains and all, under the 1 bytes of a pattern laid from a cell.
    void RemoveBlastableProps(const CFootprint& pattern, int32_t column, int32_t row);

    // --- Free places --------------------------------------------------------------------------------------
    // Moves the position (clamped first) to a free half-cell of the nine rings around it; false when none.
    bool FindFreeHalfCell(Vec2& position) const;
    // Appends the free half-cells of a square on a random edge of the map that holds at least `count` of
    // them. False, with nothing appended, when kEdgeAreaAttempts squares in a row fall short.
    bool CollectFreeEdgeArea(int32_t count, CDynArray<Vec2>& out) const;

    // --- Terrain ------------------------------------------------------------------------------------------
    // The type of a 1-based number; null for 0 or a number beyond the list.
    TerrainType* GetTerrainType(int32_t number) const;
    // 1-based, exact and case-sensitive; 0 when no type has the name.
    int32_t FindTerrainIndex(const char* name) const;
    void RetileCell(MapCell& cell);
    // Corner flag 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right; any other flag: false.
    bool IsCornerBuildable(int32_t column, int32_t row, int32_t cornerFlag) const;
    // For a half-cell inside the map: the terrain of the cell's corner in that half-cell can be walked on.
    bool IsHalfCellWalkable(int32_t halfColumn, int32_t halfRow) const;
    // -1 outside the map; 1 not walkable, 0 walkable and buildable, 2 walkable only.
    int32_t GetHalfCellTerrainPassability(int32_t halfColumn, int32_t halfRow) const;
    // For a cell inside the map.
    bool IsWaterCell(int32_t column, int32_t row) const;
    // How many of the four cells sharing an inner corner point store the named type there; 0 on the border.
    int32_t CountCornersOfTerrain(int32_t x, int32_t y, const char* terrainName) const;
    // 0 no shore; 1 water at the point, land to the south; 2 the reverse; 3 water at the point, land to
    // the east; 4 the reverse.
    int32_t ClassifyShorePoint(int32_t worldX, int32_t worldY) const;
    // The world y of the top of every row whose first cell has track at a top corner.
    void CollectTrackRows(CDynArray<int32_t>& out) const;
    // Writes type index + 1 into every cell sharing corner point (x, y), retiles them and recomputes the
    // passability of their half-cells.
    void SetCornerTerrain(int32_t x, int32_t y, int32_t typeIndex);
    // Turns dry ground around a 0/1 pattern of cells into grass.
    // The pattern's top-left cell lies two cells up and left of the half-cell's cell.
    void ApplyTerrainPattern(const CFootprint& pattern, int32_t halfColumn, int32_t halfRow);
    // The four half-cells of a cell through RecomputeHalfCellPassability.
    void RecomputeCellPassability(int32_t column, int32_t row);
    // The passability byte of one half-cell inside the grid, from terrain, building and props.
    void RecomputeHalfCellPassability(int32_t halfColumn, int32_t halfRow);
    // Clipped to the grid; columns outer, rows inner.
    void RecomputePassabilityRect(const Rect& halfCells);

    // --- Props ------------------------------------------------------------------------------------------
    // The 124 types of the built-in table, in table order; false without an image list or memory.
    bool CreatePropTypes();
    void DeletePropTypes();
    // The first type of that name, -1 for none.
    int32_t FindPropTypeIndex(const char* name) const;
    // A new prop of the type on a cell inside the map, replacing what stood there with all it leaves behind;
    // it blocks the '1' half-cells of its footprint and is listed by every cell its footprint reaches.
    bool PlaceProp(int32_t typeIndex, int32_t column, int32_t row, bool acquire);
    bool PlacePropByName(const char* name, int32_t column, int32_t row);
    // Takes a reference on the sprite set the prop's type found; false when it cannot be loaded.
    bool AcquirePropSprite(MapProp* prop);
    // Takes the cell's prop off the map and puts down what it leaves behind; with remainsToo those go too.
    void RemoveProp(MapCell* cell, bool remainsToo);
    // Removes the cell's prop, leaving its remains, when forced or when its type is clearable; nothing
    // outside the map.
    void ClearPropAt(int32_t column, int32_t row, bool force);
    // The cell's own prop of the kind and those of the kind reaching into it from other cells.
    void ClearPropsOfKindAt(int32_t column, int32_t row, int32_t kind, bool force);
    // Clears the clearable props under the solid half-cells of a building of that type whose footprint's
    // top-left lies on the half-cell; nothing for the mine.
    void ClearPropsUnderBuilding(const BuildingType* type, int32_t halfColumn, int32_t halfRow);

    // --- Cell images --------------------------------------------------------------------------------------
    void InvalidateTileCache();
    void InvalidateCellImage(int32_t column, int32_t row);
    // The cell and its eight neighbours; cells outside the map are skipped.
    void InvalidateCellArea(int32_t column, int32_t row);

    int32_t coordShifts[4] = {};
    int32_t rows = 0;
    int32_t columns = 0;
    CLinkedList<TerrainType*> terrainTypes;
    CTerrainTileset* tileset = nullptr;
    MapCell** cellRows = nullptr;
    uint8_t* visitBuffer = nullptr;
    int32_t visitBufferSize = 0;
    int32_t cellSize = 0;
    CDynArray<PropType*> propTypes{1};
    CHeapString zoneNames[kZoneCount];
    // West, east, north, south, north-west, north-east, south-west, south-east.
    int32_t neighbourOffsets[8][2] = {};
    Rect clipRect;
    CLevelHost* host;
    CApplication* app;
    // Null for an application that is not the game's.
    CGameServices* services;
    CCellGrid grid;

private:
    static int32_t Convert(int32_t v, int32_t shift);
    void FreeCells();
    bool CreateTerrainTypes();
    void NameZones();
    uint8_t CornerOfHalfCell(int32_t halfColumn, int32_t halfRow) const;
    int32_t CountFreeInSquare(int32_t x, int32_t y, int32_t side) const;
    bool IsFreeHalfCell(int32_t x, int32_t y) const;
    // The game's table-driven random numbers, 0 without the game's services.
    int32_t TableRandom(int32_t n) const;
    void DeleteAllProps();
    void BlockFootprint(const PropType& type, int32_t column, int32_t row);
    void AddCovering(MapCell& anchor, const PropType& type);
    bool VisitConnected(int32_t column, int32_t row, int32_t kind, CLinkedList<MapProp*>& out);
};
