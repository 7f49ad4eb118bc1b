#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/ui/TokenString.h"

// The keys of one picture that carries a suffix ("file_checked", "set_empty", ...); frame may be null.
struct PictureKeys {
    const char* file;
    const char* afile;
    const char* set;
    const char* frame;
};

// A picture of a layout element: an image-list entry by name, or colour and alpha files.
struct PictureDesc {
    static bool ParseKey(PictureDesc& picture, const CTokenString& key, const CTokenString& value);
    // The suffixed keys read their alpha line by a rule of their own (see ParseSuffixedAlpha).
    static bool ParseSuffixedKey(PictureDesc& picture, const PictureKeys& keys, const CTokenString& key,
                                 const CTokenString& value);

    bool usesSet = false;
    CHeapString file;
    CHeapString afile;
    int16_t frameCount = 0;
    int16_t framesPerRow = 0;
    CHeapString set;
    int16_t frame = 0;
};
