/*
 * Makes, places and swaps the two buttons along the bottom edge of the screen. SetBarMode releases
 * the old pair before building the new one through MakeButton, while TakeUseButtons accepts a pair
 * made elsewhere. Either way the pair is held here until the next change or the destructor
 * releases it.
 */
#include "game/play/HudBar.h"

#include "engine/ui/Application.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiButton.h"
#include "game/play/GameplayScreen.h"

namespace {

constexpr int8_t kAlignLeft = 0;
constexpr int8_t kAlignRight = 2;

}  // namespace

CHudBar::CHudBar(CGameplayScreen& owner) : screen(owner) {}

CHudBar::~CHudBar() {
    ReleaseButtons();
}

void CHudBar::ReleaseButtons() {
    ReleaseUiElement(barLeftButton);
    ReleaseUiElement(barRightButton);
}

CUiElement* CHudBar::MakeButton(const char* name, bool right) {
    CUiElement* button =
        screen.CreateElementFromFile(CGameplayScreen::kHudLayoutFile, name, 0, 0,
                                     right ? kAlignRight : kAlignLeft, false, 0, 0, false, 0, 0);
    if (button == nullptr) return nullptr;
    const CApplication* app = screen.owner;
    const int32_t width = app->screenWidth;
    const int32_t height = app->screenHeight;
    // The button's height is known only once it exists, so it is made at 0,0 and then moved: on a
    // screen 480 high, a button 40 high goes down by 440.
    button->MoveBy(right ? width : 0, height - button->GetSize().h);
    if (auto* plain = dynamic_cast<CUiButton*>(button)) plain->pressShift = true;
    return button;
}

bool CHudBar::SetBarMode(int32_t mode, const char* left, const char* right) {
    if (mode == barMode) return true;
    ReleaseButtons();
    bool made = true;
    if (left != nullptr) {
        barLeftButton = MakeButton(left, false);
        made = barLeftButton != nullptr;
    }
    if (right != nullptr) {
        barRightButton = MakeButton(right, true);
        made = made && barRightButton != nullptr;
    }
    if (made) barMode = mode;
    return made;
}

void CHudBar::TakeUseButtons(CUiElement* left, CUiElement* right) {
    ReleaseButtons();
    barLeftButton = left;
    barRightButton = right;
    // If either button is null the mode is kModeNone, so the next bar asked for is built afresh.
    barMode = left != nullptr && right != nullptr ? kModeUse : kModeNone;
}
