#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/core/FileContext.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/SurfaceHost.h"

// Plain files, no packs, surfaces in a chosen orientation.
class CFuzzImageHost : public CImageHost, public CSurfaceHost, public CFileContext {
public:
    explicit CFuzzImageHost(int32_t screenOrientation) : orientation(screenOrientation) { packsOn = false; }

    CSurfaceHost* GetSurfaceHost() override { return this; }
    CFileContext* GetFileContext() override { return this; }
    void GetImageDirectory(CHeapString& out) override { out = ""; }
    CImageResourceList* GetImageList() override { return nullptr; }
    void GetSaveDirectory(CHeapString& folder) override { folder = ""; }
    int32_t GetScreenOrientation() const override { return orientation; }

    int32_t orientation;
};

// The loaders read files, so each input goes through one file of this process.
inline std::string WriteFuzzInput(const uint8_t* data, size_t size, const char* ending) {
    const std::string path = "/tmp/dv_fuzz_" + std::to_string(getpid()) + ending;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return std::string();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}
