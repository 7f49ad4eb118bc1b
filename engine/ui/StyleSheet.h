#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/Stream.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/TextStyle.h"
#include "engine/ui/TokenString.h"

class CApplication;

// The fonts and text styles of the program, read from the style sheet file: eight of each at most.
class CStyleSheet {
public:
    static constexpr int32_t kMaxFonts = 8;
    static constexpr int32_t kMaxStyles = 8;

    explicit CStyleSheet(CApplication* owner) : application(owner) {}
    CStyleSheet(const CStyleSheet&) = delete;
    CStyleSheet& operator=(const CStyleSheet&) = delete;
    virtual ~CStyleSheet() { Clear(); }

    void Clear();
    // False when the file cannot be read, a ninth font or style is opened, or memory runs out; what was
    // read before that stays.
    bool Load(const CHeapString& path);
    bool Parse(CStream& stream);
    // Null when eight exist or memory runs out.
    FontDef* AddFont();
    TextStyle* AddStyle();
    // Loads every definition's font from the image folder; a font that fails is left out, and the result
    // is still true.
    bool CreateFonts();
    // Each style takes its named definition's font, else the first definition's.
    void BindStyles();
    TextStyle* FindStyle(const CHeapString& name) const;
    TextStyle* GetFirstStyle() const { return styles[0]; }
    FontDef* FindFont(const CHeapString& name) const;
    FontDef* GetFirstFont() const { return fonts[0]; }

    FontDef* fonts[kMaxFonts] = {};
    int32_t fontCount = 0;
    TextStyle* styles[kMaxStyles] = {};
    int32_t styleCount = 0;
    bool inFontBlock = false;
    bool inStyleBlock = false;
    CApplication* application;

private:
    bool ParseLine(const CTokenString& key, const CTokenString& value);
};
