/*
 * Turns the names of activated buttons into game actions. OnCommand passes a name to
 * RunNamedCommand, which tries the save pages, the alert bar, its own chain of names, purchases,
 * placement and finally the list and info dialogs. The first taker ends the search, and a name
 * nobody takes goes on to the base screen, which runs the layout's actions. Some names stand for
 * another command and are run again one level deeper. Handlers share selection, openPanel and hud,
 * and those that close a panel do so before acting.
 */
#include <cstdint>
#include <cstring>

#include "engine/core/HeapString.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"
#include "game/common/AppEvent.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/MessageFeed.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapCharacter.h"
#include "game/map/ToolsManager.h"
#include "game/play/AlertBar.h"
#include "game/play/GameplayAppLink.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/play/PlacementCommands.h"
#include "game/scenario/TaskManager.h"
#include "game/world/Economy.h"

namespace {

// Resource indices, as handed to StartHarvest and to the HUD's buying and selling.
constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;
// The centre speed of the selection's camera button (10.0 in 8.8).
constexpr int32_t kCameraButtonSpeed = 10 * 256;
// Traded through the HUD here, but never passed to StartHarvest.
constexpr int32_t kFood = 2;

bool Is(const char* name, const char* a) {
    return std::strcmp(name, a) == 0;
}

// True when the name equals one of the candidates exactly; prefixes do not count.
bool IsAny(const char* name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (Is(name, candidate)) return true;
    return false;
}

// "btn_1" to "btn_7": the building panel's numbered command buttons.
bool IsNumberedButton(const char* name) {
    // The tests run left to right, so a short name is never read past its terminator. "btn_3"
    // passes, while "btn_8" fails on the digit and "btn_12" on the character after it.
    return std::strncmp(name, "btn_", 4) == 0 && name[4] >= '1' && name[4] <= '7' && name[5] == '\0';
}

}  // namespace

// Returning 1 keeps a handled activation from the base class. Everything else, the removal notice
// below included, still goes on to it.
int CGameplayScreen::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    if (command == kCommandActivated && name != nullptr && RunNamedCommand(name, 0)) return 1;
    // A panel that faded out leaves no focus behind it.
    if (command == kCommandRemoved && name != nullptr && std::strncmp(name, "dlg", 3) == 0 &&
        openPanel == nullptr)
        focus = nullptr;
    return CGameScreen::OnCommand(sender, command, name, data, extra);
}

// The first entry that names the element acts; false leaves it to the layout's actions.
bool CGameplayScreen::RunNamedCommand(const char* name, int32_t depth) {
    // The save pages come first because they run the layout's actions themselves, at the moment
    // they need them.
    if (RunPanelCommand(name)) return true;
    if (alertBar != nullptr && alertBar->HandleCommand(name)) return true;
    if (IsAny(name, {"btnResumeGame", "btnResumeGameLong"})) {
        HideOpenDialog(false);
    } else if (Is(name, "btnOk")) {
        CloseTaskText(true);
        ClosePopups();
    } else if (IsAny(name, {"btnAcceptYes", "btnAcceptNo"})) {
        // The answer is stored before the text closes, as 1 for yes and 0 for no, and the same
        // value tells CloseTaskText whether it was accepted.
        offerAnswer = Is(name, "btnAcceptYes") ? 1 : 0;
        CloseTaskText(offerAnswer == 1);
        ClosePopups();
    } else if (Is(name, "btnMainMenu")) {
        // The application writes the running level into the resume slot as it leaves it, and makes the
        // switch once this handler has returned.
        SendCommand(owner, kEventMainMenu, nullptr, 0);
    } else if (Is(name, "btn_cancel")) {
        ClearSelection();
    } else if (Is(name, "btn_destroy")) {
        // This only asks; the demolition waits for the yes button handled below.
        ConfirmDestroy(SingleSelectedBuilding());
    } else if (IsAny(name, {"btnYes_Destroy", "btnYes_CancelConstr"})) {
        CMapBuilding* building = SingleSelectedBuilding();
        // Only a wagon camp still being built is broken up through placement. A finished camp,
        // like any other building, is demolished.
        const bool camp = building != nullptr && building->GetTypeIndex() == kBuildingTypeWagonCamp &&
                          building->GetState() == kBuildingUnderConstruction;
        if (camp)
            placement.BreakCamp();
        else
            DemolishBuilding(building);
        // The question is hidden by a layout action, so openPanel has to be cleared by hand to
        // match.
        RunAction("HIDE_MSG_DESTROY");
        openPanel = nullptr;
    } else if (IsAny(name, {"btnNo_Destroy", "btnNo_CancelConstr"})) {
        RunAction("HIDE_MSG_DESTROY");
        openPanel = nullptr;
    } else if (IsAny(name, {"btn_bottom_action", "btn_bottom_tool"})) {
        if (hud != nullptr) {
            if (Is(name, "btn_bottom_action"))
                hud->panel.ShowSelectionPanel();
            else
                hud->panel.ShowToolPanel();
            // The HUD's panel code chooses what to show, and the screen's own pointer is brought
            // in line with it afterwards.
            openPanel = hud->panel.openPanel;
        }
    } else if (Is(name, "btn_bottom_menu")) {
        ShowPauseMenu();
    } else if (Is(name, "btn_bottom_cancel")) {
        CancelMode(true);
    } else if (Is(name, "btn_bottom_use")) {
        if (tools != nullptr && tools->AreButtonsShown()) tools->UseSelectedTool();
    } else if (Is(name, "btn_hud_tools")) {
        if (tools != nullptr && !tools->AreButtonsShown()) {
            // The current mode is cancelled before the tool buttons appear. With the buttons
            // already shown, the press does nothing.
            CancelMode(true);
            tools->CreateHudButtons();
        }
    } else if (IsAny(name, {"btn_Pause_Build", "btn_Pause_Tasks", "btn_Pause_Tools", "btn_Pause_Map"})) {
        // The pause menu is removed first, then the matching HUD button's command runs as if it
        // had been pressed: "btn_Pause_Tasks" becomes "btn_hud_task".
        DeleteOpenPanel();
        const char* hudCommand = Is(name, "btn_Pause_Build")   ? "btn_hud_build"
                                 : Is(name, "btn_Pause_Tasks") ? "btn_hud_task"
                                 : Is(name, "btn_Pause_Tools") ? "btn_hud_tools"
                                                               : "btn_hud_map";
        RunNamedCommand(hudCommand, depth + 1);
    } else if (Is(name, "btn_ACh_Camera")) {
        DeleteOpenPanel();
        const CGameplayAppLink* link = FindGameplayAppLink(owner);
        // Without an application link the camera moves at the button speed, as it does when
        // instant jumps are off.
        const bool jump = link != nullptr && link->IsInstantJumpOn();
        if (selection.count == 1)
            CenterOnObject(selection[0], jump ? CGameplayCamera::kInstantSpeed : kCameraButtonSpeed);
    } else if (Is(name, "btn_ACh_Special")) {
        // The character panel's own command: a covered wagon makes camp, anyone else leaves the job.
        DeleteOpenPanel();
        // The selection is read only when it holds exactly one object; anything else leaves the
        // pointer null and falls to QuitJob.
        const auto* character = selection.count == 1 ? dynamic_cast<CMapCharacter*>(selection[0]) : nullptr;
        if (character != nullptr && character->GetTypeIndex() == kCharacterTypeCoveredWagon)
            placement.StartPlacement(kBuildingTypeWagonCamp);
        else
            selector.QuitJob();
    } else if (IsAny(name, {"btn_ACh_UnSelect", "btn_ACh_UnSelect2"})) {
        DeleteOpenPanel();
        CancelMode(true);
    } else if (IsAny(name, {"btn_tool_irrigation", "btn_tool_dynamite", "btn_tool_bridge",
                            "btnPlaceIrrigation", "btnPlaceDynamite", "btnPlaceBridge"})) {
        if (tools != nullptr) {
            // Both name families share one branch. "btnPlace" is 8 characters and "btn_tool_" is
            // 9, so the rest is the tool's name: "btnPlaceDynamite" leaves "Dynamite", tool 1.
            // Irrigation is 0, and what remains is the bridge, 2.
            const bool place = std::strncmp(name, "btnPlace", 8) == 0;
            const char* tool = place ? name + 8 : name + 9;
            tools->SelectTool(Is(tool, "Irrigation") || Is(tool, "irrigation") ? 0
                              : Is(tool, "Dynamite") || Is(tool, "dynamite")   ? 1
                                                                               : 2);
            // The placing buttons sit in a dialog that must go once the tool is selected; the
            // plain tool buttons leave dialogs alone.
            if (place) HideOpenDialog(false);
        }
    } else if (IsAny(name, {"btn_loan_100", "btn_loan_1000", "btn_loan_pay"})) {
        if (economy != nullptr) {
            if (Is(name, "btn_loan_pay"))
                economy->RepayLoan();
            else
                economy->TakeLoan(Is(name, "btn_loan_100") ? 100 : 1000);
        }
        // Redrawn even when no loan changed hands.
        RefreshBuildingPanel();
    } else if (IsNumberedButton(name)) {
        // The carried name is copied before its button goes with the panel; a numbered button carrying
        // another numbered name, or one reached again, is not followed round.
        auto* button =
            openPanel != nullptr ? dynamic_cast<CUiButton*>(openPanel->FindElement(name)) : nullptr;
        // With no such button in the open panel, or no name carried by it, the press is left to
        // the layout.
        if (button == nullptr || button->commandName == nullptr) return false;
        const CHeapString carried(button->commandName);
        DeleteOpenPanel();
        // True even when nothing is carried on, because the panel is already gone and the press is
        // used up.
        if (depth > 0 || carried.IsEmpty() || IsNumberedButton(carried.CStr())) return true;
        return RunNamedCommand(carried.CStr(), depth + 1);
    } else if (Is(name, "btn_bottom_build")) {
        placement.PlaceBuilding();
    } else if (Is(name, "btn_bottom_harvest")) {
        placement.ConfirmHarvest();
    } else if (IsAny(name, {"btn_harvest_lumber", "btn_harvest_gold"})) {
        placement.StartHarvest(Is(name, "btn_harvest_lumber") ? kWood : kGold);
    } else if (Is(name, "btn_breakcamp")) {
        placement.BreakCamp();
    } else if (IsAny(name, {"btn_next_unit", "btn_next_combat"})) {
        selector.SelectNextUnit(Is(name, "btn_next_combat"));
    } else if (Is(name, "btn_quitjob")) {
        selector.QuitJob();
    } else if (IsAny(name, {"btn_sell_food", "btn_sell_wood", "btn_buy_food", "btn_buy_wood"})) {
        if (hud != nullptr) {
            // The resource comes from the word inside the name and the direction from its start:
            // "btn_sell_food" sells food, "btn_buy_wood" buys wood.
            const int32_t resource = std::strstr(name, "food") != nullptr ? kFood : kWood;
            if (std::strncmp(name, "btn_sell", 8) == 0)
                hud->SellResource(resource);
            else
                hud->BuyResource(resource);
        }
    } else if (IsAny(name,
                     {"btn_ACh_House", "btn_ACh_Work", "btn_char_sel_housed", "btn_char_sel_employed"})) {
        // Two pairs of buttons lead to the character's home or workplace. Only the "btn_ACh" pair
        // closes the open panel first.
        const bool home = Is(name, "btn_ACh_House") || Is(name, "btn_char_sel_housed");
        if (std::strncmp(name, "btn_ACh", 7) == 0) DeleteOpenPanel();
        const auto* character = selection.count == 1 ? dynamic_cast<CMapCharacter*>(selection[0]) : nullptr;
        CMapBuilding* building =
            character == nullptr ? nullptr : (home ? character->GetHome() : character->GetJob());
        // A character without a home or job leaves the selection as it was.
        if (building != nullptr) SelectOnlyObject(building);
    } else if (IsAny(name, {"btnLostResart", "btnYes_Restart"})) {
        // Purchases are tried before placement, and the dialogs only when both decline the name.
        if (taskManager != nullptr) taskManager->RestartLevel();
    } else if (!RunPurchase(name) && !RunPlacementCommand(*this, name)) {
        return UnbuiltCommand(name);
    }
    return true;
}

// The pause menu's save pages and the confirmations, which run the layout's own actions first.
bool CGameplayScreen::RunPanelCommand(const char* name) {
    if (IsAny(name, {"btnSaveGame", "btnNo_Overwrite"})) {
        // The base class is called by name so that this screen's own OnCommand is not entered
        // again. The page is looked up afterwards, since the layout's actions may have just
        // created it.
        CGameScreen::OnCommand(this, kCommandActivated, name, 0, 0);
        openPanel = FindNewestChild("dlg_SAVELOAD");
        if (openPanel != nullptr) FillSaveLoadSlots();
        return true;
    }
    if (Is(name, "btnBack")) {
        // The slot labels go before the layout's actions take the page away.
        DeleteSlotLabels();
        CGameScreen::OnCommand(this, kCommandActivated, name, 0, 0);
        openPanel = FindNewestChild("dlg_PAUSEGAME");
        return true;
    }
    if (Is(name, "btnYes_Overwrite")) {
        CGameScreen::OnCommand(this, kCommandActivated, name, 0, 0);
        // The slot was remembered in saveSlot before the overwrite question was answered.
        SaveIntoSlot(saveSlot);
        DeleteOpenPanel();
        return true;
    }
    // Slot buttons are numbered from 1 and slots from 0, so "btnLoad3" saves to slot 2. Despite
    // their names, these buttons save here.
    if (std::strncmp(name, "btnLoad", 7) == 0 && name[7] >= '1' && name[7] <= '8' && name[8] == '\0') {
        SaveToSlot(name[7] - '1');
        return true;
    }
    return false;
}

// Hiring, tool purchases and the blacksmith's upgrades are the purchases'; false for any other name.
bool CGameplayScreen::RunPurchase(const char* name) {
    // One row per button. A non-null hire wins, then a tool of 0 or more, and a row with neither
    // is an upgrade; -1 means no tool because 0 is a real one.
    static constexpr struct {
        const char* command;
        const char* hire;
        int32_t tool;
        int32_t upgrade;
    } kPurchases[] = {
        {"btn_hire_sheriff", "sheriff", -1, 0},
        {"btn_hire_deputy", "deputy", -1, 0},
        {"btn_hire_mayor", "mayor", -1, 0},
        {"btn_hire_gun", "gunslinger", -1, 0},
        {"btn_toy_irrigate", nullptr, 0, 0},
        {"btn_toy_dynamite", nullptr, 1, 0},
        {"btn_toy_bridge", nullptr, 2, 0},
        {"btn_upgrade_combat", nullptr, -1, CPurchases::kUpgradeCombat},
        {"btn_upgrade_lumber", nullptr, -1, CPurchases::kUpgradeLumber},
        {"btn_upgrade_mine", nullptr, -1, CPurchases::kUpgradeMining},
    };
    for (const auto& entry : kPurchases) {
        if (!Is(name, entry.command)) continue;
        if (entry.hire != nullptr)
            purchases.HireCharacter(entry.hire);
        else if (entry.tool >= 0)
            purchases.BuyTool(entry.tool);
        else if (purchases.BuyUpgrade(entry.upgrade))
            RefreshBuildingPanel();
        // The name counts as handled even when the purchase did not go through, but the building
        // panel is refreshed only after an upgrade that succeeded.
        return true;
    }
    return false;
}

// The end of the chain: false from both dialog handlers makes RunNamedCommand return false.
bool CGameplayScreen::UnbuiltCommand(const char* name) {
    return RunListDialogCommand(name) || RunInfoDialogCommand(name);
}

// Null unless exactly one object is selected and it is a building, so callers need no count check
// of their own.
CMapBuilding* CGameplayScreen::SingleSelectedBuilding() const {
    return selection.count == 1 ? dynamic_cast<CMapBuilding*>(selection[0]) : nullptr;
}
