/*
 * Backs the world-object tests with a 64 x 64 surface that starts black, a bubble list and pixel
 * readers for checking what was drawn.
 */
#include "tests/game/map/WorldTestApp.h"

#include <algorithm>

CWorldTestApp::CWorldTestApp() : screen(NewSurface()) {
    screen->Create(64, 64);
    screen->FreeAlpha();
    screen->Clear(0, 0, 0);
}

void CWorldTestApp::AddSpeechBubble(CWorldObject* object) {
    // An object that speaks again is listed once.
    if (std::find(bubbles.begin(), bubbles.end(), object) == bubbles.end()) bubbles.push_back(object);
}

bool CWorldTestApp::AddSprite(const char* name, std::initializer_list<ColourFrame> frames) {
    return AddColourSprite(*this, bank, name, frames);
}

uint16_t CWorldTestApp::PixelAt(int32_t px, int32_t py) const {
    return screen->GetPixels16()[py * screen->GetWidth() + px];
}

int32_t CWorldTestApp::CountPixels(uint16_t colour) const {
    const uint16_t* pixels = screen->GetPixels16();
    return static_cast<int32_t>(std::count(pixels, pixels + screen->PixelCount(), colour));
}

uint16_t Colour565(int32_t r, int32_t g, int32_t b) {
    // (200, 200, 255) packs as 25, 50 and 31: five, six and five bits.
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}
