#include "game/map/LevelFiles.h"

#include <string>

namespace {

constexpr const char* kLevelFileNames[kLevelFileCount] = {
    "tutorial1.lvl",    "tutorial2.lvl",    "tutorial3.lvl",      "hoperivermain.lvl",   "firetut.lvl",
    "granitepass2.lvl", "bridge.lvl",       "peddlerscanyon.lvl", "peddlerscanyon2.lvl", "chickenrun.lvl",
    "lightbluff.lvl",   "defensemap.lvl",   "trains.lvl",         "waldo.lvl",           "irrigation.lvl",
    "wongwaymap.lvl",   "hidenseek.lvl",    "paradisefall.lvl",   "fertilizermap.lvl",   "possetest.lvl",
    "banktest2.lvl",    "secretbridge.lvl", "valleytest.lvl",     "paradisefall2.lvl",   "traitortest.lvl",
    "finaltrain.lvl",   "credits.lvl",
};

}  // namespace

const char* GetLevelFileName(int32_t levelIndex) {
    if (levelIndex < 0 || levelIndex >= kLevelFileCount) return nullptr;
    return kLevelFileNames[levelIndex];
}

CHeapString GetLevelFilePath(int32_t levelIndex) {
    CHeapString path;
    if (const char* name = GetLevelFileName(levelIndex)) path.Format("%s%s", kLevelFolder, name);
    return path;
}

CHeapString StripControlChars(const CHeapString& text) {
    std::string kept;
    if (!text.IsEmpty()) {
        for (const char* c = text.CStr();
             *c != '\0' && static_cast<int32_t>(kept.size()) < kMaxStrippedLength; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            if (byte >= 9 && byte <= 126) kept.push_back(*c);
        }
    }
    return CHeapString(kept.c_str());
}
