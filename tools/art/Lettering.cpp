/*
 * Rasterises words with FreeType and blends them onto a canvas. The constructor opens the library
 * and then the font; if either step fails, face stays null, which IsReady reports and DrawCentred
 * checks. DrawCentred sets the pixel size on the shared face, has MeasureWidth add up the advances
 * at that size, then renders glyph by glyph. Text is read byte by byte, so each byte is looked up
 * as one character code.
 */
#include "tools/art/Lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

FT_Face Face(void* face) {
    return static_cast<FT_Face>(face);
}

}  // namespace

CLettering::CLettering(const std::string& fontPath) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return;
    library = lib;
    FT_Face f = nullptr;
    if (FT_New_Face(lib, fontPath.c_str(), 0, &f) == 0) face = f;
}

CLettering::~CLettering() {
    // The face goes first: FT_Done_FreeType also destroys the library's faces, so the reverse
    // order would release it twice.
    if (face != nullptr) FT_Done_Face(Face(face));
    if (library != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library));
}

int CLettering::MeasureWidth(const std::string& text) {
    int width = 0;
    for (unsigned char c : text) {
        // Advances are in 1/64 pixel, so 640 >> 6 gives 10. A glyph that fails to load adds
        // nothing, matching the drawing loop's skip.
        if (FT_Load_Char(Face(face), c, FT_LOAD_DEFAULT) == 0)
            width += static_cast<int>(Face(face)->glyph->advance.x >> 6);
    }
    return width;
}

int CLettering::DrawCentred(CCanvas& canvas, const std::string& text, int pixels, float cx, float cy,
                            Rgba colour) {
    if (face == nullptr) return 0;
    FT_Set_Pixel_Sizes(Face(face), 0, static_cast<FT_UInt>(pixels));
    const int width = MeasureWidth(text);
    const FT_Size_Metrics& metrics = Face(face)->size->metrics;
    const int ascender = static_cast<int>(metrics.ascender >> 6);
    const int descender = static_cast<int>(metrics.descender >> 6);
    int penX = static_cast<int>(cx) - width / 2;
    // The descender is negative below the baseline: with ascender 15, descender -4 and cy 30, the
    // baseline is 30 + 11 / 2 = 35.
    const int baseline = static_cast<int>(cy) + (ascender + descender) / 2;
    for (unsigned char c : text) {
        if (FT_Load_Char(Face(face), c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = Face(face)->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const uint8_t cover = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
                canvas.Blend(penX + glyph->bitmap_left + static_cast<int>(col),
                             baseline - glyph->bitmap_top + static_cast<int>(row), colour, cover / 255.0f);
            }
        }
        penX += static_cast<int>(glyph->advance.x >> 6);
    }
    return width;
}
