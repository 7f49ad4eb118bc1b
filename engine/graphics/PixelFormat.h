#pragma once

#include <cstdint>

// How one pixel is stored; chosen once per surface from the display description.
enum PixelFormat : int32_t {
    Rgb444 = 0,
    Rgb555 = 1,
    Rgb565 = 2,
    Rgb24 = 3,
    Rgb32 = 4,
};

// What the display reports about itself; every surface copies its bits per pixel and format from it.
struct DisplayDescription {
    int32_t width = 240;
    int32_t height = 320;
    int32_t xPitch = 2;
    int32_t yPitch = 480;
    int32_t bitsPerPixel = 16;
    int32_t format = Rgb565;
};

// The key colour and the alpha below which MakeColorKey turns a pixel into it.
struct ColourKeySettings {
    int32_t red = 255;
    int32_t green = 0;
    int32_t blue = 255;
    int32_t threshold = 128;
};
