/*
 * Runs a cheat panel over the gameplay screen: check boxes switch cheat flags, and buttons raise
 * storage or resources, bring arrivals, start disasters or win the level. OnCommand routes
 * activations to OnButton and check box changes to OnSwitch, and passes what neither recognises to
 * the base screen. The flags live in the gameplay screen, so Init copies them into the boxes each
 * time the dialog is built. A recognised button also closes the dialog, while a switch leaves it
 * open.
 */
#include "game/play/BetaCheatsDialog.h"

#include <cstring>

#include "engine/core/HeapString.h"
#include "engine/ui/UiCheckBox.h"
#include "engine/ui/UiCommand.h"
#include "game/common/DisasterKind.h"
#include "game/common/GameServices.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/play/GameplayScreen.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"

namespace {

// The level that storage caps and resource amounts are raised to; values already at or above it
// are left alone.
constexpr int32_t kFull = 999;

bool Is(const char* name, const char* expected) {
    return name != nullptr && std::strcmp(name, expected) == 0;
}

}  // namespace

CBetaCheatsDialog::CBetaCheatsDialog(CApplication* app) : CGameScreen(app) {
    if (CGameServices* services = Services()) gameplay = services->GetGameplayScreen();
}

bool CBetaCheatsDialog::Init() {
    // Checked first because the lines below read the flags through this pointer.
    if (gameplay == nullptr || !LoadLayout("betacheats.txt", "rootBetaCheats")) return false;
    ShowSwitch("chkUnlockBuildings", gameplay->cheatUnlockBuildings);
    ShowSwitch("chkInvinsibleBldgs", gameplay->cheatInvulnerableBuildings);
    ShowSwitch("chkInvinsibleCharacters", gameplay->cheatInvulnerableCharacters);
    ShowSwitch("chkDisasters", gameplay->cheatDisasters);
    return true;
}

void CBetaCheatsDialog::ShowSwitch(const char* name, bool on) {
    // A name that is not found, or belongs to something other than a check box, gives null from
    // the cast and is skipped.
    if (auto* box = dynamic_cast<CUiCheckBox*>(FindElement(name))) box->checked = on;
}

int CBetaCheatsDialog::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    // OnButton runs the cheat before the dialog is closed, and nothing of the dialog is used after
    // the close call.
    if (gameplay != nullptr && command == kCommandActivated && OnButton(name)) {
        gameplay->CloseBetaCheatsDialog();
        return 1;
    }
    if (gameplay != nullptr && command == kCommandCheckBoxChanged && OnSwitch(name, data)) return 1;
    return CGameScreen::OnCommand(sender, command, name, data, extra);
}

bool CBetaCheatsDialog::OnButton(const char* name) {
    // Nothing to do here: answering true is what makes OnCommand close the dialog.
    if (Is(name, "btnCloseCheats")) return true;
    if (Is(name, "btnIncreaseStorage")) {
        IncreaseStorage();
    } else if (Is(name, "btnIncreaseResources")) {
        IncreaseResources();
    } else if (Is(name, "btnNewSettler")) {
        if (gameplay->map != nullptr) gameplay->map->UpdateArrivals();
    } else if (Is(name, "btnDrought")) {
        StartDisaster(kDisasterDrought, "Drought");
    } else if (Is(name, "btnFamine")) {
        StartDisaster(kDisasterFamine, "Famine");
    } else if (Is(name, "btnPlague")) {
        StartDisaster(kDisasterPlague, "Plague");
    } else if (Is(name, "btnFire")) {
        StartDisaster(kDisasterFire, "Fire");
    } else if (Is(name, "btnWinLevel")) {
        gameplay->levelWon = true;
    } else {
        // Tells OnCommand that the name is not one of these buttons, so the dialog stays open and
        // the base class gets the command.
        return false;
    }
    return true;
}

bool CBetaCheatsDialog::OnSwitch(const char* name, int value) {
    const bool on = value > 0;
    if (Is(name, "chkUnlockBuildings")) {
        gameplay->cheatUnlockBuildings = on;
    } else if (Is(name, "chkInvinsibleBldgs")) {
        gameplay->cheatInvulnerableBuildings = on;
        // Buildings drawn into the cached cells show what they are made of again.
        if (gameplay->map != nullptr) gameplay->map->InvalidateTileCache();
    } else if (Is(name, "chkInvinsibleCharacters")) {
        gameplay->cheatInvulnerableCharacters = on;
    } else if (Is(name, "chkDisasters")) {
        gameplay->cheatDisasters = on;
    } else {
        return false;
    }
    return true;
}

void CBetaCheatsDialog::IncreaseStorage() {
    CEconomy* economy = gameplay->economy;
    if (economy == nullptr) return;
    for (int32_t resource : {kResourceWater, kResourceFood}) {
        const int32_t cap = economy->GetCap(resource);
        // AddToCap is given the difference, not the goal: a cap of 250 grows by 749 to reach 999.
        if (cap < kFull) economy->AddToCap(resource, kFull - cap);
    }
    gameplay->PostMessage("Increased water and food storage!");
}

void CBetaCheatsDialog::IncreaseResources() {
    CEconomy* economy = gameplay->economy;
    if (economy == nullptr) return;
    // Relies on the resource codes being consecutive from gold to water; a code placed between
    // them is filled as well.
    for (int32_t resource = kResourceGold; resource <= kResourceWater; ++resource) {
        if (economy->amounts[resource] < kFull) economy->amounts[resource] = kFull;
    }
    gameplay->PostMessage("Increased resource amounts!");
}

void CBetaCheatsDialog::StartDisaster(int32_t kind, const char* name) {
    LevelInfo* level = gameplay->levelInfo;
    if (level != nullptr && gameplay->disasters != nullptr) {
        for (int32_t i = 0; i < level->disasters.count; ++i) {
            CDisasterDefinition* definition = level->disasters.items[i];
            // The first definition of the wanted kind is used; later ones of the same kind are not
            // reached.
            if (definition == nullptr || definition->kind != kind) continue;
            gameplay->disasters->Start(definition);
            return;
        }
    }
    // Reached when the level has no definition of this kind, or when the level or the disaster
    // manager is null; a started disaster has already returned. The name serves only this message,
    // since the search goes by kind.
    CHeapString message;
    message.Format("%s disaster is unavailable in this scenario!", name);
    gameplay->PostMessage(message.CStr());
}
