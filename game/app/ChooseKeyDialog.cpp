/*
 * Shows a prompt for one game key and ends with the first key release or stylus release. A release
 * tries to bind the key through AssignControlKey, and Finish then tells the parent, whether or not
 * anything was bound.
 */
#include "game/app/ChooseKeyDialog.h"

#include "engine/graphics/PlatformQueries.h"
#include "engine/ui/UiElement.h"
#include "game/app/ControlKeys.h"
#include "game/app/ElementText.h"
#include "game/app/GameOptions.h"
#include "game/app/MenuLayouts.h"
#include "game/app/StartMenuScreen.h"
#include "game/app/TheGameGame.h"
#include "game/common/AppEvent.h"

namespace {

constexpr int kStylusUp = 2;

// Ordered by KeyPromptIndex: game keys 7, 8, 9 and 6.
constexpr const char* kPrompts[] = {
    "Press a key that will let you access different actions for the selected character or building",
    "Press a key that will let you swap to the control panel at the bottom of the screen",
    "Press a key that will let you deselect the character or building you are on",
    "Press a key that will let you access options like saving and restarting the level",
};

}  // namespace

CChooseKeyDialog::CChooseKeyDialog(CTheGameGame* app, int boundKey)
    : CTheGameScreen(app), gameKey(boundKey) {}

bool CChooseKeyDialog::Init() {
    if (!LoadLayout(MenuLayoutFile(Game()), "root_ChooseKey")) return false;
    if (CUiElement* placeholder = FindElement("txtChoosePlaceholder")) placeholder->Hide();
    if (CUiElement* text = FindElement("txt_ChooseKeyText")) {
        const char* request = kPrompts[KeyPromptIndex(gameKey)];
        CHeapString prompt(request);
        if (IsTouchPlatform()) prompt.Format("%s, or tap the screen to cancel", request);
        SetElementText(text, prompt.CStr());
    }
    return true;
}

// Returns true for presses too, so no key is passed on as unhandled while the dialog is open.
bool CChooseKeyDialog::OnKey(int /*key*/, bool down) {
    if (down) return true;
    CGameOptions* options = Game().GetGameOptions();
    // Binds the game's lastKey rather than the key argument. Missing options and a refused code
    // both end as a cancelled assignment.
    Finish(options != nullptr && AssignControlKey(*options, gameKey, Game().lastKey));
    return true;
}

bool CChooseKeyDialog::OnPointer(int32_t /*px*/, int32_t /*py*/, int kind) {
    if (kind == kStylusUp) Finish(false);
    return true;
}

void CChooseKeyDialog::Finish(bool assigned) {
    if (!assigned) {
        // The cast gives null for a missing start menu or another type, and the message is then
        // skipped.
        if (auto* menu = dynamic_cast<CStartMenuScreen*>(Game().startMenu))
            menu->PostMessage("Key assignment cancelled");
    }
    SendCommand(parent, kEventKeyChosen, nullptr, 0);
}
