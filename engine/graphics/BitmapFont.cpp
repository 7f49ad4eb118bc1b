/*
 * Loads a glyph sheet, turns its metrics into cell rectangles and advances, and draws 8-bit text
 * from them. Load stores the sheet's size first, because ReadMetrics lays out the cells from it
 * and ends by finding each glyph row's ink, which the mask loops use to skip empty columns.
 * DrawText chooses by depth: 16-bit surfaces get whole-string passes, effect copies first, while
 * other depths are drawn glyph by glyph. The mask and colouring pointers belong to the sheet and
 * last only as long as it does.
 */
#include "engine/graphics/BitmapFont.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/HeapString.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/core/Stream.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"

namespace {

// Coverage this faint or fainter is never drawn.
constexpr uint8_t kFaintCoverage = 15;

// Spacing values beyond a thousand pixels only come from a damaged file; bounding them keeps every sum of
// advances far from overflow.
constexpr int32_t kMaxSpacing = 4 * 1024;

constexpr TextOffset kShadow[] = {{1, 1}};
constexpr TextOffset kBorder[] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
// DrawStringPerGlyph recognises the glow by the address of this array, so another effect that used
// it would turn yellow there too.
constexpr TextOffset kGlow[] = {{2, -2}, {-2, -2}, {-2, 2}, {2, 2}, {2, 0}, {0, -2}, {0, 2}, {-2, 0}};
constexpr TextOffset kRing[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

// The copies drawn under the text, or false for an effect that has none defined.
bool LayersOf(int32_t effect, int32_t alpha, EffectLayers& layers) {
    switch (effect) {
        case kEffectNone:
            // With a count of 0 the null offsets are never read, and the text is drawn alone.
            layers = {nullptr, 0, {}};
            return true;
        case kEffectShadow:
            layers = {kShadow, 1, {0, 0, 0, alpha}};
            return true;
        case kEffectBorder:
            layers = {kBorder, 4, {0, 0, 0, alpha}};
            return true;
        case kEffectGlow:
            // The eight copies overlap and build up, so each one is faint: alpha 255 leaves 31,
            // and 224 or less leaves 0, which the drawing methods skip entirely.
            layers = {kGlow, 8, {0, 0, 0, alpha >= 224 ? alpha - 224 : 0}};
            return true;
        case kEffectWhiteBorder:
            // Half strength for the ring: alpha 255 gives 127.
            layers = {kRing, 8, {255, 255, 255, alpha >> 1}};
            return true;
        case kEffectBorder2:
            layers = {kRing, 8, {0, 0, 0, alpha >> 1}};
            return true;
        default:
            return false;
    }
}

uint16_t Pack565(const TextPaint& paint) {
    // Each channel keeps its low 8 bits, then loses 3, 2 and 3 of them: (255, 128, 0) becomes 31,
    // 32, 0, packed as 0xFC00. A channel of 256 would wrap to 0.
    return static_cast<uint16_t>(((paint.r & 0xFF) >> 3) << 11 | ((paint.g & 0xFF) >> 2) << 5 |
                                 (paint.b & 0xFF) >> 3);
}

// The three 5-6-5 fields spread over one word with four spare bits under each, so one multiply moves all
// three channels toward the colour by sixteenths.
uint32_t Spread(uint32_t p) {
    // Blue lands in bits 4 to 8, green in 13 to 18 and red in 23 to 27.
    return (p & 31) << 4 | ((p >> 5) & 63) << 13 | ((p >> 11) & 31) << 23;
}

uint16_t BlendSixteenths(uint16_t pixel, uint16_t colour, uint32_t sixteenths) {
    const uint32_t s = Spread(pixel);
    // When a channel has to fall, the unsigned difference wraps. The shift then loses the sign,
    // but that disturbs only bits 28 to 31, which the masks below discard. Blue going from 0 to 31
    // at 8 sixteenths gives 496 * 8 >> 4 = 248, which unpacks to 15.
    const uint32_t mixed = s + (((Spread(colour) - s) * sixteenths) >> 4);
    return static_cast<uint16_t>(((mixed >> 23) & 31) << 11 | ((mixed >> 13) & 63) << 5 |
                                 ((mixed >> 4) & 31));
}

int32_t MixField(int32_t d, int32_t c, int32_t k) {
    // The shift rounds down, so a falling channel moves at least one step for any k above 0, while
    // a rising one may stay short: 0 toward 31 at k 240 reaches 29. ShadePixel therefore writes
    // the colour itself above 240.
    return d + (((c - d) * k) >> 8);
}

uint16_t BlendWeighted(uint16_t pixel, uint16_t colour, int32_t k) {
    // Each field is mixed in its own width, so for k from 0 to 256 the result lies between the two
    // inputs and cannot spill into its neighbour.
    const int32_t r = MixField(pixel >> 11, colour >> 11, k);
    const int32_t g = MixField((pixel >> 5) & 63, (colour >> 5) & 63, k);
    const int32_t b = MixField(pixel & 31, colour & 31, k);
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// One mask value over one pixel: nearly empty coverage is skipped, full coverage written outright.
void ShadePixel(uint16_t& pixel, uint8_t m, uint16_t colour, int32_t alpha) {
    if (m <= kFaintCoverage) return;
    if (alpha == 255) {
        // Coverage 16 to 240 gives 1 to 15 sixteenths; 128, for example, gives 8.
        pixel = m > 240 ? colour : BlendSixteenths(pixel, colour, m >> 4);
        return;
    }
    // Coverage from 240 up counts as full, so k is alpha itself. Below that the two multiply:
    // coverage 128 at alpha 128 gives 64.
    const int32_t k = m < 240 ? (m * alpha) >> 8 : alpha;
    pixel = k > 240 ? colour : BlendWeighted(pixel, colour, k);
}

// The part of a glyph box that is drawn: columns [left, right) and rows [top, bottom) of the box.
struct GlyphSpan {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

GlyphSpan ClipToRect(int32_t gx, int32_t gy, int32_t w, int32_t h, const Rect& clip) {
    // Offsets are relative to the box. With gx 6, w 8 and a clip of x 10, w 3, left is 4 and right
    // is 7, which are surface columns 10 to 12. A box wholly outside gives right <= left or bottom
    // <= top, so the callers' loops do not run.
    GlyphSpan span{std::max(clip.x - gx, 0), std::max(clip.y - gy, 0), w, h};
    if (gx + w > clip.x + clip.w) span.right = clip.x + clip.w - gx;
    if (gy + h > clip.y + clip.h) span.bottom = clip.y + clip.h - gy;
    return span;
}

// Without a clip rectangle text stops one pixel short of the right and bottom edges, as it always has.
GlyphSpan ClipToSurface(int32_t gx, int32_t gy, int32_t w, int32_t h, int32_t width, int32_t height) {
    GlyphSpan span{std::max(-gx, 0), std::max(-gy, 0), w, h};
    // On a surface 100 wide, a box at 95 of width 5 gets right = 4, so it covers columns 95 to 98
    // and leaves 99 untouched.
    if (gx + w >= width) span.right = width - gx - 1;
    if (gy + h >= height) span.bottom = height - gy - 1;
    return span;
}

// A clip rectangle may reach past the surface; the surface still bounds every write.
GlyphSpan KeepInside(GlyphSpan span, int32_t gx, int32_t gy, int32_t width, int32_t height) {
    // In box coordinates -gx is surface column 0 and width - gx is one past the last column.
    // Taking the tighter of both limits can only shrink the span.
    span.left = std::max(span.left, -gx);
    span.top = std::max(span.top, -gy);
    span.right = std::min(span.right, width - gx);
    span.bottom = std::min(span.bottom, height - gy);
    return span;
}

// The part of a glyph box at (gx, gy) drawn on a surface of width x height, within the clip when one is
// given.
GlyphSpan VisibleSpan(int32_t gx, int32_t gy, int32_t w, int32_t h, int32_t width, int32_t height,
                      const Rect* clip) {
    return clip != nullptr ? KeepInside(ClipToRect(gx, gy, w, h, *clip), gx, gy, width, height)
                           : ClipToSurface(gx, gy, w, h, width, height);
}

int32_t Toward(int32_t colour, int32_t d, int32_t v) {
    // Works back from the colour toward the old value d, the reverse of MixField, so v 255 gives
    // the colour exactly. Colour 0 over d 200 at v 127 gives 200 * 128 >> 8 = 100.
    return colour + (((d - colour) * (255 - v)) >> 8);
}

void Shade444(uint8_t* pixels, int32_t index, const TextPaint& paint, int32_t v) {
    // The index counts pixels, and each 12-bit pixel occupies a 16-bit word. The top four bits are
    // written as zero.
    uint16_t& p = reinterpret_cast<uint16_t*>(pixels)[index];
    const int32_t r = Toward((paint.r & 0xFF) >> 4, (p >> 8) & 15, v);
    const int32_t g = Toward((paint.g & 0xFF) >> 4, (p >> 4) & 15, v);
    const int32_t b = Toward((paint.b & 0xFF) >> 4, p & 15, v);
    p = static_cast<uint16_t>(r << 8 | g << 4 | b);
}

void Shade555(uint8_t* pixels, int32_t index, const TextPaint& paint, int32_t v) {
    uint16_t& p = reinterpret_cast<uint16_t*>(pixels)[index];
    const int32_t r = Toward((paint.r & 0xFF) >> 3, (p >> 10) & 31, v);
    const int32_t g = Toward((paint.g & 0xFF) >> 3, (p >> 5) & 31, v);
    const int32_t b = Toward((paint.b & 0xFF) >> 3, p & 31, v);
    // Bit 15 is outside the three fields and is cleared.
    p = static_cast<uint16_t>(r << 10 | g << 5 | b);
}

// Blue, green, red bytes; a fourth byte, where there is one, is left alone.
template <int32_t BytesPerPixel>
void ShadeBytes(uint8_t* pixels, int32_t index, const TextPaint& paint, int32_t v) {
    // The index counts pixels here as well, so it is scaled to bytes, in ptrdiff_t so that the
    // product is not limited to 32 bits.
    uint8_t* p = pixels + static_cast<ptrdiff_t>(index) * BytesPerPixel;
    p[0] = static_cast<uint8_t>(Toward(paint.b & 0xFF, p[0], v));
    p[1] = static_cast<uint8_t>(Toward(paint.g & 0xFF, p[1], v));
    p[2] = static_cast<uint8_t>(Toward(paint.r & 0xFF, p[2], v));
}

// 16 bits is absent because DrawText sends that depth to DrawString. For a depth not listed, the
// null makes DrawGlyphAnyDepth draw nothing.
PixelShader ShaderFor(int32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 12:
            return Shade444;
        case 15:
            return Shade555;
        case 24:
            return ShadeBytes<3>;
        case 32:
            return ShadeBytes<4>;
        default:
            return nullptr;
    }
}

int32_t ReadLittleEndian(const uint8_t* data, int32_t count) {
    // Assembled unsigned so that a set top bit can be shifted into place. With a count below 4 the
    // missing high bytes read as zero: 0x10, 0x02 gives 528.
    uint32_t value = 0;
    for (int32_t i = 0; i < count; ++i)
        value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return static_cast<int32_t>(value);
}

CHeapString Concat(const char* a, const char* b) {
    CHeapString result;
    CHeapString::Concat(result, CHeapString(a), CHeapString(b));
    return result;
}

// The path less its last 4 characters (the ".jpg") + ending.
CHeapString ReplaceEnding(const char* path, const char* ending) {
    const size_t length = std::strlen(path);
    CHeapString stem(path);
    if (length >= 4) stem.text[length - 4] = '\0';
    // "a/b.jpg" with "_eff.jpg" gives "a/b_eff.jpg". A path of 4 characters or fewer leaves no
    // stem, so the ending stands alone.
    return Concat(length > 4 ? stem.CStr() : "", ending);
}

}  // namespace

CBitmapFont::CBitmapFont(CImageHost* application) : app(application) {}

CBitmapFont::~CBitmapFont() {
    ReleaseOwned(sheet);
}

bool CBitmapFont::Load(const char* path) {
    if (app == nullptr || path == nullptr || !LoadSheet(path)) return false;
    mask = sheet->GetAlpha();
    // The drawing methods only test this for null, to choose between the tinted draw and the mask
    // loops; the picture itself is drawn through the sheet.
    colouring = reinterpret_cast<const uint16_t*>(sheet->GetPixels());
    // Must be set before the metrics are read, since LayOutGlyphs divides these sizes into cells.
    sheetWidth = sheet->GetBufferWidth();
    sheetHeight = sheet->GetBufferHeight();
    return LoadMetricsFile(path);
}

bool CBitmapFont::LoadSheet(const char* path) {
    // A second Load replaces the sheet, so the old one is released first.
    ReleaseOwned(sheet);
    sheet = app->GetSurfaceHost()->NewSurface();
    if (sheet == nullptr) return false;
    sheet->SetOrientation(0);
    if (LoadJpegAlpha(app, path, sheet) == nullptr) return false;
    // The result is ignored because the colouring is optional. What matters is whether the mask is
    // still there afterwards.
    LoadJpegColor(app, ReplaceEnding(path, "_eff.jpg").CStr(), sheet);
    if (sheet->GetAlpha() != nullptr) return true;
    // A colouring picture of another size displaced the mask; the font goes without colouring.
    sheet->FreeBuffers();
    return LoadJpegAlpha(app, path, sheet) != nullptr;
}

bool CBitmapFont::LoadMetricsFile(const char* path) {
    CMemoryStream stream;
    // For "x.jpg" this tries "x.jpg.fdb" first, then "x.fdb".
    if (!stream.Open(app->GetFileContext(), Concat(path, ".fdb").CStr(), kOpenRead) &&
        !stream.Open(app->GetFileContext(), ReplaceEnding(path, ".fdb").CStr(), kOpenRead))
        return false;
    // A short file is not a failure: ReadMetrics takes what is there and leaves the rest zero. The
    // stream's buffer is needed only during this call.
    ReadMetrics(stream.buffer, stream.size);
    return true;
}

void CBitmapFont::ReadMetrics(const uint8_t* data, int32_t size) {
    // Clears values from an earlier file, so codes that the new data does not reach have zero
    // spacing.
    for (GlyphMetrics& entry : metrics)
        entry = GlyphMetrics{};
    if (data == nullptr) size = 0;
    // i counts int32 values: i / 3 is the record and i % 3 the field. Value 7 is B of record 2, so
    // code 34, at byte 28.
    for (int32_t i = 0; i < 3 * kCodeCount; ++i) {
        // At a cut-off end the last value is built from the bytes that remain: with size 30, value
        // 7 gets 2 bytes. A size of zero or less stops at once.
        const int32_t available = std::min(size - 4 * i, 4);
        if (available <= 0) break;
        const int32_t value = ReadLittleEndian(data + 4 * i, available);
        GlyphMetrics& entry = metrics[kFirstCode + i / 3];
        if (i % 3 == 0) entry.a = std::clamp(value, -kMaxSpacing, kMaxSpacing);
        // B is unsigned, so a negative value in the file reads as a huge one and becomes
        // kMaxSpacing: -1 gives 4096.
        if (i % 3 == 1)
            entry.b = static_cast<uint32_t>(value) > kMaxSpacing ? kMaxSpacing : static_cast<uint32_t>(value);
        if (i % 3 == 2) entry.c = std::clamp(value, -kMaxSpacing, kMaxSpacing);
    }
    // The correction counts only when all four of its bytes are present, which takes a size of at
    // least 2692.
    baseline = size >= kBaselineOffset + 4
                   ? std::clamp(ReadLittleEndian(data + kBaselineOffset, 4), -kMaxSpacing, kMaxSpacing)
                   : 0;
    LayOutGlyphs();
}

void CBitmapFont::LayOutGlyphs() {
    cellWidth = sheetWidth / kSheetColumns;
    cellHeight = sheetHeight / kSheetRows;
    for (int32_t code = kFirstCode; code < kFirstCode + kCodeCount; ++code) {
        const GlyphMetrics& m = metrics[code];
        GlyphRect& glyph = glyphs[code];
        // Multiplying before dividing keeps the rounding from adding up along the row. On a sheet
        // 250 wide, column 15 starts at 234, where 15 cells of cellWidth 15 would give 225.
        glyph.srcX = ((code - kFirstCode) % kSheetColumns) * sheetWidth / kSheetColumns;
        glyph.srcY = ((code - kFirstCode) / kSheetColumns) * sheetHeight / kSheetRows;
        // A damaged file may claim any width; a glyph never reaches past its own cell.
        const uint32_t span = (static_cast<uint32_t>(m.a) + m.b) >> 2;
        // right is inclusive: A 4 and B 30 give a span of 8, so 9 columns. If A is more negative
        // than B is large, the unsigned sum wraps and the cell limit applies. The comparison is
        // signed so that a cellWidth of 0 gives -1, hence a width of 0.
        glyph.right = glyph.srcX + static_cast<int32_t>(std::min(static_cast<int64_t>(span),
                                                                 static_cast<int64_t>(cellWidth) - 1));
        glyph.bottom = glyph.srcY + cellHeight;
        // The A spacing is left out here and added by GetCharAdvance and ForEachGlyph, each with
        // its own rounding. B 30 and C -5 give 7 - 1 = 6.
        advance[code] = static_cast<int32_t>(m.b >> 2) + m.c / 4;
    }
    // The space is as wide as the advance of code 95, the underscore, without its A spacing. The
    // metrics of code 32 itself are not used for it.
    spaceWidth = advance[95];
    // Comes last because it scans the rectangles and cellHeight set above.
    FindInk();
}

void CBitmapFont::FindInk() {
    ink.clear();
    // An empty table tells InkOf that nothing is known, and rows are then taken whole.
    if (mask == nullptr || cellHeight <= 0) return;
    // Holds rows for all 256 codes so that the code can index directly. Those below 32 keep empty
    // rows, so the mask loops draw nothing for them.
    ink.resize(static_cast<size_t>(256) * static_cast<size_t>(cellHeight));
    for (int32_t code = kFirstCode; code < kFirstCode + kCodeCount; ++code) {
        const GlyphRect& glyph = glyphs[code];
        const int32_t w = glyph.right - glyph.srcX + 1;
        for (int32_t row = 0; row < cellHeight; ++row) {
            const uint8_t* coverage = mask + (glyph.srcY + row) * sheetWidth + glyph.srcX;
            InkRow& found = ink[static_cast<size_t>(code * cellHeight + row)];
            for (int32_t column = 0; column < w; ++column) {
                if (coverage[column] <= kFaintCoverage) continue;
                // right is still 0 only until the first inked column, since ink in column 0
                // already makes it 1. Ink at columns 3 and 6 gives left 3 and right 7; a row
                // without ink stays {0, 0}.
                if (found.right == 0) found.left = static_cast<int16_t>(column);
                found.right = static_cast<int16_t>(column + 1);
            }
        }
    }
}

CBitmapFont::InkRow CBitmapFont::InkOf(int32_t code, int32_t row) const {
    // The widest possible extent, so the callers' min and max leave their clipped span as it is.
    if (ink.empty()) return InkRow{0, INT16_MAX};
    return ink[static_cast<size_t>(code * cellHeight + row)];
}

int32_t CBitmapFont::GetCharAdvance(int32_t code) const {
    const int32_t c = code & 0xFF;
    // Division truncates toward zero: an A of -5 adds -1 here, while the drawing loop's shift
    // gives -2.
    return advance[c] + metrics[c].a / 4;
}

int32_t CBitmapFont::GetTextWidth(const char* text) const {
    if (text == nullptr) return 0;
    int32_t width = 0;
    // The cast keeps codes above 127 positive. addWidth follows every character but the space,
    // including the last, so the width contains that trailing gap.
    for (const char* p = text; *p != '\0'; ++p)
        width += *p == ' ' ? spaceWidth : GetCharAdvance(static_cast<uint8_t>(*p)) + addWidth;
    return width;
}

template <typename GlyphFn>
void CBitmapFont::ForEachGlyph(int32_t x, const char* text, GlyphFn glyph) const {
    int32_t pen = x;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto code = static_cast<uint8_t>(*p);
        if (code == ' ') {
            pen += spaceWidth;
            continue;
        }
        // Drawing floors the A spacing (>> 2); GetCharAdvance truncates it, which differs for a negative A.
        const int32_t lead = metrics[code].a >> 2;
        // The glyph starts lead pixels from the pen, and the same lead goes into the advance
        // below, so the next glyph shifts along with it.
        glyph(code, pen + lead);
        pen += advance[code] + lead + addWidth;
    }
}

void CBitmapFont::DrawText(CSurface* surface, int32_t x, int32_t y, const char* text, int32_t r, int32_t g,
                           int32_t b, int32_t effect, int32_t alpha, const Rect* clip) const {
    if (surface == nullptr || text == nullptr || mask == nullptr || surface->GetPixels() == nullptr) return;
    EffectLayers layers{};
    // Leaves before the text itself is drawn, so an unknown effect shows nothing at all.
    if (!LayersOf(effect, alpha, layers)) return;
    // baseline is in quarter pixels, and a positive one raises the text: 10 lifts it by 2 pixels.
    const int32_t top = y - (baseline >> 2);
    const TextPaint paint{r, g, b, alpha};
    if (surface->GetBitsPerPixel() != 16) {
        DrawStringPerGlyph(*surface, x, top, text, paint, layers, clip);
        return;
    }
    // All copies of the whole string go down before the text, so no copy can cover a neighbouring
    // letter.
    for (int32_t i = 0; i < layers.count; ++i)
        DrawString(*surface, x + layers.offsets[i].dx, top + layers.offsets[i].dy, text, layers.paint, clip);
    DrawString(*surface, x, top, text, paint, clip);
}

// Surfaces of other depths take each glyph's effect copies right before the glyph, and glow in light yellow.
void CBitmapFont::DrawStringPerGlyph(CSurface& surface, int32_t x, int32_t y, const char* text,
                                     const TextPaint& paint, const EffectLayers& layers,
                                     const Rect* clip) const {
    TextPaint layerPaint = layers.paint;
    if (layers.offsets == kGlow) layerPaint = TextPaint{255, 255, 90, layers.paint.alpha};
    // Only 12-bit surfaces use the colouring on this path, and only for the glyph itself; its
    // effect copies are drawn from the mask.
    const bool tinted = colouring != nullptr && surface.GetBitsPerPixel() == 12;
    // Half of the extra line height goes above the glyphs.
    const int32_t gy = y + addHeight / 2;
    // Because copies and glyph alternate, the copies of one glyph may cover the edge of the glyph
    // before it.
    ForEachGlyph(x, text, [&](uint8_t code, int32_t gx) {
        for (int32_t i = 0; i < layers.count; ++i)
            DrawGlyphAnyDepth(surface, gx + layers.offsets[i].dx, gy + layers.offsets[i].dy, code, layerPaint,
                              clip);
        if (tinted)
            DrawColouredGlyph(surface, gx, gy, code, paint, clip);
        else
            DrawGlyphAnyDepth(surface, gx, gy, code, paint, clip);
    });
}

// Buffer coordinates, no orientation mapping; each channel in its own width moves toward the colour.
void CBitmapFont::DrawGlyphAnyDepth(CSurface& surface, int32_t gx, int32_t gy, int32_t code,
                                    const TextPaint& paint, const Rect* clip) const {
    const PixelShader shade = ShaderFor(surface.GetBitsPerPixel());
    if (paint.alpha <= 0 || shade == nullptr) return;
    const GlyphRect& glyph = glyphs[code];
    const int32_t w = glyph.right - glyph.srcX + 1;
    const int32_t width = surface.GetBufferWidth();
    const GlyphSpan span = VisibleSpan(gx, gy, w, cellHeight, width, surface.GetBufferHeight(), clip);
    for (int32_t row = span.top; row < span.bottom; ++row) {
        const uint8_t* coverage = mask + (glyph.srcY + row) * sheetWidth + glyph.srcX;
        const InkRow inked = InkOf(code, row);
        // The drawn columns are those both visible and inked.
        const int32_t right = std::min<int32_t>(span.right, inked.right);
        for (int32_t column = std::max<int32_t>(span.left, inked.left); column < right; ++column) {
            const uint8_t m = coverage[column];
            // The ink extent reaches from the first to the last inked column, so faint gaps
            // between them still have to be skipped.
            if (m <= kFaintCoverage) continue;
            // Opaque text takes the coverage directly, because 255 * 255 >> 8 is 254 and would
            // miss the full colour. Alpha 128 with coverage 200 gives 100.
            const int32_t v = paint.alpha == 255 ? m : (paint.alpha * m) >> 8;
            shade(surface.GetPixels(), (gy + row) * width + gx + column, paint, v);
        }
    }
}

void CBitmapFont::DrawString(CSurface& surface, int32_t x, int32_t y, const char* text,
                             const TextPaint& paint, const Rect* clip) const {
    if (paint.alpha <= 0) return;
    const bool tinted = colouring != nullptr;
    const int32_t gy = y + addHeight / 2;
    ForEachGlyph(x, text, [&](uint8_t code, int32_t gx) {
        if (tinted)
            DrawColouredGlyph(surface, gx, gy, code, paint, clip);
        else
            DrawGlyph(surface, gx, gy, code, paint, clip);
    });
}

void CBitmapFont::DrawGlyph(CSurface& surface, int32_t gx, int32_t gy, int32_t code, const TextPaint& paint,
                            const Rect* clip) const {
    const GlyphRect& glyph = glyphs[code];
    const int32_t w = glyph.right - glyph.srcX + 1;
    // Clipped against the surface's own width and height, not the buffer's, since gx and gy are
    // still unmapped coordinates when the surface is turned.
    const GlyphSpan span = VisibleSpan(gx, gy, w, cellHeight, surface.GetWidth(), surface.GetHeight(), clip);
    const uint16_t colour = Pack565(paint);
    uint16_t* pixels = surface.GetPixels16();
    const int32_t stride = surface.GetBufferWidth();
    const bool upright = surface.GetOrientation() == 0;
    for (int32_t row = span.top; row < span.bottom; ++row) {
        const uint8_t* coverage = mask + (glyph.srcY + row) * sheetWidth + glyph.srcX;
        const InkRow inked = InkOf(code, row);
        const int32_t left = std::max<int32_t>(span.left, inked.left);
        const int32_t right = std::min<int32_t>(span.right, inked.right);
        if (upright) {
            // The index of box column 0, which may fall before the row when gx is negative; adding
            // left brings it back inside.
            const int32_t start = (gy + row) * stride + gx;
            for (int32_t column = left; column < right; ++column)
                ShadePixel(pixels[start + column], coverage[column], colour, paint.alpha);
            continue;
        }
        for (int32_t column = left; column < right; ++column) {
            // MapPointToBuffer changes both coordinates in place, so they are set afresh for each
            // pixel.
            int32_t bx = gx + column;
            int32_t by = gy + row;
            surface.MapPointToBuffer(bx, by);
            ShadePixel(pixels[by * stride + bx], coverage[column], colour, paint.alpha);
        }
    }
}

void CBitmapFont::DrawColouredGlyph(CSurface& surface, int32_t gx, int32_t gy, int32_t code,
                                    const TextPaint& paint, const Rect* clip) const {
    const GlyphRect& glyph = glyphs[code];
    const int32_t w = glyph.right - glyph.srcX + 1;
    GlyphSpan span{0, 0, w, cellHeight};
    // Only the clip rectangle trims the box here, not the surface's edges.
    if (clip != nullptr) span = ClipToRect(gx, gy, w, cellHeight, *clip);
    if (span.right <= span.left || span.bottom <= span.top) return;
    // The source corner moves by the same left and top as the target, which keeps the picture
    // aligned when the box is cut. Alpha is passed as its distance from opaque: 255 becomes 0 and
    // 128 becomes -127.
    sheet->DrawRegionTinted(&surface, paint.r, paint.g, paint.b, gx + span.left, gy + span.top,
                            span.right - span.left, span.bottom - span.top, glyph.srcX + span.left,
                            glyph.srcY + span.top, paint.alpha - 255);
}
