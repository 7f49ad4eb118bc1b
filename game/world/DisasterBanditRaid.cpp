/*
 * Sends one raiding party and is over after a single tick. Tick draws the party's size, a target
 * and, if the definition lists any, a spawn point, then hands them to LaunchRaid. That gives the
 * work to the level's behaviour table when there is one; otherwise it collects free half-cells and
 * spawns the raiders itself.
 */
#include "game/world/DisasterBanditRaid.h"

#include <algorithm>

#include "engine/core/HashName.h"
#include "engine/ui/Application.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/DisasterDefinition.h"
#include "game/common/Owner.h"
#include "game/common/SoundEffectList.h"
#include "game/map/GameMap.h"
#include "game/world/BehaviourTable.h"
#include "game/world/CharacterAIHost.h"

namespace {

bool Listed(const CDynArray<Vec2>& list, int32_t x, int32_t y) {
    return std::any_of(list.begin(), list.end(), [x, y](const Vec2& p) { return p.x == x && p.y == y; });
}

}  // namespace

bool CBanditRaid::Start() {
    if (!CDisaster::Start()) return false;
    PlaySound(kSfxDisaster);
    return true;
}

void CBanditRaid::Tick() {
    // Both bounds are included: with 3 and 5, RandomInt(3) adds 0 to 2 and gives 3 to 5 raiders.
    const int32_t size =
        definition->banditMin + CApplication::RandomInt(definition->banditMax - definition->banditMin + 1);
    CMapBuilding* target = PickTarget();
    const COwningArray<DisasterSpawnPoint>& points = definition->spawnPoints;
    if (points.count > 0) {
        const DisasterSpawnPoint* point = points.items[CApplication::RandomInt(points.count)];
        // Clears the lowest bit, so an odd cell size is rounded down to even: 33 becomes 32.
        const int32_t cell = map->cellSize & ~1;
        if (point != nullptr) LaunchRaid(size, target, point->column * cell, point->row * cell);
    } else {
        LaunchRaid(size, target, -1, -1);
    }
    End();
}

CMapBuilding* CBanditRaid::PickTarget() const {
    // The order of targetTypes is a priority: a later type is tried only when the earlier ones
    // give no building. With no match the raid still starts, with a null target.
    for (const int8_t typeIndex : definition->targetTypes) {
        if (CMapBuilding* building = map->PickRandomBuilding(typeIndex, 1)) return building;
    }
    return nullptr;
}

void CBanditRaid::LaunchRaid(int32_t count, CMapBuilding* target, int32_t x, int32_t y) {
    if (count < 1 || map == nullptr) return;
    // In a level the behaviour table spawns the party and orders its attack.
    CCharacterAIHost* level = FindCharacterAIHost(app);
    if (CBehaviourTable* behaviours = level != nullptr ? level->GetBehaviourTable() : nullptr) {
        behaviours->LaunchRaid(count, target, x, y);
        return;
    }
    CDynArray<Vec2> cells{8};
    if (x == -1 || y == -1) {
        map->CollectFreeEdgeArea(count, cells);
    } else {
        CollectAroundPoint(count, x, y, cells);
    }
    SpawnInfo info;
    // Taken once for the whole party. Asked again inside the loop, RaiderOwner would find the
    // first raider's side occupied and put the next one on another side.
    info.owner = RaiderOwner();
    // Also bounded by the cells found, so cramped ground gives a smaller party.
    for (int32_t i = 0; i < count && i < cells.count; ++i) {
        const char* typeKey = CharacterTypeKey(CApplication::RandomInt(2) == 0 ? kCharacterTypeFemaleBandit
                                                                               : kCharacterTypeBandit);
        CMapCharacter* raider =
            map->SpawnCharacter(HashName(typeKey), cells.items[i].x, cells.items[i].y, info);
        // Without the level's AI the raider only holds its target.
        if (raider != nullptr) raider->SetTarget(target);
    }
}

int32_t CBanditRaid::RaiderOwner() const {
    int32_t owner = kOwnerFirstSide;
    while (map->CountCharactersOfOwner(owner) > 0)
        ++owner;
    return owner;
}

void CBanditRaid::CollectAroundPoint(int32_t count, int32_t x, int32_t y, CDynArray<Vec2>& out) const {
    Vec2 current{map->ClampHalfColumn(map->WorldToHalfCell(x)), map->ClampHalfRow(map->WorldToHalfCell(y))};
    // Bounded: a point walled in by blocked ground gives a smaller party instead of a hang.
    for (int32_t attempt = 0; attempt < count * kSpawnAttemptsPerRaider && out.count < count; ++attempt) {
        const GridEntry* entry = map->grid.GetEntry(current.x, current.y);
        // Collected cells stay free on the map until the spawning, so Listed is what prevents
        // taking one twice.
        if (entry != nullptr && entry->IsFree() && !Listed(out, current.x, current.y) && !out.Add(current))
            return;
        const Vec2 from = out.count == 0 ? current : out.items[CApplication::RandomInt(out.count)];
        current.x = map->ClampHalfColumn(from.x + CApplication::RandomInt(3) - 1);
        current.y = map->ClampHalfRow(from.y + CApplication::RandomInt(3) - 1);
    }
}
