/*
 * Gives widget tests an in-memory screen, a small font, and helpers that make sprites and styles
 * and read drawn pixels back as RGB565. Clearing and reading pixels both go straight to the back
 * buffer made in the constructor, so that must have succeeded first.
 */
#include "tests/engine/ui/WidgetTestApp.h"

#include <cstring>
#include <string>

#include "engine/graphics/Surface.h"

uint16_t Colour565(int32_t r, int32_t g, int32_t b) {
    // Drops the low bits of each channel: 200, 40, 40 becomes 25, 10, 5 and packs to 51525.
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

CWidgetTestApp::CWidgetTestApp() {
    backBuffer = NewSurface();
    if (backBuffer != nullptr && backBuffer->Create(240, 320)) {
        backBuffer->FreeAlpha();
        backBuffer->Clear(0, 0, 0);
    }
    fontLoaded = font.Load((std::string(DV_FONT_DIR) + "/font_small.jpg").c_str());
}

bool CWidgetTestApp::AddSprite(const char* name, std::initializer_list<Frame> frames) {
    return AddColourSprite(*this, bank, name, frames);
}

TextStyle* CWidgetTestApp::AddStyle(const char* name, uint8_t r, uint8_t g, uint8_t b, int32_t effect) {
    TextStyle* style = styles.AddStyle();
    if (style == nullptr) return nullptr;
    style->name = name;
    style->r = r;
    style->g = g;
    style->b = b;
    style->effect = static_cast<uint8_t>(effect);
    style->font = &font;
    return style;
}

uint16_t CWidgetTestApp::PixelAt(int32_t px, int32_t py) const {
    return backBuffer->GetPixels16()[py * backBuffer->GetWidth() + px];
}

void CWidgetTestApp::ClearScreen(uint8_t r, uint8_t g, uint8_t b) {
    backBuffer->Clear(r, g, b);
}
