#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"

class CBitmapFont;
class CSurface;

// A text word-wrapped into lines, drawn left-aligned (0), centred (1) or right-aligned (2) within `width`.
class CTextBlock {
public:
    CTextBlock() = default;
    virtual ~CTextBlock() = default;
    CTextBlock(const CTextBlock&) = delete;
    CTextBlock& operator=(const CTextBlock&) = delete;

    // Appends the text's lines, each narrower than wrapWidth where its words allow. Breaks at spaces, line
    // feeds and the two characters backslash and n. False without a font or text, or when a line cannot be
    // stored; the lines stored so far stay.
    bool SetText(int32_t wrapWidth, const CBitmapFont* font, const char* text);
    int32_t GetLineCount() const { return lines.count; }
    // index below the count; an empty line has no text.
    const CHeapString* GetLine(int32_t index) const { return lines.items[index]; }
    void Draw(CSurface* surface, int32_t x, int32_t y, const CBitmapFont* font, int32_t r, int32_t g,
              int32_t b, int32_t effect, int32_t alpha, int32_t lineGap) const;

    COwningArray<CHeapString> lines{5};
    int32_t alignment = 1;
    int32_t width = 100;

private:
    bool StoreLine(const CHeapString& line);
};
