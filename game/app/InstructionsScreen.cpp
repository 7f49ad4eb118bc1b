/*
 * Shows the instruction pages and, on platforms without touch, replaces their texts with ones
 * written for a d-pad and keys. The texts go in once the layout is loaded and again after each
 * finished action. Either Done button sends the game back to the main menu, and other commands go
 * on to the base screen.
 */
#include "game/app/InstructionsScreen.h"

#include <cstring>

#include "engine/graphics/PlatformQueries.h"
#include "engine/ui/UiCommand.h"
#include "game/app/ElementText.h"
#include "game/app/TheGameGame.h"
#include "game/common/AppEvent.h"

namespace {

// Each entry pairs the name of a layout element with its text. The name must match the layout:
// SetElementText leaves a null element alone, so a wrong name would go unnoticed and the layout's
// own text would stay.
constexpr const char* kPages[][2] = {
    {"txtM1",
     "Controls\n\nMove the cursor onto a character with the d-pad and press the d-pad centre button to "
     "select "
     "them. Then move the cursor to where they should go and press the centre button again.\n\nTo let go of "
     "whoever you have selected, press the Clear Selection key (3 or o unless you changed it)."},
    {"txtM2",
     "Controls\n\nTo select a group, hold the d-pad centre button and draw a lasso around the characters, "
     "then "
     "press the button again.\n\nA group moves just like one character: select where it should go and press "
     "the centre button."},
    {"txtM3",
     "Tasks\n\nAn exclamation point over a character means they have something to say. Select them with the "
     "cursor and the d-pad centre button to hear it.\n\nTasks are handed out throughout the game. Check them "
     "at any time through the menu's \"Show Tasks\" option."},
    {"txtM4",
     "Combat\n\nSelect a sheriff, a deputy or a group of lawmen and move them onto a bandit.\n\nThe cursor "
     "turns "
     "into a gun when the lawman will attack."},
    {"txtM5",
     "Building\n\nWith enough wood and gold, use the build button at the bottom right or the menu's build "
     "option and choose the building.\n\nSteer the footprint with the d-pad. When it is all green, press the "
     "d-pad centre or the bottom-left build button. A townsperson builds it, or send a character to the "
     "site."},
    {"txtM6",
     "Alerts\n\nWhen settlers need housing or jobs, an alert shows at the top of the central information "
     "pane: the control panel key and the d-pad centre jump to its place.\n\nFinding Idle Hands\n\nThe same "
     "key cycles through the characters free for work."},
};

// Takes a null name as no match, since strcmp must not be given null.
bool Is(const char* name, const char* expected) {
    return name != nullptr && std::strcmp(name, expected) == 0;
}

}  // namespace

CInstructionsScreen::CInstructionsScreen(CTheGameGame* app) : CTheGameScreen(app) {}

bool CInstructionsScreen::Init() {
    // FillPages looks its elements up by name, so the layout has to be loaded before it runs.
    if (!LoadLayout(kLayoutFile, "root_INSTRUCT")) return false;
    FillPages();
    return true;
}

void CInstructionsScreen::FillPages() {
    // On touch platforms the texts that came with the layout stay.
    if (IsTouchPlatform()) return;
    for (const auto& page : kPages)
        SetElementText(FindElement(page[0]), page[1]);
}

int CInstructionsScreen::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    if (command == kCommandActionDone) {
        // Filling again sets the same captions, so repeating it does no harm.
        FillPages();
        return 1;
    }
    if (command == kCommandActivated && (Is(name, "btnDoneRight") || Is(name, "btnDoneLeft"))) {
        // Sent to the game itself, with the name of the button that was used.
        SendCommand(&Game(), kEventMainMenu, name, 0);
        return 1;
    }
    return CGameScreen::OnCommand(sender, command, name, data, extra);
}
