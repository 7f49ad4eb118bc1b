/*
 * Gives the surface tests a fake display host and helpers that build a surface and reach straight
 * into its buffers. CTestHost decides format and orientation, MakeSurface creates a surface on it,
 * and the pixel helpers then read or write by buffer position, without applying the orientation.
 * The pixel helpers assume 16-bit pixels and check no bounds.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/PackedPixel.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"

// A host that reports the format and orientation a test asks for.
class CTestHost : public CSurfaceHost {
public:
    explicit CTestHost(int32_t format = Rgb565, int32_t orientation = 0)
        : format_(format), orientation_(orientation) {}
    int32_t GetDefaultDisplayProperties(DisplayDescription& description) override {
        description = DisplayDescription{};
        description.format = format_;
        // Indexed by the format constant, so the constants must run from 0 to 4 in this order of
        // depths; a new format needs an entry here.
        const int32_t bits[] = {12, 15, 16, 24, 32};
        description.bitsPerPixel = bits[format_];
        return format_;
    }
    int32_t GetScreenOrientation() const override { return orientation_; }

private:
    int32_t format_;
    int32_t orientation_;
};

inline std::unique_ptr<CSurface> MakeSurface(int32_t w, int32_t h, CSurfaceHost* host = nullptr) {
    auto surface = std::make_unique<CSurface>(host);
    // Null tells the caller that Create failed. The move is needed because a conditional
    // expression would otherwise copy the unique_ptr, which cannot be copied.
    return surface->Create(w, h) ? std::move(surface) : nullptr;
}

// Takes channel values already reduced to 565, so white is (31, 63, 31).
inline uint16_t Rgb(uint32_t r5, uint32_t g6, uint32_t b5) {
    return Pixel565::Pack(r5, g6, b5);
}

inline uint16_t& PixelAt(CSurface& s, int32_t x, int32_t y) {
    return s.GetPixels16()[y * s.GetBufferWidth() + x];
}
inline uint8_t& AlphaAt(CSurface& s, int32_t x, int32_t y) {
    // Expects one alpha byte per pixel in a plane of its own; it cannot be used after
    // MakeColorKey, which removes the plane.
    return s.GetAlpha()[y * s.GetBufferWidth() + x];
}

inline void FillPixels(CSurface& s, uint16_t value) {
    for (int32_t i = 0; i < s.PixelCount(); ++i) {
        s.GetPixels16()[i] = value;
    }
}

// A picture of which buffer pixels differ from a background value: '#' changed, '.' not, rows joined by '|'.
inline std::string ChangedPixels(const CSurface& s, uint16_t background) {
    std::string out;
    for (int32_t y = 0; y < s.GetBufferHeight(); ++y) {
        for (int32_t x = 0; x < s.GetBufferWidth(); ++x) {
            out += s.GetPixels16()[y * s.GetBufferWidth() + x] != background ? '#' : '.';
        }
        // The bar goes between rows, not after the last, so a blank 2 x 2 surface reads "..|..".
        out += y + 1 < s.GetBufferHeight() ? "|" : "";
    }
    return out;
}
