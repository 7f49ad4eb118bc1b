/*
 * Takes one file through three loading paths: colour, alpha for that colour surface, and drawing
 * into an existing surface with another orientation. The pictures are not checked; only a crash
 * fails the run.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "fuzz/core/FuzzFile.h"
#include "fuzz/graphics/FuzzImageHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CFuzzFile input("image.jpg");
    if (!input.Write(data, size)) return 0;
    const std::string& path = input.path;
    CFuzzImageHost upright(0);
    CFuzzImageHost rotated(2);
    CSurface* colour = LoadJpegColor(&upright, path.c_str(), nullptr);
    if (colour != nullptr) LoadJpegAlpha(&upright, path.c_str(), colour);
    delete colour;
    CSurface target(&rotated);
    // The -3 places the picture partly outside the target.
    if (target.Create(24, 40)) LoadJpegIntoSurface(&rotated, path.c_str(), &target, -3, 5);
    return 0;
}
