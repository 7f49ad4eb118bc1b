#pragma once

#include "engine/core/HeapString.h"

class CPakFile;

// What the streams and the options file ask of the application: where data files come from and where the
// player's files go. The application derives from it and owns the packs; streams only borrow them.
class CFileContext {
public:
    virtual ~CFileContext() = default;

    // The folder of the options file and the save store, with its trailing backslash.
    virtual void GetSaveDirectory(CHeapString& folder) = 0;

    CPakFile* commonPack = nullptr;
    CPakFile* devicePack = nullptr;
    CPakFile* extraPack = nullptr;
    // Only the common pack is searched; the game turns this off.
    bool singlePack = true;
    // Data files come from the packs; off, they are read as plain files.
    bool packsOn = true;
};
