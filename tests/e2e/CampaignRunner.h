#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/scenario/TaskScript.h"

class CGameplayScreen;
class CTask;
class CTheGameGame;

// Plays a level's tasks to their end on the running game, one look per presented frame, and tells what
// happened: every task started and finished, the level won or lost, and the screen the campaign went on to.
//
// Fair play does only what the player does: it answers the task text (closing a line of dialogue,
// accepting an offer the town can pay, closing the end-of-level statistics) and taps the speech bubbles the
// tasks put up; the world and the tasks' own steps do the rest. The oracle also satisfies what scripted input
// cannot reach: when no task runs it starts the next task that waits for its conditions (a task without
// conditions never starts, and one that loses the level is left alone), and a waiting step of a running task
// is finished directly.
class CCampaignRunner {
public:
    enum class Mode { FairPlay, Oracle };

    CCampaignRunner(TaskScriptLookup scripts, Mode mode) : lookup(scripts), playMode(mode) {}

    // Gives new gameplay screens the runner's scripts; call before the level is started.
    void Prepare(CTheGameGame& game) const;
    // One look at the game after a frame; true once the level has ended and the next screen is open.
    bool Step(CTheGameGame& game);

    // "started 3", "finished 3", "won", "lost: <message>", "next level 1", "territory map 3", "start menu",
    // in the order seen.
    std::vector<std::string> log;
    bool won = false;
    bool lost = false;
    // The level the campaign opened next, -1 for none yet.
    int32_t nextLevel = -1;

private:
    void FollowTasks(CGameplayScreen& screen);
    void AnswerTaskText(CGameplayScreen& screen);
    static void PressIntroOk(CGameplayScreen& screen);
    void TapBubbles(CGameplayScreen& screen);
    void ActAsOracle(CGameplayScreen& screen);
    bool LevelLeft(CTheGameGame& game);
    static bool LosesTheLevel(const CTask& task);

    TaskScriptLookup lookup;
    Mode playMode;
    CGameplayScreen* level = nullptr;
    int32_t levelIndex = -1;
    std::set<int32_t> started;
    std::set<int32_t> finished;
    // The running task's step seen last frame, and how many frames it has stayed current.
    const void* lastStep = nullptr;
    int32_t stepFrames = 0;
};
