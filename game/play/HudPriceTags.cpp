/*
 * Decides what the small tag over a command button says and paints it. TagOf turns a command kind
 * into two rows, what the command yields or gives up above and what it costs or brings in below,
 * taking trade figures from the level and the loan figure from the economy. Draw lays both rows
 * over the tag's picture and asks RowText for each text. Nothing is kept between calls, and the
 * sign of an amount carries its meaning through: it decides the printed sign and the colour.
 */
#include "game/play/HudPriceTags.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/LevelInfo.h"
#include "game/world/Economy.h"

namespace {

constexpr int32_t kTagAlpha = -96;
constexpr int32_t kTextEffect = 5;

using Row = CHudPriceTags::Row;

Row Fixed(const char* text, int32_t icon = CHudPriceTags::kNoIcon) {
    return Row{true, text, 0, icon};
}

Row Amount(int32_t amount, int32_t icon = CHudPriceTags::kNoIcon) {
    return Row{true, nullptr, amount, icon};
}

// The extra the purchase gives above what it costs.
CHudPriceTags::Tag OneFor(int32_t cost, int32_t icon = CHudPriceTags::kIconGold) {
    // The cost is passed as a positive number and negated here, so OneFor(100) gives "+1" over
    // "-100".
    return {Fixed("+1"), Amount(-cost, icon)};
}

}  // namespace

// Leaves tag untouched when it returns false, so the result has to be tested before the tag is
// drawn.
bool CHudPriceTags::TagOf(int32_t kind, const LevelInfo* level, const CEconomy* economy, Tag& tag) {
    // Without a level the batches and prices are 0: a trade then has no upper text and a lower
    // "0", and still counts as having a tag.
    const int32_t foodBatch = level != nullptr ? level->foodBatch : 0;
    const int32_t woodBatch = level != nullptr ? level->woodBatch : 0;
    switch (kind) {
        case kBuildingCommandBorrow100:
            tag = {Amount(100, kIconGold), Fixed("10%")};
            return true;
        case kBuildingCommandBorrow1000:
            tag = {Amount(1000, kIconGold), Fixed("10%")};
            return true;
        case kBuildingCommandRepayLoan: {
            const int32_t repayable = economy != nullptr ? economy->GetRepayableAmount() : 0;
            // The upper row stays hidden. With nothing to repay, the blank keeps the gold icon
            // without a "0" beside it; with 250 repayable the row reads "-250".
            tag = {Row{}, repayable == 0 ? Fixed(" ", kIconGold) : Amount(-repayable, kIconGold)};
            return true;
        }
        case kBuildingCommandBuyIrrigation:
        case kBuildingCommandBuyBridge:
        case kBuildingCommandHireDeputy:
        case kBuildingCommandAppointMayor:
            tag = OneFor(100);
            return true;
        case kBuildingCommandBuyDynamite:
            tag = OneFor(50);
            return true;
        case kBuildingCommandBuyFood:
            tag = {Amount(foodBatch, kIconFood),
                   Amount(-(level != nullptr ? level->foodBuyPrice : 0), kIconGold)};
            return true;
        case kBuildingCommandBuyWood:
            tag = {Amount(woodBatch, kIconWood),
                   Amount(-(level != nullptr ? level->woodBuyPrice : 0), kIconGold)};
            return true;
        case kBuildingCommandSellFood:
            // A sale reverses the signs of a purchase: a batch of 20 sold for 30 gives "-20" food
            // over "+30" gold.
            tag = {Amount(-foodBatch, kIconFood),
                   Amount(level != nullptr ? level->foodSellPrice : 0, kIconGold)};
            return true;
        case kBuildingCommandSellWood:
            tag = {Amount(-woodBatch, kIconWood),
                   Amount(level != nullptr ? level->woodSellPrice : 0, kIconGold)};
            return true;
        case kBuildingCommandHireSheriff:
            tag = OneFor(150);
            return true;
        case kBuildingCommandHireGunslinger:
            tag = OneFor(75);
            return true;
        case kBuildingCommandCombatUpgrade:
            tag = {Fixed("+20%"), Amount(-400, kIconGold)};
            return true;
        case kBuildingCommandLumberUpgrade:
            tag = {Fixed("+25%"), Amount(-400, kIconGold)};
            return true;
        case kBuildingCommandMiningUpgrade:
            tag = {Fixed("+25%"), Amount(-400, kIconWood)};
            return true;
        default:
            return false;
    }
}

CInlineString<12> CHudPriceTags::RowText(const Row& row, bool upper) {
    CInlineString<12> text;
    if (!row.shown) return text;
    if (row.fixedText != nullptr) {
        text = row.fixedText;
    } else if (row.amount != 0 || !upper) {
        // A positive amount needs its plus written out, while %d brings the minus itself. A 0 gets
        // here only from the lower row and prints as "0".
        text.Format(row.amount > 0 ? "+%d" : "%d", row.amount);
    }
    return text;
}

void CHudPriceTags::Draw(CSurface* surface, const CBitmapFont* font, CImageResource* background,
                         CImageResource* icons, const Tag& tag, int32_t x, int32_t y, const Layout& layout) {
    CSurface* panel = background != nullptr ? background->GetFrame(0) : nullptr;
    if (surface == nullptr || panel == nullptr) return;
    const int32_t width = panel->GetWidth();
    const int32_t height = panel->GetHeight();
    panel->Draw(surface, x, y, 0, 0, 0, kTagAlpha);
    const Row* rows[2] = {&tag.upper, &tag.lower};
    for (int32_t i = 0; i < 2; ++i) {
        const Row& row = *rows[i];
        CSurface* icon = icons != nullptr && row.icon >= 0 ? icons->GetFrame(row.icon) : nullptr;
        if (icon != nullptr) {
            // The upper icon starts at the tag's top, the lower one ends at its bottom, shifted by
            // iconOffsetY. With a height of 40, an icon of 12 and no offset, the lower icon starts
            // at y + 28.
            const int32_t iconY = i == 0 ? y : y + layout.iconOffsetY + height - icon->GetHeight();
            icon->Draw(surface, x + width - icon->GetWidth() - 1, iconY, 0, 0, 0, 0);
        }
        const CInlineString<12> text = RowText(row, i == 0);
        if (font == nullptr || text.CStr() == nullptr) continue;
        const int32_t centre = x + (row.icon >= 0 ? layout.textXWithIcon : layout.textX);
        int32_t textX = centre - font->GetTextWidth(text.CStr()) / 2;
        // Keeps a wide text one pixel inside the left edge: centred on 20 and 50 wide it would
        // start at x - 5, so it starts at x + 1.
        if (textX < x + 1) textX = x + 1;
        const bool fixed = row.fixedText != nullptr;
        // Gains are green and costs red; a fixed text is a gain above and a cost below.
        const bool green = i == 0 ? (fixed || row.amount > 0) : !(fixed || row.amount < 0);
        font->DrawText(surface, textX, y + (i == 0 ? layout.line1Y : layout.line2Y), text.CStr(),
                       green ? 0 : 255, green ? 255 : 0, 0, kTextEffect, 255, nullptr);
    }
}
