/*
 * Opens and closes the in-game dialogs and runs the save panel. A dialog is opened by running a
 * layout action and then looking up the newest child of the expected name, which becomes
 * openPanel; a missing one leaves it null. The scrolling labels that describe saved games are held
 * by the screen in slotLabels, not by the panel, so the paths that close a panel delete them too.
 * Saving into an occupied slot goes through a confirmation dialog first.
 */
#include <cstdint>
#include <new>

#include "engine/core/HeapString.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/ScrollingLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiText.h"
#include "game/common/BuildingType.h"
#include "game/map/MapBuilding.h"
#include "game/play/GameplayAppLink.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"

namespace {

// Resource numbers passed to the economy when a construction site is refunded.
constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;

// The in-game panels, each with the action that hides it.
struct PanelAction {
    // Element name that HideOpenDialog looks up.
    const char* panel;
    // Layout action run when the panel is to be hidden rather than released at once.
    const char* hide;
};
// The order counts if two are present, since HideOpenDialog stops at the first one it finds. The
// confirmation and lost dialogs are not listed, so it does not close them.
constexpr PanelAction kPanels[] = {
    {"dlg_PAUSEGAME", "HIDE_PAUSE"}, {"dlg_SAVELOAD", "HIDE_SAVELOAD"}, {"dlg_Sel_Character", "HIDE_CHAR"},
    {"dlg_Tool", "HIDE_TOOL"},       {"dlg_Sel_Building", "HIDE_BLDG"},
};

// Accepts a null element, or one that is no text element, and then does nothing; callers can pass
// a FindElement result straight in. Null or empty text becomes a single space.
void SetCaption(CUiElement* element, const char* text) {
    auto* label = dynamic_cast<CUiText*>(element);
    if (label == nullptr) return;
    label->caption = text != nullptr && text[0] != '\0' ? text : " ";
    label->Align();
}

}  // namespace

// A panel that a switch replaces fades out while its successor fades in: the newest one is the open one.
CUiElement* CGameplayScreen::FindNewestChild(const char* name) {
    // Searched from the end, where the latest children stand. Children that are no UI elements or
    // have no name are passed over.
    for (int32_t i = children.count - 1; i >= 0; --i) {
        auto* element = dynamic_cast<CUiElement*>(children[i]);
        if (element != nullptr && element->GetName() != nullptr &&
            CHeapString(name).Equals(element->GetName()))
            return element;
    }
    return nullptr;
}

// Closes at most one listed panel, found by name and not through openPanel. With remove it is
// released at once; otherwise its hide action runs. If none is present, openPanel and the focus
// stay as they are.
void CGameplayScreen::HideOpenDialog(bool remove) {
    for (const PanelAction& entry : kPanels) {
        CUiElement* panel = FindElement(entry.panel);
        if (panel == nullptr) continue;
        DeleteSlotLabels();
        if (remove)
            ReleaseUiElement(panel);
        else
            RunAction(entry.hide);
        ForgetOpenPanel();
        return;
    }
}

// Closes whatever openPanel points to, listed in kPanels or not. The pointer is cleared last
// because the release needs it.
void CGameplayScreen::DeleteOpenPanel() {
    DeleteSlotLabels();
    ReleaseUiElement(openPanel);
    ForgetOpenPanel();
}

// The HUD keeps the selection and tool panels it opened; a panel closed here is closed for it too. The
// focus the panel had does not pass on to a HUD button the player never walked to.
void CGameplayScreen::ForgetOpenPanel() {
    // Only pointers are cleared here; releasing or hiding the element is up to the caller.
    openPanel = nullptr;
    if (hud != nullptr) hud->panel.openPanel = nullptr;
    focus = nullptr;
}

// An older dialog is released first, so that the pause menu does not open over it.
void CGameplayScreen::ShowPauseMenu() {
    HideOpenDialog(true);
    RunAction("SHOW_PAUSE");
    openPanel = FindNewestChild("dlg_PAUSEGAME");
    CGameplayAppLink* link = FindGameplayAppLink(owner);
    if (openPanel != nullptr && link != nullptr) link->ShowSoundOptions();
}

void CGameplayScreen::ClosePopups() {
    RetirePopup(currentPopup);
    RetirePopup(taskTextDialog);
}

// Only asks the question; nothing is demolished here. Whether the building is still a site decides
// the action, the dialog, the text element and the wording, and these four must stay matched. A
// building without a type is asked about with an empty name.
void CGameplayScreen::ConfirmDestroy(CMapBuilding* building) {
    if (building == nullptr) return;
    const BuildingType* type = building->GetType();
    const char* typeName = type != nullptr ? type->displayName.CStr() : nullptr;
    const bool site = building->GetState() == kBuildingUnderConstruction;
    // The screen's own layout is the file the question comes from.
    RunAction(site ? "SHOW_MSG_CANCEL_CONSTR" : "SHOW_MSG_DESTROY");
    openPanel = FindNewestChild(site ? "dlgConfirmCancelConstr" : "dlgConfirmDestroy");
    if (openPanel == nullptr) return;
    CHeapString text;
    if (site)
        text.Format(
            "Are you sure you wish to cancel construction of the %s? You will get the resources back "
            "if you do.",
            typeName != nullptr ? typeName : "");
    else
        text.Format("Are you sure you wish to demolish the %s? You will not retrieve any resources from it!",
                    typeName != nullptr ? typeName : "");
    SetCaption(openPanel->FindElement(site ? "txtConfirmCancelConstr" : "txtConfirmDestroy"), text.CStr());
}

void CGameplayScreen::OpenLostPanel(const char* message) {
    HideOpenDialog(true);
    RunAction("SHOW_LOST");
    openPanel = FindNewestChild("dlgLost");
    if (openPanel != nullptr)
        SetCaption(openPanel->FindElement("txtLostText"), message != nullptr ? message : " ");
}

// Carries out what the question promised: a site gives back its full gold and wood cost, a
// finished building nothing. A site of 100 gold and 50 wood returns exactly those. Without a type
// or an economy there is no refund, but the building is destroyed all the same.
void CGameplayScreen::DemolishBuilding(CMapBuilding* target) {
    auto* building = dynamic_cast<CBuilding*>(target);
    if (building == nullptr) return;
    const BuildingType* type = building->GetType();
    if (building->GetState() == kBuildingUnderConstruction && type != nullptr && economy != nullptr) {
        economy->AddWithoutDebt(kGold, type->goldCost);
        economy->AddWithoutDebt(kWood, type->woodCost);
    }
    building->Destroy();
}

// --- Save slots ---------------------------------------------------------------------------------------

void CGameplayScreen::FillSaveLoadSlots() {
    // Turns the panel shared by saving and loading into a save panel. The button of slot 0 is
    // hidden, leaving the player slots from 1 to kSlotCount.
    if (openPanel == nullptr) return;
    SetCaption(openPanel->FindElement("txt_LOADGAME_Caption"), "Save Game");
    if (CUiElement* resume = openPanel->FindElement("btnLoad0")) resume->Hide();
    CGameplayAppLink* link = FindGameplayAppLink(owner);
    CBitmapFont* font = owner->GetDefaultFont();
    if (link == nullptr || font == nullptr) return;
    const int32_t margin = font->GetCharAdvance('X');
    for (int32_t n = 1; n <= kSlotCount; ++n) {
        CHeapString name;
        name.Format("btnLoad%d", n);
        auto* button = dynamic_cast<CUiButton*>(openPanel->FindElement(name.CStr()));
        // An empty slot keeps the caption its button came with.
        if (button == nullptr || !link->HoldsSavedGame(n)) continue;
        // The button's own caption is blanked, or it would show together with the scrolling label
        // placed over it.
        button->caption = "";
        // The panel may be filled more than once; the label of the earlier round is freed before
        // its pointer is replaced.
        delete slotLabels[n - 1];
        slotLabels[n - 1] = new (std::nothrow) CScrollingLabel();
        if (slotLabels[n - 1] == nullptr) continue;
        const Rect box = button->GetBounds();
        slotLabels[n - 1]->Init(owner);
        // Inset by one character on each side and centred in height: a box 200 wide and 30 high,
        // with an advance of 10 and a line height of 20, gives a label 180 wide, 10 in and 5 down.
        slotLabels[n - 1]->SetText(link->DescribeSlot(n).CStr(), box.x + margin,
                                   box.y + (box.h - font->GetLineHeight()) / 2, box.w - 2 * margin);
    }
}

// Buttons count from 0 and player slots from 1, so index 0 saves into slot 1. An occupied slot is
// not written here.
void CGameplayScreen::SaveToSlot(int32_t index) {
    DeleteSlotLabels();
    const int32_t slot = index + 1;
    CGameplayAppLink* link = FindGameplayAppLink(owner);
    if (link != nullptr && link->HoldsSavedGame(slot)) {
        // Remembered for the time the player answers the overwrite question.
        saveSlot = slot;
        RunAction("CONFIRM_OVERWRITE");
        // The save panel goes before the new dialog is looked up. The other way round, this call
        // would release the confirmation dialog and clear its pointer.
        DeleteOpenPanel();
        openPanel = FindNewestChild("dlgConfirmOverwrite");
        return;
    }
    DeleteOpenPanel();
    SaveIntoSlot(slot);
}

// Writes without asking, so the overwrite check must come before it. A missing app link is
// reported to the player as a failed save.
void CGameplayScreen::SaveIntoSlot(int32_t slot) {
    CGameplayAppLink* link = FindGameplayAppLink(owner);
    const bool saved = link != nullptr && link->SaveLevelToSlot(slot);
    PostMessage(saved ? "Game Saved!" : "Could not save the game!");
}

void CGameplayScreen::DeleteSlotLabels() {
    // Taken by reference so that the entry itself becomes null; a second call then does nothing,
    // and the update and draw loops skip it.
    for (CScrollingLabel*& label : slotLabels) {
        delete label;
        label = nullptr;
    }
}

void CGameplayScreen::UpdateSlotLabels() {
    for (CScrollingLabel* label : slotLabels)
        if (label != nullptr) label->Update();
}

void CGameplayScreen::DrawSlotLabels() {
    for (CScrollingLabel* label : slotLabels)
        if (label != nullptr) label->Draw();
}
