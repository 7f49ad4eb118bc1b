/*
 * Owns one object per behaviour and connects them to characters in two ways. AssignBehaviours
 * translates the names listed in a character type into pointers in the controller's slots, which
 * borrow the objects, so the table must outlive the controllers that use them. OrderAttack and
 * LaunchRaid gather characters and targets from the map and then give each chosen character an
 * attack order through its own controller. Random choices here come from the application's
 * RandomInt.
 */
#include "game/world/BehaviourTable.h"

#include <algorithm>
#include <cstring>

#include "engine/core/DynArray.h"
#include "engine/core/HashName.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterType.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapNames.h"
#include "game/map/SpawnInfo.h"
#include "game/world/AttackBehaviour.h"
#include "game/world/AwaitOrdersBehaviour.h"
#include "game/world/BanditBehaviour.h"
#include "game/world/BeingReformedBehaviour.h"
#include "game/world/BuildBehaviour.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/CivilianBehaviour.h"
#include "game/world/CombatBehaviour.h"
#include "game/world/DrunkBehaviour.h"
#include "game/world/FadeOutBehaviour.h"
#include "game/world/FightFireBehaviour.h"
#include "game/world/FleeBehaviour.h"
#include "game/world/MoveBehaviour.h"
#include "game/world/MoveInBehaviour.h"
#include "game/world/NoneBehaviour.h"
#include "game/world/PickupBehaviour.h"
#include "game/world/ReformBehaviour.h"
#include "game/world/ReformedBehaviour.h"
#include "game/world/SettlerBehaviour.h"
#include "game/world/SmallAnimalBehaviour.h"
#include "game/world/WorldHost.h"

namespace {

// Pairs a name in the type data with the array index it stands for. The index is used unchecked
// after a match, so it has to lie within the brain or action array.
struct NamedIndex {
    const char* name;
    int8_t index;
};

// In the order the first brain name is compared.
constexpr NamedIndex kBrainNames[] = {
    {"civilian", CBehaviourTable::kBrainCivilian},       {"bandit", CBehaviourTable::kBrainBandit},
    {"combat", CBehaviourTable::kBrainCombat},           {"drunk", CBehaviourTable::kBrainDrunk},
    {"settler", CBehaviourTable::kBrainSettler},         {"windbourne", CBehaviourTable::kBrainWindbourne},
    {"smallanimal", CBehaviourTable::kBrainSmallAnimal},
};

constexpr NamedIndex kActionNames[] = {
    {"build", kAiActionBuild},   {"repair", kAiActionRepair},           {"move", kAiActionMove},
    {"attack", kAiActionAttack}, {"arrest", kAiActionArrest},           {"reform", kAiActionReform},
    {"pickup", kAiActionPickup}, {"awaitorders", kAiActionAwaitOrders}, {"fightfire", kAiActionFightFire},
};

// Compares case-sensitively and answers -1 for an unknown name, which callers must handle before
// indexing.
template <size_t N>
int32_t FindName(const NamedIndex (&table)[N], const char* name) {
    for (const NamedIndex& entry : table)
        if (std::strcmp(entry.name, name) == 0) return entry.index;
    return -1;
}

CGameMap* MapOf(CApplication* app) {
    CWorldHost* host = FindWorldHost(app);
    return host != nullptr ? host->GetMap() : nullptr;
}

// Answers null for a null entry, for a map character that is not a CCharacter and for one without
// a controller, so callers need a single check.
CCharacterAI* AiOf(CMapCharacter* character) {
    auto* real = dynamic_cast<CCharacter*>(character);
    return real != nullptr ? real->ai : nullptr;
}

template <typename T>
T* PickRandom(const CDynArray<T*>& list) {
    return list.count > 0 ? list.items[CApplication::RandomInt(list.count)] : nullptr;
}

}  // namespace

// An index that gets no object here keeps the null from the array's initializer, so the getters
// can answer null even for an index in range. Build and repair are two objects of one class, each
// with its own tuning values.
CBehaviourTable::CBehaviourTable(CApplication* application) : app(application) {
    brains[kBrainNone] = new CNoneBehaviour(app);
    brains[kBrainCivilian] = new CCivilianBehaviour(app);
    brains[kBrainCombat] = new CCombatBehaviour(app);
    brains[kBrainBandit] = new CBanditBehaviour(app);
    brains[kBrainDrunk] = new CDrunkBehaviour(app);
    brains[kBrainSettler] = new CSettlerBehaviour(app);
    brains[kBrainSmallAnimal] = new CSmallAnimalBehaviour(app);
    actions[kAiActionBuild] = new CBuildBehaviour(app);
    actions[kAiActionRepair] = new CBuildBehaviour(app);
    actions[kAiActionMove] = new CMoveBehaviour(app);
    actions[kAiActionAttack] = new CAttackBehaviour(app);
    actions[kAiActionReform] = new CReformBehaviour(app);
    actions[kAiActionPickup] = new CPickupBehaviour(app);
    actions[kAiActionAwaitOrders] = new CAwaitOrdersBehaviour(app);
    actions[kAiActionFightFire] = new CFightFireBehaviour(app);
    reactions[kAiReactionFlee] = new CFleeBehaviour(app);
    reactions[kAiReactionBeingReformed] = new CBeingReformedBehaviour(app);
    reactions[kAiReactionReformed] = new CReformedBehaviour(app);
    reactions[kAiReactionLeave] = new CFadeOutBehaviour(app);
    reactions[kAiReactionMoveIn] = new CMoveInBehaviour(app);
}

CBehaviourTable::~CBehaviourTable() {
    for (CBehaviour*& behaviour : brains)
        ReleaseBehaviour(behaviour);
    for (CBehaviour*& behaviour : actions)
        ReleaseBehaviour(behaviour);
    for (CBehaviour*& behaviour : reactions)
        ReleaseBehaviour(behaviour);
}

// Takes the array entry by reference so that it is null afterwards; deleting an entry that was
// null already does nothing.
void CBehaviourTable::ReleaseBehaviour(CBehaviour*& behaviour) {
    delete behaviour;
    behaviour = nullptr;
}

CBehaviour* CBehaviourTable::GetBrain(int32_t kind) const {
    return kind >= 0 && kind < kBrainCount ? brains[kind] : nullptr;
}

CBehaviour* CBehaviourTable::GetAction(int32_t index) const {
    return index >= 0 && index < kAiActionCount ? actions[index] : nullptr;
}

CBehaviour* CBehaviourTable::GetReaction(int32_t index) const {
    return index >= 0 && index < kAiReactionCount ? reactions[index] : nullptr;
}

// --- Filling a controller ---

void CBehaviourTable::AssignBehaviours(const CharacterType* type, CCharacterAI* controller) const {
    if (type == nullptr || controller == nullptr) return;
    // Old pointers go first, because a controller can be filled again for a type that names fewer
    // actions, and those left over would otherwise remain available.
    controller->base.behaviour = nullptr;
    for (AiSlot& slot : controller->actions)
        slot.behaviour = nullptr;
    for (AiSlot& slot : controller->reactions)
        slot.behaviour = nullptr;

    // The none brain is the fallback for a scripted character, a type without a brain name and an
    // unknown name, whose -1 is raised to 0 by the max. Only the first listed name counts.
    int32_t kind = kBrainNone;
    const CCharacter* character = controller->character;
    const bool scripted = character != nullptr && !character->scriptName.IsEmpty();
    const CHeapString* brainName = type->brainNames.count > 0 ? type->brainNames.items[0] : nullptr;
    if (!scripted && brainName != nullptr && !brainName->IsEmpty())
        kind = std::max(FindName(kBrainNames, brainName->CStr()), int32_t{kBrainNone});
    controller->base.behaviour = brains[kind];
    controller->base.state = 0;
    controller->brainKind = static_cast<int8_t>(kind);

    for (const CHeapString* name : type->actionNames) {
        if (name == nullptr || name->IsEmpty()) continue;
        const int32_t index = FindName(kActionNames, name->CStr());
        // An unknown action name is skipped and the rest of the list still applies.
        if (index < 0) continue;
        controller->actions[index].behaviour = actions[index];
        controller->actions[index].state = 0;
    }
    // Reactions don't depend on the type: every controller gets the full set.
    for (int32_t i = 0; i < kAiReactionCount; ++i) {
        controller->reactions[i].behaviour = reactions[i];
        controller->reactions[i].state = 0;
    }
}

// --- Orders to many ---

void CBehaviourTable::OrderAttack(int32_t attackerOwner, int32_t maxCount, int32_t targetOwner) const {
    CGameMap* map = MapOf(app);
    if (map == nullptr) return;
    CDynArray<CCharacterAI*> attackers(4);
    CDynArray<CWorldObject*> characterTargets(4);
    // Both lists are collected in one pass and hold combatants only. If a list can't grow, the
    // function returns before any order has been given.
    for (CMapCharacter* character : map->characters) {
        CCharacterAI* ai = AiOf(character);
        if (ai == nullptr || !ai->IsCombatant()) continue;
        if (character->GetOwner() == attackerOwner && !attackers.Add(ai)) return;
        if (character->GetOwner() == targetOwner && !characterTargets.Add(character)) return;
    }
    // Drops random attackers until maxCount remain: with 7 found and a maxCount of 3, four are
    // removed. Zero or less skips the loop.
    while (maxCount > 0 && attackers.count > maxCount)
        attackers.RemoveAt(CApplication::RandomInt(attackers.count));
    CDynArray<CWorldObject*> buildingTargets(4);
    for (CMapBuilding* building : map->buildings) {
        if (building == nullptr || building->GetOwner() != targetOwner) continue;
        const BuildingType* type = building->GetType();
        if (type != nullptr && type->notABuilding != 0) continue;
        if (!buildingTargets.Add(building)) return;
    }
    if (characterTargets.count == 0 && buildingTargets.count == 0) return;
    for (CCharacterAI* ai : attackers) {
        const CDynArray<CWorldObject*>* from = &characterTargets;
        // Each attacker draws its own target. When both lists have entries, a coin toss picks the
        // list; when one is empty, the other is used. Both being empty was ruled out above, so
        // PickRandom has something to choose from.
        if (characterTargets.count == 0 || (buildingTargets.count > 0 && CApplication::RandomInt(2) != 0)) {
            from = &buildingTargets;
        }
        ai->Order(kAiActionAttack, PickRandom(*from));
    }
}

int32_t CBehaviourTable::LaunchRaid(int32_t count, CWorldObject* target, int32_t x, int32_t y) const {
    CGameMap* map = MapOf(app);
    if (count < 1 || map == nullptr) return 0;
    CDynArray<CMapBuilding*> banks(2);
    CDynArray<CMapBuilding*> offices(2);
    // A given target skips this search. Otherwise banks and offices are gathered now but chosen
    // from later, and the isolated building is used only when there are neither. Returning here
    // means nothing has been spawned yet.
    if (target == nullptr) {
        CDynArray<CMapBuilding*> standing(8);
        map->CollectBuildings(1, -1, standing);
        for (CMapBuilding* building : standing) {
            const int32_t index = building->GetTypeIndex();
            if (index == kBuildingTypeBank) banks.Add(building);
            if (index == kBuildingTypeSheriffsOffice) offices.Add(building);
        }
        if (banks.count == 0 && offices.count == 0) {
            target = PickRaidTarget();
            if (target == nullptr) return 0;
        }
    }
    // Takes the first side number with no characters on the map, so these raiders don't join a
    // side from an earlier raid that still has members.
    int32_t raiders = kOwnerFirstSide;
    while (map->CountCharactersOfOwner(raiders) > 0)
        ++raiders;

    CDynArray<Vec2> cells(count);
    // One coordinate of -1 is enough to select the edge of the map.
    if (x == -1 || y == -1) {
        map->CollectFreeEdgeArea(count, cells);
    } else {
        CollectSpawnCells(*map, count, x, y, cells);
    }
    if (target == nullptr) {
        // With both kinds present the odds are even; with one kind, that kind is taken. The target
        // stays the same for the whole raid.
        const bool fromBanks = offices.count == 0 || (banks.count > 0 && CApplication::RandomInt(2) == 0);
        target = PickRandom(fromBanks ? banks : offices);
    }

    int32_t spawned = 0;
    // Stops at the cells actually found, so 5 raiders with 3 cells give at most 3.
    for (int32_t i = 0; i < count && i < cells.count; ++i) {
        const int32_t typeIndex =
            CApplication::RandomInt(2) == 0 ? kCharacterTypeFemaleBandit : kCharacterTypeBandit;
        SpawnInfo info;
        info.owner = raiders;
        if (map->names != nullptr) map->names->MakeFullName(info.displayName, typeIndex, typeIndex != 0);
        const char* typeId = CharacterTypeKey(typeIndex);
        CMapCharacter* raider = map->SpawnCharacter(HashName(typeId), cells[i].x, cells[i].y, info);
        // A failed spawn uses up its cell and isn't counted or retried.
        if (raider == nullptr) continue;
        ++spawned;
        if (CCharacterAI* ai = AiOf(raider)) ai->Order(kAiActionAttack, target);
    }
    return spawned;
}

void CBehaviourTable::CollectSpawnCells(const CGameMap& map, int32_t count, int32_t x, int32_t y,
                                        CDynArray<Vec2>& out) {
    const int32_t lastColumn = map.grid.width - 1;
    const int32_t lastRow = map.grid.height - 1;
    // An empty grid leaves the list empty, and this also keeps the clamps below from getting an
    // upper limit under 0.
    if (lastColumn < 0 || lastRow < 0) return;
    Vec2 cell{std::clamp(map.WorldToHalfCell(x), 0, lastColumn),
              std::clamp(map.WorldToHalfCell(y), 0, lastRow)};
    // The walk spreads from the point through free half-cells; a point walled in, or a map with fewer free
    // half-cells nearby than raiders, ends it after a bounded number of candidates.
    const int64_t tries = int64_t{count} * kSpawnTriesPerRaider;
    for (int64_t attempt = 0; attempt < tries && out.count < count; ++attempt) {
        const GridEntry* entry = map.grid.GetEntry(cell.x, cell.y);
        const bool listed = std::find_if(out.begin(), out.end(), [&](const Vec2& v) {
                                return v.x == cell.x && v.y == cell.y;
                            }) != out.end();
        if (entry != nullptr && entry->IsFree() && !listed && !out.Add(cell)) return;
        // Until a free cell is found the walk moves on from its last position, which lets it leave
        // a blocked start. After that it steps from a random cell already collected, so the group
        // stays close together.
        const Vec2 from = out.count == 0 ? cell : out[CApplication::RandomInt(out.count)];
        // Each axis moves by -1, 0 or 1, and the clamp holds the walk inside the grid.
        cell.x = std::clamp(from.x + CApplication::RandomInt(3) - 1, 0, lastColumn);
        cell.y = std::clamp(from.y + CApplication::RandomInt(3) - 1, 0, lastRow);
    }
}

CMapBuilding* CBehaviourTable::PickRaidTarget() const {
    CGameMap* map = MapOf(app);
    if (map == nullptr) return nullptr;
    CDynArray<CMapBuilding*> standing(8);
    map->CollectBuildings(1, -1, standing);
    CMapBuilding* best = nullptr;
    // Starts below any possible sum so that a lone building, whose sum is 0, is still picked.
    int64_t bestSum = -1;
    for (CMapBuilding* building : standing) {
        int64_t sum = 0;
        for (CMapBuilding* other : standing) {
            // Positions drop their 8.8 fraction, and the squares are summed in 64 bits to avoid
            // overflow. For buildings at x 0, 10 and 100 on one row the sums are 10100, 8200 and
            // 18100, so the third wins.
            const int64_t dx = (other->bounds.x >> 8) - (building->bounds.x >> 8);
            const int64_t dy = (other->bounds.y >> 8) - (building->bounds.y >> 8);
            sum += dx * dx + dy * dy;
        }
        // The strict comparison keeps the earlier building on a tie.
        if (sum > bestSum) {
            bestSum = sum;
            best = building;
        }
    }
    return best;
}
