/*
 * Rasterises simple shapes into an RGBA picture held in memory, with soft edges. Each shape method
 * hands Fill a bounding box and an inside test; Fill passes both to Paint with a constant colour,
 * and Paint turns the share of samples inside the shape into a coverage for Blend. Blend does the
 * compositing and the bounds check, so the drawing methods may run off the canvas. The colour and
 * noise helpers keep no state, so equal inputs give equal pixels.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples along each side of a pixel: 4 x 4 gives 16 tests, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;

uint8_t Channel(float v) {
    // Clamping comes before the narrowing cast, so a result such as 256 becomes 255 instead of
    // wrapping to 0.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

bool InsidePolygon(const std::vector<float>& xy, float x, float y) {
    bool inside = false;
    const size_t n = xy.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        // Even-odd rule: each edge crossed to the right of the point flips the answer. The uneven
        // comparison counts a vertex shared by two edges once, and it skips horizontal edges,
        // which would otherwise divide by zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace

Rgba WithAlpha(Rgba c, float alpha) {
    c.a = Channel(c.a * std::clamp(alpha, 0.0f, 1.0f));
    return c;
}

Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t), Channel(a.b + (b.b - a.b) * t),
            Channel(a.a + (b.a - a.a) * t)};
}

Rgba Shade(Rgba c, float amount) {
    // The target keeps c's alpha, so only the colour moves: a channel of 100 becomes 139 at 0.25
    // and 75 at -0.25.
    const Rgba target = amount >= 0 ? Rgba{255, 255, 255, c.a} : Rgba{0, 0, 0, c.a};
    return Mix(c, target, std::fabs(amount));
}

float SmoothStep(float edge0, float edge1, float x) {
    // The two edges must differ, as their distance is the divisor.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Hash01(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so both 0 and 1 can be reached.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Noise(float x, float y, uint32_t seed) {
    // Rounding down, not towards zero, keeps the lattice even across the origin: -0.5 lies in cell
    // -1 with a fraction of 0.5.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = SmoothStep(0, 1, x - ix), fy = SmoothStep(0, 1, y - iy);
    const float top = Hash01(ix, iy, seed) + (Hash01(ix + 1, iy, seed) - Hash01(ix, iy, seed)) * fx;
    const float bottom =
        Hash01(ix, iy + 1, seed) + (Hash01(ix + 1, iy + 1, seed) - Hash01(ix, iy + 1, seed)) * fx;
    return top + (bottom - top) * fy;
}

CCanvas::CCanvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), Rgba{0, 0, 0, 0}) {}

void CCanvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const float sa = c.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    Rgba& d = pixels[static_cast<size_t>(y * width + x)];
    const float da = d.a / 255.0f;
    // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha. A
    // half-covered white pixel over opaque black gives 128 at alpha 255; over an empty pixel it
    // stays pure white at alpha 128. The early return for sa <= 0 keeps this divisor above zero.
    const float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t t) { return Channel((s * sa + t * da * (1 - sa)) / oa); };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), Channel(oa * 255)};
}

void CCanvas::Paint(float x0, float y0, float x1, float y1, const Shape& shape,
                    const std::function<Rgba(float, float)>& colour) {
    // The box is clipped to the canvas first, and parts of the shape outside the box are never
    // sampled, so callers must pass a box that encloses the shape.
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(width, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(height, static_cast<int>(std::ceil(y1)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    if (shape(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++hits;
                }
            }
            if (hits > 0)
                Blend(x, y, colour(x + 0.5f, y + 0.5f), static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

void CCanvas::Fill(float x0, float y0, float x1, float y1, const Shape& shape, Rgba c) {
    Paint(x0, y0, x1, y1, shape, [c](float, float) { return c; });
}

void CCanvas::FillRect(float x, float y, float w, float h, Rgba c) {
    Fill(
        x, y, x + w, y + h,
        [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; }, c);
}

void CCanvas::FillRoundRect(float x, float y, float w, float h, float radius, Rgba c) {
    Fill(
        x, y, x + w, y + h,
        [=](float px, float py) {
            // Distance past the corner circles' centres, zero along the straight sides, so the
            // radius test only bites in the corners.
            const float dx = std::max({x + radius - px, 0.0f, px - (x + w - radius)});
            const float dy = std::max({y + radius - py, 0.0f, py - (y + h - radius)});
            return px >= x && px < x + w && py >= y && py < y + h && dx * dx + dy * dy <= radius * radius;
        },
        c);
}

void CCanvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    Fill(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](float px, float py) {
            const float dx = (px - cx) / rx, dy = (py - cy) / ry;
            return dx * dx + dy * dy <= 1;
        },
        c);
}

void CCanvas::FillPolygon(const std::vector<float>& xy, Rgba c) {
    // Needs at least one point, since the first pair seeds the box.
    float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        x0 = std::min(x0, xy[i]);
        x1 = std::max(x1, xy[i]);
        y0 = std::min(y0, xy[i + 1]);
        y1 = std::max(y1, xy[i + 1]);
    }
    Fill(
        x0, y0, x1, y1, [&xy](float px, float py) { return InsidePolygon(xy, px, py); }, c);
}

void CCanvas::Line(float x0, float y0, float x1, float y1, float thickness, Rgba c) {
    const float r = thickness / 2, dx = x1 - x0, dy = y1 - y0;
    // The floor avoids dividing by zero when both ends coincide; the line then becomes a round
    // dot.
    const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
    Fill(
        std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
        [=](float px, float py) {
            // The nearest point on the segment, clamped to its ends, which rounds them off.
            const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0f, 1.0f);
            const float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
            return ex * ex + ey * ey <= r * r;
        },
        c);
}

void CCanvas::Draw(const CCanvas& other, int x, int y) {
    for (int sy = 0; sy < other.height; ++sy) {
        for (int sx = 0; sx < other.width; ++sx)
            Blend(x + sx, y + sy, other.Get(sx, sy), 1.0f);
    }
}
