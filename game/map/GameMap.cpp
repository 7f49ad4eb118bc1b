/*
 * Sets up and tears down the map's tables, converts world units to cells, and searches the
 * occupancy grid for free half-cells. The constructor copies the screen metrics that the
 * conversions need, Init makes the terrain, tileset, props and zone names, and AllocateCells makes
 * the cells separately. The free-place searches rest on IsFreeHalfCell, which answers false
 * outside the grid, so they can probe past its edges.
 */
#include "game/map/GameMap.h"

#include <algorithm>
#include <new>

#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/map/TerrainTable.h"
#include "game/map/TerrainTileset.h"
#include "game/map/TerrainType.h"

namespace {

// The four side neighbours come before the diagonals, so a loop over the first four entries visits
// sides only.
constexpr int32_t kNeighbourOffsets[8][2] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                             {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr int32_t kFreeSearchRings = 9;

}  // namespace

CGameMap::CGameMap(CApplication* application, CLevelHost* levelHost)
    : host(levelHost), app(application), services(FindGameServices(application)) {
    // Without services the shifts and the cell size stay 0.
    if (services != nullptr) {
        for (int32_t i = 0; i < 4; ++i)
            coordShifts[i] = services->GetHudMetric(kHudCoordShiftA + i);
        cellSize = services->GetHudMetric(kHudCellSize);
    }
    for (int32_t i = 0; i < 8; ++i) {
        neighbourOffsets[i][0] = kNeighbourOffsets[i][0];
        neighbourOffsets[i][1] = kNeighbourOffsets[i][1];
    }
}

CGameMap::~CGameMap() {
    FreeCells();
    DeletePropTypes();
    delete tileset;
    tileset = nullptr;
    // Next steps past the node before its type is deleted. The list holds dangling pointers until
    // RemoveAll, so nothing may read it in between.
    for (LinkedListIter<TerrainType*> it = CLinkedList<TerrainType*>::Begin(&terrainTypes); it.IsValid();)
        delete it.Next();
    terrainTypes.RemoveAll();
    grid.Free();
}

bool CGameMap::Init() {
    if (host == nullptr) return false;
    // The terrain types come first because the tileset is loaded from their list.
    if (!CreateTerrainTypes()) return false;
    if (tileset == nullptr) tileset = new (std::nothrow) CTerrainTileset(this);
    if (tileset == nullptr || !tileset->Load(app, terrainTypes)) return false;
    if (!CreatePropTypes()) return false;
    NameZones();
    return true;
}

bool CGameMap::CreateTerrainTypes() {
    for (const TerrainRecord& record : kTerrainTable) {
        auto* type = new (std::nothrow) TerrainType(record.name, record.buildable, record.walkable);
        if (type == nullptr) return false;
        // Until the list accepts the type nothing else owns it, so a refused one is deleted here;
        // those already listed are left to the destructor.
        if (terrainTypes.AddTail(type) == nullptr) {
            delete type;
            return false;
        }
    }
    return true;
}

void CGameMap::NameZones() {
    // Each name is the one before with its last character raised by one: "Zone0" .. "Zone9".
    zoneNames[0] = "Zone0";
    for (int32_t i = 1; i < kZoneCount; ++i) {
        zoneNames[i] = zoneNames[i - 1];
        // This works for at most ten zones: raising '9' once more would give ':'.
        zoneNames[i].text[zoneNames[i].Length() - 1]++;
    }
}

bool CGameMap::AllocateCells(int32_t newColumns, int32_t newRows) {
    FreeCells();
    if (newColumns < 1 || newRows < 1 || newColumns > kMaxSide || newRows > kMaxSide) return false;
    cellRows = new (std::nothrow) MapCell*[static_cast<size_t>(newRows)]();
    visitBuffer = new (std::nothrow) uint8_t[static_cast<size_t>(newColumns * newRows)]();
    if (cellRows == nullptr || visitBuffer == nullptr) {
        FreeCells();
        return false;
    }
    // The sizes are set before the rows are made, so that FreeCells reaches every row already
    // allocated; the rest are null from the array's initialisation.
    visitBufferSize = newColumns * newRows;
    rows = newRows;
    columns = newColumns;
    for (int32_t row = 0; row < rows; ++row) {
        cellRows[row] = new (std::nothrow) MapCell[static_cast<size_t>(columns)];
        if (cellRows[row] == nullptr) {
            // A map with rows missing would still claim its full size to everything that walks its cells.
            FreeCells();
            return false;
        }
        for (int32_t column = 0; column < columns; ++column) {
            cellRows[row][column].column = static_cast<int8_t>(column);
            cellRows[row][column].row = static_cast<int8_t>(row);
        }
    }
    return true;
}

void CGameMap::FreeCells() {
    if (cellRows != nullptr) {
        // The props go while the rows that lead to them still exist, and the row count is zeroed
        // only after the loop has used it.
        DeleteAllProps();
        for (int32_t row = 0; row < rows; ++row)
            delete[] cellRows[row];
        delete[] cellRows;
        cellRows = nullptr;
    }
    delete[] visitBuffer;
    visitBuffer = nullptr;
    visitBufferSize = 0;
    rows = 0;
    columns = 0;
}

int32_t CGameMap::Convert(int32_t v, int32_t shift) {
    // 13108 / 65536 stands for 1/5; the metrics pick the shift that makes the product a division by the
    // cell (or half-cell) size.
    const int32_t s = std::clamp(shift, 0, 31);
    // For cells of 40 the shift is 19: 100 x 13108 >> 19 is 2. 13108 lies just above 65536 / 5, so
    // exact multiples do not fall one short. The shift rounds negatives down, so -1 stays -1 and
    // remains off the map. The product is 64-bit because 32 bits would overflow once v passed
    // 163830.
    return static_cast<int32_t>((static_cast<int64_t>(v) * 13108) >> s);
}

int32_t CGameMap::ClampHalfColumn(int32_t x) const {
    // For a map without columns the upper bound would be -1, below the lower one, which std::clamp
    // does not allow; max raises it to 0.
    return std::clamp(x, 0, std::max(2 * columns - 1, 0));
}

int32_t CGameMap::ClampHalfRow(int32_t y) const {
    return std::clamp(y, 0, std::max(2 * rows - 1, 0));
}

MapProp* CGameMap::GetPropAt(int32_t column, int32_t row) const {
    const MapCell* cell = GetCell(column, row);
    return cell != nullptr ? cell->prop : nullptr;
}

bool CGameMap::IsCellInZone(int32_t column, int32_t row, const char* zoneName) const {
    const MapCell* cell = GetCell(column, row);
    // The range test comes first because the zone number indexes zoneNames.
    return cell != nullptr && cell->zone < kZoneCount && zoneNames[cell->zone].Equals(zoneName);
}

bool CGameMap::IsFreeHalfCell(int32_t x, int32_t y) const {
    const GridEntry* entry = grid.GetEntry(x, y);
    return entry != nullptr && entry->IsFree();
}

bool CGameMap::FindFreeHalfCell(Vec2& position) const {
    const int32_t x = ClampHalfColumn(position.x);
    const int32_t y = ClampHalfRow(position.y);
    // The clamped position is stored before the search, so it is what the caller keeps when
    // nothing is found.
    position.Set(x, y);
    if (IsFreeHalfCell(x, y)) return true;
    auto found = [&position](int32_t fx, int32_t fy) {
        position.Set(fx, fy);
        return true;
    };
    // Each ring visits its lower row, then both sides, then its upper row. The ranges are those the
    // level designs were tuned against: the ring's upper-left corner is never visited.
    for (int32_t d = 1; d <= kFreeSearchRings; ++d) {
        // At (5, 5) the first ring tries (5..6, 6), then columns 4 and 6 in rows 5 and 6, then
        // (5..6, 4). Clamping only shortens the rows at the border, while a side column or row
        // that is off the map is skipped.
        const int32_t left = ClampHalfColumn(x - d + 1);
        const int32_t right = ClampHalfColumn(x + d);
        if (y + d < 2 * rows) {
            for (int32_t tx = left; tx <= right; ++tx)
                if (IsFreeHalfCell(tx, y + d)) return found(tx, y + d);
        }
        for (int32_t ty = ClampHalfRow(y - d + 1); ty <= ClampHalfRow(y + d); ++ty) {
            if (x - d >= 0 && IsFreeHalfCell(x - d, ty)) return found(x - d, ty);
            if (x + d < 2 * columns && IsFreeHalfCell(x + d, ty)) return found(x + d, ty);
        }
        if (y - d >= 0) {
            for (int32_t tx = left; tx <= right; ++tx)
                if (IsFreeHalfCell(tx, y - d)) return found(tx, y - d);
        }
    }
    return false;
}

int32_t CGameMap::CountFreeInSquare(int32_t x, int32_t y, int32_t side) const {
    int32_t free = 0;
    for (int32_t tx = x; tx < x + side; ++tx) {
        for (int32_t ty = y; ty < y + side; ++ty)
            free += IsFreeHalfCell(tx, ty) ? 1 : 0;
    }
    return free;
}

bool CGameMap::CollectFreeEdgeArea(int32_t count, CDynArray<Vec2>& out) const {
    // A count of 5 gives b = 11 and a square of side 12. On a map 50 cells wide farColumn is then
    // 88, so the square's last column is 99, the last half-column.
    const int32_t b = 2 * count + (count & 1);
    const int32_t side = b + 1;
    const int32_t farColumn = 2 * columns - b - 1;
    const int32_t farRow = 2 * rows - b - 1;
    // A square larger than the map reaches past its edges; only half-cells inside the grid are counted.
    for (int32_t attempt = 0; attempt < kEdgeAreaAttempts; ++attempt) {
        int32_t x = CApplication::RandomInt(farColumn);
        int32_t y = CApplication::RandomInt(farRow);
        // The first draw picks which coordinate is pinned to an edge, the second which of the two
        // opposite edges; the other coordinate stays random. Without services both draws are 0, so
        // y is always farRow.
        if (TableRandom(2) != 0) {
            x = TableRandom(2) != 0 ? 0 : farColumn;
        } else {
            y = TableRandom(2) != 0 ? 0 : farRow;
        }
        // Counting before appending keeps out untouched by squares that fall short. An accepted
        // square gives all its free half-cells, which may be more than count.
        if (CountFreeInSquare(x, y, side) < count) continue;
        for (int32_t tx = x; tx < x + side; ++tx) {
            for (int32_t ty = y; ty < y + side; ++ty) {
                if (IsFreeHalfCell(tx, ty)) out.Add(Vec2{tx, ty});
            }
        }
        return true;
    }
    return false;
}

int32_t CGameMap::TableRandom(int32_t n) const {
    return services != nullptr ? services->Random(n) : 0;
}
