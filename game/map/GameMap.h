#pragma once

#include <cstdint>

#include <memory>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"
#include "engine/core/LinkedList.h"
#include "engine/core/OwningArray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/map/CellGrid.h"
#include "game/map/CellImageCache.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapCell.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapNames.h"
#include "game/map/ObjectiveMarker.h"
#include "game/map/SpawnInfo.h"
#include "game/map/WorldSystem.h"

class CApplication;
class LevelInfo;
struct BuildingType;
class CGameServices;
class CFootprint;
class CLevelHost;
class CMapEconomy;
class CStream;
class CSurface;
class CWorldObjectFactory;
class CTerrainTileset;
class CWorldObject;
class TerrainType;
struct MapProp;
struct PropType;
struct Serializer;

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
    // outside 1..kMaxSide are refused before anything is allocated; a failed allocation leaves no cells.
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
    // Null outside the map. In line: the fog, the cell pictures and the searches ask for cells by the
    // thousand.
    MapCell* GetCell(int32_t column, int32_t row) const {
        if (!ContainsCell(column, row) || cellRows == nullptr || cellRows[row] == nullptr) return nullptr;
        return &cellRows[row][column];
    }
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
    // Clears the clearable props under the solid half-cells of a new building whose footprint's top-left
    // lies on the half-cell; nothing for a building without a type or for the mine.
    void ClearPropsUnderBuilding(const CMapBuilding* building, int32_t halfColumn, int32_t halfRow);

    // --- Cell images and drawing (MapDrawing.cpp) --------------------------------------------------------
    // The picture cache for a view of that size in screen pixels; false when a surface cannot be made.
    bool CreateTileCache(int32_t viewWidth, int32_t viewHeight);
    // The cache's pictures go to another cache (that of the map made in place of this one) and no cell keeps
    // one.
    void HandCellImagesTo(CCellImageCache& other);
    void InvalidateTileCache();
    void InvalidateCellImage(int32_t column, int32_t row);
    // The cell and its eight neighbours; cells outside the map are skipped.
    void InvalidateCellArea(int32_t column, int32_t row);
    // Composes the pictures of the cells in view that have none, using the buffer's top-left cell square as
    // the scratch area. camera is {x, y, view width, view height} in world units; (viewX, viewY) places the
    // view on the buffer. False when the cache has no entry left.
    bool RefreshTileCache(CSurface* buffer, int32_t viewX, int32_t viewY, const Rect& camera);
    // The frame of the map view: the cached cells, then what stands on them.
    void Draw(CSurface* buffer, int32_t viewX, int32_t viewY, const Rect& camera);
    // The prop of that cell with the world point (originX, originY) at the surface's top-left, clipped to
    // clipRect.
    void DrawPropIntoCell(CSurface* surface, int32_t column, int32_t row, int32_t originX, int32_t originY);
    // Every building reaching into the cell, drawn once, with the cell's top-left at the surface's.
    void DrawBuildingsIntoCell(CSurface* surface, int32_t column, int32_t row);
    void DrawFogEdge(CSurface* surface, int32_t column, int32_t row);
    // The overlays of the half-cell's building, which draws them once a frame.
    void DrawHalfCellBuilding(CSurface* surface, int32_t halfColumn, int32_t halfRow, int32_t offsetX,
                              int32_t offsetY);
    // The half-cell's character, once a frame, with its status icon and selection pictures picked first.
    void DrawHalfCellCharacter(CSurface* surface, int32_t halfColumn, int32_t halfRow, int32_t offsetX,
                               int32_t offsetY);

    // --- Objects on the map (GameMapObjects.cpp) ----------------------------------------------------------
    // Ticks buildings, then characters (each from the last), the arrivals and the markers, then hands the
    // objects removed meanwhile to the tasks and deletes them.
    void Tick() override;

    // Lists the building and lays its type's footprint on the grid with its top-left on the half-cell; a
    // building without a type is only listed. False when the list cannot grow.
    bool AddBuilding(CMapBuilding* building, int32_t halfColumn, int32_t halfRow, int32_t newOwner);
    // Takes the building off the grid, the list, the selection and the focus; it is not deleted.
    void RemoveBuilding(CMapBuilding* building);
    bool AddCharacter(CMapCharacter* character, int32_t halfColumn, int32_t halfRow, int32_t newOwner);
    // Clears the character from the grid and from every building's entry points.
    void UnlinkCharacter(CMapCharacter* character);
    // Off the list and the selection, out of its job and home; it is not deleted.
    void RemoveCharacter(CMapCharacter* character);
    // Off the task-unit list and the selection; it is not deleted.
    void RemoveTaskUnit(CWorldObject* unit);
    // The object leaves play: it is handed to the tasks and deleted at the end of the map's next tick. An
    // object already waiting, or null, is ignored.
    void AddRemovedObject(CWorldObject* object);
    // A new character of that type on the half-cell, listed and on the grid; null (with nothing left behind)
    // when it cannot be made, typed, given its sprites or listed.
    CMapCharacter* SpawnCharacter(int32_t typeIdHash, int32_t halfColumn, int32_t halfRow, SpawnInfo info);
    // A new scripted signal unit: listed apart, never on the grid, owner 0.
    CMapCharacter* SpawnTaskUnit(int32_t typeIdHash, int32_t halfColumn, int32_t halfRow,
                                 const SpawnInfo& info);

    // Only kind 2 is made: a marker centred on the world point (column x cell size + dx, row x cell size +
    // dy).
    void AddObjectiveMarker(int32_t kind, int32_t column, int32_t row, int32_t dx, int32_t dy);
    // Deletes every marker whose tag is 2.
    void RemoveObjectiveMarkers(int32_t unused);
    void TickMarkers();
    void DrawMarkers(CSurface* surface, int32_t cameraX, int32_t cameraY, const Rect& view);

    void UpdateArrivals();
    // The half-cell of the only arrival point, or of a random one; {0, 0} without any.
    Vec2 PickArrivalPoint() const;
    bool HasArrivalPoints() const { return arrivalPoints.count > 0; }
    // Arrival interval, the level's standing flags and the population statistic from the level descriptor;
    // false without one.
    bool ApplyLevelSettings();
    // Food and Water caps follow every building of the player's type; the People cap and the landmark flags
    // follow its first and its last.
    void ApplyBuildingCapacity(CMapBuilding* building, bool adding);
    // Takes the caps of a building that has just left the player's hands (its owner is already the new one,
    // so it no longer counts among the player's buildings of its type).
    void WithdrawBuildingCapacity(CMapBuilding* building);
    // Null while no level is open.
    CMapEconomy* GetEconomy() const;

    int32_t CountPopulation(int32_t owner) const;
    int32_t CountCharactersOfOwner(int32_t owner) const;
    int32_t CountCharactersOfType(int32_t owner, int32_t typeIndex) const;
    int32_t CountBuildingsOfOwner(int32_t owner) const;
    // The player's standing buildings of that type.
    int32_t CountPlayerBuildingsOfType(int32_t typeIndex) const;
    // Standing buildings of the type and owner (either negative: any) whose type is not kept out of
    // searches, appended in list order.
    void CollectBuildings(int32_t owner, int32_t typeIndex, CDynArray<CMapBuilding*>& out) const;
    CMapBuilding* PickRandomBuilding(int32_t typeIndex, int32_t owner) const;
    CMapBuilding* PickRandomPlayerBuilding(bool flammableOnly) const;
    // The character registered on the point's half-cell, else the first in the 5 x 5 half-cells around it
    // whose hit test takes the point; null outside the grid.
    CMapCharacter* FindCharacterAt(int32_t worldX, int32_t worldY) const;
    bool IsPlayerUnderAttack() const;
    bool HasProspectorAtMine() const;
    // Only 0..2, and only upwards.
    void RaiseCombatLevel(int32_t level);

    // --- Pickups (GameMapPickups.cpp) ---------------------------------------------------------------------
    // The cell's own prop decides when it has one; else any prop covering the cell.
    bool HasPickupAt(int32_t column, int32_t row) const;
    // Gives the pickup's resource with its sound, records and reports the find, and removes the prop.
    void CollectPickup(int32_t column, int32_t row);
    void RecordFoundGoodie(const char* propTypeName);
    int32_t GetFoundGoodieCount() const { return foundGoodies.count; }
    int32_t GetFoundGoodie(int32_t position) const;
    bool SerializeFoundGoodies(CStream* stream, bool reading);
    void GainFoundResource(int32_t resource, int32_t amount);
    void ReportFind(int32_t resource, int32_t amount, int32_t propTypeIndex, const char* propTypeName);

    // --- Level files and the map part of saved games (GameMapLevel.cpp) ---------------------------------
    // Reads the campaign level file of that index (see LevelFiles.h) and the map from it.
    bool SerializeLevelFile(int32_t levelIndex, LevelInfo* info);
    // The whole map layout of level files and saved games, either way. Loading keeps the descriptor (null
    // fails) and ends with ApplyLevelSettings; writing leaves the stream after the closing fog tag, where the
    // play state follows.
    bool SerializeLevel(CStream* stream, LevelInfo* info, bool loading);
    // Size, zone names, the four corner layers, zones, props and their amounts.
    bool SerializeTerrain(CStream* stream, bool loading);
    // The start view and the buildings.
    bool SerializeBuildings(CStream* stream, bool loading);
    bool SerializeCharacters(CStream* stream, bool loading);
    // Takes the sprite set of every prop on the map, row by row; false at the first that fails.
    bool LoadPropSprites();

    // --- Objects on the map: lists and state --------------------------------------------------------------
    COwningArray<CMapBuilding> buildings{1};
    COwningArray<CMapCharacter> characters{1};
    COwningArray<CMapCharacter> taskUnits{1};
    COwningArray<CObjectiveMarker> markers{1};
    COwningArray<CWorldObject> removedObjects{1};
    COwningArray<ArrivalPoint> arrivalPoints{1};
    int32_t arrivalCounter = 0;
    // Ticks between settler arrivals.
    int32_t arrivalInterval = 9900;
    int32_t combatLevel = 0;
    // Not owned.
    LevelInfo* levelInfo = nullptr;
    // Not owned; makes the characters the map spawns.
    CWorldObjectFactory* objectFactory = nullptr;
    // Owned; null when the level has none.
    std::unique_ptr<CMapNames> names;
    // Goodie numbers 0..11 in the order found.
    CDynArray<uint8_t> foundGoodies{1};

    // --- The map ------------------------------------------------------------------------------------------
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
    CCellImageCache tileCache;

private:
    // --- Objects on the map, inner steps (GameMapObjects.cpp) ---------------------------------------------
    template <typename T>
    void TickObjects(CDynArray<T*>& list);
    void ReleaseRemovedObjects();
    void DetachEverywhere(CWorldObject* object);
    void LayBuildingFootprint(CMapBuilding& building, const CFootprint& footprint, int32_t halfColumn,
                              int32_t halfRow);
    // Adds or takes the caps of a building of that type to or from the economy.
    void BookBuildingCapacity(const BuildingType* type, bool adding);
    // Made by the object factory and initialised; null when either fails.
    CMapCharacter* NewCharacter();
    // 24.8 world units.
    Vec2 HalfCellCentre(int32_t halfColumn, int32_t halfRow) const;
    // Visible cells, both ends included; empty (first above last) when the view shows none.
    struct CellSpan {
        int32_t firstColumn;
        int32_t lastColumn;
        int32_t firstRow;
        int32_t lastRow;
    };
    CellSpan VisibleCells(const Rect& camera) const;
    void ComposeCell(CSurface* buffer, int32_t column, int32_t row);
    void DrawCellImages(CSurface* buffer, int32_t viewX, int32_t viewY, const Rect& camera);
    // Bubble, else homeless, hungry or jobless unless the player switched that alert off; else none.
    CSurface* StatusIconOf(const CMapCharacter& character) const;
    bool AlertDisabled(int32_t alertKind) const;
    void PickSelectionImages(CMapCharacter& character) const;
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
    // The footprint byte of the building over a half-cell, counted from the building's top-left.
    uint8_t BuildingFootprintAt(const CMapBuilding& building, int32_t halfColumn, int32_t halfRow) const;
    // --- Level files, inner steps (GameMapLevel.cpp) -------------------------------------------------------
    bool ReadCellLayers(Serializer& ser);
    void WriteCellLayers(Serializer& ser);
    bool ReadBuilding(Serializer& ser);
    bool WriteBuilding(Serializer& ser, CMapBuilding* building);
    bool ReadCharacter(Serializer& ser);
    bool WriteCharacter(Serializer& ser, CMapCharacter* character);
    bool SerializeArrivalPoints(Serializer& ser);
    bool SerializeFog(Serializer& ser);
    void MergeRepeatedLayers(MapCell& cell);
    int32_t PropIndexOfCell(const MapCell& cell) const;
    int32_t DisplayScale() const;
};
