#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/scenario/TaskScript.h"

class CGameMap;
class CTask;
class CTaskCondition;
class CTaskStep;
struct TaskOffer;
struct WorldAction;

// What a level file holds that a task can name.
struct LevelFileNames {
    std::set<std::string> characters;
    std::set<std::string> buildings;
    // Prop type names of the props placed.
    std::set<std::string> props;
    std::set<std::string> zones;
    // The map's size in cells and what each half-cell (row by row, 2 x columns a row) offers: a person can
    // stand there (not blocked by ground, building or prop), or its ground can be walked (buildings and
    // props aside, for a prop put down in place of another). No map (0 columns): cells go unchecked.
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cellSize = 0;
    std::vector<bool> standable;
    std::vector<bool> walkableGround;
    // The ground alone can be walked (buildings and props aside): the land an arrow may hover over.
    std::vector<bool> walkableTerrain;
};

// A level map read outside the game has no terrain types and no passability yet: gives it both, as the game's
// loading does. False without memory.
bool ComputePassability(CGameMap& map);

LevelFileNames NamesOfLevelMap(const CGameMap& map);

// Answers whether the data set holds the picture a dialogue line or an offer names.
using PictureCheck = std::function<bool(const std::string& name)>;

// The checks a level's tasks must pass before they can tell its story, built as the game builds them and once
// more with the touch-screen query answered yes (the other wording, and the touch-only lines): every task id
// of the level builds; the level has a task that wins it; linked tasks name each other; every unit, building,
// prop, zone and signal a task names is in the level file, is a type key, or is spawned or signalled by a
// task of the level; every portrait and picture is in the data set; every cell a world action uses lies
// inside the map, the cells people walk to or are spawned on are ground a person can stand on, a prop is put
// on ground that can be walked to and a marker hovers over land (over a tree or a building it shows, too);
// every travel key names a level; every journal entry a task adds is removed (by a remove step of the level
// or by the task's completion) or kept on purpose; every line of dialogue, text box and journal has its text.
// A misnamed object would finish its wait at once or never, and the story would break without a word, so each
// finding names the task and the name.
class CScriptLint {
public:
    CScriptLint(const LevelFileNames& levelFile, PictureCheck pictures);

    // The findings for the level's scripts, one line each; none when they pass.
    std::vector<std::string> Lint(int32_t level, TaskScriptLookup scripts);

    // A unit that nothing is meant to bear: a task waits for it only to stay open (and keep its journal entry
    // standing) to the end of the level, or starts on it and so never starts.
    void HoldsOpen(const std::string& unit) { heldOpen.insert(unit); }

private:
    enum class Kind { Unit, Building, Object, Prop, Zone, Picture };

    void LintBuild(int32_t level, TaskScriptLookup scripts, const char* wording);
    void BuildTasks(int32_t level, TaskScriptLookup scripts);
    void CheckWinningTask(int32_t level);
    void CheckLinks();
    // What the tasks spawn and signal, which others may then name.
    void CollectSpawns(const CTask& task);
    void CheckNames(const CTask& task);
    void CheckCondition(const CTaskCondition& condition);
    void CheckOffer(const TaskOffer& offer);
    void CheckStep(const CTaskStep& step);
    void CheckAction(const WorldAction& action);
    void CheckCell(const char* what, int32_t x, int32_t y, bool standing, bool propGround);
    void CheckHalfCell(const char* what, int32_t halfX, int32_t halfY, bool standing, bool propGround);
    void CheckMarker(int32_t halfX, int32_t halfY);
    void CheckTexts(const CTaskStep& step);
    void CheckJournal(const CTask& task);
    void Finding(const std::string& text);
    void Need(Kind kind, const char* name);
    bool Resolves(Kind kind, const std::string& name) const;

    const LevelFileNames& file;
    PictureCheck pictureExists;
    std::vector<std::unique_ptr<CTask>> tasks;
    std::set<std::string> spawnedUnits;
    std::set<std::string> spawnedProps;
    std::set<std::string> heldOpen;
    std::vector<std::string> findings;
    int32_t currentTask = -1;
    // Said after each finding of the touch-screen build.
    const char* wordingNote = "";
};

// Whether any task id of the level has a routine.
bool LevelHasScripts(int32_t level, TaskScriptLookup scripts);
