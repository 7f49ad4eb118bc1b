#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/ui/StyleSheet.h"
#include "tests/support/ColourSprite.h"
#include "tests/support/TestApplication.h"

// A test application with what widgets draw with: a 240 x 320 back buffer, a sprite bank of solid-colour
// pictures made in memory, and a style sheet whose styles use the game's small font from the build.
class CWidgetTestApp : public CTestApplication {
public:
    using Frame = ColourFrame;

    CWidgetTestApp();

    CImageResourceList* GetImageList() override { return &bank; }
    CStyleSheet* GetStyleSheet() override { return &styles; }

    // An opaque picture of one or more frames, loaded and held by the bank for the test's life.
    bool AddSprite(const char* name, std::initializer_list<Frame> frames);
    TextStyle* AddStyle(const char* name, uint8_t r, uint8_t g, uint8_t b, int32_t effect);
    uint16_t PixelAt(int32_t px, int32_t py) const;
    void ClearScreen(uint8_t r, uint8_t g, uint8_t b);

    CImageResourceList bank{this, 4};
    CStyleSheet styles{this};
    CBitmapFont font{this};
    bool fontLoaded = false;
};

uint16_t Colour565(int32_t r, int32_t g, int32_t b);
