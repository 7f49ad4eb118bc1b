/*
 * Sends a character round a loop of four states: walk to a well, take one unit of water, walk to a
 * fire, throw the water. Fires and wells are looked up afresh each time a walk starts, and only
 * the chosen fire is kept between ticks, as the slot's target. Without a fire, a working well or a
 * building to douse, the character is told to await orders.
 */
#include "game/world/FightFireBehaviour.h"

#include "game/map/MapEconomy.h"
#include "game/world/ActionHost.h"
#include "game/world/AiSlot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/Economy.h"
#include "game/world/WorldHost.h"

namespace {

// Null when there is no action host, so callers test for that as well as for an empty list.
CDynArray<CWorldObject*>* BurningBuildings(const CCharacterAI& ai) {
    CActionHost* host = FindActionHost(ai.app);
    return host != nullptr ? host->CollectBurningBuildings(ai.character->GetOwner()) : nullptr;
}

// The side's wells that give water: standing and finished.
void CollectWorkingWells(const CCharacterAI& ai, CDynArray<CWorldObject*>& out) {
    out.RemoveAll();
    CActionHost* host = FindActionHost(ai.app);
    const CDynArray<CWorldObject*>* wells =
        host != nullptr ? host->CollectWells(ai.character->GetOwner()) : nullptr;
    if (wells == nullptr) return;
    for (CWorldObject* well : *wells) {
        auto* building = dynamic_cast<CBuilding*>(well);
        if (building == nullptr || building->GetState() == kBuildingDestroyed ||
            building->GetState() == kBuildingUnderConstruction)
            continue;
        // If the list cannot grow, the wells gathered so far are still used.
        if (!out.Add(well)) return;
    }
}

}  // namespace

CFightFireBehaviour::CFightFireBehaviour(CApplication* application)
    : CBehaviour(kTypeFightFire, application) {
    // The order matches the kState constants, 0 to 3.
    static const Handler kHandlers[] = {
        State(&CFightFireBehaviour::FetchWater), State(&CFightFireBehaviour::DrawWater),
        State(&CFightFireBehaviour::GoToFire), State(&CFightFireBehaviour::Douse)};
    SetHandlers(kHandlers);
}

CWorldObject* CFightFireBehaviour::Nearest(const CWorldObject& from, const CDynArray<CWorldObject*>& list) {
    if (list.count == 0) return nullptr;
    CWorldObject* choice = list.items[0];
    // Entries 2100 and 2050 pixels away give 4410000 and 4202500, neither below 4194304, so the
    // first is returned. Equal distances also keep the earlier entry.
    int32_t best = kFarthestSq;
    for (CWorldObject* candidate : list) {
        const int32_t distance = from.DistanceSq(*candidate);
        if (distance < best) {
            best = distance;
            choice = candidate;
        }
    }
    return choice;
}

void CFightFireBehaviour::FetchWater(CCharacterAI& ai, AiSlot& slot) const {
    // Fires are checked before wells, so that no water is fetched when nothing burns.
    const CDynArray<CWorldObject*>* burning = BurningBuildings(ai);
    if (burning == nullptr || burning->count == 0) {
        ai.Order(kAiActionAwaitOrders, nullptr);
        return;
    }
    CDynArray<CWorldObject*> wells{4};
    CollectWorkingWells(ai, wells);
    CWorldObject* well = Nearest(*ai.character, wells);
    if (well == nullptr) {
        ai.Order(kAiActionAwaitOrders, nullptr);
        return;
    }
    ai.GoTo(well);
    slot.Enter(kStateDrawWater);
}

void CFightFireBehaviour::DrawWater(CCharacterAI& ai, AiSlot& slot) const {
    if (!ai.HasArrived()) return;
    CWorldHost* host = FindWorldHost(ai.app);
    // The result of Add is ignored: with the stock at 0 the character still goes on to the fire,
    // and without an economy nothing is deducted.
    if (CEconomy* economy = host != nullptr ? host->GetTownEconomy() : nullptr)
        economy->Add(kResourceWater, -1);
    slot.Enter(kStateGoToFire);
}

void CFightFireBehaviour::GoToFire(CCharacterAI& ai, AiSlot& slot) const {
    const CDynArray<CWorldObject*>* burning = BurningBuildings(ai);
    // Chosen only now, from where the character stands after drawing water, because the fires may
    // have changed during the walk.
    CWorldObject* fire = burning != nullptr ? Nearest(*ai.character, *burning) : nullptr;
    if (fire == nullptr) {
        ai.Order(kAiActionAwaitOrders, nullptr);
        return;
    }
    ai.GoTo(fire);
    // Douse reads this target on arrival. FetchWater stores none, since DrawWater only needs to
    // know that the character has arrived.
    slot.SetTarget(fire);
    slot.Enter(kStateDouse);
}

void CFightFireBehaviour::Douse(CCharacterAI& ai, AiSlot& slot) const {
    if (!ai.HasArrived()) return;
    // Gives null for a missing target and for one that is not a building.
    auto* building = dynamic_cast<CBuilding*>(slot.target);
    if (building == nullptr) {
        ai.Order(kAiActionAwaitOrders, nullptr);
        return;
    }
    building->WaterThrown();
    // Whether the fire is out is not asked here; FetchWater looks for burning buildings next and
    // ends the loop if none is left.
    slot.Enter(kStateFetchWater);
}
