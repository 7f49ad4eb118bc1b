/*
 * A single object stands in for all three hosts and returns itself when asked for another, so
 * loaders and surfaces can share it.
 */
#pragma once

#include <cstdint>

#include "engine/core/FileContext.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/SurfaceHost.h"

// Plain files, no packs, surfaces in a chosen orientation.
class CFuzzImageHost : public CImageHost, public CSurfaceHost, public CFileContext {
public:
    // packsOn is inherited, so it is set in the body and not in the initializer list.
    explicit CFuzzImageHost(int32_t screenOrientation) : orientation(screenOrientation) { packsOn = false; }

    CSurfaceHost* GetSurfaceHost() override { return this; }
    CFileContext* GetFileContext() override { return this; }
    void GetImageDirectory(CHeapString& out) override { out = ""; }
    CImageResourceList* GetImageList() override { return nullptr; }
    void GetSaveDirectory(CHeapString& folder) override { folder = ""; }
    int32_t GetScreenOrientation() const override { return orientation; }

    int32_t orientation;
};
