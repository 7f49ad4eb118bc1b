#pragma once

#include <cstdint>

#include "engine/graphics/PixelFormat.h"

class CSurface;

// What surfaces and the drawing helpers need from their owner. The application implements it; this base
// answers the engine's defaults, so a surface without an owner is a 240 x 320 RGB565 one, unrotated,
// keyed in magenta below alpha 128.
class CSurfaceHost {
public:
    virtual ~CSurfaceHost() = default;

    // Fills the description and answers its pixel format.
    virtual int32_t GetDefaultDisplayProperties(DisplayDescription& description);
    // 0 normal, 1 rotated by 90 degrees, 2 rotated by 270 degrees.
    virtual int32_t GetScreenOrientation() const;
    virtual ColourKeySettings GetColourKeySettings() const;
    // A new empty surface bound to this host; null when memory runs out.
    virtual CSurface* NewSurface();
};
