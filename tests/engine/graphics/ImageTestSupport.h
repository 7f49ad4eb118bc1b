#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FileContext.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"

class CImageResourceList;

// An application stand-in for the picture code: plain files (no packs) under `imageFolder`, surfaces in the
// orientation the test asks for.
class CImageTestHost : public CImageHost, public CSurfaceHost, public CFileContext {
public:
    explicit CImageTestHost(int32_t screenOrientation = 0);

    CSurfaceHost* GetSurfaceHost() override { return this; }
    CFileContext* GetFileContext() override { return this; }
    void GetImageDirectory(CHeapString& out) override { out = imageFolder.c_str(); }
    CImageResourceList* GetImageList() override { return bank; }
    void GetSaveDirectory(CHeapString& folder) override { folder = imageFolder.c_str(); }
    int32_t GetScreenOrientation() const override { return orientation; }

    int32_t orientation;
    std::string imageFolder;
    CImageResourceList* bank = nullptr;
};

// A folder of this test run, made once, with a trailing slash.
const std::string& FixtureFolder();
std::string FixturePath(const std::string& name);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Writes raw samples ("rgba", "rgb" or "gray", 8 bits each) and has ImageMagick turn them into `output`
// (an ImageMagick output name such as "PNG32:name.png", relative to the fixture folder) with `options`.
bool MakeImage(const std::string& output, int32_t w, int32_t h, const char* samples,
               const std::vector<uint8_t>& bytes, const std::string& options = "");

// The 8-bit colour of a pixel, read at logical position (x, y) whatever the surface's orientation.
struct Rgb8 {
    int32_t r;
    int32_t g;
    int32_t b;
};
uint16_t LogicalPixel(const CSurface& surface, int32_t x, int32_t y);
uint8_t LogicalAlpha(const CSurface& surface, int32_t x, int32_t y);
Rgb8 ToRgb8(uint16_t pixel);
uint16_t ToRgb565(int32_t r, int32_t g, int32_t b);
