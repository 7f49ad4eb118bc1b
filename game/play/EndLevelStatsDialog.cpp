#include "game/play/EndLevelStatsDialog.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TightText.h"
#include "engine/ui/Application.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiDialog.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTiledBG.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/play/FunStat.h"
#include "game/play/GameplayScreen.h"
#include "game/world/LevelStat.h"

namespace {

// The statistics' frame on the 240-pixel screens; the others scale it.
constexpr int32_t kFrameWidth = 216;

constexpr const char* kStatLabels[kLevelStatCount] = {
    "Gold Spent:",        "Wood Used:",         "Food Eaten:",         "Highest Population:",
    "Buildings Built:",   "Total Drunks:",      "Drunks Reformed:",    "Lawmen Hired:",
    "Lawmen Lost:",       "Gunslingers Hired:", "Bandits Defeated:",   "Buildings Destroyed:",
    "Trees Cut Down:",    "Tornados Dodged:",   "Plagues Endured:",    "Droughts Licked:",
    "Townsfolk Run Off:", "Famines Stomached:", "Fires Extinguished:",
};

}  // namespace

bool CEndLevelStatsDialog::Init() {
    if (!LoadPage("root_EndLevelStats")) return false;
    CGameplayScreen* screen = Screen();
    if (screen == nullptr) return false;
    const int type = owner->GetDeviceType();
    lineLimit = type == kDeviceLandscape || type == kDeviceSquare ? kShortLineLimit : kLineLimit;
    const uint32_t mask = screen->levelInfo != nullptr ? screen->levelInfo->statsMask : 0;
    // One line at least is left for a joke.
    for (int32_t stat = 0; stat < kLevelStatCount && labels.count < lineLimit - 1; ++stat) {
        if ((mask & (1u << stat)) == 0) continue;
        CHeapString value;
        value.Format("%d", screen->GetStat(stat));
        if (!AddLine(kStatLabels[stat], value)) return false;
    }
    while (labels.count < lineLimit) {
        if (!AddFunFact()) return false;
    }
    screen->statsShown = true;
    return true;
}

bool CEndLevelStatsDialog::AddFunFact() {
    CGameServices* services = Services();
    if (services == nullptr) return false;
    FunStat fact;
    if (!fact.Make(services->TakeFunFactIndex())) return false;
    const int32_t drawn = fact.Draw([services](int32_t n) { return services->Random(n); });
    CHeapString value;
    if (fact.texts != nullptr)
        value = fact.texts[drawn];
    else
        value.Format("%d", drawn);
    return AddLine(fact.label, value);
}

bool CEndLevelStatsDialog::AddLine(const char* label, const CHeapString& value) {
    auto* labelText = new (std::nothrow) CHeapString(label);
    auto* valueText = new (std::nothrow) CHeapString(value);
    if (labelText == nullptr || valueText == nullptr || !labels.Add(labelText)) {
        delete labelText;
        delete valueText;
        return false;
    }
    if (!values.Add(valueText)) {
        delete valueText;
        labels.RemoveAt(labels.count - 1);
        delete labelText;
        return false;
    }
    return true;
}

void CEndLevelStatsDialog::SetHeader(const char* text) {
    auto* header = dynamic_cast<CUiText*>(FindElement("txt_Stats_Header"));
    if (header == nullptr) return;
    if (text == nullptr || text[0] == '\0') {
        header->Hide();
        return;
    }
    header->caption = text;
    header->Align();
    header->Show();
}

const char* CEndLevelStatsDialog::TextOf(const CHeapString* text) {
    return text != nullptr && !text->IsEmpty() ? text->CStr() : "";
}

const CBitmapFont* CEndLevelStatsDialog::SmallFont() const {
    CStyleSheet* styles = owner->GetStyleSheet();
    return styles != nullptr && styles->fontCount > 1 && styles->fonts[1] != nullptr ? styles->fonts[1]->font
                                                                                     : nullptr;
}

// The device's columns were measured for a narrower lettering: with ours the labels' column grows to the
// right as far as its widest label needs.
CEndLevelStatsDialog::Columns CEndLevelStatsDialog::ChooseColumns(const CBitmapFont& font,
                                                                  const Rect& inside) const {
    int32_t widestLabel = 0;
    for (int32_t i = 0; i < labels.count; ++i)
        widestLabel = std::max(widestLabel, font.GetTextWidth(TextOf(labels[i])));
    Columns columns;
    columns.labelRight = std::max(Metric(kHudStatsLabelRight), inside.x + widestLabel);
    columns.valueX = columns.labelRight + Metric(kHudStatsValueX) - Metric(kHudStatsLabelRight);
    return columns;
}

// The lines keep a little off the leather edge.
Rect CEndLevelStatsDialog::TextArea() {
    Rect area = Inside();
    const int32_t pad = 2 * Scale();
    area.x += pad;
    area.w -= 2 * pad;
    return area;
}

// The line on the columns, moved left as a whole when its value would leave the text area.
CEndLevelStatsDialog::LinePlace CEndLevelStatsDialog::PlaceWith(int32_t i, const CBitmapFont& font,
                                                                int32_t tighter, int32_t gap,
                                                                const Columns& columns,
                                                                const Rect& area) const {
    LinePlace place;
    place.y = Metric(kHudStatsTop) + i * Metric(kHudStatsLineStep);
    place.font = &font;
    place.tighter = tighter;
    const int32_t valueWidth = TightTextWidth(font, tighter, TextOf(values[i]));
    const int32_t shift = std::max(0, columns.valueX + valueWidth - (area.x + area.w));
    place.valueX = columns.valueX - shift;
    place.labelX = place.valueX - gap - TightTextWidth(font, tighter, TextOf(labels[i]));
    return place;
}

// Every line is set in one lettering: the main font while each line fits the text area in it, else the
// small font for all of them.
const CBitmapFont* CEndLevelStatsDialog::BlockFont() {
    const CBitmapFont* main = owner->GetDefaultFont();
    const CBitmapFont* small = SmallFont();
    if (main == nullptr || small == nullptr) return main;
    const Rect area = TextArea();
    const Columns columns = ChooseColumns(*main, area);
    const int32_t count = std::min(labels.count, values.count);
    for (int32_t i = 0; i < count; ++i) {
        if (PlaceWith(i, *main, 0, columns.valueX - columns.labelRight, columns, area).labelX < area.x)
            return small;
    }
    return main;
}

// Lines stay on the columns while they fit. A value that would leave the text area takes its line left
// with it, ending at the area's edge; only a line whose label would then leave it on the other side has its
// letters set closer, with a space's width between label and value.
CEndLevelStatsDialog::LinePlace CEndLevelStatsDialog::PlaceLine(int32_t i) {
    LinePlace place;
    place.y = Metric(kHudStatsTop) + i * Metric(kHudStatsLineStep);
    const CBitmapFont* font = BlockFont();
    if (font == nullptr || i < 0 || i >= labels.count || i >= values.count) return place;
    const Rect area = TextArea();
    const Columns columns = ChooseColumns(*font, area);
    const int32_t gap = columns.valueX - columns.labelRight;
    place = PlaceWith(i, *font, 0, gap, columns, area);
    if (place.labelX >= area.x) return place;
    place = PlaceWith(i, *font, Scale(), std::min(gap, font->GetTextWidth(" ")), columns, area);
    if (place.labelX >= area.x) return place;
    // Too long for the frame in any lettering: the line starts at its edge and is cut at the other.
    place.valueX += area.x - place.labelX;
    place.labelX = area.x;
    return place;
}

int32_t CEndLevelStatsDialog::Scale() {
    auto* frame = FindElement("dlg_StatsFrame");
    return frame != nullptr ? std::max(1, frame->GetBounds().w / kFrameWidth) : 1;
}

// The parchment ends where the frame's tiles do, which can be short of the frame's own size, and inside
// the leather edge, 3 of every 8 pixels of the edge pieces.
Rect CEndLevelStatsDialog::Inside() {
    auto* frame = dynamic_cast<CUiDialog*>(FindElement("dlg_StatsFrame"));
    if (frame == nullptr) return GetRect();
    const Rect box = frame->GetBounds();
    auto* art = dynamic_cast<CUiTiledBG*>(frame->background);
    if (art == nullptr || art->totalWidth <= 0 || art->totalHeight <= 0) {
        const int32_t edge = box.w * 3 / kFrameWidth + 1;
        return Rect{box.x + edge, box.y + edge, box.w - 2 * edge, box.h - 2 * edge};
    }
    const Rect tiles = art->GetBounds();
    const int32_t edgeX = art->columnWidths[0] * 3 / 8 + 1;
    const int32_t edgeY = art->rowHeights[0] * 3 / 8 + 1;
    const int32_t right = std::min(box.x + box.w, tiles.x + art->totalWidth) - edgeX;
    const int32_t bottom = std::min(box.y + box.h, tiles.y + art->totalHeight) - edgeY;
    const int32_t left = std::max(box.x, tiles.x) + edgeX;
    const int32_t top = std::max(box.y, tiles.y) + edgeY;
    return Rect{left, top, right - left, bottom - top};
}

void CEndLevelStatsDialog::DrawLineText(CSurface* surface, const LinePlace& place, int32_t x,
                                        const char* text, const Rect& clip) {
    DrawTightText(*place.font, surface, x, place.y, text, place.tighter, 0, 0, 0, 0, 255, &clip);
}

void CEndLevelStatsDialog::Draw() {
    CMiniDialog::Draw();
    CSurface* surface = owner->backBuffer;
    if (surface == nullptr) return;
    const Rect inside = Inside();
    for (int32_t i = 0; i < labels.count && i < values.count; ++i) {
        const LinePlace place = PlaceLine(i);
        if (place.font == nullptr) return;
        DrawLineText(surface, place, place.labelX, TextOf(labels[i]), inside);
        DrawLineText(surface, place, place.valueX, TextOf(values[i]), inside);
    }
}

int CEndLevelStatsDialog::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    CGameplayScreen* screen = Screen();
    if (command == kCommandActivated && name != nullptr && std::strcmp(name, "btnContinue") == 0 &&
        screen != nullptr) {
        // The level's end waits on the player's reading of it.
        screen->CloseTaskText(true);
        screen->ClosePopups();
        return 1;
    }
    return CMiniDialog::OnCommand(sender, command, name, data, extra);
}
