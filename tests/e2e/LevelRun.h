#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/scenario/TaskScript.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"

class CPlayerHost;
class CTheGameGame;

// What a level's run leaves for its test to read: the runner's log, the player's own list of what it has
// done, and how much input the hand gave.
struct LevelOutcome {
    std::vector<std::string> log;
    std::vector<std::string> done;
    int32_t taps = 0;
    int32_t keyPresses = 0;
};

// One level's fair player beside the runner that answers for it, stepped together once a frame: the player
// looks first, then the runner gives the frame's input and runs it.
template <typename Player>
struct CLevelRun {
    template <typename... Args>
    explicit CLevelRun(Args&&... args)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay),
          player(runner, std::forward<Args>(args)...) {}

    // Played until the campaign leaves the level, or the level is lost.
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        player.Play(game);
        return runner.Step(game, host);
    }

    // The run as one move of a menu play.
    Move Drive() {
        return ::Drive([this](CTheGameGame& game, CPlayerHost& host) { return Step(game, host); });
    }

    LevelOutcome Result() const {
        return {runner.log, player.done, runner.hand.taps, runner.hand.keyPresses};
    }

    CCampaignRunner runner;
    Player player;
};
