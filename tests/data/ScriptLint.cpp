#include "tests/data/ScriptLint.h"

#include <utility>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/scenario/StartConditionKinds.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"

namespace {

using Sub = CWorldActionStep::SubKind;

constexpr int32_t kSpawnObject = 0;
constexpr int32_t kSpawnProp = 3;

void AddName(std::set<std::string>& names, const char* name) {
    if (name != nullptr && name[0] != '\0') names.insert(name);
}

bool IsCharacterKey(const std::string& name) {
    return FindCharacterTypeIndex(HashName(name.c_str())) >= 0;
}

bool IsBuildingKey(const std::string& name) {
    return FindBuildingTypeIndex(HashName(name.c_str())) >= 0;
}

const char* KindName(int kind) {
    static const char* const kNames[] = {"unit", "building", "object", "prop", "zone", "picture"};
    return kNames[kind];
}

}  // namespace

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
            if (prop != nullptr && prop->type != nullptr) AddName(names.props, prop->type->name);
        }
    }
    return names;
}

bool LevelHasScripts(int32_t level, TaskScriptLookup scripts) {
    int32_t first = 0;
    int32_t last = 0;
    if (scripts == nullptr || !LevelTaskRange(level, first, last)) return false;
    for (int32_t id = first; id <= last; ++id) {
        if (scripts(id) != nullptr) return true;
    }
    return false;
}

CScriptLint::CScriptLint(const LevelFileNames& levelFile, PictureCheck pictures)
    : file(levelFile), pictureExists(std::move(pictures)) {}

std::vector<std::string> CScriptLint::Lint(int32_t level, TaskScriptLookup scripts) {
    findings.clear();
    tasks.clear();
    spawnedUnits.clear();
    spawnedProps.clear();
    BuildTasks(level, scripts);
    CheckWinningTask(level);
    CheckLinks();
    for (const auto& task : tasks)
        CollectSpawns(*task);
    for (const auto& task : tasks)
        CheckNames(*task);
    return findings;
}

void CScriptLint::BuildTasks(int32_t level, TaskScriptLookup scripts) {
    int32_t first = 0;
    int32_t last = -1;
    if (!LevelTaskRange(level, first, last))
        findings.push_back("level " + std::to_string(level) + " has no tasks");
    for (int32_t id = first; id <= last; ++id) {
        std::unique_ptr<CTask> task(CreateTask(nullptr, id, scripts));
        if (task == nullptr) {
            findings.push_back("task " + std::to_string(id) + " does not build");
            continue;
        }
        tasks.push_back(std::move(task));
    }
}

void CScriptLint::CheckWinningTask(int32_t level) {
    for (const auto& task : tasks) {
        if (task->Kind() == 3) return;
    }
    findings.push_back("level " + std::to_string(level) + " has no level-winning task");
}

// A task may name itself; otherwise the task it names must be of the level and name it back.
void CScriptLint::CheckLinks() {
    for (const auto& task : tasks) {
        const int32_t linked = task->linkedTaskId;
        if (linked < 0 || linked == task->id) continue;
        const CTask* other = nullptr;
        for (const auto& candidate : tasks) {
            if (candidate->id == linked) other = candidate.get();
        }
        const std::string pair = "task " + std::to_string(task->id) + " links task " + std::to_string(linked);
        if (other == nullptr) {
            findings.push_back(pair + ", which is not a task of the level");
        } else if (other->linkedTaskId != task->id) {
            findings.push_back(pair + ", which does not name it back");
        }
    }
}

void CScriptLint::CollectSpawns(const CTask& task) {
    for (int32_t i = 0; i < task.steps.count; ++i) {
        const auto* staging = dynamic_cast<const CWorldActionStep*>(task.steps.items[i]);
        if (staging == nullptr) continue;
        for (int32_t a = 0; a < staging->actions.count; ++a) {
            const WorldAction* action = staging->actions.items[a];
            if (action == nullptr || action->subKind != Sub::kSpawn) continue;
            if (action->option == kSpawnProp) AddName(spawnedProps, action->typeKey);
            if (action->option != kSpawnObject) continue;
            // A counter unit always bears the name "counter_unit".
            const bool counter = action->typeKey != nullptr && std::string(action->typeKey) == "counter_unit";
            AddName(spawnedUnits, counter ? "counter_unit" : action->name);
        }
    }
}

void CScriptLint::CheckNames(const CTask& task) {
    currentTask = task.id;
    for (int32_t i = 0; i < task.conditions.count; ++i) {
        if (task.conditions.items[i] != nullptr) CheckCondition(*task.conditions.items[i]);
    }
    if (task.offer != nullptr) CheckOffer(*task.offer);
    for (int32_t i = 0; i < task.steps.count; ++i) {
        if (task.steps.items[i] != nullptr) CheckStep(*task.steps.items[i]);
    }
}

void CScriptLint::CheckCondition(const CTaskCondition& condition) {
    if (const auto* c = dynamic_cast<const CObjectExistsCondition*>(&condition)) Need(Kind::Unit, c->name);
    if (const auto* c = dynamic_cast<const CSelectedCondition*>(&condition))
        Need(Kind::Building, c->name.CStr());
    if (const auto* c = dynamic_cast<const CGoodieFoundCondition*>(&condition)) Need(Kind::Prop, c->name);
    if (const auto* c = dynamic_cast<const CInZoneCondition*>(&condition)) {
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
    Need(Kind::Building, offer.giverBuildingName);
    Need(Kind::Picture, offer.portrait);
    Need(Kind::Picture, offer.picture);
}

void CScriptLint::CheckStep(const CTaskStep& step) {
    if (const auto* s = dynamic_cast<const CWaitObjectsStep*>(&step)) {
        Need(Kind::Unit, s->name);
        if (s->name == nullptr) Need(Kind::Building, s->buildingName);
    }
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
}

void CScriptLint::CheckAction(const WorldAction& action) {
    switch (action.subKind) {
        case Sub::kCamera:
            Need(Kind::Object, action.name);
            break;
        case Sub::kOwner:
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
            if (action.mode == 0) Need(Kind::Object, action.name);
            if (action.mode == 1) Need(Kind::Zone, action.name);
            break;
        default:
            break;
    }
}

void CScriptLint::Need(Kind kind, const char* name) {
    if (name == nullptr || name[0] == '\0' || Resolves(kind, name)) return;
    std::string finding = "task " + std::to_string(currentTask) + ": " + KindName(static_cast<int>(kind)) +
                          " \"" + name + "\" ";
    finding += kind == Kind::Picture ? "is not in the data set"
                                     : "is not in the level file, not a type key and not spawned by a task";
    findings.push_back(finding);
}

bool CScriptLint::Resolves(Kind kind, const std::string& name) const {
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
            return file.props.count(name) > 0 || spawnedProps.count(name) > 0;
        case Kind::Zone:
            return file.zones.count(name) > 0;
        case Kind::Picture:
            return pictureExists && pictureExists(name);
    }
    return false;
}
