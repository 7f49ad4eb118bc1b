#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "engine/core/Rect.h"
#include "game/play/MiniDialog.h"

class CBitmapFont;
class CSurface;

// Shown when a level ends: the statistics the level chooses with their values, then joke statistics up to
// the layout's line limit. The joke entries follow on from one dialog to the next, the options keeping
// their place.
class CEndLevelStatsDialog : public CMiniDialog {
public:
    static constexpr int32_t kLineLimit = 18;
    // The 320 x 240 and 240 x 240 layouts.
    static constexpr int32_t kShortLineLimit = 11;

    explicit CEndLevelStatsDialog(CApplication* app) : CMiniDialog(app) {}

    bool Init() override;
    // Shows the text over the lines; without a text the header is hidden.
    void SetHeader(const char* text);
    void Draw() override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    // Where line i is drawn: the label from labelX, the value from valueX, both in font, at y, every letter
    // but a space set tighter pixels closer than the font sets it.
    struct LinePlace {
        const CBitmapFont* font = nullptr;
        int32_t tighter = 0;
        int32_t labelX = 0;
        int32_t valueX = 0;
        int32_t y = 0;
    };
    LinePlace PlaceLine(int32_t i);
    // The inside of the statistics' frame, and the part of it where the lines stay.
    Rect Inside();
    Rect TextArea();
    // The font every line is set in.
    const CBitmapFont* BlockFont();

    COwningArray<CHeapString> labels{1};
    COwningArray<CHeapString> values{1};
    int32_t lineLimit = kLineLimit;

private:
    bool AddLine(const char* label, const CHeapString& value);
    bool AddFunFact();
    struct Columns {
        int32_t labelRight = 0;
        int32_t valueX = 0;
    };
    Columns ChooseColumns(const CBitmapFont& font, const Rect& inside) const;
    LinePlace PlaceWith(int32_t i, const CBitmapFont& font, int32_t tighter, int32_t gap,
                        const Columns& columns, const Rect& area) const;
    const CBitmapFont* SmallFont() const;
    // The frame's width over the width it has on the 240-pixel screens, at least 1.
    int32_t Scale();
    static const char* TextOf(const CHeapString* text);
    static void DrawLineText(CSurface* surface, const LinePlace& place, int32_t x, const char* text,
                             const Rect& clip);
};
