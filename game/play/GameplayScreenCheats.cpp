#include <new>

#include "engine/ui/ReleaseUiElement.h"
#include "game/play/BetaCheatsDialog.h"
#include "game/play/GameplayScreen.h"

bool CGameplayScreen::OpenBetaCheatsDialog() {
    if (cheatsDialog != nullptr || loading) return false;
    auto* dialog = new (std::nothrow) CBetaCheatsDialog(owner);
    if (dialog == nullptr) return false;
    // A page is made as one of the application's screens; this one belongs over the level.
    if (dialog->parent != nullptr) dialog->parent->RemoveChild(dialog);
    dialog->parent = this;
    if (!AddChild(dialog)) {
        dialog->parent = nullptr;
        delete dialog;
        return false;
    }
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
    CGameScreen::Update();
    return true;
}
