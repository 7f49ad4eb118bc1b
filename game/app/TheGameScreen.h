#pragma once

#include "game/common/GameScreen.h"

class CTheGameGame;

// A front-end screen of the game's own application, which reaches the whole application object rather
// than only its game services.
class CTheGameScreen : public CGameScreen {
public:
    explicit CTheGameScreen(CTheGameGame* app);

    CTheGameGame& Game() const;
};
