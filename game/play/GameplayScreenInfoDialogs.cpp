/*
 * Opens the information, map, level-end and task text dialogs on the gameplay screen. The first
 * three come from LaunchPopup, and a null result turns into false for the caller. The task text
 * dialog is built here instead, with its contents set before StartPage gets it.
 */
#include <cstring>
#include <new>

#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/SoundEffectList.h"
#include "game/play/EndLevelStatsDialog.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/play/InfoDialog.h"
#include "game/play/MapDialog.h"
#include "game/play/TaskTextDialog.h"

// The launchers of the town information, the mini-map and the end-of-level statistics, opened as the
// pop-up lists are: a dialog that fails to start is taken out and deleted, and nothing shows.

bool CGameplayScreen::OpenInfoDialog(CInfoDialog*& out) {
    out = LaunchPopup<CInfoDialog>();
    return out != nullptr;
}

bool CGameplayScreen::OpenMapDialog(CMapDialog*& out) {
    out = LaunchPopup<CMapDialog>();
    return out != nullptr;
}

bool CGameplayScreen::OpenEndLevelStatsDialog(CEndLevelStatsDialog*& out) {
    out = LaunchPopup<CEndLevelStatsDialog>();
    return out != nullptr;
}

bool CGameplayScreen::ShowMapDialog() {
    CMapDialog* dialog = nullptr;
    return OpenMapDialog(dialog);
}

bool CGameplayScreen::ShowInfoDialog() {
    CInfoDialog* dialog = nullptr;
    return OpenInfoDialog(dialog);
}

// True means the name was recognised, not that a dialog opened: btn_hud_map returns true even when
// ShowMapDialog fails. The name must not be null, as strcmp reads it.
bool CGameplayScreen::RunInfoDialogCommand(const char* name) {
    if (std::strcmp(name, "btn_hud_map") == 0) {
        ShowMapDialog();
        return true;
    }
    if (std::strcmp(name, "btn_hud_info") == 0) {
        ShowInfoDialog();
        return true;
    }
    return false;
}

bool CGameplayScreen::ShowLevelEndStatsDialog(const char* header) {
    CEndLevelStatsDialog* dialog = nullptr;
    // A failed launch leaves before the sound and endMusic, so neither is touched when no dialog
    // shows.
    if (!OpenEndLevelStatsDialog(dialog)) return false;
    dialog->SetHeader(header);
    if (CGameServices* services = Services()) services->PlaySoundEffect(kSfxCompleted);
    if (hud != nullptr) hud->endMusic = true;
    return true;
}

bool CGameplayScreen::ShowTaskText(const char* speaker, const char* portrait, const char* text,
                                   bool withOffer, int32_t offerResource, int32_t offerCost) {
    // Runs before anything can fail, so the earlier pop-ups are closed even when this returns
    // false.
    ClosePopups();
    auto* dialog = new (std::nothrow) CTaskTextDialog(owner);
    if (dialog == nullptr) return false;
    dialog->SetSpeaker(speaker);
    dialog->SetPortrait(portrait);
    dialog->SetText(text);
    if (withOffer) dialog->SetAccept(offerResource, offerCost);
    if (!StartPage(dialog)) return false;
    // Recorded only after a successful start, because HoldWorldForPopup keeps the world still
    // while this is set.
    taskTextDialog = dialog;
    if (dialog->WrapText()) {
        if (CGameServices* services = Services()) services->PlaySoundEffect(kSfxTutorialPopup);
    }
    return true;
}
