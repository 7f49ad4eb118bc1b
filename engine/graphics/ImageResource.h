#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CImageHost;
class CSurface;

// A named picture or frame set that is loaded only while held: the first Acquire loads the frames, the last
// Release unloads them. File names are relative to the application's image folder.
class CImageResource {
public:
    enum Kind : int32_t {
        kNotDescribed = 0,
        // One picture cut into frameCount frames, param per row.
        kSheet = 1,
        // One file per frame, numbered from param; the names are patterns with one integer conversion.
        kSequence = 2,
        // As kSequence, but a frame whose file is missing stays null.
        kOptionalSequence = 3,
    };
    // Image-list files are outside data; no sprite has more frames than this.
    static constexpr int32_t kMaxFrames = 4096;

    CImageResource() = default;
    virtual ~CImageResource();
    CImageResource(const CImageResource&) = delete;
    CImageResource& operator=(const CImageResource&) = delete;

    // Each only describes the entry; nothing is loaded. Without an application nothing is stored.
    void SetSheet(CImageHost* application, const char* colour, const char* alpha, int32_t count,
                  int32_t perRow);
    void SetSequence(CImageHost* application, const char* colour, const char* alpha, int32_t count,
                     int32_t first);
    void SetOptionalSequence(CImageHost* application, const char* colour, const char* alpha, int32_t count,
                             int32_t first);
    void SetName(const char* newName);

    bool Acquire();
    void Release();
    // Frame i after a successful Acquire; null for a frame out of range, a missing optional one or while
    // unloaded.
    CSurface* GetFrame(int32_t index) const;

    CImageHost* app = nullptr;
    CSurface** frames = nullptr;
    int32_t loadedCount = 0;
    int32_t refCount = 0;
    CHeapString name;
    int32_t nameHash = 0;
    CHeapString colorFile;
    CHeapString alphaFile;
    int32_t frameCount = 0;
    int32_t param = 0;
    int32_t kind = kNotDescribed;

private:
    void Describe(CImageHost* application, int32_t newKind, const char* colour, const char* alpha,
                  int32_t count, int32_t number);
    bool BeginLoad();
    bool LoadSheet();
    bool CutColourFrames(CSurface& sheetSurface);
    bool CutAlphaFrames(CSurface& alphaSheet);
    bool LoadSequence(bool optional);
    bool LoadSequenceFrame(int32_t index, bool optional);
    CSurface* NewFrame(int32_t w, int32_t h, bool keepPixels, bool keepAlpha);
    CHeapString ImagePath(const CHeapString& file) const;
    void Unload();
};
