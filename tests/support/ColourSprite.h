#pragma once

#include <cstdint>
#include <initializer_list>

class CApplication;
class CImageResourceList;

// One frame of a test picture: its size and one plain colour.
struct ColourFrame {
    int32_t w;
    int32_t h;
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

// Adds a sprite-bank entry whose frames are plain-colour pictures made in memory, already loaded and held by
// the bank, so widgets take and release them without any file. False when the bank cannot take it.
bool AddColourSprite(CApplication& app, CImageResourceList& bank, const char* name,
                     std::initializer_list<ColourFrame> frames);
// The same with frameCount copies of one frame.
bool AddColourSprite(CApplication& app, CImageResourceList& bank, const char* name, int32_t frameCount,
                     ColourFrame frame);
