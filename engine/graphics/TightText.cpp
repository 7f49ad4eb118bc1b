/*
 * Measures and draws text with its letters moved closer by a fixed number of pixels. DrawTightText
 * advances by TightTextWidth of each letter, so drawing and measuring share one rule.
 */
#include "engine/graphics/TightText.h"

#include "engine/graphics/BitmapFont.h"

int32_t TightTextWidth(const CBitmapFont& font, int32_t tighter, const char* text) {
    if (text == nullptr) return 0;
    int32_t width = font.GetTextWidth(text);
    // Spaces keep their full width: "a b" with tighter 1 loses 2.
    for (const char* p = text; *p != '\0'; ++p)
        if (*p != ' ') width -= tighter;
    return width;
}

void DrawTightText(const CBitmapFont& font, CSurface* surface, int32_t x, int32_t y, const char* text,
                   int32_t tighter, int32_t r, int32_t g, int32_t b, int32_t effect, int32_t alpha,
                   const Rect* clip) {
    if (text == nullptr) return;
    if (tighter == 0) {
        font.DrawText(surface, x, y, text, r, g, b, effect, alpha, clip);
        return;
    }
    // The second element stays zero and ends each one-letter string.
    char letter[2] = {};
    for (const char* p = text; *p != '\0'; ++p) {
        letter[0] = *p;
        font.DrawText(surface, x, y, letter, r, g, b, effect, alpha, clip);
        x += TightTextWidth(font, tighter, letter);
    }
}
