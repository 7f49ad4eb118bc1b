#pragma once

#include <string>

#include "engine/core/FileContext.h"

// A file context whose save folder is the fuzz input's folder, for the loaders of the player's files.
class CFuzzSaveFolder : public CFileContext {
public:
    explicit CFuzzSaveFolder(const std::string& folder) : saveFolder(folder + "\\") {}
    void GetSaveDirectory(CHeapString& folder) override { folder = saveFolder.c_str(); }

    const std::string saveFolder;
};
