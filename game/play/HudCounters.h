#pragma once

#include <cstdint>

#include "engine/core/InlineString.h"

class CBitmapFont;
class CGameplayScreen;
class CSurface;

// The five town counters of the top bar: population and its cap, food and water with their caps, gold and
// wood. A text is formatted again only when what it shows changed; drawing copies the cached texts.
class CHudCounters {
public:
    enum Counter : int32_t { kPopulation, kFood, kWater, kGold, kWood, kCounterCount };
    using CounterText = CInlineString<12>;

    explicit CHudCounters(CGameplayScreen& screen);

    // Every counter is formatted again at the next update.
    void Invalidate();
    void Update();
    // The counters' texts in black at their places along the top bar.
    void Draw(CSurface* surface) const;
    // Formats the counter when its values changed ("value/cap", or the value alone without a cap) and
    // places it: in the main font from the counter's x, or in the smaller font when the main one would run
    // past its right limit; a text too wide even then starts left of its x, short of the limit.
    void Show(int32_t counter, int32_t value, int32_t cap, bool withCap);
    // The font and the top of the text a counter is drawn with.
    const CBitmapFont* FontOf(int32_t counter) const;
    int32_t TextY(int32_t counter) const;

    CounterText texts[kCounterCount];
    int32_t textX[kCounterCount] = {};

private:
    const CBitmapFont* Font() const;

    CGameplayScreen& screen;
    // The last values shown, two per counter (value and cap); -1 before the first.
    int32_t shown[kCounterCount][2] = {};
    // The counters written in the smaller font.
    bool small[kCounterCount] = {};
};
