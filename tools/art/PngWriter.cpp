/*
 * Writes a canvas to disk as an 8-bit PNG through libpng. WritePng opens the file, sets the header
 * with the type ColourType picks, then packs and writes one Row at a time. Row and ColourType must
 * agree on a format's channels, because libpng works out the row length from the header.
 */
#include "tools/art/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {

std::vector<uint8_t> Row(const CCanvas& canvas, int y, ArtFormat kind) {
    std::vector<uint8_t> row;
    for (int x = 0; x < canvas.Width(); ++x) {
        const Rgba c = canvas.Get(x, y);
        // Two bytes a pixel, the alpha filling the grey channel too: alpha 128 gives 128, 128.
        if (kind == ArtFormat::AlphaOnly) {
            row.insert(row.end(), {c.a, c.a});
            continue;
        }
        row.insert(row.end(), {c.r, c.g, c.b});
        if (kind == ArtFormat::Rgba) row.push_back(c.a);
    }
    return row;
}

int ColourType(ArtFormat kind) {
    switch (kind) {
        case ArtFormat::Rgba:
            return PNG_COLOR_TYPE_RGBA;
        case ArtFormat::Rgb:
            return PNG_COLOR_TYPE_RGB;
        case ArtFormat::AlphaOnly:
            return PNG_COLOR_TYPE_GRAY_ALPHA;
        case ArtFormat::Jpeg:
            break;
    }
    return PNG_COLOR_TYPE_RGBA;
}

}  // namespace

bool WritePng(const std::string& path, const CCanvas& canvas, ArtFormat kind) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    bool ok = info != nullptr;
    // libpng reports an error by jumping back here; the writing is then skipped and the cleanup
    // below still runs.
    if (ok && setjmp(png_jmpbuf(png)) != 0) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.Width()),
                     static_cast<png_uint_32>(canvas.Height()), 8, ColourType(kind), PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < canvas.Height(); ++y) {
            std::vector<uint8_t> row = Row(canvas, y, kind);
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show only here. fclose stands first so
    // that it runs even when ok is false.
    return std::fclose(file) == 0 && ok;
}
