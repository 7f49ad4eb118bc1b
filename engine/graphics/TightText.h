#pragma once

#include <cstdint>

class CBitmapFont;
class CSurface;
struct Rect;

// A line a little too long for its room is set with its letters closer than the font sets them: every
// letter but the spaces stands `tighter` pixels nearer the next one. With 0 it is the font's own setting.
int32_t TightTextWidth(const CBitmapFont& font, int32_t tighter, const char* text);
// As CBitmapFont::DrawText, the letters set `tighter` closer.
void DrawTightText(const CBitmapFont& font, CSurface* surface, int32_t x, int32_t y, const char* text,
                   int32_t tighter, int32_t r, int32_t g, int32_t b, int32_t effect, int32_t alpha,
                   const Rect* clip);
