/*
 * Ties a screen to CTheGameGame; the unchecked downcast relies on the constructor's parameter
 * type.
 */
#include "game/app/TheGameScreen.h"

#include "game/app/TheGameGame.h"

CTheGameScreen::CTheGameScreen(CTheGameGame* app) : CGameScreen(app) {}

CTheGameGame& CTheGameScreen::Game() const {
    return *static_cast<CTheGameGame*>(owner);
}
