/*
 * Holds a pixel buffer with its alpha and does the drawing, copying and colour changes that need
 * no scaling. The constructor takes the format, drawing routines and orientation from the host;
 * Create or the attach methods then supply the buffers, and the other methods quietly do nothing
 * without them. Pixels of 2 or 3 bytes have a separate alpha plane, while 4-byte pixels carry
 * alpha in byte 3 and both pointers share one block, which decides how buffers are freed. The
 * mapping methods at the end turn logical coordinates into buffer coordinates for turned screens.
 */
#include "engine/graphics/Surface.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/core/Memory.h"
#include "engine/graphics/ColourSpace.h"
#include "engine/graphics/PackedPixel.h"
#include "engine/graphics/SurfaceClip.h"
#include "engine/graphics/SurfaceHost.h"
#include "engine/graphics/SurfaceRoutines.h"

namespace {

// The product is taken in 64 bits: 40000 by 40000 at 2 bytes is 3,200,000,000, beyond INT32_MAX,
// and so gives -1 instead of a wrapped size.
int32_t AllocationSize(int32_t w, int32_t h, int32_t bytes) {
    const int64_t size = int64_t{w} * h * bytes;
    // MemAlloc reports a negative size as a failed allocation, with its message.
    return w < 0 || h < 0 || size > INT32_MAX ? -1 : static_cast<int32_t>(size);
}

template <typename P>
void SetPixel(uint16_t& pixel, uint16_t colour, int32_t a) {
    pixel = a == 255 ? colour : P::Blend(pixel, colour, static_cast<int16_t>(a));
}

// Fills [x1, x2) without bounds checks, so the caller clips first. The colour is packed once for
// the whole line.
template <typename P>
void HLine(uint16_t* row, int32_t x1, int32_t x2, int32_t r, int32_t g, int32_t b, int32_t a) {
    const uint16_t colour = P::FromRgb8(r, g, b);
    for (int32_t x = x1; x < x2; ++x) {
        SetPixel<P>(row[x], colour, a);
    }
}

template <typename P>
void VLine(uint16_t* column, int32_t stride, int32_t y1, int32_t y2, int32_t r, int32_t g, int32_t b,
           int32_t a) {
    const uint16_t colour = P::FromRgb8(r, g, b);
    for (int32_t y = y1; y < y2; ++y) {
        SetPixel<P>(column[static_cast<std::ptrdiff_t>(y) * stride], colour, a);
    }
}

template <typename P>
void Brighten(uint16_t* p, int32_t n, int32_t amount) {
    // Raises a channel in proportion to itself and caps it: with an amount of 128, 100 becomes 150
    // and 200 stops at 255. Black therefore stays black. The amount must not be negative, as it is
    // cast to unsigned.
    auto scale = [amount](uint32_t c) {
        return std::min<uint32_t>(c + ((c * static_cast<uint32_t>(amount)) >> 8), 255);
    };
    for (int32_t i = 0; i < n; ++i) {
        p[i] = P::FromRgb8(static_cast<int32_t>(scale(P::R8(p[i]))), static_cast<int32_t>(scale(P::G8(p[i]))),
                           static_cast<int32_t>(scale(P::B8(p[i]))));
    }
}

// The colour is read and written back through the same references; the shifted values go to
// HslToRgb without being limited here.
void ShiftHsl(int32_t& r, int32_t& g, int32_t& b, int32_t dh, int32_t ds, int32_t dl) {
    int32_t h, s, l;
    RgbToHsl(r, g, b, h, s, l);
    HslToRgb(h + dh, s + ds, l + dl, r, g, b);
}

template <typename P>
void ShiftHsl16(uint16_t* p, int32_t n, int32_t dh, int32_t ds, int32_t dl) {
    for (int32_t i = 0; i < n; ++i) {
        auto r = static_cast<int32_t>(P::R8(p[i]));
        auto g = static_cast<int32_t>(P::G8(p[i]));
        auto b = static_cast<int32_t>(P::B8(p[i]));
        ShiftHsl(r, g, b, dh, ds, dl);
        p[i] = P::FromRgb8(r, g, b);
    }
}

void ShiftHsl24(uint8_t* p, int32_t n, int32_t dh, int32_t ds, int32_t dl) {
    for (int32_t i = 0; i < n; ++i, p += 3) {
        // Bytes are stored blue, green, red, so red is the third one.
        int32_t r = p[2], g = p[1], b = p[0];
        ShiftHsl(r, g, b, dh, ds, dl);
        p[0] = static_cast<uint8_t>(b);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(r);
    }
}

uint16_t PackedColour(int32_t format, int32_t r, int32_t g, int32_t b) {
    switch (format) {
        case Rgb444:
            return Pixel444::FromRgb8(r, g, b);
        case Rgb555:
            return Pixel555::FromRgb8(r, g, b);
        default:
            return Pixel565::FromRgb8(r, g, b);
    }
}

}  // namespace

CSurface::CSurface(CSurfaceHost* host) : application(host) {
    // Stands in when there is no host, so both cases read the display properties and orientation
    // the same way. It is used only within the constructor.
    CSurfaceHost defaults;
    CSurfaceHost& source = host != nullptr ? *host : defaults;
    DisplayDescription description;
    source.GetDefaultDisplayProperties(description);
    const SurfaceRoutines& routines = RoutinesForFormat(description.format);
    bitsPerPixel = description.bitsPerPixel;
    // A format outside the enumeration is recorded as Rgb565, so the later format switches always
    // see a known value.
    pixelFormat = description.format >= Rgb444 && description.format <= Rgb32 ? description.format : Rgb565;
    bytesPerPixel = routines.bytesPerPixel;
    stretchRoutine = routines.stretch;
    alphaRoutine = routines.alpha;
    maskRoutine = routines.mask;
    fastMaskRoutine = routines.fastMask;
    clearRoutine = routines.clear;
    orientation = source.GetScreenOrientation();
}

CSurface::~CSurface() {
    FreeBuffers();
}

// Changes only how coordinates are mapped; pixels already stored are not turned. AttachPixels and
// AttachAlpha read the orientation when called, so it has to be set before them.
void CSurface::SetOrientation(int32_t newOrientation) {
    orientation = newOrientation;
}

bool CSurface::Create(int32_t w, int32_t h) {
    FreeBuffers();
    auto* newPixels = static_cast<uint8_t*>(MemAlloc(AllocationSize(w, h, bytesPerPixel)));
    if (newPixels == nullptr) {
        return false;
    }
    // A 32-bit surface starts fully zero, alpha included, and its alpha pointer is the pixel block
    // itself. Other formats start with opaque alpha, and their pixels are not cleared here.
    if (bytesPerPixel == 4) {
        std::memset(newPixels, 0, static_cast<size_t>(w) * h * 4);
        alpha = newPixels;
    } else {
        auto* newAlpha = static_cast<uint8_t*>(MemAlloc(AllocationSize(w, h, 1)));
        if (newAlpha == nullptr) {
            // Keeping the new buffer under the old sizes would let later draws run past its end.
            MemFree(newPixels);
            return false;
        }
        std::memset(newAlpha, 255, static_cast<size_t>(w) * h);
        alpha = newAlpha;
    }
    // The members change only once every allocation has succeeded, so the sizes match the buffers
    // they describe.
    pixels = newPixels;
    pixelsBorrowed = false;
    bufferWidth = w;
    bufferHeight = h;
    return true;
}

// The size is given in logical terms, so a turned surface swaps it: 240 by 320 is stored as 320
// wide and 240 high. AttachAlpha does the same and overwrites the same two sizes, so both buffers
// must have equal dimensions.
bool CSurface::AttachPixels(void* buffer, int32_t w, int32_t h) {
    FreePixels();
    pixels = static_cast<uint8_t*>(buffer);
    bufferWidth = orientation != 0 ? h : w;
    bufferHeight = orientation != 0 ? w : h;
    return true;
}

bool CSurface::AttachAlpha(uint8_t* buffer, int32_t w, int32_t h) {
    FreeAlpha();
    alpha = buffer;
    bufferWidth = orientation != 0 ? h : w;
    bufferHeight = orientation != 0 ? w : h;
    return true;
}

bool CSurface::AttachPixelsBorrowed(void* buffer, int32_t w, int32_t h) {
    FreePixels();
    pixels = static_cast<uint8_t*>(buffer);
    bufferWidth = w;
    bufferHeight = h;
    // Set after FreePixels, which would otherwise skip releasing an owned buffer. From here on the
    // block belongs to the caller. Unlike AttachPixels, the size is taken as the buffer's own and
    // is not swapped.
    pixelsBorrowed = true;
    return true;
}

void CSurface::Clear(int32_t r, int32_t g, int32_t b) {
    if (pixels != nullptr) {
        clearRoutine(*this, r, g, b);
    }
}

// A shared 32-bit block is freed exactly once: FreePixels sees alpha still set and only clears its
// pointer, then FreeAlpha sees no pixels left and releases the block.
bool CSurface::FreeBuffers() {
    FreePixels();
    FreeAlpha();
    return true;
}

bool CSurface::FreeAlpha() {
    if (bytesPerPixel == 4) {
        // While pixels still point at the shared block, only the alpha pointer is dropped and the
        // block lives on.
        if (pixels == nullptr) {
            MemFree(alpha);
        }
    } else if (!alphaBorrowed) {
        MemFree(alpha);
    }
    alpha = nullptr;
    alphaBorrowed = false;
    return true;
}

bool CSurface::FreePixels() {
    if (pixelsBorrowed) {
        // Display memory stays where it is; only a new attach or Create replaces it.
        return true;
    }
    // With 4-byte pixels and alpha still set, the block stays allocated for FreeAlpha to release.
    if (bytesPerPixel != 4 || alpha == nullptr) {
        MemFree(pixels);
    }
    pixels = nullptr;
    return true;
}

// With a separate plane the mask itself is used but not owned, so the caller must keep it alive
// for as long as the surface refers to it. A 32-bit surface instead copies byte 3 of each 4-byte
// mask pixel into its own pixels, and the mask is not needed afterwards.
void CSurface::SetAlphaMask(uint8_t* mask) {
    if (bytesPerPixel != 4) {
        FreeAlpha();
        alpha = mask;
    } else {
        if (pixels != nullptr && mask != nullptr) {
            for (int32_t i = 0; i < PixelCount(); ++i) {
                pixels[4 * i + 3] = mask[4 * i + 3];
            }
        }
        alpha = pixels;
    }
    alphaBorrowed = true;
}

// 12 and 16 bits both take 2 bytes per pixel. The pixel format, the chosen routines and existing
// buffers stay as they are, so a new size only reaches the memory at the next Create.
void CSurface::SetBitsPerPixel(int32_t bits) {
    bitsPerPixel = bits;
    bytesPerPixel = bits < 24 ? 2 : (bits == 24 ? 3 : 4);
}

void CSurface::DrawHLine(int32_t x1, int32_t x2, int32_t y, int32_t r, int32_t g, int32_t b, int32_t a) {
    // Only the low byte counts: 256 becomes 0 and draws nothing, -1 becomes 255.
    a &= 0xFF;
    if (pixels == nullptr || y < 0 || y >= bufferHeight || bytesPerPixel != 2) {
        return;
    }
    // Ends are clamped to 0 and the width, not to the last column, because x2 is exclusive. A line
    // wholly outside collapses to an empty range.
    x1 = std::clamp(x1, 0, bufferWidth);
    x2 = std::clamp(x2, 0, bufferWidth);
    if (a == 0 || x1 >= x2) {
        return;
    }
    uint16_t* row = GetPixels16() + static_cast<std::ptrdiff_t>(y) * bufferWidth;
    if (pixelFormat == Rgb565) {
        HLine<Pixel565>(row, x1, x2, r, g, b, a);
    } else if (pixelFormat == Rgb444) {
        HLine<Pixel444>(row, x1, x2, r, g, b, a);
    }
}

void CSurface::DrawVLine(int32_t x, int32_t y1, int32_t y2, int32_t r, int32_t g, int32_t b, int32_t a) {
    a &= 0xFF;
    if (pixels == nullptr || x < 0 || x >= bufferWidth || bytesPerPixel != 2) {
        return;
    }
    y1 = std::clamp(y1, 0, bufferHeight);
    y2 = std::clamp(y2, 0, bufferHeight);
    if (a == 0 || y1 >= y2) {
        return;
    }
    // Points at row 0 of the column; VLine adds y times the stride.
    uint16_t* column = GetPixels16() + x;
    if (pixelFormat == Rgb565) {
        VLine<Pixel565>(column, bufferWidth, y1, y2, r, g, b, a);
    } else if (pixelFormat == Rgb444) {
        VLine<Pixel444>(column, bufferWidth, y1, y2, r, g, b, a);
    }
}

void CSurface::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) {
    int32_t x1, y1, x2, y2;
    MapCornersToBuffer(x, y, w, h, x1, y1, x2, y2);
    DrawHLine(x1, x2, y1, r, g, b, 255);
    // The far edges are exclusive: an unturned rectangle of 10 by 5 at the origin has its lower
    // line in row 4 and its right line in column 9. Each line is clipped on its own.
    DrawHLine(x1, x2, y2 - 1, r, g, b, 255);
    DrawVLine(x1, y1, y2, r, g, b, 255);
    DrawVLine(x2 - 1, y1, y2, r, g, b, 255);
}

void CSurface::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) {
    if (pixels == nullptr) {
        return;
    }
    int32_t x1, y1, x2, y2;
    MapCornersToBuffer(x, y, w, h, x1, y1, x2, y2);
    if (x1 > bufferWidth || y1 > bufferHeight || x2 < 0 || y2 < 0) {
        return;
    }
    // FillBufferRect does no clipping, so the limits are cut to the buffer here. A rectangle that
    // only touches the border ends up empty and writes nothing.
    FillBufferRect(std::max(x1, 0), std::max(y1, 0), std::min(x2, bufferWidth), std::min(y2, bufferHeight), r,
                   g, b);
}

void CSurface::FillBufferRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r, int32_t g,
                              int32_t b) {
    for (int32_t y = y1; y < y2; ++y) {
        uint8_t* row = pixels + (static_cast<std::ptrdiff_t>(y) * bufferWidth + x1) * bytesPerPixel;
        if (bytesPerPixel == 2) {
            std::fill_n(reinterpret_cast<uint16_t*>(row), std::max(x2 - x1, 0),
                        PackedColour(pixelFormat, r, g, b));
            continue;
        }
        // Byte formats store blue, green, red; a 32-bit pixel keeps its alpha byte.
        for (int32_t x = x1; x < x2; ++x, row += bytesPerPixel) {
            row[0] = static_cast<uint8_t>(b);
            row[1] = static_cast<uint8_t>(g);
            row[2] = static_cast<uint8_t>(r);
        }
    }
}

void CSurface::CopyTo(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h) {
    RegionClip clip;
    // Bytes are copied without conversion, so both surfaces need the same pixel layout. Positions
    // are buffer coordinates; orientation is not applied.
    if (pixels == nullptr || destination == nullptr || destination->pixels == nullptr ||
        destination->bytesPerPixel != bytesPerPixel) {
        return;
    }
    // A width or height below 1 stands for the whole source. The source offset is 0, so the
    // clipped range also serves as the source columns and rows.
    if (!ClipRegion(destination->bufferWidth, destination->bufferHeight, bufferWidth, bufferHeight, x, y,
                    w < 1 ? bufferWidth : w, h < 1 ? bufferHeight : h, 0, 0, clip)) {
        return;
    }
    // A 32-bit destination keeps its own alpha bytes, so those rows go pixel by pixel.
    const int32_t rowBytes = clip.Columns() * bytesPerPixel;
    for (int32_t j = clip.j0; j < clip.j1; ++j) {
        const uint8_t* from =
            pixels + (static_cast<std::ptrdiff_t>(j) * bufferWidth + clip.i0) * bytesPerPixel;
        uint8_t* to =
            destination->pixels +
            ((static_cast<std::ptrdiff_t>(y) + j) * destination->bufferWidth + x + clip.i0) * bytesPerPixel;
        if (bytesPerPixel != 4) {
            std::memcpy(to, from, static_cast<size_t>(rowBytes));
            continue;
        }
        for (int32_t i = 0; i < clip.Columns(); ++i) {
            std::memcpy(to + 4 * i, from + 4 * i, 3);
        }
    }
}

void CSurface::CopyAlphaTo(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h) {
    RegionClip clip;
    if (alpha == nullptr || destination == nullptr || destination->alpha == nullptr) {
        return;
    }
    if (!ClipRegion(destination->bufferWidth, destination->bufferHeight, bufferWidth, bufferHeight, x, y,
                    w < 1 ? bufferWidth : w, h < 1 ? bufferHeight : h, 0, 0, clip)) {
        return;
    }
    // Each side is addressed in its own layout: a 32-bit surface keeps alpha in byte 3 of its pixels.
    const int32_t fromStep = bytesPerPixel == 4 ? 4 : 1;
    const int32_t toStep = destination->bytesPerPixel == 4 ? 4 : 1;
    const int32_t fromOffset = fromStep == 4 ? 3 : 0;
    const int32_t toOffset = toStep == 4 ? 3 : 0;
    for (int32_t j = clip.j0; j < clip.j1; ++j) {
        const std::ptrdiff_t fromRow = static_cast<std::ptrdiff_t>(j) * bufferWidth;
        const std::ptrdiff_t toRow = (static_cast<std::ptrdiff_t>(y) + j) * destination->bufferWidth + x;
        for (int32_t i = clip.i0; i < clip.i1; ++i) {
            // Copying from a 32-bit to a 16-bit surface, pixel 5 is read from byte 5 * 4 + 3 = 23
            // and written to byte 5.
            destination->alpha[(toRow + i) * toStep + toOffset] =
                alpha[(fromRow + i) * fromStep + fromOffset];
        }
    }
}

void CSurface::CopySpanTo(CSurface* destination, int32_t sourceIndex, int32_t destinationIndex,
                          int32_t count) {
    if (pixels == nullptr || destination == nullptr || destination->pixels == nullptr ||
        destination->bytesPerPixel != bytesPerPixel || sourceIndex < 0 || destinationIndex < 0) {
        return;
    }
    // Indices count pixels from the start of the buffer, and the span may run over row ends.
    // Capping each index at the pixel count leaves zero instead of a negative rest: from index 90
    // of 100 pixels, a count of 20 becomes 10.
    count = std::min({count, PixelCount() - std::min(sourceIndex, PixelCount()),
                      destination->PixelCount() - std::min(destinationIndex, destination->PixelCount())});
    if (count > 0) {
        // Whole pixels are copied, so unlike CopyTo a 32-bit destination also takes over the alpha
        // bytes.
        std::memcpy(destination->pixels + static_cast<std::ptrdiff_t>(destinationIndex) * bytesPerPixel,
                    pixels + static_cast<std::ptrdiff_t>(sourceIndex) * bytesPerPixel,
                    static_cast<size_t>(count) * bytesPerPixel);
    }
}

void CSurface::WritePixels(int32_t x, int32_t y, const uint16_t* buffer, int32_t n) {
    if (pixels == nullptr || buffer == nullptr || bytesPerPixel != 2 || x < 0 || y < 0 || x >= bufferWidth ||
        y >= bufferHeight) {
        return;
    }
    const int32_t start = y * bufferWidth + x;
    // Only the end of the buffer limits the run, so a long one continues in the next row: in a 4
    // by 4 surface, starting at (3, 2) leaves room for 5 pixels.
    n = std::min(n, PixelCount() - start);
    if (n > 0) {
        std::memcpy(GetPixels16() + start, buffer, static_cast<size_t>(n) * 2);
    }
}

void CSurface::WriteAlpha(int32_t x, int32_t y, const uint8_t* buffer, int32_t n) {
    // Only a plane of one byte per pixel can take the run, so 32-bit surfaces are refused.
    if (alpha == nullptr || buffer == nullptr || bytesPerPixel == 4 || x < 0 || y < 0 || x >= bufferWidth ||
        y >= bufferHeight) {
        return;
    }
    const int32_t start = y * bufferWidth + x;
    n = std::min(n, PixelCount() - start);
    if (n > 0) {
        std::memcpy(alpha + start, buffer, static_cast<size_t>(n));
    }
}

void CSurface::MakeColorKey() {
    if (pixels == nullptr || alpha == nullptr) {
        return;
    }
    CSurfaceHost defaults;
    const ColourKeySettings key = (application != nullptr ? application : &defaults)->GetColourKeySettings();
    uint16_t colour = 1;
    if (bitsPerPixel == 16) {
        colour = Pixel565::FromRgb8(key.red, key.green, key.blue);
    } else if (bitsPerPixel == 12) {
        colour = Pixel444::FromRgb8(key.red, key.green, key.blue);
    }
    // Key stores are 16-bit; on wider pixels they stay inside the first half of the buffer.
    uint16_t* p = GetPixels16();
    for (int32_t i = 0; i < PixelCount(); ++i) {
        // Alpha becomes all or nothing: at a threshold of 128, 127 turns into the key colour and
        // 128 keeps its own.
        if (alpha[i] < key.threshold) {
            p[i] = colour;
        }
    }
    // Alpha can go only after the loop has read it. Without it a second call returns at the top,
    // and keyColour must hold the same packed value that was stored in the pixels.
    FreeAlpha();
    keyColour = colour;
    colourKeyed = true;
}

void CSurface::AdjustBrightness(int32_t amount) {
    // The amount is cut to 16 bits before the sign test, so 40000 becomes -25536 and is refused.
    amount = static_cast<int16_t>(amount);
    if (pixels == nullptr || amount < 0) {
        return;
    }
    if (pixelFormat == Rgb565) {
        Brighten<Pixel565>(GetPixels16(), PixelCount(), amount);
    } else if (pixelFormat == Rgb444) {
        Brighten<Pixel444>(GetPixels16(), PixelCount(), amount);
    }
}

void CSurface::AdjustHsv(int32_t dh, int32_t ds, int32_t dl) {
    // The shifts are cut to 16 bits as well, so 70000 acts as 4464. They apply to hue, saturation
    // and lightness, and 32-bit pixels are left unchanged.
    dh = static_cast<int16_t>(dh);
    ds = static_cast<int16_t>(ds);
    dl = static_cast<int16_t>(dl);
    if (pixels == nullptr) {
        return;
    }
    switch (pixelFormat) {
        case Rgb565:
            ShiftHsl16<Pixel565>(GetPixels16(), PixelCount(), dh, ds, dl);
            break;
        case Rgb555:
            ShiftHsl16<Pixel555>(GetPixels16(), PixelCount(), dh, ds, dl);
            break;
        case Rgb444:
            ShiftHsl16<Pixel444>(GetPixels16(), PixelCount(), dh, ds, dl);
            break;
        case Rgb24:
            ShiftHsl24(pixels, PixelCount(), dh, ds, dl);
            break;
        default:
            break;
    }
}

void CSurface::MapPointToBuffer(int32_t& x, int32_t& y) const {
    const int32_t lx = x;
    const int32_t ly = y;
    // In a buffer 320 wide and 240 high, logical (10, 20) becomes (20, 229) for orientation 1 and
    // (299, 10) for orientation 2. The copies are needed because x is overwritten before y is
    // computed.
    if (orientation == 1) {
        x = ly;
        y = bufferHeight - 1 - lx;
    } else if (orientation == 2) {
        x = bufferWidth - 1 - ly;
        y = lx;
    }
}

void CSurface::MapCornersToBuffer(int32_t x, int32_t y, int32_t w, int32_t h, int32_t& x1, int32_t& y1,
                                  int32_t& x2, int32_t& y2) const {
    x1 = x;
    y1 = y;
    x2 = x + w;
    y2 = y + h;
    MapPointToBuffer(x1, y1);
    MapPointToBuffer(x2, y2);
    // Turning reverses one axis, so the mapped corners can come out in the wrong order; callers
    // rely on x1 <= x2 and y1 <= y2.
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
}

void CSurface::MapRectToBuffer(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const {
    const int32_t lx = x, ly = y, lw = w, lh = h;
    if (orientation == 1) {
        x = ly;
        // The logical right edge becomes the top, so the width is subtracted too: in a buffer 240
        // high, x of 10 and width 30 give rows 200 to 229. Width and height then change places
        // below.
        y = bufferHeight - lw - lx;
    } else if (orientation == 2) {
        x = GetHeight() - ly - lh;
        y = lx;
    } else {
        return;
    }
    w = lh;
    h = lw;
}

// Finds the buffer position for this surface's top-left corner on the destination. This surface's
// orientation selects the mapping, and its own size is subtracted along the reversed axis.
void CSurface::MapDrawPosition(const CSurface& destination, int32_t& x, int32_t& y) const {
    const int32_t lx = x;
    const int32_t ly = y;
    if (orientation == 1) {
        x = ly;
        y = destination.GetBufferHeight() - lx - GetWidth();
    } else if (orientation == 2) {
        x = destination.GetHeight() - ly - GetHeight();
        y = lx;
    }
}

int32_t CSurface::SwapMirrorFlags(int32_t flags) const {
    if (orientation != 1 && orientation != 2) {
        return flags;
    }
    // On a turned buffer a mirror along logical x runs along buffer y, so bits 0 and 1 change
    // places: 1 becomes 2, 2 becomes 1 and 3 stays 3. Higher bits are dropped.
    return ((flags & 1) << 1) | ((flags >> 1) & 1);
}
