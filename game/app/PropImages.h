#pragma once

#include <cstdint>

class CTheGameGame;

// A prop picture of the sprite bank: one frame from "props\" of the image folder; alpha null for none.
struct PropImage {
    const char* name;
    const char* file;
    const char* alpha;
};

constexpr int32_t kPropImageCount = 118;
extern const PropImage kPropImages[kPropImageCount];

// Adds every prop picture to the application's sprite bank as a one-frame sheet, then the bank's further
// image-list files from the UI base folder; "dlgTasks" stays only on the square screen. False at the first
// failure, or without a sprite bank.
bool LoadPropImages(CTheGameGame& game);
