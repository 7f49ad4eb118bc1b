#pragma once

#include <cstdint>

#include "engine/core/InlineString.h"

class CEconomy;
class CImageResource;
class CSurface;
class CBitmapFont;
class LevelInfo;

// The small tag over a building's command button that tells what the command gives and what it costs: an
// upper and a lower row, each a text with an optional resource icon.
class CHudPriceTags {
public:
    // The flow icons' frames: 0 Food, 1 Water, 2 Gold, 3 Wood; -1 no icon.
    enum Icon : int32_t { kNoIcon = -1, kIconFood = 0, kIconWater = 1, kIconGold = 2, kIconWood = 3 };

    struct Row {
        bool shown = false;
        // A fixed text, or else an amount written "+%d" when positive and "%d" otherwise.
        const char* fixedText = nullptr;
        int32_t amount = 0;
        int32_t icon = kNoIcon;
    };
    struct Tag {
        Row upper;
        Row lower;
    };

    // The tag of a command kind; false for a kind that has none.
    static bool TagOf(int32_t kind, const LevelInfo* level, const CEconomy* economy, Tag& tag);
    // The row's text; empty for an amount of 0 in the upper row, which shows nothing.
    static CInlineString<12> RowText(const Row& row, bool upper);

    // Where a tag's picture, icons and texts go; the tag of slot x at y.
    struct Layout {
        int32_t textX = 0;
        int32_t textXWithIcon = 0;
        int32_t line1Y = 0;
        int32_t line2Y = 0;
        int32_t iconOffsetY = 0;
    };
    static void Draw(CSurface* surface, const CBitmapFont* font, CImageResource* background,
                     CImageResource* icons, const Tag& tag, int32_t x, int32_t y, const Layout& layout);
};
