#include <cstddef>
#include <cstdint>

#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "fuzz/graphics/FuzzImageHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzInput(data, size, ".png");
    if (path.empty()) return 0;
    CFuzzImageHost upright(0);
    CFuzzImageHost rotated(1);
    delete LoadPng(&upright, path.c_str(), nullptr);
    CSurface* alpha = LoadPngAlpha(&rotated, path.c_str(), nullptr);
    if (alpha != nullptr) LoadPng(&rotated, path.c_str(), alpha);
    delete alpha;
    return 0;
}
