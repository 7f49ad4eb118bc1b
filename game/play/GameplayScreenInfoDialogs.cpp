#include <cstring>
#include <new>

#include "game/play/EndLevelStatsDialog.h"
#include "game/play/GameplayScreen.h"
#include "game/play/InfoDialog.h"
#include "game/play/MapDialog.h"

// The launchers of the town information, the mini-map and the end-of-level statistics, opened as the
// pop-up lists are: a dialog that fails to start is taken out and deleted, and nothing shows.

bool CGameplayScreen::OpenInfoDialog(CInfoDialog*& out) {
    auto* dialog = new (std::nothrow) CInfoDialog(owner);
    out = AdoptPopup(dialog) ? dialog : nullptr;
    return out != nullptr;
}

bool CGameplayScreen::OpenMapDialog(CMapDialog*& out) {
    auto* dialog = new (std::nothrow) CMapDialog(owner);
    out = AdoptPopup(dialog) ? dialog : nullptr;
    return out != nullptr;
}

bool CGameplayScreen::OpenEndLevelStatsDialog(CEndLevelStatsDialog*& out) {
    auto* dialog = new (std::nothrow) CEndLevelStatsDialog(owner);
    out = AdoptPopup(dialog) ? dialog : nullptr;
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
