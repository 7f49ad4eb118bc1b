// Rasterises a TrueType font into the game's bitmap-font files:
//   <out>.jpg      glyph-mask sheet, 16 x 14 cells for the codes 32 to 255, greyscale coverage
//   <out>.fdb      224 little-endian {A, B, C} records in quarter pixels, then the baseline correction
//   <out>_eff.jpg  (with --colouring) the colouring picture the glyphs are tinted from
// Usage: dv_fontbuilder --font file.ttf --pixels N --cell WxH --out path/base [--colouring]

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "engine/graphics/BitmapFont.h"

namespace {

// The layout the game's font reader expects.
constexpr int kColumns = CBitmapFont::kSheetColumns;
constexpr int kRows = CBitmapFont::kSheetRows;
constexpr int kFirstCode = CBitmapFont::kFirstCode;
constexpr int kCodeCount = CBitmapFont::kCodeCount;

struct Options {
    std::string font;
    std::string out;
    int pixels = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    bool colouring = false;
};

// Text is 8-bit in the western Windows code page; 128-159 hold its extra letters and signs.
uint32_t CodePoint(int code) {
    static const uint16_t kHighControls[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (code == 127) return 0;
    if (code >= 128 && code < 160) return kHighControls[code - 128];
    return static_cast<uint32_t>(code);
}

bool ParseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--colouring") {
            options.colouring = true;
        } else if (arg == "--font" && hasValue) {
            options.font = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--pixels" && hasValue) {
            options.pixels = std::atoi(argv[++i]);
        } else if (arg == "--cell" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.cellWidth, &options.cellHeight) != 2) return false;
        } else {
            return false;
        }
    }
    return !options.font.empty() && !options.out.empty() && options.pixels > 0 && options.cellWidth > 0 &&
           options.cellHeight > 0;
}

class Sheet {
public:
    Sheet(int cellW, int cellH)
        : cellWidth(cellW),
          cellHeight(cellH),
          width(cellW * kColumns),
          height(cellH * kRows),
          mask(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

    // Copies a rendered glyph into its cell with its ink starting at the cell's left edge: the font's
    // A value places it at draw time.
    void Blit(int code, const FT_Bitmap& bitmap, int top) {
        const int cellX = ((code - kFirstCode) % kColumns) * cellWidth;
        const int cellY = ((code - kFirstCode) / kColumns) * cellHeight;
        const int w = std::min(static_cast<int>(bitmap.width), cellWidth);
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            const int y = top + row;
            if (y < 0 || y >= cellHeight) continue;
            const uint8_t* source = bitmap.buffer + row * bitmap.pitch;
            uint8_t* target = &mask[static_cast<size_t>(cellY + y) * static_cast<size_t>(width) + cellX];
            std::memcpy(target, source, static_cast<size_t>(w));
        }
    }

    int cellWidth;
    int cellHeight;
    int width;
    int height;
    std::vector<uint8_t> mask;
};

bool WriteJpeg(const std::string& path, const uint8_t* data, int width, int height, int components) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    // Full quality keeps the glyph edges free of ringing, which would show as specks around the text.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(components);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(data + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
}

bool WriteMetrics(const std::string& path, const std::vector<GlyphMetrics>& metrics) {
    std::vector<uint8_t> bytes;
    for (const GlyphMetrics& m : metrics) {
        PutInt32(bytes, m.a);
        PutInt32(bytes, static_cast<int32_t>(m.b));
        PutInt32(bytes, m.c);
    }
    PutInt32(bytes, 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Warm white at the top of each cell to a light gold at the bottom; the draw tints it with the text colour.
std::vector<uint8_t> MakeColouring(const Sheet& sheet) {
    std::vector<uint8_t> rgb(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 3);
    for (int y = 0; y < sheet.height; ++y) {
        const int t = (y % sheet.cellHeight) * 255 / std::max(sheet.cellHeight - 1, 1);
        const uint8_t r = 255;
        const auto g = static_cast<uint8_t>(255 - t * 40 / 255);
        const auto b = static_cast<uint8_t>(255 - t * 130 / 255);
        for (int x = 0; x < sheet.width; ++x) {
            uint8_t* pixel = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(sheet.width) + x) * 3];
            pixel[0] = r;
            pixel[1] = g;
            pixel[2] = b;
        }
    }
    return rgb;
}

// Renders one code; A, B and C follow the font's own spacing, with the ink clamped to the cell.
GlyphMetrics RenderGlyph(FT_Face face, int code, int ascent, Sheet& sheet) {
    GlyphMetrics metrics;
    const uint32_t codePoint = CodePoint(code);
    if (codePoint == 0 || FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return metrics;
    const FT_GlyphSlot slot = face->glyph;
    const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const int inkWidth = std::min(static_cast<int>(slot->bitmap.width), sheet.cellWidth);
    // A negative bearing would cut the glyph rectangle short, so the ink starts at the pen instead.
    const int left = std::max(slot->bitmap_left, 0);
    sheet.Blit(code, slot->bitmap, ascent - slot->bitmap_top);
    metrics.a = left * 4;
    metrics.b = static_cast<uint32_t>(inkWidth * 4);
    metrics.c = (advance - left - inkWidth) * 4;
    return metrics;
}

int Build(const Options& options) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return 1;
    if (FT_New_Face(library, options.font.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.pixels)) != 0) {
        std::fprintf(stderr, "dv_fontbuilder: cannot open %s\n", options.font.c_str());
        FT_Done_FreeType(library);
        return 1;
    }
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    const int lineGap = options.cellHeight - ascent - descent;
    Sheet sheet(options.cellWidth, options.cellHeight);
    std::vector<GlyphMetrics> metrics(kCodeCount);
    for (int code = kFirstCode; code < kFirstCode + kCodeCount; ++code)
        metrics[code - kFirstCode] = RenderGlyph(face, code, ascent + std::max(lineGap, 0) / 2, sheet);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    bool ok = WriteJpeg(options.out + ".jpg", sheet.mask.data(), sheet.width, sheet.height, 1) &&
              WriteMetrics(options.out + ".fdb", metrics);
    if (ok && options.colouring) {
        const std::vector<uint8_t> rgb = MakeColouring(sheet);
        ok = WriteJpeg(options.out + "_eff.jpg", rgb.data(), sheet.width, sheet.height, 3);
    }
    if (!ok) std::fprintf(stderr, "dv_fontbuilder: cannot write %s\n", options.out.c_str());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: dv_fontbuilder --font file.ttf --pixels N --cell WxH --out path/base [--colouring]\n");
        return 2;
    }
    return Build(options);
}
