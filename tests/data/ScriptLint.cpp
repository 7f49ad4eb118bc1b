/*
 * Checks the task scripts of a level against the names and the ground of its map and returns the
 * mismatches as lines of text. NamesOfLevelMap first reduces a map to sets of names and flags for
 * each half-cell, so the lint itself works without the map. Lint then builds the level's tasks
 * twice, the second time with the touch-screen wording, and runs the same passes over both builds.
 * Spawned names are gathered from the whole level before names are checked, because one task may
 * name what another spawns. Names go through Need and Resolves, places through CheckHalfCell, and
 * what fails ends up in Finding.
 */
#include "tests/data/ScriptLint.h"

#include <map>
#include <utility>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTable.h"
#include "game/map/TerrainType.h"
#include "game/scenario/StartConditionKinds.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"
#include "game/scenario/scripts/ScriptVocabulary.h"

namespace {

using Sub = CWorldActionStep::SubKind;

constexpr int32_t kSpawnObject = 0;
constexpr int32_t kSpawnProp = 3;
// Compared with the mode of a remove action, while the two above are compared with the option of a
// spawn; that two of them are 3 does not make them one code.
constexpr int32_t kRemoveProp = 3;

// Passability may be held as the number 1 or as the character '1'; both mean blocked, and any
// other value counts as open.
bool Blocked(uint8_t passability) {
    return passability == 1 || passability == '1';
}

// Null and empty names are dropped, so the sets never contain an empty string; a repeated name is
// stored once.
void AddName(std::set<std::string>& names, const char* name) {
    if (name != nullptr && name[0] != '\0') names.insert(name);
}

// Type keys are looked up by hash, and a negative index means there is no such type.
bool IsCharacterKey(const std::string& name) {
    return FindCharacterTypeIndex(HashName(name.c_str())) >= 0;
}

bool IsBuildingKey(const std::string& name) {
    return FindBuildingTypeIndex(HashName(name.c_str())) >= 0;
}

// The words stand in the order of the Kind values, which Need casts to an index. A new kind needs
// its word at the same position.
const char* KindName(int kind) {
    static const char* const kNames[] = {"unit", "building", "object", "prop", "zone", "picture"};
    return kNames[kind];
}

}  // namespace

// Reads names and passability from the map as it stands, so the half-cell grid should be up to
// date first; ComputePassability does that.
LevelFileNames NamesOfLevelMap(const CGameMap& map) {
    LevelFileNames names;
    for (const CMapCharacter* character : map.characters)
        AddName(names.characters, character->GetScriptName());
    for (const CMapBuilding* building : map.buildings)
        AddName(names.buildings, building->GetScriptName());
    for (const CHeapString& zone : map.zoneNames)
        AddName(names.zones, zone.CStr());
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            // Props are listed by the name of their type, so two props of one type are one name to
            // the scripts.
            if (prop != nullptr && prop->type != nullptr) AddName(names.props, prop->type->name);
        }
    }
    names.columns = map.columns;
    names.rows = map.rows;
    names.cellSize = map.cellSize;
    // The grid has two half-cells to a cell in each direction, stored row by row: half-cell (x, y)
    // is at y * 2 * columns + x. On a map of 10 columns, (3, 2) is at 2 * 20 + 3 = 43.
    // CheckHalfCell and CheckMarker compute the same index, so the order of these loops must not
    // change.
    for (int32_t y = 0; y < 2 * map.rows; ++y) {
        for (int32_t x = 0; x < 2 * map.columns; ++x) {
            const GridEntry* entry = map.grid.GetEntry(x, y);
            // Terrain values 0 and 2 count as ground a person can walk; any other value does not.
            const bool ground =
                map.GetHalfCellTerrainPassability(x, y) == 0 || map.GetHalfCellTerrainPassability(x, y) == 2;
            const bool building = entry != nullptr && entry->object != nullptr && entry->object->IsBuilding();
            // Three flags of falling strictness. Standable needs ground that nothing blocks,
            // walkableGround rules out only buildings, and walkableTerrain looks at the terrain
            // alone. Each gets one entry for each half-cell, even where the grid has no entry, so
            // that their indices stay in step.
            names.standable.push_back(entry != nullptr && ground && !Blocked(entry->passability));
            names.walkableGround.push_back(entry != nullptr && ground && !building);
            names.walkableTerrain.push_back(ground);
        }
    }
    return names;
}

bool ComputePassability(CGameMap& map) {
    // A map that already has terrain types keeps them; filling the list again would double them.
    if (map.terrainTypes.count == 0) {
        for (const TerrainRecord& record : kTerrainTable) {
            auto* type = new TerrainType(record.name, record.buildable, record.walkable);
            // The list takes over the type only when AddTail succeeds; otherwise it is still owned
            // here and has to be deleted.
            if (map.terrainTypes.AddTail(type) == nullptr) {
                delete type;
                return false;
            }
        }
    }
    Rect whole;
    // The rectangle is in half-cells: a map of 20 x 15 cells gives 40 x 30.
    whole.Set(0, 0, 2 * map.columns, 2 * map.rows);
    map.RecomputePassabilityRect(whole);
    return true;
}

// One scripted task is enough. A null lookup, or a level without a range of tasks, gives false.
bool LevelHasScripts(int32_t level, TaskScriptLookup scripts) {
    int32_t first = 0;
    int32_t last = 0;
    if (scripts == nullptr || !LevelTaskRange(level, first, last)) return false;
    // Both ends of the range belong to the level.
    for (int32_t id = first; id <= last; ++id) {
        if (scripts(id) != nullptr) return true;
    }
    return false;
}

CScriptLint::CScriptLint(const LevelFileNames& levelFile, PictureCheck pictures)
    : file(levelFile), pictureExists(std::move(pictures)) {}

std::vector<std::string> CScriptLint::Lint(int32_t level, TaskScriptLookup scripts) {
    // Findings are cleared once per call and not per build, so the object can be used again for
    // another level while both builds below add to one list.
    findings.clear();
    // The build without a note has to come first: Finding drops a noted text only if the plain one
    // is already in the list.
    LintBuild(level, scripts, "");
    {
        // What only the touch wording holds; what both builds find is said once.
        const script::CTouchScreenAnswer touch(true);
        // Must run inside this block, while the touch answer is alive, as the wording is chosen
        // when the tasks are built.
        LintBuild(level, scripts, " (with a touch screen)");
    }
    return findings;
}

void CScriptLint::LintBuild(int32_t level, TaskScriptLookup scripts, const char* wording) {
    wordingNote = wording;
    // Tasks and spawned names belong to one build; left over from the first, they could make a
    // name resolve that the second build does not spawn.
    tasks.clear();
    spawnedUnits.clear();
    spawnedProps.clear();
    BuildTasks(level, scripts);
    CheckWinningTask(level);
    CheckLinks();
    // A loop of its own, completed before any name is checked: task 5 may name a unit that only
    // task 7 spawns.
    for (const auto& task : tasks)
        CollectSpawns(*task);
    for (const auto& task : tasks)
        CheckNames(*task);
    for (const auto& task : tasks)
        CheckJournal(*task);
}

void CScriptLint::Finding(const std::string& text) {
    // The note tells which build the finding came from. If the plain build said "level 4 has no
    // tasks", the touch build's "level 4 has no tasks (with a touch screen)" matches the bare text
    // and is dropped. A fault found only in the touch build is kept with its note.
    const std::string said = text + wordingNote;
    for (const std::string& finding : findings) {
        if (finding == said || finding == text) return;
    }
    findings.push_back(said);
}

void CScriptLint::BuildTasks(int32_t level, TaskScriptLookup scripts) {
    int32_t first = 0;
    // Starts below first, so the loop does nothing when no range is filled in.
    int32_t last = -1;
    if (!LevelTaskRange(level, first, last)) Finding("level " + std::to_string(level) + " has no tasks");
    for (int32_t id = first; id <= last; ++id) {
        std::unique_ptr<CTask> task(CreateTask(nullptr, id, scripts));
        if (task == nullptr) {
            // A task that does not build is reported and left out, so the later passes need no
            // null test. A link to it from another task is then reported as well.
            Finding("task " + std::to_string(id) + " does not build");
            continue;
        }
        tasks.push_back(std::move(task));
    }
}

void CScriptLint::CheckWinningTask(int32_t level) {
    for (const auto& task : tasks) {
        // Kind 3 is the task that wins the level; one is enough.
        if (task->Kind() == 3) return;
    }
    Finding("level " + std::to_string(level) + " has no level-winning task");
}

// A task may name itself; otherwise the task it names must be of the level and name it back.
void CScriptLint::CheckLinks() {
    for (const auto& task : tasks) {
        const int32_t linked = task->linkedTaskId;
        // A negative number means the task has no link.
        if (linked < 0 || linked == task->id) continue;
        const CTask* other = nullptr;
        for (const auto& candidate : tasks) {
            if (candidate->id == linked) other = candidate.get();
        }
        const std::string pair = "task " + std::to_string(task->id) + " links task " + std::to_string(linked);
        currentTask = task->id;
        if (other == nullptr) {
            Finding(pair + ", which is not a task of the level");
        } else if (other->linkedTaskId != task->id) {
            // If task 12 links 13 but 13 links 14, the finding is made for 12; the link from 13 is
            // judged on its own turn.
            Finding(pair + ", which does not name it back");
        }
    }
}

void CScriptLint::CollectSpawns(const CTask& task) {
    for (int32_t i = 0; i < task.steps.count; ++i) {
        // The cast gives null both for another class of step and for an empty slot, so one test
        // covers the two.
        const auto* staging = dynamic_cast<const CWorldActionStep*>(task.steps.items[i]);
        if (staging == nullptr) continue;
        for (int32_t a = 0; a < staging->actions.count; ++a) {
            const WorldAction* action = staging->actions.items[a];
            if (action == nullptr || action->subKind != Sub::kSpawn) continue;
            // A spawned prop is known by its type key, a spawned unit by the name the script gives
            // it. A unit spawned without a name adds nothing, so no script can refer to it by
            // name.
            if (action->option == kSpawnProp) AddName(spawnedProps, action->typeKey);
            if (action->option != kSpawnObject) continue;
            // A counter unit always bears the name "counter_unit".
            const bool counter = action->typeKey != nullptr && std::string(action->typeKey) == "counter_unit";
            AddName(spawnedUnits, counter ? "counter_unit" : action->name);
        }
    }
}

void CScriptLint::CheckNames(const CTask& task) {
    // Set before any check runs, because the methods below take the task number for their messages
    // from here and not as a parameter.
    currentTask = task.id;
    for (int32_t i = 0; i < task.conditions.count; ++i) {
        if (task.conditions.items[i] != nullptr) CheckCondition(*task.conditions.items[i]);
    }
    if (task.offer != nullptr) CheckOffer(*task.offer);
    for (int32_t i = 0; i < task.steps.count; ++i) {
        if (task.steps.items[i] != nullptr) CheckStep(*task.steps.items[i]);
    }
}

// Each class is tried in turn with a cast, and a condition of none of these classes passes
// unchecked. A new condition that names something needs its own line here.
void CScriptLint::CheckCondition(const CTaskCondition& condition) {
    if (const auto* c = dynamic_cast<const CObjectExistsCondition*>(&condition)) {
        // A name in heldOpen is accepted even if nothing bears it. Null is sorted out before
        // count(), which needs a string; Need then passes over it.
        if (c->name == nullptr || heldOpen.count(c->name) == 0) Need(Kind::Unit, c->name);
    }
    if (const auto* c = dynamic_cast<const CSelectedCondition*>(&condition))
        Need(Kind::Building, c->name.CStr());
    if (const auto* c = dynamic_cast<const CGoodieFoundCondition*>(&condition)) Need(Kind::Prop, c->name);
    if (const auto* c = dynamic_cast<const CInZoneCondition*>(&condition)) {
        // With an owner of 0 or more the unit's name is not looked up; the zone is needed either
        // way.
        if (c->owner < 0) Need(Kind::Unit, c->name);
        Need(Kind::Zone, c->zone);
    }
    if (const auto* c = dynamic_cast<const CDestroyedCondition*>(&condition))
        Need(Kind::Object, c->name.CStr());
    if (const auto* c = dynamic_cast<const CEmployedCondition*>(&condition)) Need(Kind::Unit, c->name.CStr());
    if (const auto* c = dynamic_cast<const CJoblessCondition*>(&condition)) Need(Kind::Unit, c->name.CStr());
}

void CScriptLint::CheckOffer(const TaskOffer& offer) {
    // The giver is looked for among the characters, then the task units.
    Need(Kind::Unit, offer.giverUnitName);
    // Any of these may be absent, as Need ignores null and empty names.
    Need(Kind::Building, offer.giverBuildingName);
    Need(Kind::Picture, offer.portrait);
    Need(Kind::Picture, offer.picture);
}

void CScriptLint::CheckStep(const CTaskStep& step) {
    if (const auto* s = dynamic_cast<const CWaitObjectsStep*>(&step)) {
        if (s->name == nullptr || heldOpen.count(s->name) == 0) Need(Kind::Unit, s->name);
        // The building's name is checked only when the step gives no unit name.
        if (s->name == nullptr) Need(Kind::Building, s->buildingName);
    }
    // An Object may be either a unit or a building.
    if (const auto* s = dynamic_cast<const CWaitBuildingSelectedStep*>(&step)) Need(Kind::Object, s->name);
    if (const auto* s = dynamic_cast<const CDialogueStep*>(&step)) {
        Need(Kind::Unit, s->speakerName);
        Need(Kind::Building, s->speakerBuilding);
        Need(Kind::Picture, s->portrait);
        Need(Kind::Picture, s->picture);
    }
    if (const auto* s = dynamic_cast<const CWaitInZoneStep*>(&step)) {
        Need(Kind::Unit, s->unitName);
        Need(Kind::Zone, s->zone);
    }
    if (const auto* s = dynamic_cast<const CWaitEmployedStep*>(&step)) Need(Kind::Unit, s->name);
    if (const auto* s = dynamic_cast<const CWaitLeftWorkStep*>(&step)) Need(Kind::Unit, s->name);
    if (const auto* s = dynamic_cast<const CWaitRepairedStep*>(&step)) Need(Kind::Building, s->name);
    if (const auto* s = dynamic_cast<const CWaitReformedStep*>(&step)) Need(Kind::Unit, s->name);
    if (const auto* s = dynamic_cast<const CWaitDestroyedStep*>(&step)) Need(Kind::Object, s->name);
    if (const auto* s = dynamic_cast<const CWaitGoodiesStep*>(&step)) Need(Kind::Prop, s->name);
    if (const auto* s = dynamic_cast<const CWaitInEitherZoneStep*>(&step)) {
        Need(Kind::Zone, s->zone);
        Need(Kind::Zone, s->otherZone);
    }
    if (const auto* s = dynamic_cast<const CWorldActionStep*>(&step)) {
        for (int32_t i = 0; i < s->actions.count; ++i) {
            if (s->actions.items[i] != nullptr) CheckAction(*s->actions.items[i]);
        }
    }
    if (const auto* s = dynamic_cast<const CTravelStep*>(&step)) {
        // The key is tested for null before the lookup, and the message then shows an empty name
        // in its place. A negative level means the key is unknown.
        if (s->mapKey == nullptr || LevelOfMapKey(s->mapKey) < 0)
            Finding("task " + std::to_string(currentTask) + ": the travel key \"" +
                    (s->mapKey != nullptr ? s->mapKey : "") + "\" names no level");
    }
    // Runs for steps of any class, since a step whose names all resolve may still lack its text.
    CheckTexts(step);
}

void CScriptLint::CheckTexts(const CTaskStep& step) {
    const auto missing = [&](const char* what) {
        Finding("task " + std::to_string(currentTask) + ": " + what + " has no text");
    };
    // For dialogue, journal and win texts an empty string counts as missing, just as null does.
    const auto empty = [](const char* text) { return text == nullptr || text[0] == '\0'; };
    if (const auto* s = dynamic_cast<const CDialogueStep*>(&step)) {
        if (empty(s->text)) missing("a line of dialogue");
    }
    if (const auto* s = dynamic_cast<const CJournalAddStep*>(&step)) {
        if (empty(s->text)) missing("a journal text");
    }
    if (const auto* s = dynamic_cast<const CTextBoxStep*>(&step)) {
        // An empty line is the box's blank line; a missing one is a wording left out.
        for (int32_t i = 0; i < s->lines.count; ++i) {
            if (s->lines.items[i] == nullptr) missing("a text-box line");
        }
    }
    if (const auto* s = dynamic_cast<const CWinLevelStep*>(&step)) {
        if (empty(s->header)) missing("the win");
    }
    if (const auto* s = dynamic_cast<const CFeedMessageStep*>(&step)) {
        // A feed message marked to be skipped needs no text.
        if (!s->skip && s->text.IsEmpty()) missing("a feed message");
    }
}

// Replays the task's journal steps: an entry still standing after its last step and the completion (which
// removes the entry of the task's title unless its last text was kept) must be removed by another task of the
// level, or have been kept on purpose.
void CScriptLint::CheckJournal(const CTask& task) {
    currentTask = task.id;
    // A journal step without a title of its own means the entry under the task's title.
    const std::string own = task.title != nullptr ? task.title : "";
    std::map<std::string, bool> standing;  // title -> removed at completion
    for (int32_t i = 0; i < task.steps.count; ++i) {
        const CTaskStep* step = task.steps.items[i];
        if (const auto* add = dynamic_cast<const CJournalAddStep*>(step)) {
            // Without a text no entry is put up; CheckTexts reports the lack of it.
            if (add->text == nullptr) continue;
            // Adding a title again replaces its flag, so the last text shown under it decides
            // whether it is to be removed.
            standing[add->title != nullptr ? add->title : own] = add->removeOnComplete != 0;
        }
        if (const auto* remove = dynamic_cast<const CJournalRemoveStep*>(step))
            standing.erase(remove->title != nullptr ? remove->title : own);
    }
    // What is left has outlived the steps. Say a task titled "A" adds "B" with the flag set and
    // has no step that removes it: that is a finding unless another task is titled "B" or has a
    // remove step for "B".
    for (const auto& [title, flagged] : standing) {
        // An entry whose last text was added without the flag is the one kept on purpose.
        if (!flagged) continue;
        if (title == own) continue;
        bool removedElsewhere = false;
        for (const auto& other : tasks) {
            if (other.get() == &task) continue;
            const std::string otherTitle = other->title != nullptr ? other->title : "";
            // Another task of that title is enough, as its completion removes the entry.
            removedElsewhere = removedElsewhere || otherTitle == title;
            for (int32_t i = 0; i < other->steps.count; ++i) {
                const auto* remove = dynamic_cast<const CJournalRemoveStep*>(other->steps.items[i]);
                if (remove != nullptr)
                    removedElsewhere =
                        removedElsewhere || (remove->title != nullptr ? remove->title : otherTitle) == title;
            }
        }
        if (!removedElsewhere)
            Finding("task " + std::to_string(task.id) + ": the journal entry \"" + title +
                    "\" is never removed and not kept on purpose");
    }
}

// Looks at an action twice, first at the place it uses and then at the names it gives. Some kinds,
// such as walk and remove, appear in both parts.
void CScriptLint::CheckAction(const WorldAction& action) {
    switch (action.subKind) {
        case Sub::kSpawn: {
            // These two keys only mark a spot, so their cell just has to lie on the map. Other
            // spawned objects need a cell a person can stand on, and a prop needs ground a person
            // can walk to.
            const bool unit = action.typeKey != nullptr && (std::string(action.typeKey) == "task_unit" ||
                                                            std::string(action.typeKey) == "counter_unit");
            if (action.option == kSpawnProp) CheckCell("the prop", action.x, action.y, false, true);
            if (action.option == kSpawnObject)
                CheckCell(unit ? "the signal" : "the spawn", action.x, action.y, !unit, false);
            break;
        }
        case Sub::kMarker:
            // The test for a cell size above 1 keeps half from being 0 in the divisions below.
            if (action.option == 0 && file.cellSize > 1) {
                const int32_t half = file.cellSize / 2;
                // Cell and offset are joined in the units of cellSize and divided by half a cell.
                // With cellSize 20, x 3 and offsetX 10 this is (60 + 10) / 10 = 7, the second half
                // of cell 3.
                CheckMarker((action.x * file.cellSize + action.offsetX) / half,
                            (action.y * file.cellSize + action.offsetY) / half);
            }
            break;
        case Sub::kHide:
            // These coordinates are half-cells already, so they must not go through CheckCell,
            // which would double them.
            CheckHalfCell("the hidden half-cell", action.x, action.y, false, false);
            break;
        default:
            break;
    }
    if (action.subKind == Sub::kRemove && action.mode == kRemoveProp)
        CheckCell("the prop removed", action.x, action.y, false, false);
    // Option 0 walks to a cell, which must be standable; option 1 walks to a named object, checked
    // further down.
    if (action.subKind == Sub::kWalk && action.option == 0)
        CheckCell("the walk", action.x, action.y, true, false);
    switch (action.subKind) {
        case Sub::kCamera:
            Need(Kind::Object, action.name);
            break;
        case Sub::kOwner:
            // With mode 2 the name is not looked up.
            if (action.mode != 2) Need(Kind::Object, action.name);
            break;
        case Sub::kRemove:
            if (action.mode == 0) Need(Kind::Unit, action.name);
            break;
        case Sub::kWalk:
            Need(Kind::Unit, action.name);
            if (action.option == 1) Need(Kind::Object, action.secondName);
            break;
        case Sub::kReveal:
            // The mode decides what the name refers to: an object for 0, a zone for 1. Other modes
            // are not checked.
            if (action.mode == 0) Need(Kind::Object, action.name);
            if (action.mode == 1) Need(Kind::Zone, action.name);
            break;
        default:
            break;
    }
}

void CScriptLint::CheckCell(const char* what, int32_t x, int32_t y, bool standing, bool propGround) {
    // A cell is judged by its half-cell with the lowest coordinates alone: cell (3, 2) is tested
    // at (6, 4).
    CheckHalfCell(what, 2 * x, 2 * y, standing, propGround);
}

void CScriptLint::CheckHalfCell(const char* what, int32_t halfX, int32_t halfY, bool standing,
                                bool propGround) {
    // Without a map size there is nothing to compare with, so no place is reported.
    if (file.columns <= 0) return;
    const std::string at = "task " + std::to_string(currentTask) + ": " + what + " at half-cell (" +
                           std::to_string(halfX) + ", " + std::to_string(halfY) + ")";
    // Comes before the index is computed, since an x beyond the edge would land on a half-cell of
    // another row.
    if (halfX < 0 || halfY < 0 || halfX >= 2 * file.columns || halfY >= 2 * file.rows) {
        Finding(at + " lies outside the map");
        return;
    }
    const auto index = static_cast<size_t>(halfY * 2 * file.columns + halfX);
    // If the flags do not reach this index the ground is unknown, and that is not reported.
    if (standing && index < file.standable.size() && !file.standable[index])
        Finding(at + " is not ground a person can stand on");
    if (propGround && index < file.walkableGround.size() && !file.walkableGround[index])
        Finding(at + " is not ground a person can walk to");
}

// An arrow hovers over what the player is to reach or act on, a tree or a building too, but over land.
void CScriptLint::CheckMarker(int32_t halfX, int32_t halfY) {
    CheckHalfCell("the marker", halfX, halfY, false, false);
    // CheckHalfCell reports a place off the map but does not tell its caller, so the bounds are
    // tested again before indexing.
    if (file.columns <= 0 || halfX < 0 || halfY < 0 || halfX >= 2 * file.columns || halfY >= 2 * file.rows)
        return;
    const auto index = static_cast<size_t>(halfY * 2 * file.columns + halfX);
    if (index < file.walkableTerrain.size() && !file.walkableTerrain[index])
        Finding("task " + std::to_string(currentTask) + ": the marker at half-cell (" +
                std::to_string(halfX) + ", " + std::to_string(halfY) +
                ") is not over land a person can walk");
}

void CScriptLint::Need(Kind kind, const char* name) {
    // An absent name is no fault here; where a text or key is required, the caller checks that
    // itself.
    if (name == nullptr || name[0] == '\0' || Resolves(kind, name)) return;
    std::string finding = "task " + std::to_string(currentTask) + ": " + KindName(static_cast<int>(kind)) +
                          " \"" + name + "\" ";
    // Pictures come from the data set and not from the level, so they get wording of their own.
    finding += kind == Kind::Picture ? "is not in the data set"
                                     : "is not in the level file, not a type key and not spawned by a task";
    Finding(finding);
}

bool CScriptLint::Resolves(Kind kind, const std::string& name) const {
    // A type key is accepted in place of a name, so a script may mean a kind of character as well
    // as one in particular. Buildings work the same way.
    const bool unit = file.characters.count(name) > 0 || spawnedUnits.count(name) > 0 || IsCharacterKey(name);
    const bool building = file.buildings.count(name) > 0 || IsBuildingKey(name);
    switch (kind) {
        case Kind::Unit:
            return unit;
        case Kind::Building:
            return building;
        case Kind::Object:
            return unit || building;
        case Kind::Prop:
            // Props have no fallback to a type table: the type must stand on the map or be spawned
            // by a task of the level.
            return file.props.count(name) > 0 || spawnedProps.count(name) > 0;
        case Kind::Zone:
            return file.zones.count(name) > 0;
        case Kind::Picture:
            // With no picture check supplied no picture resolves, and each one a script names
            // becomes a finding.
            return pictureExists && pictureExists(name);
    }
    return false;
}
