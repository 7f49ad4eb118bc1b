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
};

LevelFileNames NamesOfLevelMap(const CGameMap& map);

// Answers whether the data set holds the picture a dialogue line or an offer names.
using PictureCheck = std::function<bool(const std::string& name)>;

// The checks a level's tasks must pass before they can tell its story: every task id of the level builds; the
// level has a task that wins it; linked tasks name each other; every unit, building, prop, zone and signal
// a task names is in the level file, is a type key, or is spawned or signalled by a task of the level; every
// portrait and picture is in the data set. A misnamed object would finish its wait at once or never, and the
// story would break without a word, so each finding names the task and the name.
class CScriptLint {
public:
    CScriptLint(const LevelFileNames& levelFile, PictureCheck pictures);

    // The findings for the level's scripts, one line each; none when they pass.
    std::vector<std::string> Lint(int32_t level, TaskScriptLookup scripts);

private:
    enum class Kind { Unit, Building, Object, Prop, Zone, Picture };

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
    void Need(Kind kind, const char* name);
    bool Resolves(Kind kind, const std::string& name) const;

    const LevelFileNames& file;
    PictureCheck pictureExists;
    std::vector<std::unique_ptr<CTask>> tasks;
    std::set<std::string> spawnedUnits;
    std::set<std::string> spawnedProps;
    std::vector<std::string> findings;
    int32_t currentTask = -1;
};

// Whether any task id of the level has a routine.
bool LevelHasScripts(int32_t level, TaskScriptLookup scripts);
