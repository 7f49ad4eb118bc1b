#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

// Colour c with its alpha scaled by a coverage in 0..1.
Rgba WithAlpha(Rgba c, float alpha);
// Linear mix of a and b, t in 0..1.
Rgba Mix(Rgba a, Rgba b, float t);
// Brighter (positive) or darker (negative) by a share of the way to white or black.
Rgba Shade(Rgba c, float amount);

// Tells whether a point in canvas pixels (pixel centres at +0.5) lies inside a shape.
using Shape = std::function<bool(float x, float y)>;

// An RGBA picture that shapes are painted onto with anti-aliased edges ("over" compositing).
class CCanvas {
public:
    CCanvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    Rgba Get(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    void Set(int x, int y, Rgba c) { pixels[static_cast<size_t>(y * width + x)] = c; }
    // Composites c over the pixel with the given coverage; points outside the canvas are ignored.
    void Blend(int x, int y, Rgba c, float coverage);

    // Paints every pixel of the box whose samples fall in the shape, the colour chosen per pixel.
    void Paint(float x0, float y0, float x1, float y1, const Shape& shape,
               const std::function<Rgba(float x, float y)>& colour);
    void Fill(float x0, float y0, float x1, float y1, const Shape& shape, Rgba c);

    void FillRect(float x, float y, float w, float h, Rgba c);
    void FillRoundRect(float x, float y, float w, float h, float radius, Rgba c);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void FillPolygon(const std::vector<float>& xy, Rgba c);
    void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
    // Draws another canvas over this one at (x, y).
    void Draw(const CCanvas& other, int x, int y);

    const std::vector<Rgba>& Pixels() const { return pixels; }

private:
    int width;
    int height;
    std::vector<Rgba> pixels;
};

// Smooth value noise in 0..1 with a period of about one unit; the same inputs always give the same value.
float Noise(float x, float y, uint32_t seed);
// A hash of integers in 0..1, for speckles.
float Hash01(int x, int y, uint32_t seed);
float SmoothStep(float edge0, float edge1, float x);
