#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/scenario/TaskScript.h"
#include "tests/e2e/TownPlayer.h"

class CGameplayScreen;
class CPlayerHost;
class CTask;
class CTheGameGame;
class CWorldObject;

// Plays a level's tasks to their end on the running game, one look per presented frame, and tells what
// happened: every task started and finished, the level won or lost, and the screen the campaign went on to.
//
// Fair play does only what the player does, through the host's stylus: it answers the task text (OK under a
// line of dialogue, Yes to an offer the town can pay and No to one it cannot, Continue under the
// end-of-level statistics, OK under a fresh level's introduction) and taps the speech bubbles the tasks put
// up, bringing each into view first, but leaves the bubble of a giver it turned down until the town can pay;
// the world and the tasks' own steps do the rest. A lesson player given
// `hand` shares it, and acts only while the runner leaves it idle. The oracle answers by calling the screen,
// and also satisfies what scripted input cannot reach: when no task runs it starts the next task that waits
// for its conditions (a task without conditions never starts, and one that loses the level is left alone),
// and a waiting step of a running task is finished directly.
class CCampaignRunner {
public:
    enum class Mode { FairPlay, Oracle };

    CCampaignRunner(TaskScriptLookup scripts, Mode mode) : lookup(scripts), playMode(mode) {}

    // Gives new gameplay screens the runner's scripts; call before the level is started.
    void Prepare(CTheGameGame& game) const;
    // One look at the game after a frame; true once the level has ended and the next screen is open.
    // Without the host the runner answers by calling the screen, as the oracle does.
    bool Step(CTheGameGame& game);
    bool Step(CTheGameGame& game, CPlayerHost& host);
    // True while the runner has a bubble or a text to answer: a lesson player waits meanwhile.
    bool Answering(const CTheGameGame& game) const;
    // Both hands taken off the keypad, as when the level ends under them (see CTownPlayer::LetGo).
    void LetGo(CPlayerHost& keypad);

    // "started 3", "finished 3", "won", "lost: <message>", "next level 1", "territory map 3", "start menu",
    // in the order seen.
    std::vector<std::string> log;
    bool won = false;
    bool lost = false;
    // The level the campaign opened next, -1 for none yet.
    int32_t nextLevel = -1;
    // The hand that taps the bubbles in fair play; a lesson player may give it its own orders while it is
    // idle. The task texts are answered by a hand of their own, before anything else.
    CTownPlayer hand;
    CTownPlayer answers;
    // The tasks whose offers the player turns down whatever they cost: a test of one level may decline the
    // side levels its offers would travel to.
    std::set<int32_t> declined;

private:
    void FollowTasks(CGameplayScreen& screen);
    bool Look(CTheGameGame& game);
    void AnswerTaskText(CGameplayScreen& screen);
    static void PressIntroOk(CGameplayScreen& screen);
    void TapAnswer(CGameplayScreen& screen);
    void TapBubbles(CGameplayScreen& screen);
    void TapABubble(CGameplayScreen& screen);
    CWorldObject* SomeBubble(const CGameplayScreen& screen) const;
    bool LeftAlone(const CGameplayScreen& screen, const CWorldObject* giver) const;
    CTask* AskingTask(const CGameplayScreen& screen) const;
    void ActAsOracle(CGameplayScreen& screen);
    bool LevelLeft(CTheGameGame& game);
    static bool LosesTheLevel(const CTask& task);

    TaskScriptLookup lookup;
    Mode playMode;
    CPlayerHost* host = nullptr;
    CGameplayScreen* level = nullptr;
    int32_t levelIndex = -1;
    std::set<int32_t> started;
    std::set<int32_t> finished;
    // The running task's step seen last frame, and how many frames it has stayed current.
    const void* lastStep = nullptr;
    int32_t stepFrames = 0;
};
