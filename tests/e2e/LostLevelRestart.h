#pragma once

#include <memory>

#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "tests/e2e/TownPlayer.h"

class CPlayerHost;

// A lost level begun again as its lost panel offers: a hand of its own taps the panel's restart, and the
// restart is under way until the level's screen has begun to load anew. The walk and the chapter runs share
// it.
class CLostLevelRestart {
public:
    void Begin() {
        hand = std::make_unique<CTownPlayer>();
        hand->TapButton("btnLostResart");
        reloading = true;
    }

    // True while the restart is under way: the tap still being made, or the lost level's screen still up.
    bool UnderWay(CTheGameGame& game, CPlayerHost& host) {
        if (hand != nullptr) {
            if (hand->Play(game, host)) return true;
            hand.reset();
        }
        if (!reloading) return false;
        if (game.gameplay == nullptr || game.gameplay->IsLoading()) reloading = false;
        return true;
    }

private:
    std::unique_ptr<CTownPlayer> hand;
    bool reloading = false;
};
