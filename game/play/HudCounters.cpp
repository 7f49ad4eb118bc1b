#include "game/play/HudCounters.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Economy.h"

namespace {}  // namespace

CHudCounters::CHudCounters(CGameplayScreen& owner) : screen(owner) {
    Invalidate();
}

void CHudCounters::Invalidate() {
    for (auto& pair : shown) {
        pair[0] = -1;
        pair[1] = -1;
    }
}

const CBitmapFont* CHudCounters::Font() const {
    return screen.owner != nullptr ? screen.owner->GetDefaultFont() : nullptr;
}

void CHudCounters::Update() {
    const CEconomy* economy = screen.economy;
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
    const int32_t left = services != nullptr ? services->GetHudMetric(kHudCounterX + counter) : 0;
    const int32_t right = services != nullptr ? services->GetHudMetric(kHudCounterRight + counter) : 0;
    const CBitmapFont* font = Font();
    const int32_t width = font != nullptr ? font->GetTextWidth(text.CStr()) : 0;
    textX[counter] = left < right - width ? left : right - width;
}

void CHudCounters::Draw(CSurface* surface) const {
    const CBitmapFont* font = Font();
    CGameServices* services = screen.Services();
    if (font == nullptr || surface == nullptr || services == nullptr) return;
    const int32_t y = services->GetHudMetric(kHudCounterY);
    for (int32_t counter = 0; counter < kCounterCount; ++counter)
        font->DrawText(surface, textX[counter], y, texts[counter].CStr(), 0, 0, 0, 0, 255, nullptr);
}
