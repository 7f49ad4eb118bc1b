/*
 * Converts between text pictures and the state of a map, so tests can set up corners, passability,
 * fog, zones and props and compare the results as strings. PictureLines first strips the text to
 * bare rows; the setters then check the row and column counts against the map and write one
 * character at a time. The readers walk the map in the same row order and put a newline before
 * each row, the form that Picture gives an expected text. A map must have its cells, and its grid
 * for passability, before a setter or reader is used. A setter that returns false may already have
 * changed the places before the bad character.
 */
#include "tests/game/map/MapPicture.h"

#include <cstring>

#include "game/common/HudMetric.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTable.h"
#include "tests/support/ColourSprite.h"

namespace {

// Index i is terrain number i + 1.
constexpr char kTerrainChars[] = ".ksrebfpgyRwDtTBF";

// Cells of 20 pixels: (v x 13108) >> 18 is v / 20, >> 17 is v / 10.
constexpr int32_t kShifts[4] = {17, 16, 18, 17};
constexpr int32_t kSmallDisplayScale = 102;

// Calls set for each half-cell with its coordinates and character, row by row, and stops at the
// first refusal. A map of 3 x 2 cells needs 4 lines of 6 characters.
bool SetHalfCells(CGameMap& map, const std::string& picture,
                  const std::function<bool(int32_t, int32_t, char)>& set) {
    const std::vector<std::string> lines = PictureLines(picture);
    if (static_cast<int32_t>(lines.size()) != 2 * map.rows) return false;
    for (int32_t y = 0; y < 2 * map.rows; ++y) {
        if (static_cast<int32_t>(lines[y].size()) != 2 * map.columns) return false;
        for (int32_t x = 0; x < 2 * map.columns; ++x) {
            if (!set(x, y, lines[y][x])) return false;
        }
    }
    return true;
}

// The cell and corner that hold point (x, y), the first of the four that exists.
const uint8_t* PointCorner(const CGameMap& map, int32_t x, int32_t y, int32_t which) {
    // A point is the top-left corner of cell (x, y) and also a corner of the cells to the left,
    // above and diagonally above left. On a 1 x 1 map, point (1, 1) finds only the last of these,
    // the bottom-right corner of cell (0, 0).
    const int32_t at[4][3] = {{x, y, kCornerTopLeft},
                              {x - 1, y, kCornerTopRight},
                              {x, y - 1, kCornerBottomLeft},
                              {x - 1, y - 1, kCornerBottomRight}};
    int32_t seen = 0;
    for (const auto& a : at) {
        const MapCell* cell = map.GetCell(a[0], a[1]);
        if (cell == nullptr) continue;
        // Only existing cells are counted, so 0 gives the first one present wherever the point
        // lies, and a number past the last one gives null.
        if (seen++ == which) return &cell->corners[a[2]];
    }
    return nullptr;
}

}  // namespace

CMapTestApp::CMapTestApp() : bank(this, 16) {
    hudMetrics[kHudCellSize] = kCellSize;
    // Relies on the four shift metrics having consecutive indices in the order of kShifts.
    for (int32_t i = 0; i < 4; ++i)
        hudMetrics[kHudCoordShiftA + i] = kShifts[i];
    scrollMetrics[kScrollDisplayScale] = kSmallDisplayScale;
    // CTestMap declares app before map, so these sets are in the bank before its map is
    // initialised.
    for (const TerrainRecord& record : kTerrainTable) {
        const std::string name = std::string("terrain_") + record.name;
        AddColourSprite(*this, bank, name.c_str(), record.tileCount, ColourFrame{2, 2, 90, 120, 60});
    }
}

bool CTestMap::Create(int32_t columns, int32_t rows) {
    // Stops at the first step that fails. The grid has two entries per cell each way, so 3 x 2
    // cells get a 6 x 4 grid.
    return map.Init() && map.AllocateCells(columns, rows) && map.grid.Create(2 * columns, 2 * rows);
}

bool CTestMap::CreateFromCorners(const std::string& picture) {
    const std::vector<std::string> lines = PictureLines(picture);
    // Corners outnumber cells by one each way: 4 characters on 3 lines make 3 x 2 cells. Anything
    // under 2 x 2 corners holds no cell. Only the first line is measured here; SetCornerPicture
    // checks the others.
    if (lines.size() < 2 || lines[0].size() < 2) return false;
    return Create(static_cast<int32_t>(lines[0].size()) - 1, static_cast<int32_t>(lines.size()) - 1) &&
           SetCornerPicture(map, picture);
}

std::vector<std::string> PictureLines(const std::string& picture) {
    std::vector<std::string> lines;
    size_t start = picture.empty() || picture[0] != '\n' ? 0 : 1;
    while (start < picture.size()) {
        size_t end = picture.find('\n', start);
        if (end == std::string::npos) end = picture.size();
        std::string line = picture.substr(start, end - start);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        size_t first = line.find_first_not_of(' ');
        // Lines that are empty or only spaces are dropped wherever they stand, so they don't count
        // as rows.
        if (first != std::string::npos) lines.push_back(line.substr(first));
        start = end + 1;
    }
    return lines;
}

std::string Picture(const std::string& picture) {
    std::string out;
    for (const std::string& line : PictureLines(picture))
        out += '\n' + line;
    return out;
}

char TerrainChar(int32_t number) {
    return number >= 1 && number <= kTerrainTypeCount ? kTerrainChars[number - 1] : '?';
}

int32_t TerrainNumberOf(char c) {
    // strchr also finds the terminating zero, which would otherwise turn a zero character into
    // number 18, one past the last type. As an example, 's' at index 2 gives 3.
    const char* at = c != 0 ? std::strchr(kTerrainChars, c) : nullptr;
    return at != nullptr ? static_cast<int32_t>(at - kTerrainChars) + 1 : 0;
}

bool SetCornerPicture(CGameMap& map, const std::string& picture) {
    const std::vector<std::string> lines = PictureLines(picture);
    if (static_cast<int32_t>(lines.size()) != map.rows + 1) return false;
    for (int32_t y = 0; y <= map.rows; ++y) {
        if (static_cast<int32_t>(lines[y].size()) != map.columns + 1) return false;
        for (int32_t x = 0; x <= map.columns; ++x) {
            const int32_t number = TerrainNumberOf(lines[y][x]);
            if (number == 0) return false;
            // SetCornerTerrain takes a zero-based type, while the corners read back in
            // CornerPicture hold the 1-based number: '.' is number 1 and is passed as 0.
            map.SetCornerTerrain(x, y, number - 1);
        }
    }
    return true;
}

std::string CornerPicture(const CGameMap& map) {
    std::string out;
    for (int32_t y = 0; y <= map.rows; ++y) {
        out += '\n';
        for (int32_t x = 0; x <= map.columns; ++x) {
            const uint8_t* corner = PointCorner(map, x, y, 0);
            out += corner != nullptr ? TerrainChar(*corner) : '?';
        }
    }
    return out;
}

bool CornersAgree(const CGameMap& map) {
    for (int32_t y = 0; y <= map.rows; ++y) {
        for (int32_t x = 0; x <= map.columns; ++x) {
            const uint8_t* first = PointCorner(map, x, y, 0);
            // Comparing the others with the first is enough, since if all equal it they equal each
            // other. Points on the map's edge have fewer cells, hence the null check.
            for (int32_t which = 1; which < 4; ++which) {
                const uint8_t* other = PointCorner(map, x, y, which);
                if (other != nullptr && *other != *first) return false;
            }
        }
    }
    return true;
}

bool SetGridPicture(CGameMap& map, const std::string& picture) {
    return SetHalfCells(map, picture, [&map](int32_t x, int32_t y, char c) {
        const char* at = std::strchr(".#+", c);
        if (c == 0 || at == nullptr) return false;
        // The position in ".#+" is the stored value: 0, 1 or 2.
        map.grid.GetEntry(x, y)->passability = static_cast<uint8_t>(at - ".#+");
        return true;
    });
}

std::string GridPicture(const CGameMap& map) {
    return HalfCellPicture(map, [&map](int32_t x, int32_t y) {
        const uint8_t p = map.grid.GetEntry(x, y)->passability;
        // Takes a value either as a number or as its digit character; anything else shows as '?'.
        return p == 0 || p == '0' ? '.' : p == 1 || p == '1' ? '#' : p == 2 || p == '2' ? '+' : '?';
    });
}

bool SetFogPicture(CGameMap& map, const std::string& picture) {
    return SetHalfCells(map, picture, [&map](int32_t x, int32_t y, char c) {
        if (c != '#' && c != '.') return false;
        MapCell* cell = map.GetCell(x >> 1, y >> 1);
        // Each cell holds four fog bits: top left 0, top right 1, bottom left 2, bottom right 3.
        // Half-cell (3, 2) lies in cell (1, 1) and uses bit 1, mask 2; the cell's other bits stay
        // as they were.
        const auto bit = static_cast<uint8_t>(1u << ((y & 1) * 2 + (x & 1)));
        cell->fogMask = static_cast<uint8_t>(c == '#' ? cell->fogMask | bit : cell->fogMask & ~bit);
        return true;
    });
}

std::string FogPicture(const CGameMap& map) {
    return HalfCellPicture(map, [&map](int32_t x, int32_t y) {
        const MapCell* cell = map.GetCell(x >> 1, y >> 1);
        return (cell->fogMask >> ((y & 1) * 2 + (x & 1)) & 1) != 0 ? '#' : '.';
    });
}

bool SetZonePicture(CGameMap& map, const std::string& picture) {
    const std::vector<std::string> lines = PictureLines(picture);
    if (static_cast<int32_t>(lines.size()) != map.rows) return false;
    for (int32_t row = 0; row < map.rows; ++row) {
        if (static_cast<int32_t>(lines[row].size()) != map.columns) return false;
        for (int32_t column = 0; column < map.columns; ++column) {
            const char c = lines[row][column];
            if (c < '0' || c > '9') return false;
            map.GetCell(column, row)->zone = static_cast<uint8_t>(c - '0');
        }
    }
    return true;
}

bool PlacePropPicture(CGameMap& map, const std::string& picture,
                      const std::vector<std::pair<char, const char*>>& legend) {
    const std::vector<std::string> lines = PictureLines(picture);
    if (static_cast<int32_t>(lines.size()) != map.rows) return false;
    for (int32_t row = 0; row < map.rows; ++row) {
        if (static_cast<int32_t>(lines[row].size()) != map.columns) return false;
        for (int32_t column = 0; column < map.columns; ++column) {
            const char c = lines[row][column];
            // Tested before the legend, so a legend entry for '.' has no effect.
            if (c == '.') continue;
            const char* name = nullptr;
            // The loop runs to the end, so the last entry wins when a character is listed twice.
            for (const auto& entry : legend)
                name = entry.first == c ? entry.second : name;
            if (name == nullptr || !map.PlaceProp(map.FindPropTypeIndex(name), column, row, true))
                return false;
        }
    }
    return true;
}

std::string PropPicture(const CGameMap& map) {
    return CellPicture(map, [](const MapCell& cell) {
        // Types that share a first letter look the same here; use CellPicture to tell them apart.
        return cell.prop != nullptr && cell.prop->type != nullptr ? cell.prop->type->name[0] : '.';
    });
}

std::string CellPicture(const CGameMap& map, const std::function<char(const MapCell&)>& describe) {
    std::string out;
    for (int32_t row = 0; row < map.rows; ++row) {
        out += '\n';
        for (int32_t column = 0; column < map.columns; ++column)
            out += describe(*map.GetCell(column, row));
    }
    return out;
}

std::string HalfCellPicture(const CGameMap& map, const std::function<char(int32_t x, int32_t y)>& describe) {
    std::string out;
    for (int32_t y = 0; y < 2 * map.rows; ++y) {
        out += '\n';
        for (int32_t x = 0; x < 2 * map.columns; ++x)
            out += describe(x, y);
    }
    return out;
}
