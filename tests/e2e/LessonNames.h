#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/Vec2.h"
#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/map/WorldObject.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/world/Building.h"
#include "game/world/Character.h"

// What the lessons' players look things up by: the level being played, script names of the level's people and
// buildings, the player's buildings, the step a task waits at, and where on the map a cell or an object
// stands.
namespace lesson {

// The level being played, once it has loaded; null on any other screen or level.
inline CGameplayScreen* OnLevel(CTheGameGame& game, int32_t level) {
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading() || screen->map == nullptr || screen->levelIndex != level)
        return nullptr;
    return screen;
}

inline bool Is(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

inline CCharacter* Named(const CGameMap& map, const char* name) {
    for (CMapCharacter* character : map.characters)
        if (character != nullptr && Is(character->GetScriptName(), name))
            return dynamic_cast<CCharacter*>(character);
    return nullptr;
}

inline CBuilding* BuildingNamed(const CGameMap& map, const char* name) {
    for (CMapBuilding* building : map.buildings)
        if (building != nullptr && Is(building->GetScriptName(), name))
            return dynamic_cast<CBuilding*>(building);
    return nullptr;
}

// The player's first building of the type, in the map's order.
inline CBuilding* PlayersBuilding(const CGameMap& map, int32_t type) {
    for (CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetTypeIndex() == type && building->GetOwner() == kOwnerPlayer)
            return dynamic_cast<CBuilding*>(building);
    return nullptr;
}

// The step the task waits at, while it runs; null before it is accepted, once it is done, or when the level
// has no such task.
inline const CTaskStep* WaitingStep(CGameplayScreen& screen, int32_t id) {
    CTask* task = screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
    if (task == nullptr || !task->accepted || task->done || task->currentStep < 0 ||
        task->currentStep >= task->steps.count)
        return nullptr;
    return task->steps[task->currentStep];
}

inline Vec2 CellCentre(const CGameMap& map, int32_t column, int32_t row) {
    return {column * map.cellSize + map.cellSize / 2, row * map.cellSize + map.cellSize / 2};
}

// A cell given as one value, a spot of the level source or a column and row.
template <typename Cell>
Vec2 CellCentre(const CGameMap& map, Cell cell) {
    return CellCentre(map, cell.x, cell.y);
}

inline Vec2 CentreOf(const CWorldObject& object) {
    return {object.CentreX(), object.CentreY()};
}

}  // namespace lesson
