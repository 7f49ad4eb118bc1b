/*
 * Paints what the HUD shows about the current selection: portrait, titles, a building's resource
 * flow, occupancy and price tags, and the marks laid over the scene. It keeps no state of its own;
 * what to show comes from the selection panel and the screen, and the positions come from the HUD
 * metrics, mostly counted from the HUD's top. DrawBuildingPanel checks the building and its type
 * once, and the helpers it calls rely on that. Within a method the order of the calls is the
 * stacking order, later drawing covering earlier.
 */
#include "game/play/HudPanelPainter.h"

#include <cstdlib>

#include "engine/core/HeapString.h"
#include "engine/core/Rect.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/StyleSheet.h"
#include "game/common/BuildingType.h"
#include "game/common/CharacterType.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/play/GameplayScreen.h"
#include "game/play/HudPriceTags.h"
#include "game/play/HudSelectionPanel.h"
#include "game/world/Building.h"
#include "game/world/Character.h"

namespace {

constexpr int32_t kFadedIcon = -160;

// Falls back to the default font when the style sheet has no second one, so callers still have to
// check for null.
const CBitmapFont* SecondFont(CApplication* app) {
    CStyleSheet* styles = app != nullptr ? app->GetStyleSheet() : nullptr;
    if (styles != nullptr && styles->fontCount > 1 && styles->fonts[1] != nullptr)
        return styles->fonts[1]->font;
    return app != nullptr ? app->GetDefaultFont() : nullptr;
}

}  // namespace

CHudPanelPainter::CHudPanelPainter(CGameplayScreen& owner, CHudSelectionPanel& selectionPanel)
    : screen(owner), panel(selectionPanel) {}

// Without the game services each metric is 0, which also turns the dotted line off, as its spacing
// must be positive.
int32_t CHudPanelPainter::Metric(int32_t index) const {
    CGameServices* services = screen.Services();
    return services != nullptr ? services->GetHudMetric(index) : 0;
}

// A picture larger than the panel's frame (a building's) is drawn scaled down into it, keeping its shape.
void CHudPanelPainter::DrawPortrait(CSurface* surface) {
    CSurface* portrait = panel.infoPanelPortrait;
    if (portrait == nullptr) return;
    const int32_t x = Metric(kHudPortraitX);
    const int32_t y = screen.GetHudTop() + Metric(kHudPortraitY);
    const int32_t boxW = Metric(kHudInfoPanelWidth);
    const int32_t boxH = Metric(kHudInfoPanelHeight);
    // The frame grows outward by one pixel a ring: the first starts at x - 1 and is boxW + 2 wide
    // in grey 40, the third starts at x - 3 and is boxW + 6 wide in grey 60. It is drawn first, so
    // the portrait goes over it.
    if (screen.owner->GetDeviceType() == kDeviceLandscape) {
        const int32_t greys[] = {40, 50, 60};
        for (int32_t ring = 1; ring <= 3; ++ring) {
            const int32_t grey = greys[ring - 1];
            surface->DrawRect(x - ring, y - ring, boxW + 2 * ring, boxH + 2 * ring, grey, grey, grey);
        }
    }
    const int32_t w = portrait->GetWidth();
    const int32_t h = portrait->GetHeight();
    Rect drawn{x, y, w, h};
    // A picture that fits is drawn at its own size from the box's top left corner; only a scaled
    // one is centred.
    if (w <= boxW && h <= boxH) {
        portrait->Draw(surface, x, y, 0, 0, 0, 0);
    } else {
        // The longer side fills the box.
        drawn.w = w * boxH > h * boxW ? boxW : w * boxH / h;
        // The shapes are compared by cross-multiplying, which avoids fractions. A 200x100 picture
        // in an 80x60 box gives 12000 > 8000, so it becomes 80 wide and 100 * 80 / 200 = 40 high,
        // and is then moved down by 10 to stand in the middle.
        drawn.h = w * boxH > h * boxW ? h * boxW / w : boxH;
        drawn.x = x + (boxW - drawn.w) / 2;
        drawn.y = y + (boxH - drawn.h) / 2;
        StretchDrawOriented(surface, portrait, drawn.x, drawn.y, drawn.w, drawn.h, 0, 0, 0, 0);
    }
    // Held under the stylus, the portrait lights up.
    const Rect pressable{x, y, panel.infoPanelWidth, panel.infoPanelHeight};
    // The pointer is tested against the info panel's area, but the light covers only the rectangle
    // the picture takes up. With several objects selected nothing lights up.
    if (screen.infoPanelPressed && screen.selection.count == 1 &&
        PointInRect(screen.lastPointerX, screen.lastPointerY, pressable))
        BrightenRectOriented(surface, drawn.x, drawn.y, drawn.w, drawn.h, 64, 64, 64);
}

// The title metric is the middle of the text, not its start: the width measured includes both
// dashes, and half of it is taken off.
void CHudPanelPainter::DrawTitle(CSurface* surface, const char* name) {
    const CBitmapFont* font = screen.owner->GetDefaultFont();
    if (font == nullptr || name == nullptr) return;
    CHeapString title;
    title.Format("-%s-", name);
    font->DrawText(surface, Metric(kHudPanelTitleX) - font->GetTextWidth(title.CStr()) / 2,
                   screen.GetHudTop() + Metric(kHudPanelTitleY), title.CStr(), 0, 0, 0, 0, 255, nullptr);
}

void CHudPanelPainter::DrawBuildingPanel(CSurface* surface, CSurface* buildPanelPicture) {
    const CBuilding* building = panel.selectedBuilding;
    const BuildingType* type = building != nullptr ? building->GetType() : nullptr;
    if (type == nullptr) return;
    // The line to the gather point is drawn before the panel's picture, so the panel covers any
    // part of it that runs underneath. A building that still needs workers gets no line.
    if (building->HasResourceSource() && !building->NeedsWorkers())
        DrawDottedLine(surface, building->CentreX(), building->CentreY(), building->gatherPointX,
                       building->gatherPointY);
    const int32_t top = screen.GetHudTop();
    if (buildPanelPicture != nullptr)
        buildPanelPicture->Draw(surface, Metric(kHudBuildPanelX), top + Metric(kHudBuildPanelY), 0, 0, 0, 0);
    panel.nameLabel.Draw();
    DrawTitle(surface, type->displayName.CStr());
    DrawFlowRow(surface);
    DrawOccupancy(surface);
    DrawPriceTags(surface, buildPanelPicture);
}

// Food, Water, Gold and Wood per production step: a faded icon for none, else the icon and the amount.
void CHudPanelPainter::DrawFlowRow(CSurface* surface) {
    // One index serves the amount, the icon's frame and the x metric, so the order of
    // GetResourceFlow's results, the frames of the sprite and the metrics have to agree.
    int32_t flow[4] = {};
    panel.selectedBuilding->GetResourceFlow(flow[0], flow[1], flow[2], flow[3]);
    CImageResource* icons = screen.GetLevelSprites("bld_hud_res");
    const CBitmapFont* font = screen.owner->GetDefaultFont();
    const int32_t rowY = screen.GetHudTop() + Metric(kHudFlowIconsY);
    for (int32_t i = 0; i < 4; ++i) {
        CSurface* icon = icons != nullptr ? icons->GetFrame(i) : nullptr;
        if (icon == nullptr) continue;
        const int32_t x = Metric(kHudFlowIconX + i);
        // The row metric is a centre line: icon and number each go up by half their own height, so
        // different sizes still line up.
        icon->Draw(surface, x, rowY - icon->GetHeight() / 2, 0, 0, 0, flow[i] == 0 ? kFadedIcon : 0);
        if (flow[i] == 0 || font == nullptr) continue;
        CHeapString text;
        text.Format("%d", flow[i]);
        const bool gain = flow[i] > 0;
        // A gain is written in green and a loss in red. The loss brings its minus sign from the
        // format; a gain gets no plus.
        font->DrawText(surface, x + icon->GetWidth(), rowY - font->GetLineHeight() / 2, text.CStr(),
                       gain ? 0 : 255, gain ? 192 : 0, 0, 0, 255, nullptr);
    }
}

// A capacity of 0 means the building has no such places, and its counter is left out instead of
// reading 0/0. The type is used unchecked, so this must run only after DrawBuildingPanel has found
// one.
void CHudPanelPainter::DrawOccupancy(CSurface* surface) {
    const CBuilding& building = *panel.selectedBuilding;
    const BuildingType& type = *building.GetType();
    const CBitmapFont* font = SecondFont(screen.owner);
    if (font == nullptr) return;
    const int32_t top = screen.GetHudTop();
    CHeapString text;
    if (type.residentCapacity > 0) {
        text.Format("%d/%d", building.GetResidentCount(), type.residentCapacity);
        font->DrawText(surface, Metric(kHudHousedCounterX), top + Metric(kHudHousedCounterY), text.CStr(), 0,
                       0, 0, 0, 255, nullptr);
    }
    if (type.workerCapacity > 0) {
        text.Format("%d/%d", building.GetWorkerCount(), type.workerCapacity);
        font->DrawText(surface, Metric(kHudEmployedCounterX), top + Metric(kHudEmployedCounterY), text.CStr(),
                       0, 0, 0, 0, 255, nullptr);
    }
}

// From the last command to the first, each one on offer in slots 1-6.
void CHudPanelPainter::DrawPriceTags(CSurface* surface, CSurface* buildPanelPicture) {
    const CBuilding* building = panel.selectedBuilding;
    CImageResource* background = screen.GetLevelSprites("i_ratepanel");
    CSurface* tagPicture = background != nullptr ? background->GetFrame(0) : nullptr;
    if (tagPicture == nullptr) return;
    const CHudPriceTags::Layout layout{Metric(kHudTagTextX), Metric(kHudTagTextXWithIcon),
                                       Metric(kHudTagLine1Y), Metric(kHudTagLine2Y),
                                       Metric(kHudTagIconOffsetY)};
    const int32_t panelHeight = buildPanelPicture != nullptr ? buildPanelPicture->GetHeight() : 0;
    // The tags stand on the upper edge of the building panel: with the HUD's top at 400, a panel
    // 60 high and a tag 30 high, y is 310. Without a panel picture they stand directly on the
    // HUD's top.
    const int32_t y = screen.GetHudTop() - panelHeight - tagPicture->GetHeight();
    const auto& commands = building->GetType()->commands;
    // Going backwards leaves the earlier command's tag on top wherever two overlap.
    for (int32_t i = commands.count - 1; i >= 0; --i) {
        const BuildingCommand* command = commands[i];
        // Slots count from 1 and the metrics from 0, so slot 1 reads kHudCommandSlotX itself. A
        // slot outside 1-6 would read some other metric.
        if (command == nullptr || command->slot < 1 || command->slot > 6) continue;
        if (!panel.IsCommandAvailable(building, *command)) continue;
        CHudPriceTags::Tag tag;
        // A command for which TagOf gives no tag is passed over, and its slot stays bare.
        if (!CHudPriceTags::TagOf(command->commandId, screen.levelInfo, screen.economy, tag)) continue;
        const int32_t x = Metric(kHudCommandSlotX + command->slot - 1) + Metric(kHudTagOffsetX);
        // The tags' short rows take the small font, which fits them beside their icons.
        CHudPriceTags::Draw(surface, SecondFont(screen.owner), background,
                            screen.GetLevelSprites("bld_hud_res"), tag, x, y, layout);
    }
}

void CHudPanelPainter::DrawCharacterTexts(CSurface* surface) {
    const CCharacter* character = panel.selectedCharacter;
    if (character == nullptr) return;
    panel.nameLabel.Draw();
    const CharacterType* type = character->GetType();
    if (type != nullptr) DrawTitle(surface, type->displayName.CStr());
    panel.homeLabel.Draw();
    panel.jobLabel.Draw();
}

void CHudPanelPainter::DrawMultiSelection(CSurface* surface) {
    // A single selected object has its own panel, so the count appears from two upwards.
    if (screen.selection.count < 2) return;
    CHeapString count;
    count.Format("%d Characters", screen.selection.count);
    DrawTitle(surface, count.CStr());
}

void CHudPanelPainter::DrawCameraCursor(CSurface* surface) {
    if (!screen.scriptCameraMoving) return;
    CImageResource* cursor = screen.GetLevelSprites("camera_cursor");
    CSurface* frame = cursor != nullptr ? cursor->GetFrame(0) : nullptr;
    if (frame == nullptr) return;
    const Rect& view = screen.viewRect;
    // The cursor is centred in the map view, not the whole screen: in a view 320 wide, a frame 32
    // wide starts 144 from the view's left edge.
    frame->Draw(surface, view.x + (view.w - frame->GetWidth()) / 2,
                view.y + (view.h - frame->GetHeight()) / 2, 0, 0, 0, 0);
}

void CHudPanelPainter::DrawFocusedCommandHighlight(CSurface* surface) {
    if (panel.selectedBuilding == nullptr || screen.focus == nullptr) return;
    for (CUiElement* button : panel.commandButtons) {
        // The focus is known to be set here, so an empty slot in the list can't match it. The left
        // and right command buttons get no highlight even when focused.
        if (button != screen.focus || button == panel.leftCommandButton || button == panel.rightCommandButton)
            continue;
        const Rect box = button->GetBounds();
        FillRectOriented(surface, box.x, box.y, box.w - 1, box.h - 1, 255, 255, 128, 80);
        return;
    }
}

void CHudPanelPainter::RedrawSelectedCharacters(CSurface* surface) {
    const Rect& view = screen.viewRect;
    // The camera is held in 1/256 pixels. This origin is the map position that falls on the
    // surface's 0,0: camera 25600 with the view at 10 gives 100 - 10 = 90. DrawDottedLine uses the
    // opposite sign, because it adds its origin to map positions.
    const int32_t originX = screen.cameraX / 256 - view.x;
    const int32_t originY = screen.cameraY / 256 - view.y;
    for (CWorldObject* selected : screen.selection) {
        // The selection can hold other world objects; only characters are drawn again.
        auto* character = dynamic_cast<CCharacter*>(selected);
        if (character == nullptr) continue;
        // Drawn once a frame by the map; this second draw goes over what stood in front of it.
        character->drawnThisFrame = 0;
        character->Draw(surface, originX, originY, view);
    }
}

void CHudPanelPainter::DrawDottedLine(CSurface* surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (x0 == x1 && y0 == y1) return;
    CImageResource* dots = screen.GetLevelSprites("DottedLine");
    CSurface* dot = dots != nullptr ? dots->GetFrame(0) : nullptr;
    const int32_t spacing = Metric(kHudDotSpacing);
    if (dot == nullptr || spacing <= 0) return;
    const int32_t dx = x1 - x0;
    const int32_t dy = y1 - y0;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    // Dots are counted along the longer axis, so the gaps there are exactly one spacing. A line
    // shorter than one spacing gives 0 steps and must stop here, before the division by steps.
    const int32_t steps = (alongX ? std::abs(dx) : std::abs(dy)) / spacing;
    if (steps == 0) return;
    // The main axis steps whole pixels, the other a 24.8 share of its distance.
    const int32_t mainStep = (alongX ? dx : dy) < 0 ? -spacing : spacing;
    // For dx 100, dy 50 and spacing 10 there are 10 steps and crossStep is 50 * 256 / 10 = 1280.
    // Dot 5 then lies at 50 along and 6400 >> 8 = 25 across. Keeping the fraction stops rounding
    // errors from adding up and bending the line.
    const int32_t crossStep = (alongX ? dy : dx) * 256 / steps;
    const Rect& view = screen.viewRect;
    const int32_t originX = view.x - screen.cameraX / 256;
    const int32_t originY = view.y - screen.cameraY / 256;
    // The first dot lies on the start point and the last falls short of the end: in a line of 100
    // with spacing 10, dot 9 is at 90.
    for (int32_t i = 0; i < steps; ++i) {
        const int32_t along = i * mainStep;
        const int32_t across = (i * crossStep) >> 8;
        const int32_t x = x0 + (alongX ? along : across);
        const int32_t y = y0 + (alongX ? across : along);
        // Each dot is centred on its point and clipped to the map view, so a gather point out of
        // sight draws nothing over the bars.
        DrawImageClipped(screen.owner, surface, dot, originX + x - dot->GetWidth() / 2,
                         originY + y - dot->GetHeight() / 2, 0, 0, 0, 0, 0, view);
    }
}
