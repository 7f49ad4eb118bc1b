#include <cstring>
#include <new>

#include "engine/ui/Application.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/GameServices.h"
#include "game/map/MapCharacter.h"
#include "game/play/BuildingsDialog.h"
#include "game/play/EmployedDialog.h"
#include "game/play/GameplayScreen.h"
#include "game/play/HousedDialog.h"
#include "game/play/TasksDialog.h"
#include "game/world/Building.h"

// The launchers of the pop-up lists. Each closes what pop-ups are open, makes its dialog a child of the
// screen and runs its Init; a dialog that fails to start is taken out and deleted, and nothing shows.

bool CGameplayScreen::AttachPage(CUiElement* page) {
    if (page->parent != nullptr) page->parent->RemoveChild(page);
    page->parent = this;
    // A page goes on top of everything, an earlier page included.
    if (CGameScreen::AddChild(page)) return true;
    page->parent = nullptr;
    delete page;
    return false;
}

bool CGameplayScreen::StartPage(CUiElement* page) {
    // The page stands over the level, which the application goes on running.
    owner->SetFocus(this);
    if (!AttachPage(page)) return false;
    focusBeforePopup = focus;
    SetFocus(page);
    if (page->Init()) return true;
    RemoveChild(page);
    GiveBackFocus();
    delete page;
    return false;
}

bool CGameplayScreen::AdoptPopup(CMiniDialog* dialog) {
    ClosePopups();
    if (dialog == nullptr || !StartPage(dialog)) return false;
    currentPopup = dialog;
    return true;
}

bool CGameplayScreen::OpenBuildingsDialog(bool wagonMode, CBuildingsDialog*& out) {
    out = LaunchPopup<CBuildingsDialog>(
        [wagonMode](CBuildingsDialog& dialog) { dialog.wagonMode = wagonMode; });
    return out != nullptr;
}

bool CGameplayScreen::OpenHousedDialog(CHousedDialog*& out) {
    out = LaunchPopup<CHousedDialog>();
    return out != nullptr;
}

bool CGameplayScreen::OpenEmployedDialog(CHousedDialog*& out) {
    out = LaunchPopup<CEmployedDialog>();
    return out != nullptr;
}

bool CGameplayScreen::OpenTasksDialog(CTasksDialog*& out) {
    out = LaunchPopup<CTasksDialog>();
    return out != nullptr;
}

void CGameplayScreen::RetirePopup(CUiElement*& popup) {
    if (popup == nullptr) return;
    // A pop-up is often closed by one of its own buttons, from inside its own command handling: it leaves
    // the tree now and is deleted at the start of the next frame, when nothing of it is running.
    const bool focused = popup->parent == this && focus == popup;
    if (popup->parent != nullptr) popup->parent->RemoveChild(popup);
    if (focused)
        GiveBackFocus();
    else
        focusBeforePopup = nullptr;
    if (!retiredPopups.Add(popup)) {
        // Without room to wait in, it must go now; the caller's own frames may still hold it.
        delete popup;
    }
    popup = nullptr;
}

// A closed pop-up or task text hands the focus back to what held it before, when that is still on the
// screen: the HUD button that opened it keeps the arrows, and with none the keypad cursor has them.
void CGameplayScreen::GiveBackFocus() {
    CUiNode* before = focusBeforePopup;
    focusBeforePopup = nullptr;
    focus = nullptr;
    for (CUiNode* child : children) {
        if (child == before) {
            SetFocus(child);
            return;
        }
    }
}

void CGameplayScreen::DeleteRetiredPopups() {
    for (CUiNode* popup : retiredPopups)
        delete popup;
    retiredPopups.count = 0;
}

namespace {

// The covered wagon's character type.

bool Is(const char* name, const char* wanted) {
    return name != nullptr && std::strcmp(name, wanted) == 0;
}

}  // namespace

void CGameplayScreen::ShowBuildingsDialog() {
    const CMapCharacter* character =
        selection.count > 0 ? dynamic_cast<CMapCharacter*>(selection[0]) : nullptr;
    const CharacterType* type = character != nullptr ? character->GetType() : nullptr;
    CGameServices* services = Services();
    const bool wagon = type != nullptr && services != nullptr &&
                       type == services->GetCharacterType(kCharacterTypeCoveredWagon);
    CBuildingsDialog* dialog = nullptr;
    OpenBuildingsDialog(wagon, dialog);
}

void CGameplayScreen::ShowHousedDialog() {
    auto* building = dynamic_cast<CBuilding*>(SingleSelectedBuilding());
    CHousedDialog* dialog = nullptr;
    if (building == nullptr || !OpenHousedDialog(dialog)) return;
    if (!dialog->Fill(building)) ClosePopups();
}

void CGameplayScreen::ShowEmployedDialog() {
    auto* building = dynamic_cast<CBuilding*>(SingleSelectedBuilding());
    CHousedDialog* dialog = nullptr;
    if (building == nullptr || !OpenEmployedDialog(dialog)) return;
    if (!dialog->Fill(building)) ClosePopups();
}

void CGameplayScreen::ShowTasksDialog() {
    CTasksDialog* dialog = nullptr;
    OpenTasksDialog(dialog);
}

bool CGameplayScreen::RunListDialogCommand(const char* name) {
    if (Is(name, "btn_hud_build")) {
        ShowBuildingsDialog();
    } else if (Is(name, "btn_hud_task")) {
        ShowTasksDialog();
    } else if (Is(name, "btn_bldg_housed") || Is(name, "btn_bldg_employ")) {
        const bool workers = Is(name, "btn_bldg_employ");
        auto* building = dynamic_cast<CBuilding*>(SingleSelectedBuilding());
        if (building == nullptr) return true;
        if ((workers ? building->workers.count : building->residents.count) == 0) {
            PostMessage(workers ? "No employees" : "No housed citizens");
        } else if (workers) {
            ShowEmployedDialog();
        } else {
            ShowHousedDialog();
        }
    } else {
        return false;
    }
    return true;
}
