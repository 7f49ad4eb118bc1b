#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/AppEvent.h"
#include "game/common/MessageFeed.h"
#include "game/map/Explosion.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/map/TrainManager.h"
#include "game/map/WorldObjectFactory.h"
#include "game/play/AlertBar.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/play/TextBox.h"
#include "game/play/TutorialPointer.h"
#include "game/world/DisasterManager.h"
#include "game/world/DisasterTornado.h"
#include "game/world/ResourcePopupList.h"

namespace {

constexpr int32_t kPlayFrameRate = 33;

}  // namespace

void CGameplayScreen::Update() {
    DeleteRetiredPopups();
    if (loading) {
        if (loadFailed || LoadStep()) return;
        // The application closes the screen after this frame and tells the player why; the screen is not
        // deleted while its own update runs.
        loadFailed = true;
        owner->SetFrameRate(kPlayFrameRate, true);
        SendCommand(owner, kEventMainMenu, nullptr, 0);
        return;
    }
    // A screen made for a resume that never began has no world to run.
    if (map == nullptr) return;
    scriptCameraMoving = false;
    if (UpdateBetaCheatsDialog()) return;
    // While a pop-up holds the world still, the alert row still slides into place.
    if (HoldWorldForPopup()) {
        if (alertBar != nullptr) alertBar->Slide();
        return;
    }
    // While the task text waits for the player only the page runs, and a level change ends the frame.
    if (taskText.shown) {
        if (alertBar != nullptr) alertBar->Slide();
        CGameScreen::Update();
        return;
    }
    if (RunTasks()) return;
    UpdateHoverAction();
    StepInput();
    if (aiCooldown > 0) --aiCooldown;
    map->Tick();
    if (alertBar != nullptr) alertBar->Update();
    if (tutorialPointer != nullptr) tutorialPointer->Pulse();
    popups->Update();
    trains->Update();
    disasters->Tick();
    if (feed != nullptr) feed->Tick();
    tools->Update();
    UpdateEffects();
    if (placement.IsPlacing()) {
        placement.ValidatePlacement();
        placement.ClearFootprint();
    }
    if (hud != nullptr) hud->Update();
    CGameScreen::Update();
}

void CGameplayScreen::Draw() {
    if (loading) {
        ClearScreen();
        return;
    }
    if (map == nullptr) return;
    DrawMapView();
    placement.DrawPlacement();
    DrawKeypadCursor();
    DrawOrderPreview();
    DrawHarvestTarget();
    if (hud != nullptr) hud->DrawOverScene();
    cameraControl.DrawEdgeBand(owner->backBuffer);
    selector.DrawLasso();
    if (textBox != nullptr) textBox->Draw(owner->backBuffer, HiddenTopBarHeight());
    popups->Draw();
    if (feed != nullptr) feed->Draw();
    if (hud != nullptr) hud->DrawBottomHud();
    CGameScreen::Draw();
    if (hud != nullptr) hud->DrawFocusedCommandHighlight();
    // Over the HUD.
    if (tutorialPointer != nullptr) tutorialPointer->Draw(owner->backBuffer);
    DrawSlotLabels();
}

void CGameplayScreen::DrawMapView() {
    CSurface* buffer = owner->backBuffer;
    if (buffer == nullptr) return;
    const Rect camera{cameraX / 256, cameraY / 256, viewRect.w, viewRect.h};
    map->RefreshTileCache(buffer, viewRect.x, viewRect.y, camera);
    FillOutsideMap();
    map->Draw(buffer, viewRect.x, viewRect.y, camera);
    DrawTornadoes();
    DrawEffects();
}

// Black right of a map narrower than the view; grey where the camera shows ground beyond the map.
void CGameplayScreen::FillOutsideMap() {
    CSurface* buffer = owner->backBuffer;
    const Rect& v = viewRect;
    if (mapNarrowerThanView) {
        const int32_t mapRight = map->columns * map->cellSize;
        buffer->FillRect(mapRight, v.y, buffer->GetWidth() - mapRight, v.h, 0, 0, 0);
    }
    constexpr int32_t kGrey = 50;
    if (cameraX < 0) buffer->FillRect(v.x, v.y, -cameraX / 256, v.h, kGrey, kGrey, kGrey);
    if (cameraY < 0) buffer->FillRect(v.x, v.y, v.w, -cameraY / 256, kGrey, kGrey, kGrey);
    const int32_t rightEdge = cameraMaxX - edgeMarginX * 256;
    if (cameraX > rightEdge) {
        const int32_t strip = (cameraX - rightEdge) / 256;
        buffer->FillRect(v.x + v.w - strip, v.y, strip, v.h, kGrey, kGrey, kGrey);
    }
    const int32_t bottomEdge = cameraMaxY - edgeMarginY * 256;
    if (cameraY > bottomEdge) {
        const int32_t strip = (cameraY - bottomEdge) / 256;
        buffer->FillRect(v.x, v.y + v.h - strip, v.w, strip, kGrey, kGrey, kGrey);
    }
}

bool CGameplayScreen::AddExplosion(int32_t worldX, int32_t worldY) {
    CWorldObject* effect = objectFactory != nullptr ? objectFactory->Create(kKindExplosion) : nullptr;
    if (effect == nullptr) return false;
    if (!effect->Init() || !effects.Add(effect)) {
        delete effect;
        return false;
    }
    effect->CenterOn(worldX * 256, worldY * 256);
    return true;
}

// From the last to the first, so that removing a finished effect skips none.
void CGameplayScreen::UpdateEffects() {
    for (int32_t i = effects.count - 1; i >= 0; --i) {
        CWorldObject* effect = effects[i];
        effect->Update();
        auto* explosion = dynamic_cast<CExplosion*>(effect);
        if (explosion == nullptr || !explosion->finished) continue;
        effects.RemoveAt(i);
        delete effect;
    }
}

void CGameplayScreen::DrawTornadoes() {
    if (disasters == nullptr) return;
    const int32_t originX = viewRect.x - cameraX / 256;
    const int32_t originY = viewRect.y - cameraY / 256;
    for (int32_t i = disasters->active.count - 1; i >= 0; --i) {
        if (auto* tornado = dynamic_cast<CTornado*>(disasters->active[i]))
            tornado->Draw(owner->backBuffer, originX, originY);
    }
}

void CGameplayScreen::DrawEffects() {
    const int32_t originX = cameraX / 256 - viewRect.x;
    const int32_t originY = cameraY / 256 - viewRect.y;
    for (int32_t i = effects.count - 1; i >= 0; --i)
        effects[i]->Draw(owner->backBuffer, originX, originY, viewRect);
}
