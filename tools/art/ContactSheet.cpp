// Lays every picture of the catalogue out on one sheet, on a checkerboard so that alpha shows, for a person
// to look over: dv_art_contact <font file> <scale> <output png>
#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <font file> <scale> <output png>\n", argv[0]);
        return 2;
    }
    CLettering lettering(argv[1]);
    const int scale = std::max(1, std::atoi(argv[2]));
    std::vector<CCanvas> pictures;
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
