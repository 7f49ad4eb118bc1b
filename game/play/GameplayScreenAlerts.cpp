/*
 * Gives the height of the top bar's picture while the bar is hidden, otherwise zero.
 */
#include "engine/graphics/Surface.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"

int32_t CGameplayScreen::HiddenTopBarHeight() const {
    if (hud == nullptr || !hud->topBarHidden || hud->topBarPicture == nullptr) return 0;
    return hud->topBarPicture->GetHeight();
}
