#pragma once

#include <cstdint>

#include "engine/graphics/Surface.h"

// The per-format routines a surface picks once, when it is constructed.
struct SurfaceRoutines {
    int32_t bytesPerPixel;
    CSurface::StretchRoutine stretch;
    CSurface::AlphaRoutine alpha;
    CSurface::MaskRoutine mask;
    CSurface::MaskRoutine fastMask;
    CSurface::ClearRoutine clear;
};

// An unknown format code gets the Rgb565 routines.
const SurfaceRoutines& RoutinesForFormat(int32_t format);
