/*
 * Plays a list of staging commands one after another as a step of a task. The Add methods append
 * commands to the list, and the two setters change the command added last. Run then works through
 * the list across repeated calls, and RunAction hands the current command to the method for its
 * sub-kind. That method reports whether the command has finished, and the next call of Run moves
 * on. Names are looked up when a command runs, so a command can act on an object that an earlier
 * one spawned. Commands reach the level through the host: its map directly, and fog, trains,
 * economy and HUD through Stage.
 */
#include "game/scenario/WorldActionStep.h"

#include <cstring>
#include <new>

#include "engine/core/HashName.h"
#include "game/common/LevelInfo.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapCharacter.h"
#include "game/map/SpawnInfo.h"
#include "game/map/Train.h"
#include "game/map/TrainManager.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskHost.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/WorldActionHost.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"
#include "game/world/LevelStat.h"
#include "game/world/NameGenerator.h"
#include "game/world/PersonName.h"

namespace {

constexpr int32_t kOnePlayer = 1;
// One tick in 24.8, taken off a running pause by each counting call.
constexpr int32_t kFrameStep = 256;
// A second of pause in 24.8 ticks.
constexpr int32_t kDefaultPause = 33 << 8;
// 1.0 in 24.8, the same value SetCameraSpeed(16) gives.
constexpr int32_t kDefaultCameraSpeed = 256;
// Spawn modes are kept in a command's option, while the remove modes below are kept in its mode.
constexpr int32_t kSpawnObject = 0;
constexpr int32_t kSpawnProp = 3;
constexpr int32_t kRemoveObject = 0;
constexpr int32_t kRemoveProp = 3;
// The owner modes: the first object found by name, a whole side, or every object found by name.
// RunOwner ignores other values.
constexpr int32_t kOwnerFirst = 0;
constexpr int32_t kOwnerSide = 2;
constexpr int32_t kOwnerEvery = 5;
constexpr int32_t kRevealObject = 0;
constexpr int32_t kRevealZone = 1;
constexpr int32_t kRevealOwner = 2;
// The marker operation in option; 0, the field's default, adds a marker instead.
constexpr int32_t kRemoveMarkers = 1;
constexpr const char* kTaskUnitKey = "task_unit";
constexpr const char* kCounterUnitKey = "counter_unit";
// These pairs keep their table rates whatever a script asks.
constexpr int32_t kFoodResource = 2;
constexpr int32_t kGoldResource = 0;
constexpr int32_t kFixedFoodType = 17;
constexpr int32_t kFixedGoldType = 9;

// A null text matches nothing; other must not be null, as strcmp reads it.
bool Is(const char* text, const char* other) {
    return text != nullptr && std::strcmp(text, other) == 0;
}

// Gives the index of the first match, or -1 when the list doesn't hold the value. Locking uses it
// to avoid duplicates and unlocking to find the entry to remove.
int32_t IndexOfByte(const CDynArray<int8_t>& list, int8_t value) {
    for (int32_t i = 0; i < list.count; ++i) {
        if (list[i] == value) return i;
    }
    return -1;
}

}  // namespace

// The step owns the commands AddAction allocated, so pointers returned by the Add methods end with
// the step.
CWorldActionStep::~CWorldActionStep() {
    actions.DeleteAll();
}

// Casts across from the task host to the stage interface that the same object may implement. A
// null host or one without a stage gives null, which the callers test before they use it.
CWorldActionHost* CWorldActionStep::Stage() const {
    return dynamic_cast<CWorldActionHost*>(host);
}

// Null without a host as well as when the host has no map, so callers need one test.
CGameMap* CWorldActionStep::Map() const {
    return host != nullptr ? host->GetMap() : nullptr;
}

// Runs at most one command a call. A finished command is left on the following call, so three
// instant commands run on calls one to three and done is set on the fourth. An empty list is done
// on the first call.
void CWorldActionStep::Run() {
    if (currentAction >= actions.count) {
        done = true;
        return;
    }
    // Run doesn't clear done, so a command appended after the list has run out stays unplayed
    // while the flag is set.
    if (done) return;
    // The index moves here and not when the command finishes, so until the next call
    // OnObjectRemoved still looks at the finished command.
    if (actionDone) {
        ++currentAction;
        actionDone = false;
        if (currentAction >= actions.count) {
            done = true;
            return;
        }
    }
    RunAction(actions[currentAction]);
}

// Clears pointers that would otherwise dangle. Looking at the current command is enough, because
// RunCamera fills them when its command first runs and nothing reads them once the step has moved
// on. RunCamera takes two null pointers as the end of its pan.
void CWorldActionStep::OnObjectRemoved(CWorldObject* object) {
    if (currentAction < 0 || currentAction >= actions.count || actions[currentAction] == nullptr) return;
    WorldAction& action = *actions[currentAction];
    if (action.object == object) action.object = nullptr;
    if (action.building == object) action.building = nullptr;
}

void CWorldActionStep::RunAction(WorldAction* action) {
    // A null entry, an unknown sub-kind or a missing host counts as finished, so the list goes on
    // instead of waiting forever. The methods called below rely on this test and use host without
    // checking it.
    if (action == nullptr || action->subKind < 0 || action->subKind > kLastSubKind || host == nullptr) {
        actionDone = true;
        return;
    }
    // Each method returns true when its command is finished. Camera and pause commands are the
    // ones that can return false and so run again on the next call.
    switch (action->subKind) {
        case kCamera:
            actionDone = RunCamera(*action);
            return;
        case kOwner:
            actionDone = RunOwner(*action);
            return;
        case kSpawn:
            actionDone = RunSpawn(*action);
            return;
        case kRemove:
            actionDone = RunRemove(*action);
            return;
        case kWalk:
            actionDone = RunWalk(*action);
            return;
        case kPause:
            actionDone = RunPause(*action);
            return;
        case kReveal:
            actionDone = RunReveal(*action);
            return;
        case kHide:
            actionDone = RunHide(*action);
            return;
        case kProductionBonus:
            actionDone = RunProductionBonus(*action);
            return;
        case kRate:
            actionDone = RunRate(*action);
            return;
        case kLock:
            actionDone = RunLock(*action);
            return;
        case kUnlock:
            actionDone = RunUnlock(*action);
            return;
        case kMarker:
            actionDone = RunMarker(*action);
            return;
        // The four train commands share one method because they need the same train name, map and
        // train manager.
        case kStartTrain:
        case kTrainStop:
        case kTrainGo:
        case kRetireTrain:
            actionDone = RunTrain(*action);
            return;
        // Takes the sub-kinds within range that have no case above; RunHudSwitch finishes those it
        // doesn't know without effect.
        default:
            actionDone = RunHudSwitch(*action);
            return;
    }
}

// Starts the pan on the first run and then holds the list back until the pan ends. The first run
// falls through to the checks below, so a pan that is already over finishes in the same call.
bool CWorldActionStep::RunCamera(WorldAction& action) {
    CWorldActionHost* stage = Stage();
    if (stage == nullptr) return true;
    if (action.firstRun) {
        action.object = host->FindCharacterByName(action.name);
        // A character takes precedence over a building of the same name, and the general object
        // search comes last. With no match the command finishes without moving the camera.
        if (action.object == nullptr) action.building = host->FindBuildingByName(action.name);
        if (action.object == nullptr && action.building == nullptr)
            action.object = host->FindObjectByName(action.name);
        CWorldObject* target = action.object != nullptr ? action.object : action.building;
        if (target == nullptr) return true;
        stage->StartScriptPan(target, action.value);
        action.firstRun = false;
    }
    // Reached when OnObjectRemoved has cleared the target during the pan, since a first run
    // without a target has returned above. The HUD flag is switched off and the list goes on.
    if (action.object == nullptr && action.building == nullptr) {
        stage->SetScriptCameraMoving(false);
        return true;
    }
    if (!stage->IsScriptPanRunning()) return true;
    stage->SetScriptCameraMoving(true);
    return false;
}

// The old owner has to be read before it is overwritten. A change from 1 to 2 drops the selection
// and refreshes its panel; a change from 2 to 1, or from 1 to 1, just sets the field.
void CWorldActionStep::GiveCharacter(CMapCharacter& character, int32_t newOwner) {
    const bool wasPlayers = character.owner == kOnePlayer;
    character.owner = newOwner;
    if (!wasPlayers || newOwner == kOnePlayer) return;
    if (CWorldActionHost* stage = Stage()) {
        stage->Deselect(&character);
        stage->RefreshSelectionPanel();
    }
}

// The town gains or loses what the building holds and houses; one that becomes the player's looks for the
// resource it gathers.
void CWorldActionStep::GiveBuilding(CMapBuilding& building, int32_t newOwner) {
    // Without this, ChangeOwner would run for a building that already belongs to the new owner.
    if (building.owner == newOwner) return;
    auto* concrete = dynamic_cast<CBuilding*>(&building);
    // A map building that isn't a CBuilding has no ChangeOwner to call, so just its owner field
    // changes.
    if (concrete == nullptr) {
        building.owner = newOwner;
        return;
    }
    concrete->ChangeOwner(newOwner);
    // The search follows the change of owner, so it runs with the building already in the player's
    // hands.
    if (newOwner == kOnePlayer) concrete->FindResourceSource(true);
}

bool CWorldActionStep::RunOwner(const WorldAction& action) {
    CGameMap* map = Map();
    if (map == nullptr) return true;
    // Option holds the old owner here. This mode writes the owner fields directly, without the
    // selection and town handling of GiveCharacter and GiveBuilding.
    if (action.mode == kOwnerSide) {
        for (CMapCharacter* character : map->characters)
            if (character != nullptr && character->owner == action.option) character->owner = action.owner;
        for (CMapBuilding* building : map->buildings)
            if (building != nullptr && building->owner == action.option) building->owner = action.owner;
        return true;
    }
    // A building is tried when no character of that name is found, so one command changes one
    // object at most.
    if (action.mode == kOwnerFirst) {
        if (auto* character = dynamic_cast<CMapCharacter*>(host->FindCharacterByName(action.name))) {
            GiveCharacter(*character, action.owner);
        } else if (auto* building = dynamic_cast<CMapBuilding*>(host->FindBuildingByName(action.name))) {
            GiveBuilding(*building, action.owner);
        }
        return true;
    }
    CWorldActionHost* stage = Stage();
    // Modes other than the three known ones end here without effect, as does this mode on a host
    // without a stage.
    if (action.mode != kOwnerEvery || stage == nullptr) return true;
    // Every object handed over leaves the search, so the lists' lengths bound it; the bound also holds when
    // an object refuses its new owner.
    const int32_t bound = map->characters.count + map->buildings.count;
    for (int32_t i = 0; i < bound; ++i) {
        // Characters go first: a round reaches the building search once no character of that name
        // has another owner. With three characters and two buildings on the map there are at most
        // five rounds.
        if (auto* character =
                dynamic_cast<CMapCharacter*>(stage->FindCharacterNotOwnedBy(action.name, action.owner))) {
            GiveCharacter(*character, action.owner);
        } else if (auto* building = dynamic_cast<CMapBuilding*>(
                       stage->FindBuildingNotOwnedBy(action.name, action.owner))) {
            GiveBuilding(*building, action.owner);
        } else {
            break;
        }
    }
    return true;
}

// Places a prop, a task unit or a character. Props take whole cells, while the other two take
// half-cells, so their coordinates are doubled: cell 5, 7 becomes half-cell 10, 14.
bool CWorldActionStep::RunSpawn(const WorldAction& action) {
    CGameMap* map = Map();
    if (map == nullptr || action.typeKey == nullptr) return true;
    if (action.option == kSpawnProp) {
        map->PlacePropByName(action.typeKey, action.x, action.y);
        return true;
    }
    if (action.option != kSpawnObject) return true;
    SpawnInfo info;
    info.owner = action.owner;
    // Both keys spawn the same unit type and differ in the script tag. A counter unit is tagged
    // with its own key, so the command's name is ignored for it; a task unit is tagged with the
    // name.
    if (Is(action.typeKey, kTaskUnitKey) || Is(action.typeKey, kCounterUnitKey)) {
        info.scriptTag = Is(action.typeKey, kCounterUnitKey) ? kCounterUnitKey : action.name;
        map->SpawnTaskUnit(HashName(kTaskUnitKey), 2 * action.x, 2 * action.y, info);
        return true;
    }
    PersonName person;
    person.firstName = action.secondName;
    person.lastName = action.thirdName;
    CNameGenerator::ComposeFullName(person);
    info.displayName = person.fullName;
    info.scriptTag = action.name;
    info.loadSpritesNow = true;
    Vec2 place;
    place.Set(2 * action.x, 2 * action.y);
    // The search may move place to a free half-cell nearby. When it fails, the requested position
    // is set again, whatever the search left there, and the character spawns on it regardless.
    if (!map->FindFreeHalfCell(place)) place.Set(2 * action.x, 2 * action.y);
    map->SpawnCharacter(HashName(action.typeKey), place.x, place.y, info);
    // Counted after the spawn so that the newcomer can be included. The count is owner 1's,
    // whoever owns the new character.
    if (CWorldActionHost* stage = Stage()) stage->RaiseStat(kStatHighestPopulation, map->CountPopulation(1));
    return true;
}

// Props are removed by cell, other objects by name. The name is tried as a character first, then
// as a general object; buildings aren't searched by name here.
bool CWorldActionStep::RunRemove(const WorldAction& action) {
    CGameMap* map = Map();
    if (map == nullptr) return true;
    if (action.mode == kRemoveProp) {
        map->ClearPropAt(action.x, action.y, true);
        return true;
    }
    if (action.mode != kRemoveObject || action.name == nullptr) return true;
    CWorldObject* removed = nullptr;
    if (auto* character = dynamic_cast<CMapCharacter*>(host->FindCharacterByName(action.name))) {
        // The speech bubble goes while the character is still linked into the map.
        if (CWorldActionHost* stage = Stage()) stage->DropSpeechBubble(character);
        map->UnlinkCharacter(character);
        map->RemoveCharacter(character);
        removed = character;
    } else if (CWorldObject* unit = host->FindObjectByName(action.name)) {
        map->RemoveTaskUnit(unit);
        removed = unit;
    }
    if (removed == nullptr) return true;
    // The object is queued and not deleted here, so the pointer is still valid for the notices
    // below.
    map->AddRemovedObject(removed);
    // The steps that hold the object forget it now, as for every other removal, not a frame late when the map
    // deletes it at the end of its tick (and tells them again).
    if (task != nullptr && task->manager != nullptr) {
        // The manager tells the steps of all its tasks; a task without a manager can tell just its
        // own.
        task->manager->NotifyAllTasks(removed);
    } else if (task != nullptr) {
        task->NotifyObjectRemoved(removed);
    }
    return true;
}

// Gives the order and finishes at once, so later commands run while the character is still
// walking. A script that wants to wait has to add a pause.
bool CWorldActionStep::RunWalk(const WorldAction& action) {
    CWorldActionHost* stage = Stage();
    CGameMap* map = Map();
    CWorldObject* character = host->FindCharacterByName(action.name);
    if (stage == nullptr || map == nullptr || character == nullptr) return true;
    // Option 0 walks to a cell, turned into world pixels: with a cell size of 32, column 5 becomes
    // 160. Other values walk to the object named by secondName.
    if (action.option == 0) {
        stage->WalkTo(character, action.x * map->cellSize, action.y * map->cellSize);
        return true;
    }
    CWorldObject* target = host->FindCharacterByName(action.secondName);
    if (target == nullptr) target = host->FindBuildingByName(action.secondName);
    // Without a target no order is given, and the command still finishes.
    if (target != nullptr) stage->WalkToObject(character, target);
    return true;
}

// The first call just marks the start, and later ones count down in the command's own value, which
// is used up. The default 33 << 8 is 8448, or 33 steps of 256, so the pause finishes on the 34th
// call. A pause of 0 takes two calls.
bool CWorldActionStep::RunPause(WorldAction& action) {
    if (action.firstRun) {
        action.firstRun = false;
        return false;
    }
    action.value -= kFrameStep;
    return action.value <= 0;
}

// Reveals the surroundings of one named object, a named zone, or everything one owner has. A name
// shared by a character and a building means the character.
bool CWorldActionStep::RunReveal(const WorldAction& action) {
    CWorldActionHost* stage = Stage();
    CFogOfWar* fog = stage != nullptr ? stage->GetFog() : nullptr;
    CGameMap* map = Map();
    if (fog == nullptr || map == nullptr) return true;
    if (action.mode == kRevealObject) {
        if (auto* character = dynamic_cast<CMapCharacter*>(host->FindCharacterByName(action.name))) {
            fog->RevealAroundCharacter(character);
        } else if (auto* building = dynamic_cast<CMapBuilding*>(host->FindBuildingByName(action.name))) {
            fog->RevealAroundBuilding(building);
        }
    } else if (action.mode == kRevealZone) {
        if (action.name != nullptr) fog->RevealZone(action.name);
    } else if (action.mode == kRevealOwner && action.owner != -1) {
        for (CMapBuilding* building : map->buildings)
            if (building != nullptr && building->owner == action.owner) fog->RevealAroundBuilding(building);
        for (CMapCharacter* character : map->characters)
            if (character != nullptr && character->owner == action.owner)
                fog->RevealAroundCharacter(character);
        // Once after both loops is enough, however many objects were revealed.
        map->InvalidateTileCache();
    }
    return true;
}

bool CWorldActionStep::RunHide(const WorldAction& action) {
    CWorldActionHost* stage = Stage();
    CFogOfWar* fog = stage != nullptr ? stage->GetFog() : nullptr;
    CGameMap* map = Map();
    if (fog == nullptr || map == nullptr) return true;
    fog->Hide(action.x, action.y);
    // The fog works in half-cells and this map call in whole cells, so the shift halves them:
    // half-cell 11 lies in cell 5.
    map->InvalidateCellArea(action.x >> 1, action.y >> 1);
    return true;
}

bool CWorldActionStep::RunProductionBonus(const WorldAction& action) {
    CWorldActionHost* stage = Stage();
    CEconomy* economy = stage != nullptr ? stage->GetTownEconomy() : nullptr;
    const auto resource = static_cast<int8_t>(action.mode);
    const auto type = static_cast<int8_t>(action.option);
    // A negative building type or a rate of 0 means there is nothing to override.
    if (economy == nullptr || type < 0 || action.value == 0) return true;
    // Both halves of a pair must match: resource 2 with type 17 is skipped, but resource 2 with
    // type 9 still gets its override.
    if ((resource == kFoodResource && type == kFixedFoodType) ||
        (resource == kGoldResource && type == kFixedGoldType))
        return true;
    ProductionRate rate;
    rate.rate = action.value;
    rate.buildingType = type;
    rate.resource = resource;
    economy->AddRateOverride(rate);
    return true;
}

bool CWorldActionStep::RunRate(const WorldAction& action) {
    CWorldActionHost* stage = Stage();
    CEconomy* economy = stage != nullptr ? stage->GetTownEconomy() : nullptr;
    if (economy == nullptr || action.mode == -1) return true;
    // The direction is carried in y, and the amount is passed on as it was given. Resource -1 has
    // already ended the command above.
    if (action.y > 0) {
        economy->RaiseRate(action.mode, action.value);
    } else {
        economy->LowerRate(action.mode, action.value);
    }
    return true;
}

bool CWorldActionStep::RunLock(const WorldAction& action) {
    CWorldActionHost* stage = Stage();
    LevelInfo* level = stage != nullptr ? stage->GetLevelInfo() : nullptr;
    if (level == nullptr) return true;
    const auto value = static_cast<int8_t>(action.option);
    if (action.mode == kBuildingTypes) {
        // The list holds a value once. RunUnlock removes a single entry, so a duplicate would keep
        // the type locked after an unlock.
        if (IndexOfByte(level->lockedBuildingTypes, value) < 0) level->lockedBuildingTypes.Add(value);
    } else if (action.mode == kTools) {
        if (IndexOfByte(level->lockedTools, value) < 0) level->lockedTools.Add(value);
        // Tools refresh the panel because it shows what the building sells; a locked building type
        // doesn't.
        stage->RefreshBuildingPanel();
    }
    return true;
}

bool CWorldActionStep::RunUnlock(const WorldAction& action) {
    CWorldActionHost* stage = Stage();
    LevelInfo* level = stage != nullptr ? stage->GetLevelInfo() : nullptr;
    if (level == nullptr) return true;
    const auto value = static_cast<int8_t>(action.option);
    // A mode other than kBuildingTypes means the tool list here, while RunLock ignores modes it
    // doesn't know.
    CDynArray<int8_t>& list = action.mode == kBuildingTypes ? level->lockedBuildingTypes : level->lockedTools;
    const int32_t index = IndexOfByte(list, value);
    // A value that isn't locked leaves both the list and the panel alone.
    if (index < 0) return true;
    list.RemoveAt(index);
    if (action.mode != kBuildingTypes) stage->RefreshBuildingPanel();
    return true;
}

bool CWorldActionStep::RunMarker(const WorldAction& action) {
    CGameMap* map = Map();
    if (map == nullptr) return true;
    // Removal goes by marker kind alone; the command's position isn't used.
    if (action.option == kRemoveMarkers) {
        map->RemoveObjectiveMarkers(action.mode);
    } else if (action.option == 0) {
        map->AddObjectiveMarker(action.mode, action.x, action.y, action.offsetX, action.offsetY);
    }
    return true;
}

bool CWorldActionStep::RunTrain(const WorldAction& action) {
    CWorldActionHost* stage = Stage();
    CTrainManager* trains = stage != nullptr ? stage->GetTrains() : nullptr;
    CGameMap* map = Map();
    if (trains == nullptr || map == nullptr || action.name == nullptr) return true;
    // Stops are given in whole cells and kept in world pixels.
    const int32_t stopX = 2 * action.x * (map->cellSize / 2);
    switch (action.subKind) {
        case kStartTrain:
            // The track, held in y, is set before the train starts, so that the start can use it.
            trains->ScriptSetTrack(action.name, action.y);
            // The first stop is added when the start returns a train; otherwise the command
            // finishes without one.
            if (CTrain* train = trains->ScriptStartTrain(action.name)) train->AddStop(stopX, true);
            break;
        case kTrainStop:
            trains->ScriptAddStop(action.name, stopX);
            break;
        case kTrainGo:
            trains->ScriptDepart(action.name, true);
            break;
        // RunAction sends four sub-kinds here, so this case is kRetireTrain.
        default:
            trains->ScriptRetireTrain(action.name);
            break;
    }
    return true;
}

// The commands that switch what the HUD shows or offers, and those that do nothing.
bool CWorldActionStep::RunHudSwitch(const WorldAction& action) {
    CWorldActionHost* stage = Stage();
    if (stage == nullptr) return true;
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such a mode
    // gives an empty bit that leaves the mask unchanged. Mode 5 gives 0x20.
    const bool validBit = action.mode >= 0 && action.mode < 32;
    const uint32_t bit = validBit ? (1u << action.mode) : 0u;
    switch (action.subKind) {
        case kEnableAllCommands:
            // The host returns a reference, so this assignment and the bit operations below change
            // its own mask.
            stage->DisabledCommands() = 0;
            break;
        case kAllowAlert:
            stage->AllowAlert(action.mode);
            break;
        case kSuppressAlert:
            stage->SuppressAlert(action.mode);
            break;
        case kTutorialStar:
            stage->PointTutorialStar(action.option);
            break;
        case kDisableCommand:
            stage->DisabledCommands() |= bit;
            break;
        case kEnableCommand:
            stage->DisabledCommands() &= ~bit;
            break;
        case kMiningFactor:
            if (CEconomy* economy = stage->GetTownEconomy()) economy->SetMiningFactor(action.value);
            break;
        // Ends kNoOp and other sub-kinds without a case.
        default:
            break;
    }
    return true;
}

// --- Script operations
// ---------------------------------------------------------------------------------------

WorldAction* CWorldActionStep::AddAction(int32_t subKind) {
    // Returns null when memory runs out or the list can't take the command, and frees the command
    // in the second case. The Add methods pass that null on, so a caller must test the result
    // before using it.
    auto* action = new (std::nothrow) WorldAction;
    if (action == nullptr) return nullptr;
    action->subKind = subKind;
    if (actions.Add(action)) return action;
    delete action;
    return nullptr;
}

// Null for an empty list. The setters below work on this command, so they must directly follow the
// Add call they belong to.
WorldAction* CWorldActionStep::LastAction() {
    return actions.count > 0 ? actions[actions.count - 1] : nullptr;
}

// Stores the pointer and not a copy of the text, as the other Add methods do, so the name must
// stay valid until the command has run.
WorldAction* CWorldActionStep::AddCameraTo(const char* objectName) {
    WorldAction* action = AddAction(kCamera);
    if (action == nullptr) return nullptr;
    action->name = objectName;
    action->value = kDefaultCameraSpeed;
    return action;
}

// A sixteenth of the given speed is cut to a whole number before the shift: 16 gives 256, and 40
// gives 2.5, cut to 2 and stored as 512. -1600 gives -100 << 8, the screen's own speed. A last
// command of another kind is left alone.
void CWorldActionStep::SetCameraSpeed(double speed) {
    WorldAction* action = LastAction();
    if (action != nullptr && action->subKind == kCamera)
        action->value = static_cast<int32_t>(speed * 0.0625) << 8;
}

// Meant for the modes that go by name. A whole side needs the old owner in option, which
// AddChangeTeam fills.
WorldAction* CWorldActionStep::AddSetOwner(int32_t mode, const char* objectName, int32_t newOwner) {
    WorldAction* action = AddAction(kOwner);
    if (action == nullptr) return nullptr;
    action->mode = mode;
    action->name = objectName;
    action->owner = newOwner;
    return action;
}

WorldAction* CWorldActionStep::AddChangeTeam(int32_t oldOwner, int32_t newOwner) {
    WorldAction* action = AddAction(kOwner);
    if (action == nullptr) return nullptr;
    action->mode = kOwnerSide;
    action->option = oldOwner;
    action->owner = newOwner;
    return action;
}

// Takes whole cells; RunSpawn doubles them where half-cells are needed. First and last name count
// for characters, not for props or task units.
WorldAction* CWorldActionStep::AddSpawn(int32_t spawnMode, const char* typeKey, int32_t cellX, int32_t cellY,
                                        int32_t owner, const char* objectName, const char* firstName,
                                        const char* lastName) {
    WorldAction* action = AddAction(kSpawn);
    if (action == nullptr) return nullptr;
    action->option = spawnMode;
    action->typeKey = typeKey;
    action->x = cellX;
    action->y = cellY;
    action->owner = owner;
    action->name = objectName;
    action->secondName = firstName;
    action->thirdName = lastName;
    return action;
}

// Leaves the cell at 0, 0, which is fine for removal by name; removing a prop needs AddRemoveAt.
WorldAction* CWorldActionStep::AddRemove(int32_t mode, const char* objectName) {
    WorldAction* action = AddAction(kRemove);
    if (action == nullptr) return nullptr;
    action->mode = mode;
    action->name = objectName;
    return action;
}

WorldAction* CWorldActionStep::AddRemoveAt(int32_t mode, const char* objectName, int32_t cellX,
                                           int32_t cellY) {
    WorldAction* action = AddRemove(mode, objectName);
    if (action == nullptr) return nullptr;
    action->x = cellX;
    action->y = cellY;
    return action;
}

// Option stays 0, which RunWalk reads as a walk to a cell.
WorldAction* CWorldActionStep::AddMoveToCell(const char* objectName, int32_t cellX, int32_t cellY) {
    WorldAction* action = AddAction(kWalk);
    if (action == nullptr) return nullptr;
    action->name = objectName;
    action->x = cellX;
    action->y = cellY;
    return action;
}

WorldAction* CWorldActionStep::AddMoveToObject(const char* objectName, const char* targetName) {
    WorldAction* action = AddAction(kWalk);
    if (action == nullptr) return nullptr;
    action->name = objectName;
    action->secondName = targetName;
    // RunWalk doesn't read the cell when option is 1, so -1 just marks it as unset.
    action->x = -1;
    action->y = -1;
    action->option = 1;
    return action;
}

WorldAction* CWorldActionStep::AddPause(const char* ignoredName) {
    WorldAction* action = AddAction(kPause);
    if (action == nullptr) return nullptr;
    // RunPause doesn't read the name. The pause lasts one second unless SetPauseSeconds follows.
    action->name = ignoredName;
    action->value = kDefaultPause;
    return action;
}

// Seconds become whole ticks, 33 to the second, with the fraction cut: 0.5 gives 16.5, cut to 16
// and stored as 4096.
void CWorldActionStep::SetPauseSeconds(double seconds) {
    WorldAction* action = LastAction();
    if (action != nullptr && action->subKind == kPause)
        action->value = static_cast<int32_t>(seconds * 33.0) << 8;
}

WorldAction* CWorldActionStep::AddReveal(int32_t mode, const char* objectName, int32_t owner) {
    WorldAction* action = AddAction(kReveal);
    if (action == nullptr) return nullptr;
    action->mode = mode;
    // The mode decides which argument counts: the owner for revealing a side, the name for an
    // object or a zone.
    if (mode == kRevealOwner) {
        action->owner = owner;
    } else {
        action->name = objectName;
        action->owner = -1;
    }
    return action;
}

// Takes half-cells, unlike the spawn, walk and remove commands.
WorldAction* CWorldActionStep::AddHideCell(int32_t halfCellX, int32_t halfCellY) {
    WorldAction* action = AddAction(kHide);
    if (action == nullptr) return nullptr;
    action->x = halfCellX;
    action->y = halfCellY;
    return action;
}

WorldAction* CWorldActionStep::AddProductionBonus(int32_t resource, int32_t rate, int32_t buildingType) {
    WorldAction* action = AddAction(kProductionBonus);
    if (action == nullptr) return nullptr;
    action->mode = resource;
    action->value = rate;
    action->option = buildingType;
    return action;
}

WorldAction* CWorldActionStep::AddRaiseRate(int32_t resource, int32_t amount, int32_t /*ignored*/) {
    WorldAction* action = AddAction(kRate);
    if (action == nullptr) return nullptr;
    action->mode = resource;
    action->value = amount;
    // A positive y makes RunRate raise the rate; AddLowerRate turns the sign.
    action->y = 1;
    return action;
}

WorldAction* CWorldActionStep::AddLowerRate(int32_t resource, int32_t amount, int32_t /*ignored*/) {
    WorldAction* action = AddRaiseRate(resource, amount, 0);
    if (action != nullptr) action->y = -1;
    return action;
}

// A list other than kBuildingTypes or kTools makes a command that RunLock finishes without effect.
WorldAction* CWorldActionStep::AddLockType(int32_t list, int32_t value) {
    WorldAction* action = AddAction(kLock);
    if (action == nullptr) return nullptr;
    action->mode = list;
    action->option = value;
    return action;
}

// The building type wins when it is 0 or more, and the tool is then ignored: 4 and 7 unlock
// building type 4, while -1 and 7 unlock tool 7.
WorldAction* CWorldActionStep::AddUnlockType(int32_t buildingType, int32_t tool) {
    WorldAction* action = AddAction(kUnlock);
    if (action == nullptr) return nullptr;
    action->mode = buildingType >= 0 ? kBuildingTypes : kTools;
    action->option = buildingType >= 0 ? buildingType : tool;
    return action;
}

// The offsets come before the cell here, but the map's AddObjectiveMarker takes the cell first.
// Option stays 0, which means adding.
WorldAction* CWorldActionStep::AddMarker(int32_t kind, int32_t offsetX, int32_t offsetY, int32_t cellX,
                                         int32_t cellY) {
    WorldAction* action = AddAction(kMarker);
    if (action == nullptr) return nullptr;
    action->mode = kind;
    action->offsetX = offsetX;
    action->offsetY = offsetY;
    action->x = cellX;
    action->y = cellY;
    return action;
}

WorldAction* CWorldActionStep::AddRemoveMarker(int32_t kind) {
    WorldAction* action = AddAction(kMarker);
    if (action == nullptr) return nullptr;
    action->mode = kind;
    action->option = kRemoveMarkers;
    return action;
}

WorldAction* CWorldActionStep::AddStartTrain(const char* trainName, int32_t track, int32_t stopColumn) {
    WorldAction* action = AddAction(kStartTrain);
    if (action == nullptr) return nullptr;
    action->name = trainName;
    // The track goes into y and the stop column into x, where RunTrain reads them.
    action->y = track;
    action->x = stopColumn;
    return action;
}

// The column is a whole cell, like the first stop in AddStartTrain, and RunTrain turns it into
// world pixels.
WorldAction* CWorldActionStep::AddTrainStop(const char* trainName, int32_t column) {
    WorldAction* action = AddAction(kTrainStop);
    if (action == nullptr) return nullptr;
    action->name = trainName;
    action->x = column;
    return action;
}

WorldAction* CWorldActionStep::AddTrainGo(const char* trainName) {
    WorldAction* action = AddAction(kTrainGo);
    if (action != nullptr) action->name = trainName;
    return action;
}

WorldAction* CWorldActionStep::AddRemoveTrain(const char* trainName) {
    WorldAction* action = AddAction(kRetireTrain);
    if (action != nullptr) action->name = trainName;
    return action;
}

// Changes nothing in the level but still takes up one call of Run. The mode set here has no reader
// for this sub-kind.
WorldAction* CWorldActionStep::AddNoOp(int32_t /*ignored*/) {
    WorldAction* action = AddAction(kNoOp);
    if (action != nullptr) action->mode = 1;
    return action;
}

WorldAction* CWorldActionStep::AddAllowAlert(int32_t alertKind) {
    WorldAction* action = AddAction(kAllowAlert);
    if (action != nullptr) action->mode = alertKind;
    return action;
}

WorldAction* CWorldActionStep::AddSuppressAlert(int32_t alertKind) {
    WorldAction* action = AddAction(kSuppressAlert);
    if (action != nullptr) action->mode = alertKind;
    return action;
}

WorldAction* CWorldActionStep::AddPointTutorialStar(int32_t target) {
    WorldAction* action = AddAction(kTutorialStar);
    if (action != nullptr) action->option = target;
    return action;
}

// Option stays 0, the target that hides the pointer.
WorldAction* CWorldActionStep::AddHideTutorialStar() {
    return AddAction(kTutorialStar);
}

// Takes a bit number from 0 to 31, not a mask; other numbers leave the switches as they are.
WorldAction* CWorldActionStep::AddDisableCommand(int32_t bit) {
    WorldAction* action = AddAction(kDisableCommand);
    if (action != nullptr) action->mode = bit;
    return action;
}

WorldAction* CWorldActionStep::AddEnableCommand(int32_t bit) {
    WorldAction* action = AddAction(kEnableCommand);
    if (action != nullptr) action->mode = bit;
    return action;
}

// Just the first argument is kept. RunHudSwitch passes it to the economy as the mining factor, or
// drops it when the level has no economy.
WorldAction* CWorldActionStep::AddSetEconomyValue(int32_t factor, int32_t /*ignored*/,
                                                  int32_t /*ignoredToo*/) {
    WorldAction* action = AddAction(kMiningFactor);
    if (action != nullptr) action->value = factor;
    return action;
}
