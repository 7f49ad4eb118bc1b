#pragma once

#include <cstdint>

#include "engine/ui/Application.h"

// The surface the widgets draw into: their application's back buffer; null without an application.
inline CSurface* BackBufferOf(const CUiNode& node) {
    return node.owner != nullptr ? node.owner->backBuffer : nullptr;
}

// The alpha offset a picture is drawn with at an element's effective alpha (8.8): 0 opaque, -255 unseen.
inline int32_t AlphaOffset(int32_t effectiveAlpha) {
    return (effectiveAlpha >> 8) - 255;
}

// The alpha value 0 to 255 a text is drawn with.
inline int32_t TextAlpha(int32_t effectiveAlpha) {
    return effectiveAlpha >> 8;
}
