#pragma once

#include <cmath>

#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

// What the tutor's pictures share: each is painted in the size and frame of a character portrait, most over
// the portraits' sky and road, some with small settlers in hats.
namespace portrait {

// An ellipse's outline, as a see-through picture draws a ring round what it points at.
inline void Ring(CCanvas& c, float s, float cx, float cy, float rx, float ry, float thickness, Rgba colour) {
    constexpr int kSegments = 48;
    constexpr float kTurn = 6.2831853f;
    for (int i = 0; i < kSegments; ++i) {
        const float a = kTurn * static_cast<float>(i) / kSegments;
        const float b = kTurn * static_cast<float>(i + 1) / kSegments;
        c.Line((cx + rx * std::cos(a)) * s, (cy + ry * std::sin(a)) * s, (cx + rx * std::cos(b)) * s,
               (cy + ry * std::sin(b)) * s, thickness * s, colour);
    }
}

// The side of a portrait in QVGA pixels.
constexpr int kSize = 40;

// A small figure in a hat, its feet at (x, y) in portrait units.
inline void Figure(CCanvas& c, float s, float x, float y, Rgba coat) {
    using namespace palette;
    c.FillEllipse(x * s, (y - 1) * s, 4 * s, 1.5f * s, kShadow);
    c.FillRect((x - 2.5f) * s, (y - 9) * s, 5 * s, 8 * s, coat);
    c.FillRect((x - 2) * s, (y - 2) * s, 1.5f * s, 2 * s, kInk);
    c.FillRect((x + 0.5f) * s, (y - 2) * s, 1.5f * s, 2 * s, kInk);
    c.FillEllipse(x * s, (y - 11.5f) * s, 2.2f * s, 2.4f * s, kSkin);
    c.FillRect((x - 4) * s, (y - 14) * s, 8 * s, 1.2f * s, kLeather);
    c.FillRect((x - 2.2f) * s, (y - 16.5f) * s, 4.4f * s, 2.6f * s, kLeather);
}

// Sky over a strip of road, as behind every portrait.
inline CCanvas Backdrop(int scale) {
    using namespace palette;
    const float s = static_cast<float>(scale), size = kSize * s;
    CCanvas c(kSize * scale, kSize * scale);
    c.Paint(
        0, 0, size, size, [](float, float) { return true; },
        [size](float, float y) { return Mix(Shade(kSky, 0.2f), kSand, y / size); });
    c.FillRect(0, size * 0.72f, size, size * 0.28f, Shade(kPackedDirt, 0.1f));
    return c;
}

// The portraits' dark wooden frame, one QVGA pixel wide.
inline CCanvas Framed(CCanvas c, int scale) {
    for (int i = 0; i < scale; ++i) {
        const int e = kSize * scale - 1 - i;
        for (int k = 0; k < kSize * scale; ++k) {
            c.Set(k, i, palette::kDarkWood);
            c.Set(k, e, palette::kDarkWood);
            c.Set(i, k, palette::kDarkWood);
            c.Set(e, k, palette::kDarkWood);
        }
    }
    return c;
}

}  // namespace portrait
