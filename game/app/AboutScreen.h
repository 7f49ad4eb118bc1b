#pragma once

#include <cstdint>

#include "engine/graphics/TextBlock.h"
#include "game/app/TheGameScreen.h"

class CBitmapFont;

// One of the three about screens: a credits text that scrolls up through a box, again and again, its lines
// fading in at the bottom edge and out at the top.
class CAboutScreen : public CTheGameScreen {
public:
    static constexpr int32_t kVariantCount = 3;

    CAboutScreen(CTheGameGame* app, int32_t aboutVariant);

    bool Init() override;
    void Update() override;
    void Draw() override;

    // 255 over one line's height, in 1/256 per pixel; 0 for a font without a positive line height, whose
    // lines never stand in a fading band.
    static int32_t FadeFactor(int32_t lineHeight);
    // The alpha (0..255) of a line at y between the limits: faded within a line's height of either.
    static int32_t LineAlpha(int32_t y, int32_t top, int32_t bottom, int32_t lineHeight, int32_t factor);

    int32_t variant;
    const CBitmapFont* font = nullptr;
    CTextBlock text;
    int32_t boxTop = 0;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    // 24.8 pixels the text has moved up past the box top.
    int32_t position = 0;
    int32_t startPosition = 0;
    int32_t endPosition = 0;
    int32_t speed = 0;
    int32_t fadeFactor = 0;
    int32_t topLimit = 0;
    int32_t bottomLimit = 0;

private:
    void KeepTextAboveBack();
    bool LayOutText();
};
