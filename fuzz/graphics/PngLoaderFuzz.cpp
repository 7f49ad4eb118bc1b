/*
 * Loads one file as a whole picture, as alpha alone, and as a picture given that alpha surface,
 * the last two with another orientation. The pictures themselves are not checked.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "fuzz/core/FuzzFile.h"
#include "fuzz/graphics/FuzzImageHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CFuzzFile input("image.png");
    if (!input.Write(data, size)) return 0;
    const std::string& path = input.path;
    CFuzzImageHost upright(0);
    CFuzzImageHost rotated(1);
    // A failed load may give null, which delete accepts.
    delete LoadPng(&upright, path.c_str(), nullptr);
    CSurface* alpha = LoadPngAlpha(&rotated, path.c_str(), nullptr);
    if (alpha != nullptr) LoadPng(&rotated, path.c_str(), alpha);
    delete alpha;
    return 0;
}
