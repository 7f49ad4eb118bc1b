/*
 * Turns and scales 5-6-5 sprites, onto another surface or into a new one. An angle is wrapped into
 * one turn and looked up in sine and cosine tables. The turned corners give a destination box, and
 * an inverse mapping walks that box pixel by pixel, asking a bilinear sampler for colour and alpha
 * at the matching source position. The tables must be built before anything is drawn or made, and
 * drawing also needs the rotator enabled, which it is not at construction.
 */
#include "engine/graphics/SpriteRotator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "engine/core/Memory.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"

namespace {

// Clears the 8 fraction bits of a 24.8 value, rounding towards negative infinity: -1 becomes -256,
// a whole pixel.
constexpr int64_t kWholeMask = ~int64_t{255};
constexpr uint32_t kSpreadMask = 0x07E0F81Fu;

// Green in the upper half, red and blue in the lower, with room for a weight of up to 16 per channel.
uint32_t Spread(uint16_t p) {
    return (p | (static_cast<uint32_t>(p) << 16)) & kSpreadMask;
}
// Expects a value already masked with kSpreadMask; leftover fraction bits would otherwise fold
// into a neighbouring channel.
uint16_t Unspread(uint32_t v) {
    return static_cast<uint16_t>((v | (v >> 16)) & 0xFFFF);
}

// The remainder keeps the sign of the dividend, so a negative angle needs one turn added: -23040
// becomes 69120. The 64-bit parameter lets callers negate any 32-bit angle without overflow.
int32_t WrapAngle(int64_t angle) {
    const int64_t wrapped = angle % CSpriteRotator::kFullTurn;
    return static_cast<int32_t>(wrapped < 0 ? wrapped + CSpriteRotator::kFullTurn : wrapped);
}

int32_t RoundedTableValue(double v) {
    return static_cast<int32_t>(v > 0 ? v + 0.5 : v - 0.5);
}

// The turned and scaled source's corners around (x, y), in 24.8.
struct Box {
    int64_t minX, maxX, minY, maxY;
};

Box CornerBox(int32_t sourceWidth, int32_t sourceHeight, int64_t s, int64_t c, int32_t scale, int64_t x,
              int64_t y) {
    // Half extents are in whole pixels and the shift rounds down, so a width of 5 spans -3 to 2.
    // Multiplying them by the 8.8 sine or cosine yields 24.8 directly.
    int64_t extents[4] = {(-sourceWidth) >> 1, sourceWidth >> 1, (-sourceHeight) >> 1, sourceHeight >> 1};
    if (scale != 256) {
        for (int64_t& e : extents) {
            e = (e * scale) >> 8;
        }
    }
    Box box{INT64_MAX, INT64_MIN, INT64_MAX, INT64_MIN};
    for (int32_t ix = 0; ix < 2; ++ix) {
        for (int32_t iy = 2; iy < 4; ++iy) {
            const int64_t cx = extents[ix];
            const int64_t cy = extents[iy];
            const int64_t cornerX = x + ((c * cx) & kWholeMask) - ((s * cy) & kWholeMask);
            const int64_t cornerY = y + ((s * cx) & kWholeMask) + ((c * cy) & kWholeMask);
            box = {std::min(box.minX, cornerX), std::max(box.maxX, cornerX), std::min(box.minY, cornerY),
                   std::max(box.maxY, cornerY)};
        }
    }
    return box;
}

// The inverse mapping in 16.16: where in the source each destination pixel of the box samples.
struct InverseMap {
    int64_t u, v, columnU, columnV, rowU, rowV;
};

bool MakeInverseMap(int64_t dx, int64_t dy, int64_t s, int64_t c, int32_t scale, int32_t sourceWidth,
                    int32_t sourceHeight, InverseMap& map) {
    // Rotates the offset from the sprite's centre backwards. A 24.8 offset times an 8.8 table
    // value is 16.16, and one destination pixel is 256 in 24.8, hence the factor 256 in the steps.
    map = {dy * s + dx * c, dy * c - dx * s, c * 256, -s * 256, s * 256, c * 256};
    if (scale != 256) {
        if (scale < 16) {
            return false;
        }
        // Dividing by the scale undoes the enlargement: at 512 the divisor is 32, so a step of
        // 65536 becomes 32768, half a source pixel. Below 16 the divisor would be zero, which the
        // test above prevents.
        const int64_t divisor = scale >> 4;
        for (int64_t* value : {&map.u, &map.v, &map.columnU, &map.columnV, &map.rowU, &map.rowV}) {
            *value = (*value * 16) / divisor;
        }
    }
    // Half the source size in 16.16 moves the origin from the centre to the top-left corner.
    map.u += int64_t{sourceWidth} * 32768;
    map.v += int64_t{sourceHeight} * 32768;
    return true;
}

struct Sample {
    uint16_t colour;
    uint32_t alpha;
};

// Four neighbours weighted in sixteenths, read straight from the source's buffers. With clampEdges a
// neighbour past the last column or row is the edge pixel itself; without it such a position has no sample.
class CBilinearSampler {
public:
    explicit CBilinearSampler(const CSurface& source)
        : pixelsData(source.GetPixels16()),
          alphaData(source.GetAlpha()),
          sourceWidth(source.GetBufferWidth()),
          sourceHeight(source.GetBufferHeight()) {}

    // False where the position has no sample; when drawing (clampEdges) also where its alpha is 8 or less,
    // before any colour work.
    bool Sample(int64_t u, int64_t v, bool clampEdges, Sample& out) const {
        // The position is moved back half a pixel to find the upper-left neighbour: u of 98304, or
        // 1.5, gives column 1. Values under half a pixel shift down to a negative index and are
        // rejected.
        const int64_t sx = (u - 32768) >> 16;
        const int64_t sy = (v - 32768) >> 16;
        if (sx < 0 || sy < 0 || sx >= sourceWidth || sy >= sourceHeight) {
            return false;
        }
        const bool hasRight = sx + 1 < sourceWidth;
        const bool hasBelow = sy + 1 < sourceHeight;
        if (!clampEdges && (!hasRight || !hasBelow)) {
            return false;
        }
        const uint32_t wx = 255 - static_cast<uint32_t>((u >> 8) & 255);
        const uint32_t wy = 255 - static_cast<uint32_t>((v >> 8) & 255);
        // Splits a weight of 16 among the four neighbours. The last takes what rounding down left
        // over, so the total stays exact: with both fractions at 128 the shares are 3, 4, 4 and 5.
        const uint32_t w0 = (wx * wy) >> 8;
        const uint32_t own = w0 >> 4;
        const uint32_t right = (wy - w0) >> 4;
        const uint32_t below = (wx - w0) >> 4;
        const uint32_t belowRight = 16 - own - right - below;
        const std::ptrdiff_t i0 = static_cast<std::ptrdiff_t>(sy) * sourceWidth + sx;
        const std::ptrdiff_t i1 = i0 + (hasRight ? 1 : 0);
        const std::ptrdiff_t i2 = i0 + (hasBelow ? sourceWidth : 0);
        const std::ptrdiff_t i3 = i2 + (hasRight ? 1 : 0);
        out.alpha = alphaData == nullptr ? 0
                                         : ((alphaData[i0] * own + alphaData[i1] * right +
                                             alphaData[i2] * below + alphaData[i3] * belowRight) >>
                                            4) &
                                               0xFF;
        if (clampEdges && out.alpha <= 8) {
            return false;
        }
        if (pixelsData != nullptr) {
            // With weights adding up to 16 the largest green sum is 63 * 16 = 1008, which fits the
            // gap above the channel, so nothing carries into another one.
            const uint32_t sum = Spread(pixelsData[i0]) * own + Spread(pixelsData[i1]) * right +
                                 Spread(pixelsData[i2]) * below + Spread(pixelsData[i3]) * belowRight;
            out.colour = Unspread((sum >> 4) & kSpreadMask);
        }
        return true;
    }

private:
    const uint16_t* pixelsData;
    const uint8_t* alphaData;
    int64_t sourceWidth;
    int64_t sourceHeight;
};

void PutSample(uint16_t& pixel, const Sample& sample) {
    if (sample.alpha <= 8) {
        return;
    }
    if (sample.alpha >= 245) {
        pixel = sample.colour;
        return;
    }
    // An alpha of 128 gives k = 8, an even mix; k is at most 15 here, so the old pixel keeps some
    // share.
    const uint32_t k = sample.alpha >> 4;
    pixel = Unspread(((Spread(pixel) * (16 - k) + Spread(sample.colour) * k) >> 4) & kSpreadMask);
}

// Each row is rendered into temporaries and stored whole; positions without all four samples stay
// transparent.
bool RenderRotatedRows(const CSurface& source, CSurface& surface, const InverseMap& map) {
    // Create supplies both planes, so one that the source lacks is dropped here. The later
    // WritePixels or WriteAlpha call then does nothing for it.
    if (source.GetPixels() == nullptr) {
        surface.FreePixels();
    }
    if (source.GetAlpha() == nullptr) {
        surface.FreeAlpha();
    }
    const int32_t width = surface.GetBufferWidth();
    auto* rowPixels = static_cast<uint16_t*>(MemAlloc(width * 2));
    auto* rowAlpha = static_cast<uint8_t*>(MemAlloc(width));
    const bool ready = rowPixels != nullptr && rowAlpha != nullptr;
    const CBilinearSampler sampler(source);
    for (int32_t j = 0; ready && j < surface.GetBufferHeight(); ++j) {
        int64_t u = map.u + j * map.rowU;
        int64_t v = map.v + j * map.rowV;
        for (int32_t i = 0; i < width; ++i, u += map.columnU, v += map.columnV) {
            Sample sample{0, 0};
            if (!sampler.Sample(u, v, false, sample)) {
                sample = Sample{0, 0};
            }
            rowPixels[i] = sample.colour;
            rowAlpha[i] = static_cast<uint8_t>(sample.alpha);
        }
        surface.WritePixels(0, j, rowPixels, width);
        surface.WriteAlpha(0, j, rowAlpha, width);
    }
    MemFree(rowPixels);
    MemFree(rowAlpha);
    return ready;
}

}  // namespace

// angleFactor is the number of table steps per angle unit in 16.16, since 4096 / 5760 equals 65536
// / 92160. For 360 steps it is 256.
CSpriteRotator::CSpriteRotator(CSurfaceHost* host, int32_t stepCount)
    : application(host), steps(stepCount), angleFactor((stepCount * 4096) / 5760) {}

CSpriteRotator::~CSpriteRotator() {
    MemFree(sineTable);
    MemFree(cosineTable);
}

bool CSpriteRotator::BuildTables() {
    if (steps < 1) {
        return false;
    }
    MemFree(sineTable);
    MemFree(cosineTable);
    sineTable = static_cast<int32_t*>(MemAlloc(steps * static_cast<int32_t>(sizeof(int32_t))));
    cosineTable = static_cast<int32_t*>(MemAlloc(steps * static_cast<int32_t>(sizeof(int32_t))));
    if (sineTable == nullptr || cosineTable == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < steps; ++i) {
        // Entry i stands for i / steps of a full turn, in radians. Values are stored with 256 for
        // 1.0, so with 360 steps sine entry 30 is 128.
        const double t = (i * 360.0 / steps) * 0.017453292519444445;
        sineTable[i] = RoundedTableValue(256.0 * std::sin(t));
        cosineTable[i] = RoundedTableValue(256.0 * std::cos(t));
    }
    return true;
}

// Needs an angle from 0 to just under kFullTurn. As angleFactor is rounded down, the result stays
// below steps: with 360 steps, 23040 gives 256 * 23040 >> 16 = 90.
int32_t CSpriteRotator::AngleToIndex(int32_t angle) const {
    return static_cast<int32_t>((int64_t{angleFactor} * angle) >> 16);
}

void CSpriteRotator::DrawRotated(CSurface* source, CSurface* destination, int32_t x, int32_t y, int32_t angle,
                                 int32_t scale) {
    if (source == nullptr || destination == nullptr) {
        return;
    }
    const int32_t screenOrientation = application != nullptr ? application->GetScreenOrientation() : 0;
    if (screenOrientation == 1 || screenOrientation == 2) {
        const int32_t lx = x;
        const int32_t ly = y;
        // Positions are 24.8, so the 256 taken off is one pixel: in a buffer 320 high, orientation
        // 1 turns a logical x of 10 pixels into row 309.
        if (destination->GetOrientation() == 1) {
            x = ly;
            y = destination->GetBufferHeight() * 256 - lx - 256;
        } else if (destination->GetOrientation() == 2) {
            x = destination->GetBufferWidth() * 256 - ly - 256;
            y = lx;
        }
    }
    // Angles outside one turn either way are folded in too, so the table index always stays inside the table.
    DrawScaledRotated(*source, *destination, x, y, WrapAngle(-int64_t{angle}), scale);
}

void CSpriteRotator::DrawRotatedPivot(CSurface* source, CSurface* destination, int32_t x, int32_t y,
                                      int32_t angle, int32_t px, int32_t py, int32_t scale) {
    if (source == nullptr || sineTable == nullptr) {
        return;
    }
    const int32_t index = AngleToIndex(WrapAngle(-int64_t{angle}));
    const int64_t s = sineTable[index];
    const int64_t c = cosineTable[index];
    const int64_t ox = ((int64_t{source->GetWidth()} * 256) >> 1) - px;
    const int64_t oy = ((int64_t{source->GetHeight()} * 256) >> 1) - py;
    // The vector from pivot to centre is turned and scaled like the sprite, so that DrawRotated
    // can place the centre. With a width of 20, px of 0, no turn and scale 512, x grows by 5120,
    // or 20 pixels.
    x += static_cast<int32_t>(((((ox * c) >> 8) - ((oy * s) >> 8)) * scale) >> 8);
    y += static_cast<int32_t>(((((oy * c) >> 8) + ((ox * s) >> 8)) * scale) >> 8);
    DrawRotated(source, destination, x, y, angle, scale);
}

void CSpriteRotator::DrawRotatedPivotEx(CSurface* source, CSurface* destination, int32_t x, int32_t y,
                                        int32_t angle, int32_t px, int32_t py, int32_t scale, int32_t gate) {
    if (gate >= 0) {
        DrawRotatedPivot(source, destination, x, y, angle, px, py, scale);
    }
}

void CSpriteRotator::DrawScaledRotated(const CSurface& source, CSurface& destination, int32_t x, int32_t y,
                                       int32_t theta, int32_t scale) const {
    if (scale < 1 || enabled == 0 || sineTable == nullptr || source.GetPixels() == nullptr ||
        source.GetAlpha() == nullptr || destination.GetPixels() == nullptr ||
        source.GetPixelFormat() != Rgb565 || destination.GetBytesPerPixel() != 2) {
        return;
    }
    const int32_t index = AngleToIndex(theta);
    const int64_t s = sineTable[index];
    const int64_t c = cosineTable[index];
    // Dropping the fraction puts the box corners exactly on destination pixels, where the inverse
    // map has to start.
    const int64_t cx = x & kWholeMask;
    const int64_t cy = y & kWholeMask;
    Box box = CornerBox(source.GetBufferWidth(), source.GetBufferHeight(), s, c, scale, cx, cy);
    const int64_t dw = destination.GetBufferWidth();
    const int64_t dh = destination.GetBufferHeight();
    if (box.minX >= dw * 256 || box.minY >= dh * 256 || box.maxX < 0 || box.maxY < 0) {
        return;
    }
    // Clipping comes before the inverse map is made, because the map starts at the clipped
    // top-left corner; the write loop can then do without bounds tests.
    box.minX = std::max<int64_t>(box.minX, 0);
    box.minY = std::max<int64_t>(box.minY, 0);
    box.maxX = box.maxX >= dw * 256 ? (dw - 1) * 256 : box.maxX;
    box.maxY = box.maxY >= dh * 256 ? (dh - 1) * 256 : box.maxY;
    InverseMap map;
    if (!MakeInverseMap(box.minX - cx, box.minY - cy, s, c, scale, source.GetBufferWidth(),
                        source.GetBufferHeight(), map)) {
        return;
    }
    const int64_t left = box.minX >> 8;
    const int64_t top = box.minY >> 8;
    const int64_t columns = (box.maxX >> 8) - left + 1;
    const int64_t rows = (box.maxY >> 8) - top + 1;
    const CBilinearSampler sampler(source);
    for (int64_t j = 0; j < rows; ++j) {
        uint16_t* row = destination.GetPixels16() + (top + j) * dw + left;
        int64_t u = map.u + j * map.rowU;
        int64_t v = map.v + j * map.rowV;
        for (int64_t i = 0; i < columns; ++i, u += map.columnU, v += map.columnV) {
            Sample sample;
            if (sampler.Sample(u, v, true, sample)) {
                PutSample(row[i], sample);
            }
        }
    }
}

// Unlike DrawRotated this does not negate the angle, so a positive angle turns the copy the other
// way. The enabled flag is not consulted, and one missing plane is accepted.
CSurface* CSpriteRotator::MakeRotatedSurface(CSurface* source, int32_t angle, int32_t scale) {
    if (source == nullptr || scale < 16 || sineTable == nullptr ||
        (source->GetPixels() == nullptr && source->GetAlpha() == nullptr) ||
        source->GetBytesPerPixel() != 2) {
        return nullptr;
    }
    const int32_t index = AngleToIndex(WrapAngle(angle));
    const int64_t s = sineTable[index];
    const int64_t c = cosineTable[index];
    const Box box = CornerBox(source->GetBufferWidth(), source->GetBufferHeight(), s, c, scale, 0, 0);
    const int64_t width = (box.maxX >> 8) - (box.minX >> 8) + 1;
    const int64_t height = (box.maxY >> 8) - (box.minY >> 8) + 1;
    InverseMap map;
    // The limit keeps the casts and the width * 2 row allocation within 32 bits.
    if (width > INT32_MAX / 2 || height > INT32_MAX / 2 ||
        !MakeInverseMap(box.minX, box.minY, s, c, scale, source->GetBufferWidth(), source->GetBufferHeight(),
                        map)) {
        return nullptr;
    }
    CSurface* surface =
        application != nullptr ? application->NewSurface() : new (std::nothrow) CSurface(nullptr);
    // The tests run in order, so Create is only reached with a surface and rendering only with its
    // buffers. A failure releases the unfinished surface.
    if (surface == nullptr || !surface->Create(static_cast<int32_t>(width), static_cast<int32_t>(height)) ||
        !RenderRotatedRows(*source, *surface, map)) {
        ReleaseOwned(surface);
        return nullptr;
    }
    return surface;
}
