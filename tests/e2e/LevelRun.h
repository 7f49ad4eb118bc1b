#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"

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

// What a level saved in its middle bore on each side of the save: as it was saved, and as it came back.
struct MidwayMarks {
    int32_t atSave = -1;
    int32_t atLoad = -1;
};

// The step a task stands at, as a level's mark.
inline std::function<int32_t(CGameplayScreen&)> StepOf(int32_t task) {
    return [task](CGameplayScreen& screen) { return screen.taskManager->FindTask(task)->currentStep; };
}

// The level opened by `into`, played by `before` until `midway` holds between two of the player's gestures
// (no text or bubble waiting, the hand at rest) and saved from the pause menu into the second slot; the
// program is closed there and started again, the slot loaded from the start menu and played on by `after`
// until the campaign leaves the level. `mark` is read under the pause menu, the world still, and on the
// first frame the loaded level plays.
template <typename Before, typename After>
MidwayMarks SaveMidwayAndPlayOn(MenuPlay& play, int32_t level, std::vector<Move> into, Before& before,
                                After& after, const std::function<bool(CGameplayScreen&)>& midway,
                                const std::function<int32_t(CGameplayScreen&)>& mark) {
    MidwayMarks marks;
    into.push_back(Drive([&](CTheGameGame& game, CPlayerHost& host) {
        before.Step(game, host);
        CGameplayScreen* screen = runlog::Playing(game, level);
        return screen != nullptr && !before.runner.Answering(game) && !before.runner.hand.Busy() &&
               midway(*screen);
    }));
    SaveFromThePauseMenu(into, Look([&](CTheGameGame& game) {
                             if (CGameplayScreen* screen = runlog::Playing(game, level))
                                 marks.atSave = mark(*screen);
                         }));
    play.Run(into, [](CTheGameGame& game, CPlayerHost&) { EXPECT_TRUE(game.HasSaveSlot(2)); });
    bool seen = false;
    play.Run(LoadFromTheStartMenu([&](CTheGameGame& game, CPlayerHost& host) {
                 if (CGameplayScreen* screen = seen ? nullptr : runlog::Playing(game, level)) {
                     marks.atLoad = mark(*screen);
                     seen = true;
                 }
                 return after.Step(game, host);
             }),
             [](CTheGameGame&, CPlayerHost&) {});
    return marks;
}
