#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "game/common/WrappedText.h"

class CApplication;
class CBitmapFont;
class CStream;
class CSurface;

// The box of text that the level's tasks put near the top of the map view: paragraphs, each wrapped to the
// box's width, drawn white on a dark translucent panel. It keeps its texts until the next fill and is part
// of the saved play state.
class CTextBox {
public:
    // A paragraph gives at least one line and the line count is a byte, so no more paragraphs than that
    // are kept or read back.
    static constexpr int32_t kMaxTexts = 255;
    static constexpr int32_t kFillAlpha = 80;
    static constexpr int32_t kOutline = 70;
    // The width of the panels that the landscape layout centres on its wider screen.
    static constexpr int32_t kPanelWidth = 240;

    explicit CTextBox(CApplication* application);
    CTextBox(const CTextBox&) = delete;
    CTextBox& operator=(const CTextBox&) = delete;
    virtual ~CTextBox() = default;

    virtual void Update() {}
    // Nothing while no line is laid out. raise lifts the box while the top bar is hidden (the bar's
    // height), 0 otherwise.
    virtual void Draw(CSurface* surface, int32_t raise);

    // With flag set the texts go; the wrapped lines stay until the next Layout.
    void Clear(bool flag);
    // False when the copy cannot be stored or the box is full.
    bool AddLine(const char* text);
    // Wraps every text again with the main font; false when memory runs out or there is no font.
    bool Layout();
    // The saved form: line count (byte), wrap width (int16), text count (int32), then each text. Reading
    // drops empty texts, refuses a count past kMaxTexts and lays the texts out at the width read.
    bool Serialize(CStream* stream, bool writing);

    int32_t GetTextCount() const { return texts.count; }
    int32_t GetBlockCount() const { return blocks.count; }
    const CWrappedText* GetBlock(int32_t index) const { return blocks.items[index]; }
    // The box's rectangle as Draw puts it, before any raise; height 0 while empty.
    void GetBoxRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const;
    // Where the lines begin.
    int32_t TextX() const;

    CApplication* app;
    uint8_t lineCount = 0;
    int16_t wrapWidth = 0;
    COwningArray<CHeapString> texts{1};
    COwningArray<CWrappedText> blocks{1};
    int32_t effect = 2;

private:
    int32_t Metric(int32_t index) const;
    CBitmapFont* Font() const;
    int32_t ScreenWidth() const;
    int32_t LinePitch(const CBitmapFont* font) const;
};
