// Lays every picture of the catalogue out on one sheet, on a checkerboard so that alpha shows, for a person
// to look over: dv_art_contact <font file> <scale> <output png>
#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"
#include "tools/art/Terrain.h"

namespace {

constexpr int kSheetWidth = 1400;
constexpr int kGap = 4;

void Checkerboard(CCanvas& sheet) {
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            const uint8_t v = ((x / 8 + y / 8) % 2) ? 200 : 170;
            sheet.Set(x, y, {v, v, v, 255});
        }
    }
}

// A small stretch of ground painted the way the map stacks its tile layers, lowest terrain number first, so
// that the blends between neighbouring cells can be judged: grass around a pond, desert, rock and a track.
constexpr int kMapColumns = 18;
constexpr int kMapRows = 10;

int CornerType(int x, int y) {
    const int dx = x - 5, dy = y - 5;
    if (y == 8) return 14;                       // track
    if (dx * dx + dy * dy <= 5) return 12;       // water
    if (x >= 11 && x <= 14 && y <= 4) return 3;  // desert
    if (x >= 14 && y >= 5 && y <= 6) return 11;  // rock
    if (x <= 2 && y <= 2) return 8;              // prairie
    return 9;                                    // grass
}

void DrawLayer(CCanvas& map, const std::vector<CCanvas>& sheets, int type, const int corners[4], int cell,
               int cx, int cy) {
    const TerrainSet& set = TerrainSets()[static_cast<size_t>(type - 1)];
    const bool full = corners[0] >= type && corners[1] >= type && corners[2] >= type && corners[3] >= type;
    std::string code;
    for (int k = 0; k < 4; ++k)
        code += (full || corners[k] == type) ? '1' : '0';
    for (size_t tile = 0; tile < set.corners.size(); ++tile) {
        if (set.corners[tile] != code) continue;
        CCanvas piece(cell, cell);
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x)
                piece.Set(x, y,
                          sheets[static_cast<size_t>(type - 1)].Get(static_cast<int>(tile) * cell + x, y));
        }
        map.Draw(piece, cx * cell, cy * cell);
        return;
    }
}

CCanvas GroundPreview(int scale) {
    const int cell = 20 * scale;
    std::vector<CCanvas> sheets;
    for (const TerrainSet& set : TerrainSets())
        sheets.push_back(DrawTerrainSheet(set, cell));
    CCanvas map(kMapColumns * cell, kMapRows * cell);
    for (int cy = 0; cy < kMapRows; ++cy) {
        for (int cx = 0; cx < kMapColumns; ++cx) {
            const int corners[4] = {CornerType(cx, cy), CornerType(cx + 1, cy), CornerType(cx, cy + 1),
                                    CornerType(cx + 1, cy + 1)};
            std::vector<int> types(corners, corners + 4);
            std::sort(types.begin(), types.end());
            types.erase(std::unique(types.begin(), types.end()), types.end());
            for (int type : types)
                DrawLayer(map, sheets, type, corners, cell, cx, cy);
        }
    }
    return map;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <font file> <scale> <output png>\n", argv[0]);
        return 2;
    }
    CLettering lettering(argv[1]);
    const int scale = std::max(1, std::atoi(argv[2]));
    std::vector<CCanvas> pictures;
    pictures.push_back(GroundPreview(scale));
    for (const ArtFile& file : ArtCatalogue(lettering)) {
        if (file.kind != ArtFormat::AlphaOnly) pictures.push_back(file.draw(scale));
    }
    // Shelf packing: pictures left to right, a new row when one does not fit.
    std::vector<std::pair<int, int>> places;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const CCanvas& p : pictures) {
        const int w = std::min(p.Width(), kSheetWidth - 2 * kGap);
        if (x + w + kGap > kSheetWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += w + kGap;
        rowHeight = std::max(rowHeight, p.Height());
    }
    CCanvas sheet(kSheetWidth, y + rowHeight + kGap);
    Checkerboard(sheet);
    for (size_t i = 0; i < pictures.size(); ++i)
        sheet.Draw(pictures[i], places[i].first, places[i].second);
    return WritePng(argv[3], sheet, ArtFormat::Rgb) ? 0 : 1;
}
