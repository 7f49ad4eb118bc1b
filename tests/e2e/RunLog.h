#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/TaskScript.h"
#include "tests/e2e/MenuPlayer.h"

// What the run tests read a run's log with, the level they watch, and the play they set up for a run of the
// campaign's levels.
namespace runlog {

inline std::string Joined(const std::vector<std::string>& log) {
    std::string text;
    for (const std::string& entry : log)
        text += entry + "; ";
    return text;
}

inline bool Has(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// The entries appear in the log in that order, others between them.
inline bool InOrder(const std::vector<std::string>& log, const std::vector<std::string>& entries) {
    auto at = log.begin();
    for (const std::string& entry : entries) {
        at = std::find(at, log.end(), entry);
        if (at == log.end()) return false;
        ++at;
    }
    return true;
}

// The level being played, loaded and running its tasks; null on any other screen or level.
inline CGameplayScreen* Playing(CTheGameGame& game, int32_t level) {
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading() || screen->map == nullptr ||
        screen->taskManager == nullptr || screen->levelIndex != level)
        return nullptr;
    return screen;
}

// A play of the campaign's levels with their own task scripts, given the minutes of game time it may take.
inline void PlayTheCampaign(MenuPlay& play, int32_t minutes) {
    play.keptFrames = 2;
    play.taskScripts = CampaignTaskScript;
    play.timeLimit = minutes * 60 * 1000;
}

}  // namespace runlog
