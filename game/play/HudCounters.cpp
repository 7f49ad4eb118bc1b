/*
 * Turns the town's population and stocks into cached texts, each with a font and a position, and
 * draws them. Update reads the map and the economy and passes value and cap to Show, which formats
 * and measures only when that pair differs from the last one. Draw works from the cached results
 * alone, so an Update has to come before it for the texts to be filled.
 */
#include "game/play/HudCounters.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/ui/Application.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/StyleSheet.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Economy.h"

namespace {

// The style sheet's second font, the smaller one; null when the sheet has only the main font.
const CBitmapFont* SmallerFont(CApplication* app) {
    CStyleSheet* styles = app != nullptr ? app->GetStyleSheet() : nullptr;
    if (styles != nullptr && styles->fontCount > 1 && styles->fonts[1] != nullptr)
        return styles->fonts[1]->font;
    return nullptr;
}

}  // namespace

CHudCounters::CHudCounters(CGameplayScreen& owner) : screen(owner) {
    Invalidate();
}

void CHudCounters::Invalidate() {
    for (auto& pair : shown) {
        // Zero would not do as the empty mark: gold is shown with cap 0, so a first amount of 0
        // would match and its text would never be written.
        pair[0] = -1;
        pair[1] = -1;
    }
}

const CBitmapFont* CHudCounters::Font() const {
    return screen.owner != nullptr ? screen.owner->GetDefaultFont() : nullptr;
}

const CBitmapFont* CHudCounters::FontOf(int32_t counter) const {
    const CBitmapFont* main = Font();
    if (counter < 0 || counter >= kCounterCount || !small[counter]) return main;
    const CBitmapFont* smaller = SmallerFont(screen.owner);
    return smaller != nullptr ? smaller : main;
}

void CHudCounters::Update() {
    const CEconomy* economy = screen.economy;
    // Without a map or an economy the last texts stay as they are.
    if (economy == nullptr || screen.map == nullptr) return;
    Show(kPopulation, screen.map->CountPopulation(kOwnerPlayer), economy->GetCap(kResourcePeople), true);
    Show(kFood, economy->GetAmount(kResourceFood), economy->GetCap(kResourceFood), true);
    Show(kWater, economy->GetAmount(kResourceWater), economy->GetCap(kResourceWater), true);
    Show(kGold, economy->GetAmount(kResourceGold), 0, false);
    Show(kWood, economy->GetAmount(kResourceWood), 0, false);
}

void CHudCounters::Show(int32_t counter, int32_t value, int32_t cap, bool withCap) {
    if (shown[counter][0] == value && shown[counter][1] == cap) return;
    shown[counter][0] = value;
    shown[counter][1] = cap;
    CounterText& text = texts[counter];
    if (withCap)
        text.Format("%d/%d", value, cap);
    else
        text.Format("%d", value);
    CGameServices* services = screen.Services();
    // The metrics of each kind lie in a row in the order of the Counter enum, so reordering the
    // enum moves the counters.
    const int32_t left = services != nullptr ? services->GetHudMetric(kHudCounterX + counter) : 0;
    const int32_t right = services != nullptr ? services->GetHudMetric(kHudCounterRight + counter) : 0;
    // A number too wide for the room between the counter's icon and its limit in the main font is written
    // in the smaller one, so that big stocks stay clear of the icon and of the next counter.
    small[counter] = false;
    const CBitmapFont* main = Font();
    // The flag is set before FontOf is called because FontOf reads it. When there is no smaller
    // font FontOf gives the main one back, and the flag is cleared again.
    if (main != nullptr && main->GetTextWidth(text.CStr()) > right - left) small[counter] = true;
    const CBitmapFont* font = FontOf(counter);
    if (font == main) small[counter] = false;
    const int32_t width = font != nullptr ? font->GetTextWidth(text.CStr()) : 0;
    // With left 20 and right 60, a text 30 wide starts at 20; one 50 wide starts at 10, so that it
    // ends at 60.
    textX[counter] = left < right - width ? left : right - width;
}

void CHudCounters::Draw(CSurface* surface) const {
    const CBitmapFont* font = Font();
    CGameServices* services = screen.Services();
    if (font == nullptr || surface == nullptr || services == nullptr) return;
    for (int32_t counter = 0; counter < kCounterCount; ++counter) {
        const CBitmapFont* drawn = FontOf(counter);
        drawn->DrawText(surface, textX[counter], TextY(counter), texts[counter].CStr(), 0, 0, 0, 0, 255,
                        nullptr);
    }
}

int32_t CHudCounters::TextY(int32_t counter) const {
    CGameServices* services = screen.Services();
    const int32_t y = services != nullptr ? services->GetHudMetric(kHudCounterY) : 0;
    const CBitmapFont* main = Font();
    const CBitmapFont* drawn = FontOf(counter);
    // The smaller letters stand in the middle of the main font's line.
    if (main == nullptr || drawn == nullptr || drawn == main) return y;
    // With line heights of 16 and 12 the smaller text goes down by 2.
    return y + (main->GetLineHeight() - drawn->GetLineHeight()) / 2;
}
