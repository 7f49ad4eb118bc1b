/*
 * Turns campaign level indices into file names and paths, and cleans text of bytes outside a fixed
 * range.
 */
#include "game/map/LevelFiles.h"

#include <string>

const char* GetLevelFileName(int32_t levelIndex) {
    const CampaignLevel* level = FindCampaignLevel(levelIndex);
    return level != nullptr ? level->fileName : nullptr;
}

// An unknown level leaves the path empty instead of naming the bare folder.
CHeapString GetLevelFilePath(int32_t levelIndex) {
    CHeapString path;
    if (const char* name = GetLevelFileName(levelIndex)) path.Format("%s%s", kLevelFolder, name);
    return path;
}

CHeapString StripControlChars(const CHeapString& text) {
    std::string kept;
    if (!text.IsEmpty()) {
        // The limit counts kept bytes, so dropped ones use up no room; tabs and line breaks
        // survive.
        for (const char* c = text.CStr();
             *c != '\0' && static_cast<int32_t>(kept.size()) < kMaxStrippedLength; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            if (byte >= 9 && byte <= 126) kept.push_back(*c);
        }
    }
    return CHeapString(kept.c_str());
}
