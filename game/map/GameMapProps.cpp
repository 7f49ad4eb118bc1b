/*
 * Keeps the props of the map: loads their types, places, finds and removes them, and works out
 * which half-cells can be passed. A prop is owned by one anchor cell, and the cells it reaches
 * list that anchor in covering, so it can be found from any of them. Footprints are measured in
 * half-cells, two to a cell each way, and extend right and up from the anchor. PlaceProp and
 * RemoveProp keep prop, covering lists and passability in step, and the clearing methods end in
 * RemoveProp. Removal recomputes passability from terrain, buildings and remaining props, as these
 * may overlap.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/LinkedList.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/Footprint.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/map/GameMap.h"
#include "game/map/LevelHost.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/PropTypeTable.h"

namespace {

// Turns half-cells into the cells needed to hold them: 3 half-cells need 2 cells, and so do 4.
int32_t HalfUp(int32_t n) {
    return (n + 1) / 2;
}

// The kind of the map props a resource is gathered from: wood from trees, gold from veins; food and water
// sources are kinds no prop type has yet.
int32_t SourceKindOfResource(int32_t resource) {
    switch (resource) {
        case 0:
            return 2;
        case 1:
            return 1;
        case 2:
            return 4;
        case 3:
            return 3;
        default:
            // FindNearestProp reads 0 as any kind above 0.
            return 0;
    }
}

// ClearPropsUnderBuilding tries the kinds up to this one, so it has to grow with any higher kind,
// or props of that kind stay under new buildings.
constexpr int32_t kHighestPropKind = 5;

int32_t FootprintRows(const PropType& type) {
    return type.footprint != nullptr ? type.footprint->rows : 0;
}

int32_t FootprintColumns(const PropType& type) {
    return type.footprint != nullptr ? type.footprint->columns : 0;
}

}  // namespace

// Loads the types in table order, so with an empty list at the start a type's index in propTypes
// equals its table index.
bool CGameMap::CreatePropTypes() {
    if (app == nullptr || app->GetImageList() == nullptr) return false;
    const int32_t scale = services != nullptr ? services->GetScrollMetric(kScrollDisplayScale) : 256;
    for (int32_t i = 0; i < kPropTypeCount; ++i) {
        auto* type = new (std::nothrow) PropType(this);
        if (type == nullptr) return false;
        // Once added, a type belongs to propTypes. That is why a failed Add deletes it here, while
        // a type that fails to load is left for DeletePropTypes.
        if (!propTypes.Add(type)) {
            delete type;
            return false;
        }
        if (!type->LoadFromTable(i, scale)) return false;
    }
    return true;
}

// Placed props hold plain pointers to these types, so none of them may be used after this.
void CGameMap::DeletePropTypes() {
    for (PropType* type : propTypes)
        delete type;
    propTypes.RemoveAll();
}

// Compares whole names with case. The result can be passed to PlaceProp as it is; -1 means not
// found, and PlaceProp refuses it.
int32_t CGameMap::FindPropTypeIndex(const char* name) const {
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < propTypes.count; ++i) {
        if (propTypes[i]->name != nullptr && std::strcmp(propTypes[i]->name, name) == 0) return i;
    }
    return -1;
}

// Empties the cells without recomputing passability or telling the host, unlike RemoveProp. The
// covering lists hold pointers into the same cells, so they are cleared but nothing in them is
// deleted.
void CGameMap::DeleteAllProps() {
    for (int32_t row = 0; row < rows; ++row) {
        if (cellRows[row] == nullptr) continue;
        for (int32_t column = 0; column < columns; ++column) {
            MapCell& cell = cellRows[row][column];
            cell.covering.RemoveAll();
            delete cell.prop;
            cell.prop = nullptr;
        }
    }
}

void CGameMap::CleanUp() {
    // DeleteAllProps indexes cellRows straight away, so it must not run while there are no cells.
    if (cellRows != nullptr) DeleteAllProps();
}

MapProp* CGameMap::FindPropOfKindAt(int32_t column, int32_t row, int32_t kind) const {
    const MapCell* cell = GetCell(column, row);
    return cell != nullptr ? cell->FindPropOfKind(kind) : nullptr;
}

// Half columns 6 and 7 both belong to cell column 3, hence the shift. A position outside the map
// counts as clearable.
bool CGameMap::CanClearCoveringProps(int32_t halfColumn, int32_t halfRow) const {
    const MapCell* cell = GetCell(halfColumn >> 1, halfRow >> 1);
    return cell == nullptr || cell->AreCoveringPropsClearable();
}

// Gives -1 outside the map, 1 if a prop blocks the half-cell, 2 if one merely covers it, and 0 if
// it is free.
int32_t CGameMap::GetHalfCellPropCoverage(int32_t halfColumn, int32_t halfRow) const {
    if (!grid.Contains(halfColumn, halfRow)) return -1;
    const MapCell* cell = GetCell(halfColumn >> 1, halfRow >> 1);
    if (cell == nullptr) return -1;
    bool covered = false;
    // True ends the search, since a blocking prop outweighs the rest. A 2 is just remembered,
    // because a later prop may still block the half-cell.
    auto look = [&](const MapProp* prop) {
        if (prop == nullptr) return false;
        const char c = prop->CoversHalfCell(halfColumn, halfRow);
        covered = covered || c == '2' || c == 2;
        return c == '1' || c == 1;
    };
    if (look(cell->prop)) return 1;
    for (const MapCell* other : cell->covering) {
        if (look(other->prop)) return 1;
    }
    return covered ? 2 : 0;
}

// Puts a new prop in the cell, then blocks its footprint on the grid and enters the anchor in the
// cells it reaches.
bool CGameMap::PlaceProp(int32_t typeIndex, int32_t column, int32_t row, bool acquire) {
    if (typeIndex < 0 || typeIndex >= propTypes.count) return false;
    // Scripts and level files name the cell; anything outside the map is refused, not only a negative column.
    MapCell* cell = GetCell(column, row);
    if (cell == nullptr) return false;
    PropType* type = propTypes[typeIndex];
    // The second argument takes away the old prop's remains too, which would otherwise fill the
    // cell again.
    if (cell->prop != nullptr) RemoveProp(cell, true);
    auto* prop = new (std::nothrow)
        MapProp{type, type->amount, static_cast<int16_t>(column), static_cast<int16_t>(row)};
    if (prop == nullptr) return false;
    cell->prop = prop;
    if (CImageResourceList* images = app != nullptr ? app->GetImageList() : nullptr) {
        if (CImageResource* set = images->Find(type->spriteName)) {
            if (acquire && !set->Acquire()) return false;
            // The set is kept on the type, so props of one type share it.
            type->spriteSet = set;
        }
    }
    BlockFootprint(*type, column, row);
    AddCovering(*cell, *type);
    return true;
}

// The last footprint row lies on the lower half of the anchor cell. For an anchor in row 5 and 3
// footprint rows, the half rows are 10 + 2 - 3 = 9 up to 11, where 10 and 11 belong to the anchor
// itself. Parts outside the grid are skipped.
void CGameMap::BlockFootprint(const PropType& type, int32_t column, int32_t row) {
    const int32_t footRows = FootprintRows(type);
    for (int32_t i = 0; i < footRows; ++i) {
        for (int32_t j = 0; j < FootprintColumns(type); ++j) {
            if (type.footprint->rowPointers[i][j] != '1') continue;
            if (GridEntry* entry = grid.GetEntry(2 * column + j, 2 * row + 2 - footRows + i))
                entry->passability = 1;
        }
    }
}

// Enters the anchor in the cells its footprint reaches: 3 by 3 half-cells anchored at (4, 5) cover
// columns 4 and 5 and rows 4 and 5. RemoveProp walks the same cells, so both calculations must
// agree, or cells keep an anchor that no longer reaches them.
void CGameMap::AddCovering(MapCell& anchor, const PropType& type) {
    const int32_t lastColumn =
        std::min<int32_t>(anchor.column + HalfUp(FootprintColumns(type)) - 1, columns - 1);
    // The limits keep the loops inside the map, because the result of GetCell is used below
    // without a test.
    const int32_t firstRow = std::max<int32_t>(anchor.row - HalfUp(FootprintRows(type)) + 1, 0);
    for (int32_t column = anchor.column; column <= lastColumn; ++column) {
        for (int32_t row = anchor.row; row >= firstRow; --row)
            GetCell(column, row)->covering.Add(&anchor);
    }
    // The anchor lists itself once, last.
    anchor.RemoveCovering(&anchor);
    anchor.covering.Add(&anchor);
}

bool CGameMap::PlacePropByName(const char* name, int32_t column, int32_t row) {
    if (name == nullptr || name[0] == '\0') return false;
    const int32_t index = FindPropTypeIndex(name);
    if (index < 0) return false;
    InvalidateTileCache();
    return PlaceProp(index, column, row, true);
}

// Having nothing to acquire counts as success; false means that Acquire itself failed.
bool CGameMap::AcquirePropSprite(MapProp* prop) {
    if (prop == nullptr || prop->type == nullptr || prop->type->spriteSet == nullptr) return true;
    if (app == nullptr || app->GetImageList() == nullptr) return true;
    return prop->type->spriteSet->Acquire();
}

// Undoes what PlaceProp set up, then puts the type's remains in the cell if it has any. With
// remainsToo set, the remains are placed and removed in turn, so a chain of remains must come to
// an end.
void CGameMap::RemoveProp(MapCell* cell, bool remainsToo) {
    if (cell == nullptr || cell->prop == nullptr) return;
    const int32_t column = cell->column;
    const int32_t row = cell->row;
    // The type belongs to propTypes, so this reference stays good after the prop is deleted.
    const PropType& type = *cell->prop->type;
    const int32_t footRows = FootprintRows(type);
    // In half-cells, and the same area that BlockFootprint covers.
    const Rect footprint{2 * column, 2 * row + 2 - footRows, FootprintColumns(type), footRows};
    const int32_t firstRow = footprint.y >> 1;
    for (int32_t c = column; c < column + HalfUp(footprint.w); ++c) {
        for (int32_t r = firstRow; r < firstRow + HalfUp(footprint.h); ++r) {
            if (MapCell* other = GetCell(c, r)) other->RemoveCovering(cell);
        }
    }
    cell->RemoveCovering(cell);
    // The host is told while the prop still exists, as the pointer is what identifies it.
    if (host != nullptr) host->RemoveEntryPointFromBuildings(nullptr, cell->prop);
    const char* remains = type.remainsName;
    delete cell->prop;
    cell->prop = nullptr;
    // Has to follow the deletion and the covering cleanup, because the recomputation asks the
    // props still listed. Run earlier, it would find the old prop and block the ground again.
    RecomputePassabilityRect(footprint);
    if (remains != nullptr && remains[0] != '\0') {
        PlaceProp(FindPropTypeIndex(remains), column, row, true);
        if (remainsToo) RemoveProp(cell, true);
    }
    InvalidateTileCache();
}

// Leaves the prop's remains in place. Without force, a prop whose type is not clearable stays.
void CGameMap::ClearPropAt(int32_t column, int32_t row, bool force) {
    // Scripts name cells too, so the cell is looked up with its bounds.
    MapCell* cell = GetCell(column, row);
    if (cell == nullptr || cell->prop == nullptr) return;
    if (force || cell->prop->type->clearable != 0) RemoveProp(cell, false);
}

// Clears the cell's own prop of this kind and then those reaching over it from other anchors.
// Without force, props that are not clearable remain.
void CGameMap::ClearPropsOfKindAt(int32_t column, int32_t row, int32_t kind, bool force) {
    MapCell* cell = GetCell(column, row);
    if (cell == nullptr) return;
    if (cell->prop != nullptr && cell->prop->type->kind == kind) ClearPropAt(column, row, force);
    // Clearing changes the covering list being read, so the anchors are gathered first.
    CLinkedList<MapCell*> anchors;
    for (MapCell* other : cell->covering) {
        if (other->prop != nullptr && other->prop->type->kind == kind && !anchors.Contains(other))
            anchors.AddTail(other);
    }
    for (LinkedListIter<MapCell*> it = CLinkedList<MapCell*>::Begin(&anchors); it.IsValid();) {
        const MapCell* anchor = it.Next();
        ClearPropAt(anchor->column, anchor->row, force);
    }
}

// Searches a square of radius cells around the point and returns the kind of the prop found, or 0
// with out set to null. Distance is measured to the corner of the cell where the prop was seen,
// not to its anchor, so a large prop counts by its nearest covered cell. On a tie the first one
// seen stays.
int32_t CGameMap::FindNearestProp(MapProp*& out, int32_t worldX, int32_t worldY, int32_t kind,
                                  int32_t radius) const {
    out = nullptr;
    if (cellSize <= 0) return 0;
    const int32_t cx = WorldToCell(worldX);
    const int32_t cy = WorldToCell(worldY);
    const int32_t r = std::max(radius, 0);
    int64_t best = 0;
    auto consider = [&](MapProp* prop, int64_t d) {
        if (prop == nullptr || prop->type == nullptr) return;
        const bool wanted = kind == 0 ? prop->type->kind > 0 : prop->type->kind == kind;
        if (!wanted || (out != nullptr && d >= best)) return;
        out = prop;
        best = d;
    };
    for (int32_t column = std::max(cx - r, 0); column <= std::min(cx + r, columns - 1); ++column) {
        for (int32_t row = std::max(cy - r, 0); row <= std::min(cy + r, rows - 1); ++row) {
            const MapCell* cell = GetCell(column, row);
            // 64 bits are needed for the squares: an offset of 50000 gives 2500000000, too much
            // for an int32_t.
            const int64_t dx = int64_t{column} * cellSize - worldX;
            const int64_t dy = int64_t{row} * cellSize - worldY;
            const int64_t d = dx * dx + dy * dy;
            for (const MapCell* other : cell->covering)
                consider(other->prop, d);
            consider(cell->prop, d);
        }
    }
    return out != nullptr ? out->type->kind : 0;
}

// A building that gathers nothing can stand anywhere. Otherwise one record with a source in reach
// is enough; the others need not be met.
bool CGameMap::HasResourceNearSite(int32_t halfColumn, int32_t halfRow, const BuildingType* type) const {
    if (type == nullptr || type->gatherRecords.count == 0) return true;
    const int32_t worldX = halfColumn * cellSize / 2;
    const int32_t worldY = halfRow * cellSize / 2;
    for (const GatherRecord* record : type->gatherRecords) {
        MapProp* found = nullptr;
        if (FindNearestProp(found, worldX, worldY, SourceKindOfResource(record->resource), record->radius) !=
            0)
            return true;
    }
    return false;
}

// The picture stands on the lower edge of the anchor cell, so a tall one rises into the rows
// above. With cellSize 64, row 2, height 100 and no offset, y is 192 - 100 = 92. On false, x and y
// are unchanged.
bool CGameMap::GetPropSpriteOrigin(const MapProp* prop, int32_t& x, int32_t& y) const {
    if (prop == nullptr || prop->type == nullptr || prop->type->spriteSet == nullptr) return false;
    const CSurface* picture = prop->type->spriteSet->GetFrame(0);
    if (picture == nullptr) return false;
    x = prop->column * cellSize - prop->type->drawOffsetX;
    y = cellSize * (prop->row + 1) - picture->GetHeight() - prop->type->drawOffsetY;
    return true;
}

// Adds the props of the wanted kind on this cell to out and returns true if there were any, which
// tells the caller to go on to the neighbours. Outside the map, on a visited cell or without a
// match it returns false, and the spread stops there.
bool CGameMap::VisitConnected(int32_t column, int32_t row, int32_t kind, CLinkedList<MapProp*>& out) {
    MapCell* cell = GetCell(column, row);
    if (cell == nullptr || (cell->prop == nullptr && cell->covering.count == 0)) return false;
    // GetCell has checked the bounds by now, so this index is inside the map.
    uint8_t& visited = visitBuffer[row * columns + column];
    if (visited != 0) return false;
    bool matched = false;
    auto take = [&](MapProp* prop) {
        if (prop == nullptr || prop->type == nullptr || prop->type->kind != kind) return;
        matched = true;
        if (!out.Contains(prop)) out.AddTail(prop);
    };
    take(cell->prop);
    for (MapCell* other : cell->covering)
        take(other->prop);
    if (!matched) return false;
    visited = 1;
    return true;
}

// Spreads from the prop's anchor cell in four directions through cells that hold or are covered by
// props of the same kind. Two props are connected when their cells share an edge; touching at a
// corner is not enough.
void CGameMap::CollectConnectedProps(CLinkedList<MapProp*>& out, MapProp* prop) {
    if (prop == nullptr || prop->type == nullptr || visitBuffer == nullptr) return;
    std::memset(visitBuffer, 0, static_cast<size_t>(visitBufferSize));
    struct Step {
        int16_t column;
        int16_t row;
    };
    CDynArray<Step> queue(64);
    const int32_t kind = prop->type->kind;
    auto queueNeighbours = [&queue](int32_t column, int32_t row) {
        const int32_t order[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const auto& d : order)
            queue.Add(Step{static_cast<int16_t>(column + d[0]), static_cast<int16_t>(row + d[1])});
    };
    if (VisitConnected(prop->column, prop->row, kind, out)) queueNeighbours(prop->column, prop->row);
    // Each cell is visited once, so the queue holds at most four entries per cell of the map.
    for (int32_t next = 0; next < queue.count; ++next) {
        // Taken as a copy, because queueing the neighbours can move the storage of the queue.
        const Step step = queue[next];
        if (VisitConnected(step.column, step.row, kind, out)) queueNeighbours(step.column, step.row);
    }
}

void CGameMap::RemoveBlastableProps(const CFootprint& pattern, int32_t column, int32_t row) {
    if (pattern.rowPointers == nullptr) return;
    const int32_t firstColumn = std::clamp(column, 0, std::max(columns - 1, 0));
    const int32_t firstRow = std::clamp(row, 0, std::max(rows - 1, 0));
    const int32_t endColumn = std::clamp(column + pattern.columns, 0, columns);
    const int32_t endRow = std::clamp(row + pattern.rows, 0, rows);
    // endColumn and endRow stop at the map's edge, so GetCell below finds a cell each time.
    for (int32_t i = 0; firstRow + i < endRow && i < pattern.rows; ++i) {
        for (int32_t j = 0; firstColumn + j < endColumn && j < pattern.columns; ++j) {
            if (pattern.rowPointers[i][j] != 1) continue;
            MapCell* cell = GetCell(firstColumn + j, firstRow + i);
            // The remains go as well, so the cell ends up empty.
            if (cell->prop != nullptr && cell->prop->type->blastable != 0) RemoveProp(cell, true);
        }
    }
}

// Looks at the solid half-cells of the footprint only. Clearing is not forced, so props that are
// not clearable stay where they are.
void CGameMap::ClearPropsUnderBuilding(const CMapBuilding* building, int32_t halfColumn, int32_t halfRow) {
    const BuildingType* type = building != nullptr ? building->GetType() : nullptr;
    // The mine is built over its vein, which must stay.
    if (type == nullptr || type->index == kBuildingTypeMine) return;
    const CFootprint& footprint = type->footprint;
    for (int32_t i = 0; i < footprint.columns; ++i) {
        for (int32_t k = 0; k < footprint.rows; ++k) {
            const uint8_t byte = footprint.rowPointers[k][i];
            if (byte != 1 && byte != '1') continue;
            const int32_t column = (halfColumn + i) >> 1;
            const int32_t row = (halfRow + k) >> 1;
            // The lookup comes first, so that cells without a prop of this kind skip the clearing.
            for (int32_t kind = 0; kind <= kHighestPropKind; ++kind) {
                if (FindPropOfKindAt(column, row, kind) != nullptr)
                    ClearPropsOfKindAt(column, row, kind, false);
            }
        }
    }
}

// Works out one half-cell afresh, strongest cause first: solid terrain, then the solid part of a
// building, then props, and last what terrain or the building left as a value.
void CGameMap::RecomputeHalfCellPassability(int32_t halfColumn, int32_t halfRow) {
    GridEntry* entry = grid.GetEntry(halfColumn, halfRow);
    if (entry == nullptr) return;
    int32_t terrain = GetHalfCellTerrainPassability(halfColumn, halfRow);
    if (terrain == -1 || terrain == '0') terrain = 0;
    if (terrain == 1 || terrain == '1') {
        entry->passability = 1;
        return;
    }
    if (entry->object != nullptr && entry->object->IsBuilding()) {
        const uint8_t byte =
            BuildingFootprintAt(*static_cast<const CMapBuilding*>(entry->object), halfColumn, halfRow);
        if (byte == 1 || byte == '1') {
            entry->passability = 1;
            return;
        }
        // Kept as a fallback: a building byte of 2 gives 2 where no prop is, but a blocking prop
        // still turns it into 1.
        if (byte == 2 || byte == '2') terrain = 2;
    }
    const int32_t props = GetHalfCellPropCoverage(halfColumn, halfRow);
    if (props == 1 || props == '1') {
        entry->passability = 1;
    } else if (props == 2 || props == '2') {
        entry->passability = 2;
    } else {
        entry->passability = static_cast<uint8_t>(terrain);
    }
}

// Subtracts the building's top left half-cell from the one asked for: a building starting at half
// column 10, asked about 12, reads footprint column 2. The shift by 8 drops the fraction bits of
// the bounds.
uint8_t CGameMap::BuildingFootprintAt(const CMapBuilding& building, int32_t halfColumn,
                                      int32_t halfRow) const {
    const BuildingType* type = building.GetType();
    // A half-cell the building holds but its footprint does not reach counts as solid.
    if (type == nullptr || type->footprint.rowPointers == nullptr) return 1;
    const int32_t x = halfColumn - WorldToHalfCell(building.bounds.x >> 8);
    const int32_t y = halfRow - WorldToHalfCell(building.bounds.y >> 8);
    if (x < 0 || y < 0 || x >= type->footprint.columns || y >= type->footprint.rows) return 1;
    return type->footprint.rowPointers[y][x];
}

// Right and bottom are exclusive and cut to the grid: x = -1 with w = 3 covers columns 0 and 1.
void CGameMap::RecomputePassabilityRect(const Rect& halfCells) {
    // std::clamp needs a lower limit no greater than the upper one, and an empty grid would give
    // -1 as the upper.
    if (grid.width < 1 || grid.height < 1) return;
    const int32_t left = std::clamp(halfCells.x, 0, grid.width - 1);
    const int32_t right = std::clamp(halfCells.x + halfCells.w, 0, grid.width);
    const int32_t top = std::clamp(halfCells.y, 0, grid.height - 1);
    const int32_t bottom = std::clamp(halfCells.y + halfCells.h, 0, grid.height);
    for (int32_t x = left; x < right; ++x) {
        for (int32_t y = top; y < bottom; ++y)
            RecomputeHalfCellPassability(x, y);
    }
}
