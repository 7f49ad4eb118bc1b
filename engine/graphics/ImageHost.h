#pragma once

#include "engine/core/HeapString.h"

class CFileContext;
class CImageResourceList;
class CSurfaceHost;

// What picture loading, the sprite bank and the fonts ask of the application: new surfaces and the display
// format, the data packs, the image folder and the sprite bank. The application implements it.
class CImageHost {
public:
    virtual ~CImageHost() = default;

    virtual CSurfaceHost* GetSurfaceHost() = 0;
    virtual CFileContext* GetFileContext() = 0;
    // The folder of this device's pictures, with its trailing backslash.
    virtual void GetImageDirectory(CHeapString& out) = 0;
    // The sprite bank; null when there is none.
    virtual CImageResourceList* GetImageList() = 0;
};
