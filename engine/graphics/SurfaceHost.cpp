/*
 * Supplies the default answers of a surface owner, so an application overrides only those that
 * differ for it.
 */
#include "engine/graphics/SurfaceHost.h"

#include <new>

#include "engine/graphics/Surface.h"

int32_t CSurfaceHost::GetDefaultDisplayProperties(DisplayDescription& description) {
    // Overwrites the whole description, so no earlier field value survives the call.
    description = DisplayDescription{};
    return description.format;
}

int32_t CSurfaceHost::GetScreenOrientation() const {
    return 0;
}

ColourKeySettings CSurfaceHost::GetColourKeySettings() const {
    return ColourKeySettings{};
}

CSurface* CSurfaceHost::NewSurface() {
    return new (std::nothrow) CSurface(this);
}
