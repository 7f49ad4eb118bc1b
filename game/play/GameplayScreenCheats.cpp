/*
 * Opens, closes and updates a modal dialog kept in cheatsDialog. Closing hides it and raises a
 * flag, and the next update releases it; until then another open is refused.
 */
#include <new>

#include "engine/ui/ReleaseUiElement.h"
#include "game/play/BetaCheatsDialog.h"
#include "game/play/GameplayScreen.h"

bool CGameplayScreen::OpenBetaCheatsDialog() {
    if (cheatsDialog != nullptr || loading) return false;
    auto* dialog = new (std::nothrow) CBetaCheatsDialog(owner);
    // AttachPage deletes the page itself when it fails, so there is nothing to release here.
    if (dialog == nullptr || !AttachPage(dialog)) return false;
    dialog->SetModal(true);
    SetFocus(dialog);
    if (!dialog->Init()) {
        ReleaseUiElement(dialog);
        return false;
    }
    cheatsDialog = dialog;
    cheatsDialogClosing = false;
    return true;
}

void CGameplayScreen::CloseBetaCheatsDialog() {
    if (cheatsDialog == nullptr) return;
    cheatsDialog->SetModal(false);
    cheatsDialog->Hide();
    cheatsDialogClosing = true;
}

bool CGameplayScreen::UpdateBetaCheatsDialog() {
    if (cheatsDialog == nullptr) return false;
    if (cheatsDialogClosing) {
        ReleaseUiElement(cheatsDialog);
        cheatsDialogClosing = false;
        return false;
    }
    // True tells the caller that the base screen update has already run.
    CGameScreen::Update();
    return true;
}
