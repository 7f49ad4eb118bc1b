#include <cstdint>
#include <cstring>

#include "engine/core/GameKey.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "game/common/GameServices.h"
#include "game/common/Owner.h"
#include "game/common/SoundEffectList.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayAppLink.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/world/Character.h"

namespace {

constexpr int32_t kPointerDown = 1;
constexpr int32_t kPointerUp = 2;
constexpr int32_t kPointerMove = 3;
// A press of the action key held longer than a second starts a lasso from the cursor.
constexpr int32_t kLongPressTicks = 33;

int32_t Squared(int32_t v) {
    return v * v;
}

// The buttons of a page that take input now, up to two (enough to tell one from several).
void CountAnswerButtons(CUiNode& node, CUiButton*& first, int32_t& count) {
    for (CUiNode* child : node.children) {
        if (child == nullptr || !child->IsVisible() || count > 1) continue;
        if (auto* button = dynamic_cast<CUiButton*>(child); button != nullptr && button->IsEnabled()) {
            if (count++ == 0) first = button;
        }
        CountAnswerButtons(*child, first, count);
    }
}

// A page whose one answer is a single button (OK, Continue, Close) takes the action key for it wherever its
// focus stands: the press hands that button the focus, and the release then activates it. A release
// alone, of a press made before the page opened, still finds the focus where it was and does nothing.
void FocusSoleButton(CUiNode& page) {
    CUiButton* sole = nullptr;
    int32_t count = 0;
    CountAnswerButtons(page, sole, count);
    if (count != 1) return;
    for (CUiNode* at = sole; at != &page && at->parent != nullptr; at = at->parent)
        at->parent->SetFocus(at);
}

}  // namespace

CGameplayAppLink* FindGameplayAppLink(CApplication* app) {
    return dynamic_cast<CGameplayAppLink*>(app);
}

bool CGameplayScreen::IsPopupOpen() {
    return FindOpenDialog() != nullptr;
}

bool CGameplayScreen::HoldWorldForPopup() {
    if (!IsPopupOpen() && taskTextDialog == nullptr && currentPopup == nullptr) return false;
    longPressArmed = false;
    longPressTicks = 0;
    longPressLasso = false;
    selector.ResetLasso();
    selector.ClearAim();
    cameraControl.StopMotion();
    CGameScreen::Update();
    UpdateSlotLabels();
    return true;
}

void CGameplayScreen::StepInput() {
    if (longPressEnabled && longPressArmed && ++longPressTicks > kLongPressTicks) {
        if (CGameServices* services = Services()) services->PlaySoundEffect(kSfxTutorialPopup);
        longPressTicks = 0;
        longPressArmed = false;
        ClearSelection();
        const int32_t halfCell = map->cellSize / 2;
        selector.StartLasso(halfCell * cameraControl.cursorCellX, halfCell * cameraControl.cursorCellY);
        longPressLasso = true;
    }
    if (cameraControl.IsCursorMode()) {
        cameraControl.CursorStep();
        HandCursorOn();
        cameraControl.FollowCursor();
        return;
    }
    cameraControl.Step();
}

// What the keypad cursor points at follows it as the stylus would: a running lasso stretches to it, a
// pressed bubble is lit while it is under it, and its screen point moves the placement, the tool's aim or
// the harvest target.
void CGameplayScreen::HandCursorOn() {
    const int32_t wx = cameraControl.cursorPos.x >> 8;
    const int32_t wy = cameraControl.cursorPos.y >> 8;
    if (selector.lassoActive) selector.StretchLasso(wx, wy);
    if (pressedBubbleObject != nullptr)
        pressedBubbleObject->SetTinted(FindBubbleAt(wx, wy) == pressedBubbleObject);
    const int32_t sx = WorldToScreenX(wx);
    const int32_t sy = WorldToScreenY(wy);
    if (placement.IsPlacing()) {
        placement.PlacementPointer(sx, sy, kPointerMove);
    } else if (tools != nullptr && tools->GetSelectedTool() >= 0) {
        tools->OnStylus(sx, sy, kPointerMove);
    } else if (placement.IsHarvesting()) {
        placement.HarvestPointer(sx, sy, kPointerMove);
    }
}

bool CGameplayScreen::TogglePause() {
    // A screen made for a resume that never began has no level to pause either.
    if (loading || map == nullptr) return false;
    // The save pages lie over the pause menu: back from the slots is the menu, back from the overwrite
    // question is the slots, as their own Back and No say.
    const char* page = openPanel != nullptr ? openPanel->GetName() : nullptr;
    if (page != nullptr && std::strcmp(page, "dlg_SAVELOAD") == 0) {
        RunNamedCommand("btnBack", 0);
    } else if (page != nullptr && std::strcmp(page, "dlgConfirmOverwrite") == 0) {
        RunNamedCommand("btnNo_Overwrite", 0);
    } else if (IsPopupOpen() || taskTextDialog != nullptr || currentPopup != nullptr)
        HideOpenDialog(false);
    else
        ShowPauseMenu();
    return true;
}

void CGameplayScreen::PauseOnFocusLoss() {
    if (loading || map == nullptr || IsPopupOpen() || taskTextDialog != nullptr || currentPopup != nullptr)
        return;
    ShowPauseMenu();
}

// --- Keys ----------------------------------------------------------------------------------------------

bool CGameplayScreen::OnKey(int key, bool down) {
    const int32_t state = down ? 1 : 0;
    if (key == kGameKeyAction) actionKeyHeld = down;
    if (loading) return true;
    if (CUiElement* target =
            openPanel != nullptr ? openPanel : (currentPopup != nullptr ? currentPopup : taskTextDialog)) {
        if (key == kGameKeyAction && down) FocusSoleButton(*target);
        return target->OnKey(key, down);
    }
    const CGameplayAppLink* link = FindGameplayAppLink(owner);
    const int32_t raw = owner->lastKey;
    const auto second = [&](int32_t gameKey) {
        const int32_t code = link != nullptr ? link->SecondKeyCode(gameKey) : 0;
        return code != 0 && raw == code;
    };
    if (cameraControl.IsCursorMode() && OnHudFocusKey(key, down, second(kGameKeyControlPanel))) return true;
    if (key == kGameKeyActivityMenu || owner->IsRightSoftKey()) {
        ShowBarButtonPressed(hud != nullptr ? hud->bar.barRightButton : nullptr, down);
        if (!down && !CancelMode(false)) ShowPauseMenu();
        return true;
    }
    if (key == kGameKeyCancelSelection || second(kGameKeyCancelSelection)) {
        CancelMode(true);
        return true;
    }
    if (key == kGameKeySelectAction || owner->IsLeftSoftKey()) {
        CUiElement* left = hud != nullptr ? hud->bar.barLeftButton : nullptr;
        ShowBarButtonPressed(left, down);
        if (!down && left != nullptr) left->OnKey(kGameKeyAction, false);
        return true;
    }
    if (!cameraControl.IsPanning()) OnCursorKey(key, state);
    return true;
}

// The HUD focus key walks into and out of the HUD buttons; while one has the focus, the action key presses
// it and the direction keys walk on. True when the key was the HUD's.
bool CGameplayScreen::OnHudFocusKey(int32_t key, bool down, bool secondFocusCode) {
    if (hud == nullptr) return false;
    if (key == kGameKeyControlPanel || secondFocusCode) {
        if (!down) hud->focus.MoveHudFocus(key);
        return true;
    }
    const int32_t focused = hud->focus.GetFocusedHudButton();
    if (focused < 0) return false;
    if (key == kGameKeyAction) {
        if (CUiElement* button = hud->focus.hudButtons[focused]) button->OnKey(kGameKeyAction, down);
        return true;
    }
    if (key < kGameKeyLeft || key > kGameKeyDown) return false;
    if (!down) hud->focus.MoveHudFocus(key);
    return true;
}

// A soft key shows its bar button pressed while it is held.
void CGameplayScreen::ShowBarButtonPressed(CUiElement* element, bool pressed) {
    if (auto* button = dynamic_cast<CUiButton*>(element)) button->pressed = pressed;
}

void CGameplayScreen::OnCursorKey(int32_t key, int32_t state) {
    if (state != 0 && state != 1) return;
    if (cameraControl.OnDirectionKey(key, state) || key != kGameKeyAction) return;
    if (!cameraControl.IsCursorMode()) {
        if (state == 0) cameraControl.EnableCursorMode();
        return;
    }
    const int32_t px = cameraControl.CursorPixelX();
    const int32_t py = cameraControl.CursorPixelY();
    if (state == 1)
        CursorActionDown(px, py);
    else
        CursorActionUp(px, py);
}

void CGameplayScreen::CursorActionDown(int32_t px, int32_t py) {
    if (selector.lassoActive) {
        // The lasso running is ended by the release.
    } else if (CWorldObject* bubble = FindBubbleAt(px, py)) {
        pressedBubbleObject = bubble;
        bubble->SetTinted(true);
    } else {
        GrabPlayerCharacter(px, py, true);
    }
    if (longPressEnabled) {
        longPressArmed = true;
        longPressTicks = 0;
    }
}

void CGameplayScreen::CursorActionUp(int32_t px, int32_t py) {
    // The keypad aims at the cursor itself: no marker follows it.
    selector.ClearAim();
    if (longPressEnabled) {
        longPressArmed = false;
        if (longPressLasso) {
            longPressLasso = false;
            return;
        }
    }
    if (selector.lassoActive) {
        selector.FinishLasso();
        return;
    }
    if (pressedBubbleObject != nullptr) {
        ReleasePressedBubble(px, py);
        return;
    }
    if (placement.IsHarvesting()) {
        placement.ConfirmHarvest();
        return;
    }
    if (selection.count > 0) {
        selector.OrderAt(true, px, py);
        return;
    }
    const GridEntry* entry = map->grid.GetEntry(cameraControl.cursorCellX, cameraControl.cursorCellY);
    if (entry == nullptr) return;
    CWorldObject* object = entry->character != nullptr ? entry->character : entry->object;
    const bool building = object != nullptr && dynamic_cast<CMapBuilding*>(object) != nullptr;
    if (object != nullptr && (object->owner == kOwnerPlayer || building)) {
        SelectOnlyObject(object);
        return;
    }
    if (placement.IsPlacing()) {
        placement.PlaceBuilding();
    } else if (tools == nullptr || tools->GetSelectedTool() < 0) {
        selector.StartLasso(px, py);
    } else {
        tools->UseSelectedTool();
    }
}

// One of the player's people under the point is taken hold of to aim its order, and becomes the selection
// unless it is selected already. The keypad leaves a drunk alone that the one selected person can reform,
// so that the release orders the reform. True when someone was taken.
bool CGameplayScreen::GrabPlayerCharacter(int32_t wx, int32_t wy, bool keypad) {
    CMapCharacter* found = map->FindCharacterAt(wx, wy);
    if (found == nullptr || found->GetOwner() != kOwnerPlayer) return false;
    if (keypad) {
        const CCharacter* single = selector.SingleCharacter();
        if (single != nullptr && selector.CanReform(single, dynamic_cast<CCharacter*>(found))) return false;
    }
    selector.GrabForAim(found, wx, wy);
    if (!IsSelected(found)) {
        selection.RemoveAll();
        selection.Add(found);
        RefreshSelectionPanel();
    }
    return true;
}

// A pressed bubble is answered when it is still under the point as the press ends.
bool CGameplayScreen::ReleasePressedBubble(int32_t wx, int32_t wy) {
    CWorldObject* pressed = pressedBubbleObject;
    pressedBubbleObject = nullptr;
    if (pressed == nullptr) return false;
    CWorldObject* found = FindBubbleAt(wx, wy);
    pressed->SetTinted(false);
    if (found != pressed) return false;
    RemoveSpeechBubble(found);
    found->AnswerSpeechBubble();
    return true;
}

// --- Stylus ----------------------------------------------------------------------------------------------

bool CGameplayScreen::OnPointer(int32_t px, int32_t py, int kind) {
    pointerHeld = kind != kPointerUp;
    cameraControl.DisableCursorMode();
    if (loading) return true;
    if (openPanel != nullptr) return openPanel->OnPointer(px, py, kind);
    lastPointerX = px;
    lastPointerY = py;
    if (infoPanelPressed && kind == kPointerMove) return true;
    if (PointerToElements(px, py, kind)) return true;
    if (infoPanelPressed && kind == kPointerUp) {
        infoPanelPressed = false;
        return true;
    }
    bool edgeEvent = false;
    if (cameraControl.EdgeBandHit(px, py, kind)) {
        cameraControl.edgeScrolling = kind == kPointerUp;
        edgeEvent = true;
    }
    if (!edgeEvent && !PointInRect(px, py, viewRect)) return true;
    if (!edgeEvent && placement.IsPlacing()) {
        placement.PlacementPointer(px, py, kind);
        return true;
    }
    if (!edgeEvent && tools != nullptr && tools->GetSelectedTool() >= 0) {
        tools->OnStylus(px, py, kind);
        return true;
    }
    if (!edgeEvent && placement.IsHarvesting()) {
        placement.HarvestPointer(px, py, kind);
        return true;
    }
    OnWorldPointer(px, py, kind, edgeEvent);
    return true;
}

// Like a Dialog's routing, but a point that no element takes is left to the map.
bool CGameplayScreen::IsHudButton(const CUiNode* node) const {
    if (hud == nullptr || node == nullptr) return false;
    for (const CUiElement* button : hud->focus.hudButtons)
        if (button == node) return true;
    return false;
}

bool CGameplayScreen::PointerToElements(int32_t px, int32_t py, int32_t kind) {
    for (int32_t i = children.count - 1; i >= 0; --i) {
        CUiNode* child = children[i];
        if (child == nullptr || !child->IsVisible() || !(child->HitTest(px, py) || child->IsModal()))
            continue;
        auto* element = dynamic_cast<CUiElement*>(child);
        if (element != nullptr && element->IsFadeBlocked()) continue;
        // The HUD's buttons hold the arrows only when the keys walked there: a click on one leaves them
        // with the cursor, and a dialog it opens gives the focus back to no button.
        if (IsHudButton(child)) {
            if (focus == child) focus = nullptr;
        } else {
            SetFocus(child);
        }
        return child->OnPointer(px, py, kind);
    }
    return false;
}

void CGameplayScreen::OnWorldPointer(int32_t px, int32_t py, int32_t kind, bool edgeEvent) {
    const int32_t wx = ScreenToWorldX(px);
    const int32_t wy = ScreenToWorldY(py);
    if (kind == kPointerDown) {
        dragOriginX = px;
        dragOriginY = py;
        dragMayLasso = false;
        selector.ClearAim();
        if (edgeEvent) return;
        if (CWorldObject* bubble = FindBubbleAt(wx, wy)) {
            pressedBubbleObject = bubble;
            bubble->SetTinted(true);
        } else if (!GrabPlayerCharacter(wx, wy, false)) {
            dragMayLasso = true;
        }
        return;
    }
    if (kind == kPointerMove) {
        // In the border band the camera scrolls, and what the stylus holds follows it there.
        if (edgeEvent) return;
        if (pressedBubbleObject != nullptr)
            pressedBubbleObject->SetTinted(FindBubbleAt(wx, wy) == pressedBubbleObject);
        else if (selector.lassoActive)
            selector.StretchLasso(wx, wy);
        else if (selector.aimMarkerShown)
            selector.ShowAimMarker(wx, wy);
        else if (Squared(px - dragOriginX) + Squared(py - dragOriginY) > dragThresholdSq)
            StartDrag();
        return;
    }
    if (kind != kPointerUp) return;
    if (selector.aimMarkerShown) {
        const bool aimed = selector.aimObject != nullptr;
        selector.ClearAim();
        if (aimed && IsOnMap(wx, wy)) selector.OrderAt(true, wx, wy);
        return;
    }
    selector.ClearAim();
    if (selector.lassoActive) {
        selector.FinishLasso();
        return;
    }
    if (edgeEvent) return;
    if (pressedBubbleObject != nullptr) {
        ReleasePressedBubble(wx, wy);
        return;
    }
    TapAt(wx, wy);
}

// A drag gone far enough aims the order of the person it took hold of, or else draws a lasso; both begin
// where the drag did.
void CGameplayScreen::StartDrag() {
    const int32_t wx = ScreenToWorldX(dragOriginX);
    const int32_t wy = ScreenToWorldY(dragOriginY);
    if (selector.aimObject != nullptr)
        selector.ShowAimMarker(wx, wy);
    else if (dragMayLasso)
        selector.StartLasso(wx, wy);
}

bool CGameplayScreen::IsOnMap(int32_t wx, int32_t wy) const {
    return wx >= 0 && wy >= 0 && wx < map->columns * map->cellSize && wy < map->rows * map->cellSize;
}

// A tap on the map with nothing or one building selected picks what stands there; with people selected it
// is an order.
void CGameplayScreen::TapAt(int32_t wx, int32_t wy) {
    if (!IsOnMap(wx, wy)) return;
    const bool oneBuilding = selection.count == 1 && dynamic_cast<CMapBuilding*>(selection[0]) != nullptr;
    if (selection.count != 0 && !oneBuilding) {
        selector.OrderAt(false, wx, wy);
        return;
    }
    const int32_t hx = map->WorldToHalfCell(wx);
    const int32_t hy = map->WorldToHalfCell(wy);
    const GridEntry* entry = map->grid.GetEntry(hx, hy);
    ClearSelection();
    if (entry == nullptr || entry->object == nullptr) return;
    if (fog != nullptr && fog->IsHidden(hx, hy)) return;
    SelectOnlyObject(entry->object);
    focusObject = entry->object;
}

void CGameplayScreen::SelectOnlyObject(CWorldObject* object) {
    selector.SelectOnly(object);
}

void CGameplayScreen::ClearSelection() {
    selector.Clear();
}

bool CGameplayScreen::CancelMode(bool withSelection) {
    // The focus on an alert or a unit button is cancelled; the build, tools, tasks and map buttons keep it.
    const int32_t focused = hud != nullptr ? hud->focus.GetFocusedHudButton() : -1;
    if (focused >= 0 && focused <= CHudFocus::kNextCombat && hud->focus.ClearHudFocus()) return true;
    if (tools != nullptr && tools->AreButtonsShown()) {
        if (tools->GetSelectedTool() >= 0) {
            tools->CancelTool();
            return true;
        }
        tools->RemoveHudButtons();
        // Without its menu bar the screen has no way back to play.
        if (hud != nullptr && !hud->bar.ShowMenuBar()) owner->RequestQuit(1);
        return true;
    }
    if (placement.IsPlacing()) {
        placement.CancelPlacement();
        return true;
    }
    if (placement.IsHarvesting()) {
        placement.EndHarvest();
        return true;
    }
    if (withSelection && selection.count > 0) {
        ClearSelection();
        return true;
    }
    return false;
}
