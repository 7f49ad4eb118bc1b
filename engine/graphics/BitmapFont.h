#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"

class CImageHost;
class CSurface;

// One glyph's spacing, in quarter pixels: A moves the glyph right of the pen, B is its ink width, and
// A + B + C is the advance.
struct GlyphMetrics {
    int32_t a = 0;
    uint32_t b = 0;
    int32_t c = 0;
};

// Where a glyph lies on the sheet: columns srcX to right inclusive, rows srcY to bottom exclusive.
struct GlyphRect {
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The colour and alpha of one pass of a string.
struct TextPaint {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    int32_t alpha = 255;
};

// Writes one glyph pixel of coverage v (0 to 255) on a surface of some depth.
using PixelShader = void (*)(uint8_t* pixels, int32_t index, const TextPaint& paint, int32_t v);

struct TextOffset {
    int32_t dx;
    int32_t dy;
};

// The copies of a string drawn under it for an effect.
struct EffectLayers {
    const TextOffset* offsets;
    int32_t count;
    TextPaint paint;
};

// Text effects, as the style sheet numbers them.
enum TextEffect : int32_t {
    kEffectNone = 0,
    kEffectShadow = 1,
    kEffectBorder = 2,
    kEffectGlow = 3,
    kEffectWhiteBorder = 4,
    kEffectBorder2 = 5,
};

// A bitmap font: a greyscale glyph sheet of 16 x 14 cells for the codes 32 to 255, an optional colouring
// picture of the same size, and a metrics file. Text is 8-bit.
class CBitmapFont {
public:
    static constexpr int32_t kFirstCode = 32;
    static constexpr int32_t kCodeCount = 224;
    // The glyph sheet's cells, in code order along each row.
    static constexpr int32_t kSheetColumns = 16;
    static constexpr int32_t kSheetRows = 14;
    // The metrics file: 224 records of three int32, then an optional int32 baseline correction.
    static constexpr int32_t kBaselineOffset = 12 * kCodeCount;

    explicit CBitmapFont(CImageHost* app);
    virtual ~CBitmapFont();
    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;

    // path is the sheet's file; the colouring is the path less its last 4 characters + "_eff.jpg", the
    // metrics path + ".fdb", else the path less its last 4 characters + ".fdb".
    bool Load(const char* path);
    // Reads a metrics file's bytes and lays out the glyphs on a sheet of sheetWidth x sheetHeight.
    void ReadMetrics(const uint8_t* data, int32_t size);

    int32_t GetCellWidth() const { return cellWidth; }
    int32_t GetLineHeight() const { return cellHeight + addHeight - (baseline >> 1); }
    int32_t GetCharAdvance(int32_t code) const;
    int32_t GetTextWidth(const char* text) const;
    // alpha 0 to 255; clip, when given, bounds every pixel drawn. An unknown effect draws nothing.
    void DrawText(CSurface* surface, int32_t x, int32_t y, const char* text, int32_t r, int32_t g, int32_t b,
                  int32_t effect, int32_t alpha, const Rect* clip) const;

    CImageHost* app;
    CSurface* sheet = nullptr;
    const uint8_t* mask = nullptr;
    const uint16_t* colouring = nullptr;
    int32_t sheetWidth = 0;
    int32_t sheetHeight = 0;
    GlyphMetrics metrics[256] = {};
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    GlyphRect glyphs[256] = {};
    int32_t advance[256] = {};
    int32_t addWidth = 2;
    int32_t addHeight = 0;
    int32_t baseline = 0;
    int32_t spaceWidth = 0;

private:
    // The columns [left, right) of one row of a glyph's box whose coverage is drawn at all.
    struct InkRow {
        int16_t left = 0;
        int16_t right = 0;
    };

    void LayOutGlyphs();
    // Finds every glyph row's ink in the mask; without a mask every row is taken whole.
    void FindInk();
    InkRow InkOf(int32_t code, int32_t row) const;
    bool LoadSheet(const char* path);
    bool LoadMetricsFile(const char* path);
    // glyph(code, x) for every character but the space, x being where the pen puts the glyph's cell.
    template <typename GlyphFn>
    void ForEachGlyph(int32_t x, const char* text, GlyphFn glyph) const;
    void DrawString(CSurface& surface, int32_t x, int32_t y, const char* text, const TextPaint& paint,
                    const Rect* clip) const;
    void DrawGlyph(CSurface& surface, int32_t x, int32_t y, int32_t code, const TextPaint& paint,
                   const Rect* clip) const;
    void DrawStringPerGlyph(CSurface& surface, int32_t x, int32_t y, const char* text, const TextPaint& paint,
                            const EffectLayers& layers, const Rect* clip) const;
    void DrawGlyphAnyDepth(CSurface& surface, int32_t x, int32_t y, int32_t code, const TextPaint& paint,
                           const Rect* clip) const;
    void DrawColouredGlyph(CSurface& surface, int32_t x, int32_t y, int32_t code, const TextPaint& paint,
                           const Rect* clip) const;

    // cellHeight rows per code, in code order.
    std::vector<InkRow> ink;
};
