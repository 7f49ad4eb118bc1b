#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/common/WrappedText.h"
#include "game/map/GameMap.h"
#include "game/map/MapCell.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/WorldObject.h"
#include "game/play/GameplayScreen.h"
#include "game/play/TextBox.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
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

// The speaker a running task waits on to be answered who stands under the fog, where his bubble cannot be
// seen: the player walks someone over to hear him. Null when no line waits so.
inline const CWorldObject* UnheardSpeaker(CGameplayScreen& screen) {
    if (screen.taskManager == nullptr) return nullptr;
    for (const CTask* task : screen.taskManager->tasks) {
        if (task == nullptr || !task->accepted || !task->offerDone || task->done) continue;
        const auto* line = dynamic_cast<const CDialogueStep*>(WaitingStep(screen, task->id));
        if (line == nullptr || !line->needsClick || line->bubblePending || line->speaker == nullptr) continue;
        if (line->speaker->IsCharacter() && !line->speaker->HasSpeechBubble() &&
            !line->speaker->IsBubbleAnswered())
            return line->speaker;
    }
    return nullptr;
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

// The kind of prop a mining camp digs.
inline constexpr int32_t kGoldVeinKind = 2;

// The centres of the veins with gold left whose cell passes seen(column, row), nearest the point first. The
// players look for them often, so the cells are read straight from the map's rows.
template <typename Seen>
std::vector<Vec2> GoldVeins(const CGameMap& map, Vec2 near, Seen seen) {
    std::vector<Vec2> veins;
    for (int32_t row = 0; map.cellRows != nullptr && row < map.rows; ++row) {
        const MapCell* cells = map.cellRows[row];
        for (int32_t column = 0; cells != nullptr && column < map.columns; ++column) {
            const MapProp* prop = cells[column].prop;
            if (prop != nullptr && prop->type != nullptr && prop->type->kind == kGoldVeinKind &&
                prop->amount > 0 && prop->column == column && prop->row == row && seen(column, row))
                veins.push_back(CellCentre(map, column, row));
        }
    }
    const auto distance2 = [near](Vec2 v) {
        return int64_t{v.x - near.x} * (v.x - near.x) + int64_t{v.y - near.y} * (v.y - near.y);
    };
    std::sort(veins.begin(), veins.end(), [&](Vec2 a, Vec2 b) { return distance2(a) < distance2(b); });
    return veins;
}

// The side, of those given, of the living man nearest any of the group within `sight` cells of him; 0 when
// none stands that near.
inline int32_t NearestThreat(const CGameMap& map, const std::vector<const CWorldObject*>& group,
                             const std::vector<int32_t>& sides, int32_t sight) {
    const int64_t reach = int64_t{sight} * map.cellSize;
    int64_t nearest = reach * reach + 1;
    int32_t side = 0;
    for (const CMapCharacter* man : map.characters) {
        if (man == nullptr || man->IsDead() ||
            std::find(sides.begin(), sides.end(), man->GetOwner()) == sides.end())
            continue;
        for (const CWorldObject* one : group) {
            const int64_t dx = man->CentreX() - one->CentreX(), dy = man->CentreY() - one->CentreY();
            if (dx * dx + dy * dy >= nearest) continue;
            nearest = dx * dx + dy * dy;
            side = man->GetOwner();
        }
    }
    return side;
}

// The text box's lines, joined as the player reads them.
inline std::string TextBoxText(const CGameplayScreen& screen) {
    std::string text;
    for (int32_t block = 0; screen.textBox != nullptr && block < screen.textBox->GetBlockCount(); ++block) {
        const CWrappedText* lines = screen.textBox->GetBlock(block);
        for (int32_t line = 0; lines != nullptr && line < lines->GetLineCount(); ++line) {
            const CHeapString* words = lines->GetLine(line);
            if (words == nullptr || words->IsEmpty()) continue;
            if (!text.empty()) text += ' ';
            text += words->CStr();
        }
    }
    return text;
}

}  // namespace lesson
