/*
 * Links the gameplay screen to its HUD and decides how the elements it is asked to create are
 * built. Refresh, invalidate and tool bar requests go straight to the HUD's parts and are dropped
 * while there is no HUD. Element creation tries the fading bar button first, then the engine's
 * factory for plain buttons, then the game screens' one.
 */
#include <new>

#include "engine/ui/ButtonDesc.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/ReleaseUiElement.h"
#include "game/play/FadingButton.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"

void CGameplayScreen::RefreshSelectionPanel() {
    if (hud != nullptr) hud->panel.Refresh();
}

void CGameplayScreen::RefreshResidentPanel(const CWorldObject* character) {
    if (hud != nullptr) hud->panel.RefreshResident(character);
}

void CGameplayScreen::InvalidateCounters() {
    if (hud != nullptr) hud->counters.Invalidate();
}

CUiElement* CGameplayScreen::CreateElement(CElementDesc* elementDesc, const Placement* elementPlacement) {
    if (CFadingButton::IsBarButton(elementDesc)) {
        auto* button = new (std::nothrow) CFadingButton(this, layout, elementDesc, elementPlacement);
        if (button == nullptr) return nullptr;
        button->owner = owner;
        if (!button->InitFromLayout()) ReleaseUiElement(button);
        return button;
    }
    // A plain button goes to the engine's factory; everything else, shouldered buttons of other names
    // included, to the game screens'.
    const bool plainButton = elementDesc != nullptr && elementDesc->type == kElementButton &&
                             static_cast<const CButtonDesc*>(elementDesc)->shoulder == 0;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the game screens' factory on purpose.
    if (plainButton) return CUiDialog::CreateElement(elementDesc, elementPlacement);
    // A null description that is no bar button also lands here, since it fails the plain button
    // test.
    return CGameScreen::CreateElement(elementDesc, elementPlacement);
}

void CGameplayScreen::ShowToolBar() {
    if (hud != nullptr) hud->bar.ShowToolBar();
}

CUiElement* CGameplayScreen::CreateHudElement(const char* name, int32_t px, int32_t py, int8_t alignment) {
    return CreateElementFromFile(kHudLayoutFile, name, px, py, alignment, false, 0, 0, false, 0, 0);
}

// The caller gives both buttons up: they pass to the bar, or without a HUD are released here, so
// it must not use them after the call.
void CGameplayScreen::ReplaceBottomBarButtons(CUiElement* left, CUiElement* right) {
    if (hud != nullptr) {
        hud->bar.TakeUseButtons(left, right);
        return;
    }
    ReleaseUiElement(left);
    ReleaseUiElement(right);
}
