#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"

class CBitmapFont;
class CSurface;

// A text split at spaces and line feeds into lines that fit a pixel width for a font, in display order. A
// word wider than the width keeps a line of its own and is never broken; spaces at the start of a line go,
// spaces inside it stay, and every line feed ends a line, so two in a row leave an empty one.
class CWrappedText {
public:
    CWrappedText() = default;
    CWrappedText(const CWrappedText&) = delete;
    CWrappedText& operator=(const CWrappedText&) = delete;
    virtual ~CWrappedText() = default;

    // Appends the text's lines; false for a null text or font, or when a line cannot be stored (the lines
    // stored before stay).
    bool Wrap(int32_t width, const CBitmapFont* font, const char* text);
    // Appends a copy; false when it cannot be stored.
    bool AddLine(const CHeapString& text);
    int32_t GetLineCount() const { return lines.count; }
    // index below the count; an empty line has no text.
    const CHeapString* GetLine(int32_t index) const { return lines.items[index]; }
    // Line i at (x, y + i x (extraSpacing + line height)), unclipped; the line count.
    int32_t Draw(CSurface* surface, int32_t x, int32_t y, const CBitmapFont* font, int32_t r, int32_t g,
                 int32_t b, int32_t effect, int32_t alpha, int32_t extraSpacing) const;

    COwningArray<CHeapString> lines{5};
};
