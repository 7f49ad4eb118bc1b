/*
 * Takes a snapshot of the town's people and resource flows and paints it over the dialog page.
 * Init loads the page, then counts, sums and lays out everything once, storing numbers, texts and
 * screen positions. Draw only reads what was stored, so a change in the town does not show until
 * Init runs again. The sprite sets fetched during Init are borrowed and used again by every Draw.
 * OnCommand handles two buttons by name, both of which close the popups through the screen, and
 * leaves the rest to the base class.
 */
#include "game/play/InfoDialog.h"

#include <algorithm>
#include <cstring>

#include "engine/core/HashName.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiText.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Economy.h"

namespace {

// The flow icons' frames.
constexpr int32_t kFoodIcon = 0;
constexpr int32_t kWaterIcon = 1;
constexpr int32_t kGoldIcon = 2;
constexpr int32_t kWoodIcon = 3;

// The character types each population icon counts, by their keys.
constexpr const char* kGroupTypes[CInfoDialog::kPopulationGroups][2] = {
    {"settler_male", "settler_male2"},
    {"settler_female", "settler_female2"},
    {"civilian_male", "civilian_male2"},
    {"civilian_female", "civilian_female2"},
    {"prospector", nullptr},
    {"covered_wagon", nullptr},
    {"sheriff", "sheriff2"},
    {"deputy", "deputy2"},
    {"gunslinger", nullptr},
    {"mayor", "mayor2"},
};

// Adds up the variants of one group, so one "sheriff" and one "sheriff2" give 2. A null key marks
// a group with a single variant and is skipped.
int32_t CountGroup(const CGameMap& map, int32_t group) {
    int32_t count = 0;
    for (const char* key : kGroupTypes[group]) {
        if (key != nullptr)
            count += map.CountCharactersOfType(kOwnerPlayer, FindCharacterTypeIndex(HashName(key)));
    }
    return count;
}

// Does nothing when the page has no such element or it is not a text. Align runs after the caption
// is set so that it works with the new text.
void SetHeader(CUiElement* page, const char* text) {
    auto* header = page != nullptr ? dynamic_cast<CUiText*>(page->FindElement("txtDumbHeader")) : nullptr;
    if (header == nullptr) return;
    header->caption = text;
    header->Align();
}

}  // namespace

// The page is loaded first because the header lookup and the top position depend on it. The map
// and the economy are checked here on behalf of PlacePopulation and PlaceResources, which use them
// without a check of their own. Missing level information only leaves the header as the page has
// it.
bool CInfoDialog::Init() {
    if (!LoadPage("root_MiniDlgInfo")) return false;
    CGameplayScreen* screen = Screen();
    if (screen == nullptr || screen->map == nullptr || screen->economy == nullptr) return false;
    if (screen->levelInfo != nullptr) SetHeader(this, screen->levelInfo->areaName);
    // Vertical metrics are relative to the dialog's top; horizontal ones are used as screen
    // columns without an offset.
    const int32_t top = GetRect().y;
    populationText.Format("Population: %d", screen->map->CountPopulation(kOwnerPlayer));
    populationX = Metric(kHudInfoPopulationX);
    populationY = top + Metric(kHudInfoPopulationY);
    return PlacePopulation(top) && PlaceResources(top);
}

// Lays the groups out in two columns, filled row by row, with the frame number equal to the group
// number. Returns false only when the whole sprite set is missing; a single missing frame still
// gets its count.
bool CInfoDialog::PlacePopulation(int32_t top) {
    populationIcons = Screen()->GetLevelSprites("population_icons");
    if (populationIcons == nullptr) return false;
    const CBitmapFont* font = owner->GetDefaultFont();
    const int32_t lineHeight = font != nullptr ? font->GetLineHeight() : 0;
    for (int32_t i = 0; i < kPopulationGroups; ++i) {
        PopulationEntry& entry = groups[i];
        const int32_t column = i % 2;
        const CSurface* icon = populationIcons->GetFrame(i);
        const int32_t iconHeight = icon != nullptr ? icon->GetHeight() : 0;
        entry.x = Metric(kHudInfoIconX + column);
        // Group 5, for example, lands in column 1 of row 2, two row steps below the first.
        entry.y = top + Metric(kHudInfoIconTop) + (i / 2) * Metric(kHudInfoRowStep);
        entry.count = CountGroup(*Screen()->map, i);
        entry.countText.Format("%d", entry.count);
        entry.countX = Metric(kHudInfoCountX + column);
        // Centres the text on the icon: 24 pixels of icon and a line of 12 put it 6 below the
        // icon's top. Without an icon the text is centred on entry.y itself.
        entry.countY = entry.y + (iconHeight - lineHeight) / 2;
    }
    return true;
}

// Must succeed as a whole, since a missing sprite set ends it before any row is filled.
bool CInfoDialog::PlaceResources(int32_t top) {
    CGameplayScreen* screen = Screen();
    flowIcons = screen->GetLevelSprites("bld_hud_res");
    arrows = screen->GetLevelSprites("resource_arrows");
    if (flowIcons == nullptr || arrows == nullptr) return false;
    produceX = Metric(kHudInfoProduceX);
    useX = Metric(kHudInfoUseX);
    headingY = top + Metric(kHudInfoHeadingY);
    int32_t income[4] = {};
    int32_t expense[4] = {};
    // Food, water, gold, wood as the economy sums them; the rows show wood, gold, food, water.
    screen->economy->SumIncome(kOwnerPlayer, income[0], income[1], income[2], income[3]);
    screen->economy->SumExpenses(kOwnerPlayer, expense[0], expense[1], expense[2], expense[3]);
    // Both tables are indexed by row and have to be changed together: row 0 reads total 3, the
    // wood, and shows the wood icon.
    constexpr int32_t kRowOrder[kResourceRows] = {3, 2, 0, 1};
    constexpr int32_t kRowIcons[kResourceRows] = {kWoodIcon, kGoldIcon, kFoodIcon, kWaterIcon};
    const CBitmapFont* font = owner->GetDefaultFont();
    const int32_t lineHeight = font != nullptr ? font->GetLineHeight() : 0;
    for (int32_t j = 0; j < kResourceRows; ++j) {
        ResourceRow& row = rows[j];
        // Icon and text are both centred on this line, so icons of different heights stay level
        // with their numbers.
        const int32_t centreY = top + Metric(kHudInfoResourceTop) + j * Metric(kHudInfoResourceStep);
        const CSurface* icon = flowIcons->GetFrame(kRowIcons[j]);
        row.icon = kRowIcons[j];
        row.iconX = Metric(kHudInfoResourceIconX) - (icon != nullptr ? icon->GetWidth() / 2 : 0);
        row.iconY = centreY - (icon != nullptr ? icon->GetHeight() / 2 : 0);
        row.income = income[kRowOrder[j]];
        row.expense = expense[kRowOrder[j]];
        row.incomeText.Format("%d", row.income);
        row.expenseText.Format("%d", row.expense);
        row.textY = centreY - lineHeight / 2;
        // Equal amounts are no shortfall: 5 made and 5 used stays black, while 4 made and 5 used
        // turns the use red.
        row.shortfall = row.income < row.expense;
    }
    // A heading wider than its column gives way to the next one.
    const int32_t headingGap = font != nullptr ? font->GetCellWidth() / 2 : 0;
    const int32_t produceWidth = font != nullptr ? font->GetTextWidth("Produce") : 0;
    // With useX at 200, a gap of 4 and a width of 60, the heading starts at 136 at the latest; a
    // produceX of 120 is kept. Only the heading moves, as the numbers below stay at produceX.
    produceHeadingX = std::min(produceX, useX - headingGap - produceWidth);
    // Each arrow stands on its heading.
    const int32_t headings[2] = {produceHeadingX, useX};
    for (int32_t i = 0; i < 2; ++i) {
        const CSurface* arrow = arrows->GetFrame(i);
        arrowX[i] = headings[i];
        arrowY[i] = headingY - (arrow != nullptr ? arrow->GetHeight() : 0);
    }
    return true;
}

// The count is tested before the index is used. The result can be null even when a default font
// exists, if the second style entry holds no font, so callers have to check it.
const CBitmapFont* CInfoDialog::SmallFont() const {
    CStyleSheet* styles = owner->GetStyleSheet();
    if (styles != nullptr && styles->fontCount > 1 && styles->fonts[1] != nullptr)
        return styles->fonts[1]->font;
    return owner->GetDefaultFont();
}

void CInfoDialog::Draw() {
    // The page goes first so that the icons and numbers lie on top of it.
    CMiniDialog::Draw();
    CSurface* surface = owner->backBuffer;
    const CBitmapFont* font = owner->GetDefaultFont();
    if (surface == nullptr || font == nullptr) return;
    const CBitmapFont* small = SmallFont();
    if (small != nullptr)
        small->DrawText(surface, populationX, populationY, populationText.CStr(), 0, 0, 0, 0, 255, nullptr);
    for (int32_t i = 0; i < kPopulationGroups; ++i) {
        const PopulationEntry& entry = groups[i];
        CSurface* icon = populationIcons != nullptr ? populationIcons->GetFrame(i) : nullptr;
        if (icon != nullptr) icon->Draw(surface, entry.x, entry.y, 0, 0, 0, 0);
        font->DrawText(surface, entry.countX, entry.countY, entry.countText.CStr(), 0, 0, 0, 0, 255, nullptr);
    }
    font->DrawText(surface, produceHeadingX, headingY, "Produce", 0, 0, 0, 0, 255, nullptr);
    font->DrawText(surface, useX, headingY, "Use", 0, 0, 0, 0, 255, nullptr);
    for (const ResourceRow& row : rows) {
        CSurface* icon = flowIcons != nullptr ? flowIcons->GetFrame(row.icon) : nullptr;
        if (icon != nullptr) icon->Draw(surface, row.iconX, row.iconY, 0, 0, 0, 0);
        font->DrawText(surface, produceX, row.textY, row.incomeText.CStr(), 0, 0, 0, 0, 255, nullptr);
        // Only the used amount changes colour, to a dark red when the row has a shortfall.
        font->DrawText(surface, useX, row.textY, row.expenseText.CStr(), row.shortfall ? 160 : 0, 0, 0, 0,
                       255, nullptr);
    }
    for (int32_t i = 0; i < 2; ++i) {
        CSurface* arrow = arrows != nullptr ? arrows->GetFrame(i) : nullptr;
        if (arrow != nullptr) arrow->Draw(surface, arrowX[i], arrowY[i], 0, 0, 0, 0);
    }
}

// Returns 1 for a command dealt with here. Without a screen both buttons fall through to the base
// class like any other name.
int CInfoDialog::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    if (command == kCommandActivated && name != nullptr) {
        CGameplayScreen* screen = Screen();
        if (screen != nullptr && std::strcmp(name, "btnClose") == 0) {
            screen->ClosePopups();
            return 1;
        }
        if (screen != nullptr && std::strcmp(name, "btnMap") == 0) {
            // The dialog leaves the tree here; only the screen is touched after it.
            screen->ClosePopups();
            // Sends the screen the command under the HUD's map button name, so the map is opened
            // by the screen's own handling and not built here.
            screen->OnCommand(screen, kCommandActivated, "btn_hud_map", 0, 0);
            return 1;
        }
    }
    return CMiniDialog::OnCommand(sender, command, name, data, extra);
}
