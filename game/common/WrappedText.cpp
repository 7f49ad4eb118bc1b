/*
 * Breaks a text into lines by pixel width and draws them at a fixed pitch. Wrap scans the text
 * once, cutting a word at each space, newline and the end, and either joins it to the current line
 * or starts a new one. Words are not split, so one that is too wide stands alone on an overlong
 * line. New lines are added after those already stored.
 */
#include "game/common/WrappedText.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/Memory.h"
#include "engine/graphics/BitmapFont.h"

namespace {

// The widest gap a space may claim between two words.
constexpr int32_t kMaxSpaceWidth = 10;

int32_t WidthOf(const CBitmapFont* font, const CHeapString& text) {
    return text.IsEmpty() ? 0 : font->GetTextWidth(text.CStr());
}

// line + " " + word, or the word alone on an empty line; false when memory runs out.
bool Join(CHeapString& line, const CHeapString& word) {
    if (line.IsEmpty()) {
        line = word;
        // A copy shorter than its source is how a failed allocation shows.
        return line.Length() == word.Length();
    }
    CHeapString spaced;
    CHeapString::Concat(spaced, line, CHeapString(' '));
    CHeapString joined;
    CHeapString::Concat(joined, spaced, word);
    if (joined.Length() != line.Length() + 1 + word.Length()) return false;
    line = joined;
    return true;
}

// The characters from begin up to end; false when memory runs out.
bool Slice(const char* begin, const char* end, CHeapString& out) {
    const auto length = static_cast<int32_t>(end - begin);
    // Two separators in a row give an empty word, which leaves out untouched and is no failure.
    if (length <= 0) return true;
    char* text = static_cast<char*>(MemAlloc(length + 1));
    if (text == nullptr) return false;
    std::memcpy(text, begin, static_cast<size_t>(length));
    text[length] = '\0';
    // Hands the buffer to the string, so it is not freed here.
    out.Attach(text);
    return true;
}

}  // namespace

bool CWrappedText::AddLine(const CHeapString& text) {
    auto* stored = new (std::nothrow) CHeapString(text);
    if (stored == nullptr) return false;
    if (stored->Length() != text.Length() || !lines.Add(stored)) {
        delete stored;
        return false;
    }
    return true;
}

bool CWrappedText::Wrap(int32_t width, const CBitmapFont* font, const char* text) {
    if (text == nullptr || font == nullptr) return false;
    if (*text == '\0') return true;
    const int32_t gap = std::clamp(font->GetTextWidth(" "), 0, kMaxSpaceWidth);
    CHeapString line;
    const char* wordStart = text;
    // The terminator is handled like a separator, so the last word takes the same path; the loop
    // returns before stepping past it.
    for (const char* p = text;; ++p) {
        const bool end = *p == '\0';
        const bool newline = *p == '\n';
        if (!end && !newline && *p != ' ') continue;
        CHeapString word;
        if (!Slice(wordStart, p, word)) return false;
        wordStart = p + 1;
        // The sum must stay below the width: with width 100, gap 4 and a line of 60, a word of 35
        // fits but one of 36 wraps. The gap counts even for the first word.
        if (WidthOf(font, line) + WidthOf(font, word) + gap < width) {
            if (!Join(line, word)) return false;
            // A newline closes the line even when it is empty, so "a\n" yields "a" and then an
            // empty line.
            if (newline || end) {
                if (!AddLine(line)) return false;
                line = CHeapString();
            }
        } else {
            // The line is empty when its first word is already too wide; the test avoids storing a
            // blank line before it.
            if (!line.IsEmpty() && !AddLine(line)) return false;
            if (newline) {
                if (!AddLine(word)) return false;
                line = CHeapString();
            } else {
                line = word;
                if (end && !AddLine(line)) return false;
            }
        }
        if (end) return true;
    }
}

int32_t CWrappedText::Draw(CSurface* surface, int32_t x, int32_t y, const CBitmapFont* font, int32_t r,
                           int32_t g, int32_t b, int32_t effect, int32_t alpha, int32_t extraSpacing) const {
    if (font == nullptr) return lines.count;
    const int32_t pitch = extraSpacing + font->GetLineHeight();
    for (int32_t i = 0; i < lines.count; ++i) {
        const CHeapString* line = lines.items[i];
        if (line != nullptr && !line->IsEmpty())
            font->DrawText(surface, x, y + i * pitch, line->CStr(), r, g, b, effect, alpha, nullptr);
    }
    return lines.count;
}
