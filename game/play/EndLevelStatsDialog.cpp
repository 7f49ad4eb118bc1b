#include "game/play/EndLevelStatsDialog.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiText.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/play/FunStat.h"
#include "game/play/GameplayScreen.h"
#include "game/world/LevelStat.h"

namespace {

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

// The device's columns were measured for a narrower lettering: with ours the labels' column grows to the
// right as far as its widest label needs, and when a value would then leave the frame, every line takes the
// small font. Whatever still does not fit is cut at the frame.
CEndLevelStatsDialog::LineLayout CEndLevelStatsDialog::ChooseLayout(const Rect& inside) const {
    const CBitmapFont* main = owner->GetDefaultFont();
    CStyleSheet* styles = owner->GetStyleSheet();
    const CBitmapFont* small = styles != nullptr && styles->fontCount > 1 && styles->fonts[1] != nullptr
                                   ? styles->fonts[1]->font
                                   : main;
    const int32_t gap = Metric(kHudStatsValueX) - Metric(kHudStatsLabelRight);
    LineLayout lines;
    for (const CBitmapFont* font : {main, small}) {
        if (font == nullptr) continue;
        int32_t widestLabel = 0;
        int32_t widestValue = 0;
        for (int32_t i = 0; i < labels.count; ++i) {
            if (!labels[i]->IsEmpty())
                widestLabel = std::max(widestLabel, font->GetTextWidth(labels[i]->CStr()));
            if (!values[i]->IsEmpty())
                widestValue = std::max(widestValue, font->GetTextWidth(values[i]->CStr()));
        }
        lines.font = font;
        lines.labelRight = std::max(Metric(kHudStatsLabelRight), inside.x + widestLabel);
        lines.valueX = lines.labelRight + gap;
        if (lines.valueX + widestValue <= inside.x + inside.w) break;
    }
    return lines;
}

Rect CEndLevelStatsDialog::Inside() {
    auto* frame = FindElement("dlg_StatsFrame");
    if (frame == nullptr) return GetRect();
    const Rect box = frame->GetBounds();
    // The frame's leather edge, 3 of every 8 pixels of its edge pieces at the 212-pixel width.
    const int32_t edge = box.w * 3 / 212 + 1;
    return Rect{box.x + edge, box.y + edge, box.w - 2 * edge, box.h - 2 * edge};
}

void CEndLevelStatsDialog::Draw() {
    CMiniDialog::Draw();
    CSurface* surface = owner->backBuffer;
    const Rect inside = Inside();
    const LineLayout lines = ChooseLayout(inside);
    if (surface == nullptr || lines.font == nullptr) return;
    for (int32_t i = 0; i < labels.count; ++i) {
        const int32_t lineY = Metric(kHudStatsTop) + i * Metric(kHudStatsLineStep);
        const char* label = labels[i]->CStr();
        if (label != nullptr) {
            lines.font->DrawText(surface, lines.labelRight - lines.font->GetTextWidth(label), lineY, label, 0,
                                 0, 0, 0, 255, &inside);
        }
        const char* value = values[i]->CStr();
        if (value != nullptr)
            lines.font->DrawText(surface, lines.valueX, lineY, value, 0, 0, 0, 0, 255, &inside);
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
