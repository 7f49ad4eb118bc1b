#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/play/GameplayScreen.h"
#include "game/play/HoverAction.h"
#include "game/play/Hud.h"
#include "game/world/Building.h"
#include "game/world/Character.h"

namespace {

constexpr int32_t kHarvestWood = 1;

}  // namespace

// The harvest target while a camp chooses where to gather, else the point of an order being aimed.
void CGameplayScreen::UpdateHoverAction() {
    cursorHoverIndex = kHoverNone;
    if (placement.IsHarvesting()) {
        const CBuilding* building = selector.SingleBuilding();
        const int32_t resource = placement.harvestResource;
        const bool valid = building != nullptr &&
                           placement.IsHarvestSiteValid(placement.harvestTargetX, placement.harvestTargetY,
                                                        resource, *building);
        if (!valid)
            cursorHoverIndex = kHoverHarvestInvalid;
        else
            cursorHoverIndex = resource == kHarvestWood ? kHoverHarvestWood : kHoverHarvestGold;
        return;
    }
    if (selector.IsAiming())
        cursorHoverIndex = selector.HoverActionAt(selector.aimObject, selector.aimPointX, selector.aimPointY);
}

// What the keypad cursor would order the first selected person to do where it stands.
int32_t CGameplayScreen::CursorHoverAction() const {
    if (selection.count == 0) return kHoverNone;
    return selector.HoverActionAt(selection[0], cameraControl.cursorPos.x >> 8,
                                  cameraControl.cursorPos.y >> 8);
}

bool CGameplayScreen::DrawOrderCursor(int32_t frame, int32_t screenX, int32_t screenY) {
    CImageResource* cursors = GetLevelSprites("gameplay_cursors");
    CSurface* image = cursors != nullptr && frame >= 0 ? cursors->GetFrame(frame) : nullptr;
    if (image == nullptr || owner->backBuffer == nullptr) return false;
    DrawImageClipped(owner, owner->backBuffer, image, screenX - image->GetWidth() / 2,
                     screenY - image->GetHeight() / 2, 0, 0, 0, 0, 0, viewRect);
    return true;
}

void CGameplayScreen::DrawHarvestTarget() {
    if (!placement.IsHarvesting()) return;
    DrawOrderCursor(cursorHoverIndex, WorldToScreenX(placement.harvestTargetX),
                    WorldToScreenY(placement.harvestTargetY));
}

// A dotted line from the person to the stylus; where the person would go, the cursor of what it would do
// there, or where it would only walk, the person itself as a ghost.
void CGameplayScreen::DrawOrderPreview() {
    CSurface* buffer = owner->backBuffer;
    if (!selector.IsAiming() || buffer == nullptr) return;
    CWorldObject* object = selector.aimObject;
    if (hud != nullptr)
        hud->painter.DrawDottedLine(buffer, object->CentreX(), object->CentreY(), selector.aimPointX,
                                    selector.aimPointY);
    const int32_t atX = selector.aimPointX - selector.grabOffsetX;
    const int32_t atY = selector.aimPointY - selector.grabOffsetY;
    if (cursorHoverIndex != kHoverNone) {
        DrawOrderCursor(cursorHoverIndex, WorldToScreenX(atX), WorldToScreenY(atY));
        return;
    }
    auto* character = dynamic_cast<CCharacter*>(object);
    if (character == nullptr) return;
    // Drawn once more, faded as in a panel, with its centre moved there for the one draw.
    const Rect bounds = character->bounds;
    const bool inPanel = character->inPanel;
    character->CenterOn(atX * 256, atY * 256);
    character->inPanel = true;
    character->Draw(buffer, cameraX / 256 - viewRect.x, cameraY / 256 - viewRect.y, viewRect);
    character->inPanel = inPanel;
    character->bounds = bounds;
}

// Over a HUD button with the focus the focus's own highlight shows instead.
void CGameplayScreen::DrawKeypadCursor() {
    if (!cameraControl.IsCursorMode() || !cameraControl.CursorInsideMap()) return;
    if (hud != nullptr && hud->focus.GetFocusedHudButton() >= 0) return;
    cameraControl.DrawCursor(owner->backBuffer, selection.count > 0, CursorHoverAction());
}
