/*
 * Reads a text style sheet into owned font and style definitions, then loads the fonts and links
 * the styles to them. Load empties the sheet and hands the opened stream to Parse, which cuts it
 * into lines and passes key and value to ParseLine; two block flags decide whether a line opens a
 * definition or fills the newest one. CreateFonts must run after Load, and BindStyles after
 * CreateFonts, because styles borrow the font pointers that the definitions own.
 */
#include "engine/ui/StyleSheet.h"

#include <new>

#include "engine/core/MemoryStream.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/ui/Application.h"
#include "engine/ui/Tokenizer.h"

namespace {

// A one-character value is read as a number, anything longer as a name: glow gives 3, while 12 or
// an unknown name gives 0, the same as none.
uint8_t ParseStyleEffect(const CTokenString& value) {
    if (value.Length() == 1) return static_cast<uint8_t>(ParseInt(value.CStr()));
    const int32_t named = ParseEffectName(StripQuotes(value).CStr());
    return named >= 0 ? static_cast<uint8_t>(named) : 0;
}

void ParseFontKey(FontDef& font, const CTokenString& key, const CTokenString& value) {
    if (key.Equals("file")) {
        font.file = StripQuotes(value).CStr();
    } else if (key.Equals("add_width")) {
        font.add_width = static_cast<int8_t>(ParseInt(value.CStr()));
    } else if (key.Equals("add_height")) {
        font.add_height = static_cast<int8_t>(ParseInt(value.CStr()));
    }
}

void ParseStyleKey(TextStyle& style, const CTokenString& key, const CTokenString& value) {
    if (key.Equals("color")) {
        // A colour without three words leaves the style's colour as it was.
        ParseColorWords(value, style.r, style.g, style.b);
    } else if (key.Equals("font")) {
        style.fontName = StripQuotes(value).CStr();
    } else if (key.Equals("effect")) {
        style.effect = ParseStyleEffect(value);
    }
}

}  // namespace

FontDef::~FontDef() {
    ReleaseOwned(font);
}

void CStyleSheet::Clear() {
    // The whole array is walked, not just the counted part, and by reference so that ReleaseOwned
    // gets the slot itself.
    for (FontDef*& font : fonts)
        ReleaseOwned(font);
    for (TextStyle*& style : styles)
        ReleaseOwned(style);
    fontCount = 0;
    styleCount = 0;
}

bool CStyleSheet::Load(const CHeapString& path) {
    // Emptied first, so a failed load leaves no definitions of the previous sheet behind.
    Clear();
    if (application == nullptr) return false;
    CMemoryStream* stream = application->NewMemoryStream();
    if (stream == nullptr) return false;
    bool parsed = false;
    if (stream->Open(application, path.CStr(), kOpenRead)) {
        parsed = Parse(*stream);
        stream->Close();
    }
    ReleaseOwned(stream);
    return parsed;
}

bool CStyleSheet::Parse(CStream& stream) {
    // Parse itself does not clear, so its definitions add to those already held.
    inFontBlock = false;
    inStyleBlock = false;
    CTokenString line;
    CTokenString key;
    CTokenString value;
    bool parsed = true;
    while (parsed && ReadLogicalLine(stream, line)) {
        // Closes either block, but only as the whole line and in lower case; until then a
        // definition takes in every line that follows.
        if (line.Equals("end")) {
            inFontBlock = false;
            inStyleBlock = false;
        } else if (SplitKeyValue(line, key, value)) {
            parsed = ParseLine(key, value);
        }
    }
    inFontBlock = false;
    inStyleBlock = false;
    return parsed;
}

// Open blocks are tested first because "font" has two meanings: inside a style block it names the
// style's font, outside any block it starts a definition. A flag is set only after a successful
// add, so count - 1 is a valid index.
bool CStyleSheet::ParseLine(const CTokenString& key, const CTokenString& value) {
    if (inFontBlock) {
        ParseFontKey(*fonts[fontCount - 1], key, value);
    } else if (inStyleBlock) {
        ParseStyleKey(*styles[styleCount - 1], key, value);
    } else if (key.Equals("font")) {
        FontDef* font = AddFont();
        if (font == nullptr) return false;
        font->name = StripQuotes(value).CStr();
        inFontBlock = true;
    } else if (key.Equals("style")) {
        TextStyle* style = AddStyle();
        if (style == nullptr) return false;
        style->name = StripQuotes(value).CStr();
        inStyleBlock = true;
    }
    return true;
}

FontDef* CStyleSheet::AddFont() {
    if (fontCount >= kMaxFonts) return nullptr;
    auto* font = new (std::nothrow) FontDef;
    if (font != nullptr) fonts[fontCount++] = font;
    return font;
}

TextStyle* CStyleSheet::AddStyle() {
    if (styleCount >= kMaxStyles) return nullptr;
    auto* style = new (std::nothrow) TextStyle;
    if (style != nullptr) styles[styleCount++] = style;
    return style;
}

bool CStyleSheet::CreateFonts() {
    if (application == nullptr) return false;
    CHeapString folder;
    application->GetImageDirectory(folder);
    for (int32_t i = 0; i < fontCount; ++i) {
        FontDef& definition = *fonts[i];
        // Styles bound earlier still point at the released font until BindStyles runs again.
        ReleaseOwned(definition.font);
        auto* font = new (std::nothrow) CBitmapFont(application);
        if (font == nullptr) continue;
        CHeapString path;
        CHeapString::Concat(path, folder, definition.file);
        if (!font->Load(path.CStr())) {
            delete font;
            continue;
        }
        if (definition.add_height != 0) font->addHeight = definition.add_height;
        // Always, so a definition without "add_width" draws glyphs without the font's own spacing.
        font->addWidth = definition.add_width;
        definition.font = font;
    }
    return true;
}

void CStyleSheet::BindStyles() {
    // Null when the sheet has no font definition, so code that uses style.font must allow for
    // null.
    CBitmapFont* fallback = fontCount > 0 ? fonts[0]->font : nullptr;
    for (int32_t i = 0; i < styleCount; ++i) {
        TextStyle& style = *styles[i];
        const FontDef* named = FindFont(style.fontName);
        style.font = named != nullptr && named->font != nullptr ? named->font : fallback;
    }
}

TextStyle* CStyleSheet::FindStyle(const CHeapString& name) const {
    if (name.IsEmpty()) return nullptr;
    for (int32_t i = 0; i < styleCount; ++i) {
        if (styles[i]->name.Equals(name.CStr())) return styles[i];
    }
    return nullptr;
}

// Of duplicate names the first one read wins. An empty name matches nothing, which sends
// BindStyles to its fallback.
FontDef* CStyleSheet::FindFont(const CHeapString& name) const {
    if (name.IsEmpty()) return nullptr;
    for (int32_t i = 0; i < fontCount; ++i) {
        if (fonts[i]->name.Equals(name.CStr())) return fonts[i];
    }
    return nullptr;
}
