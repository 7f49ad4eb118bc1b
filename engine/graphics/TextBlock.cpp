/*
 * Wraps text into lines and draws them with a bitmap font. SetText cuts the text into words,
 * gathers them greedily while they fit and hands finished lines to StoreLine, which appends heap
 * copies to the owning array. Draw later walks that array, so SetText has to run first, and
 * repeated calls add lines.
 */
#include "engine/graphics/TextBlock.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/Memory.h"
#include "engine/graphics/BitmapFont.h"

namespace {

// p[1] is read only after a backslash, so the terminator is never passed.
bool IsEscapedNewline(const char* p) {
    return p[0] == '\\' && p[1] == 'n';
}

CHeapString Slice(const char* begin, const char* end) {
    CHeapString result;
    const auto length = static_cast<int32_t>(end - begin);
    if (length <= 0) return result;
    char* text = static_cast<char*>(MemAlloc(length + 1));
    if (text == nullptr) return result;
    std::memcpy(text, begin, static_cast<size_t>(length));
    text[length] = '\0';
    result.Attach(text);
    return result;
}

// An empty line takes the word without a space in front. An empty word still adds a space, so
// doubled spaces inside a line survive.
CHeapString Join(const CHeapString& line, const CHeapString& word) {
    if (line.IsEmpty()) return word;
    CHeapString spaced;
    CHeapString::Concat(spaced, line, CHeapString(" "));
    CHeapString joined;
    CHeapString::Concat(joined, spaced, word);
    return joined;
}

}  // namespace

bool CTextBlock::StoreLine(const CHeapString& line) {
    auto* stored = new (std::nothrow) CHeapString(line);
    if (stored == nullptr) return false;
    // A length mismatch reveals a copy that failed. Until Add succeeds the string belongs to this
    // function, hence the delete.
    if (stored->Length() != line.Length() || !lines.Add(stored)) {
        delete stored;
        return false;
    }
    return true;
}

bool CTextBlock::SetText(int32_t wrapWidth, const CBitmapFont* font, const char* text) {
    if (font == nullptr || text == nullptr) return false;
    const int32_t space = std::clamp(font->GetTextWidth(" "), 0, 10);
    if (*text == '\0') return true;
    CHeapString line;
    const char* wordStart = text;
    for (const char* p = text;; ++p) {
        const bool end = *p == '\0';
        const bool newline = *p == '\n' || IsEscapedNewline(p);
        if (!end && !newline && *p != ' ') continue;
        const CHeapString word = Slice(wordStart, p);
        // Steps onto the n so that the next word starts after both characters.
        if (IsEscapedNewline(p)) ++p;
        wordStart = p + 1;
        // The space is counted even for a line's first word, and the limit is strict: 60 + 35 + 5
        // does not fit in 100.
        if (font->GetTextWidth(line.CStr()) + font->GetTextWidth(word.CStr()) + space < wrapWidth) {
            line = Join(line, word);
            // The end always stores a line, so "a" followed by a line feed gives two, the second
            // empty.
            if ((newline || end) && !StoreLine(line)) return false;
            if (newline || end) line = CHeapString();
        } else {
            // The word did not fit, so it starts a new line; one wider than wrapWidth stays whole.
            if (!line.IsEmpty() && !StoreLine(line)) return false;
            line = newline ? CHeapString() : word;
            if (newline && !StoreLine(word)) return false;
            if (end && !StoreLine(line)) return false;
        }
        if (end) return true;
    }
}

void CTextBlock::Draw(CSurface* surface, int32_t x, int32_t y, const CBitmapFont* font, int32_t r, int32_t g,
                      int32_t b, int32_t effect, int32_t alpha, int32_t lineGap) const {
    if (font == nullptr || lines.count == 0) return;
    for (int32_t j = 0; j < lines.count; ++j) {
        const char* line = lines.items[j]->CStr();
        const int32_t lineWidth = font->GetTextWidth(line);
        int32_t left = x;
        if (alignment == 1)
            left = x + (width >> 1) - (lineWidth >> 1);
        else if (alignment == 2)
            left = x + width - lineWidth;
        else if (alignment != 0)
            return;
        font->DrawText(surface, left, y + j * (lineGap + font->GetLineHeight()), line, r, g, b, effect, alpha,
                       nullptr);
    }
}
