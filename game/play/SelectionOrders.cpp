/*
 * Turns a pointed-at world position into orders for the selected people. OrderAt looks for a
 * pickup, a character, a building and then open ground, and the first that takes the order ends
 * the search; buildings go on to OrderAtBuilding and open ground to MoveGroup. The tests accept
 * null and change nothing, and they decide which task the first selected character gets.
 * EmployAndAnnounce and MoveIn carry out the two that give a character a job or a home, and
 * SendCharacterTo is the plain walk used when no task fits.
 */
#include <string>

#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/Owner.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Selection.h"
#include "game/world/AiSlot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"

namespace {

// Where the people of a group stand around the point they were sent to, in half a half-cell.
constexpr int32_t kGroupOffsets[16][2] = {
    {-2, 0}, {2, 0},  {0, -2}, {0, 2},   {2, 2}, {2, -2}, {-2, 2}, {-2, -2},
    {1, 4},  {-1, 4}, {1, -4}, {-1, -4}, {4, 1}, {-4, 1}, {4, -1}, {-4, -1},
};

CCharacterAI* AiOf(const CWorldObject* object) {
    const auto* character = dynamic_cast<const CCharacter*>(object);
    return character != nullptr ? character->GetAI() : nullptr;
}

bool IsCombatant(const CWorldObject* object) {
    const CCharacterAI* ai = AiOf(object);
    return ai != nullptr && ai->IsCombatant();
}

}  // namespace

// --- Tests -----------------------------------------------------------------------------------------------

bool CSelection::CanHouse(const CCharacter* character, const CBuilding* building) const {
    if (character == nullptr || building == nullptr || character->GetOwner() != building->GetOwner())
        return false;
    const BuildingType* type = building->GetType();
    // With a residentCapacity of 4, a fourth resident still fits and a fifth is refused. The
    // building must be intact, which is stricter than CanEmploy, where a state other than
    // destroyed or under construction will do.
    return character->SeeksHome() && character->GetHome() == nullptr && building->HasHousing() &&
           type != nullptr && building->GetResidentCount() < type->residentCapacity &&
           building->GetState() == kBuildingIntact;
}

bool CSelection::CanEmploy(const CCharacter* character, const CBuilding* building, bool forced) const {
    if (character == nullptr || building == nullptr || character->GetOwner() != building->GetOwner())
        return false;
    const int32_t state = building->GetState();
    const BuildingType* type = building->GetType();
    // Forced waives only the wish for a job; the character must still be jobless and the building
    // must still have a free post.
    return state != kBuildingDestroyed && state != kBuildingUnderConstruction &&
           (character->SeeksJob() || forced) && character->GetJob() == nullptr && building->HasJobs() &&
           type != nullptr && building->GetWorkerCount() < type->workerCapacity;
}

bool CSelection::CanRepair(const CCharacter* character, const CBuilding* building) const {
    if (character == nullptr || building == nullptr || character->GetOwner() != building->GetOwner())
        return false;
    // Health is held in 256ths of a point, so a maximum of 100 means 25600, and a building at
    // 25599 already counts as damaged. One that has a builder takes no second.
    return building->health < building->GetMaxHealth() * 256 && building->GetBuilder() == nullptr &&
           building->AcceptsBuilderType(character->GetTypeIndex()) &&
           building->GetState() != kBuildingUnderConstruction && character->CanBuild();
}

bool CSelection::CanFightFire(const CCharacter* character, const CBuilding* building) const {
    if (character == nullptr || building == nullptr || !building->burning) return false;
    const CCharacterAI* ai = character->GetAI();
    return character->GetOwner() == building->GetOwner() && ai != nullptr && ai->CanFightFire();
}

bool CSelection::CanReform(const CCharacter* reformer, const CCharacter* drunk) const {
    if (reformer == nullptr || drunk == nullptr || reformer == drunk ||
        reformer->GetOwner() != drunk->GetOwner())
        return false;
    const CCharacterAI* ai = reformer->GetAI();
    const CCharacterAI* drunkAi = drunk->GetAI();
    if (ai == nullptr || drunkAi == nullptr || !ai->CanReform() || !drunkAi->IsDrunk()) return false;
    // A combatant reformer needs a sheriff's office to be found and any other a church; without it
    // the reform is not offered.
    return (ai->IsCombatant() ? screen.FindSheriffsOffice() : screen.FindChurch()) != nullptr;
}

// --- Orders ----------------------------------------------------------------------------------------------

bool CSelection::EmployAndAnnounce(CCharacter* character, CBuilding* building, bool forced) {
    if (!screen.EmployCharacter(building, character, forced)) return false;
    // A forced hiring is silent; the feed line is for jobs given on their own.
    if (!forced && screen.feed != nullptr) {
        const std::string line =
            std::string(character->displayName.CStr() != nullptr ? character->displayName.CStr() : "") +
            " now works at " + (building->displayName.CStr() != nullptr ? building->displayName.CStr() : "");
        screen.PostMessage(line.c_str());
    }
    return true;
}

bool CSelection::MoveIn(CCharacter* character, CBuilding* building) {
    if (!screen.HouseCharacter(building, character)) return false;
    // Housing stands even when this hiring fails, so its result is not looked at.
    EmployAndAnnounce(character, building, true);
    if (CCharacterAI* ai = character->GetAI()) ai->StartMovingIn();
    return true;
}

void CSelection::SendCharacterTo(CWorldObject* object, int32_t x, int32_t y) {
    auto* character = dynamic_cast<CCharacter*>(object);
    const CGameMap* map = screen.map;
    if (character == nullptr || map == nullptr) return;
    // A character with an AI is given the exact world point; one without is sent to a half-cell,
    // clamped to the map.
    if (CCharacterAI* ai = character->GetAI()) {
        ai->MoveTo(x, y);
        return;
    }
    character->MoveToCell(map->ClampHalfColumn(map->WorldToHalfCell(x)),
                          map->ClampHalfRow(map->WorldToHalfCell(y)));
}

void CSelection::OrderCombatantsToAttack(CWorldObject* target) {
    for (CWorldObject* selected : screen.selection) {
        CCharacterAI* ai = AiOf(selected);
        if (ai != nullptr && ai->IsCombatant()) ai->Order(kAiActionAttack, target);
    }
}

void CSelection::OrderAt(bool aimed, int32_t x, int32_t y) {
    CGameMap* map = screen.map;
    const auto& selection = screen.selection;
    // Passing this test guarantees at least one selected object, which reading selection[0] below
    // relies on. A lone object that is not a single character takes no orders.
    if (map == nullptr || selection.count == 0 || (selection.count == 1 && SingleCharacter() == nullptr))
        return;
    const int32_t hx = map->WorldToHalfCell(x);
    const int32_t hy = map->WorldToHalfCell(y);
    const bool hidden = screen.fog != nullptr && screen.fog->IsHidden(hx, hy);
    const GridEntry* entry = map->grid.GetEntry(hx, hy);
    auto* target = dynamic_cast<CCharacter*>(map->FindCharacterAt(x, y));
    auto* first = dynamic_cast<CCharacter*>(selection[0]);
    // A pickup claims the order outright: only the first selected character may fetch it, and when
    // it cannot, nobody is sent.
    if (map->HasPickupAt(hx / 2, hy / 2)) {
        CCharacterAI* ai = AiOf(first);
        if (ai != nullptr && ai->CanPickUp()) ai->MoveToPickUp(x, y);
        return;
    }
    if (target != nullptr) {
        if (CanReform(first, target)) {
            if (CCharacterAI* ai = first->GetAI()) ai->Order(kAiActionReform, target);
            return;
        }
        // A hostile character that is no combatant is not attacked; it falls through to the
        // building or follow orders below.
        if (IsHostileOwner(target->GetOwner()) && IsCombatant(target)) {
            OrderCombatantsToAttack(target);
            return;
        }
        if (target == first) return;
    }
    if (auto* building = entry != nullptr ? dynamic_cast<CBuilding*>(entry->object) : nullptr) {
        OrderAtBuilding(aimed, building, hidden, x, y);
        return;
    }
    if (target == nullptr) {
        MoveGroup(x, y);
        return;
    }
    // The target may itself be in the selection, and is skipped so that it is not told to follow
    // itself.
    for (CWorldObject* selected : selection) {
        CCharacterAI* ai = AiOf(selected);
        if (selected != target && ai != nullptr) ai->Order(kAiActionMove, target);
    }
}

void CSelection::OrderAtBuilding(bool aimed, CBuilding* building, bool hidden, int32_t x, int32_t y) {
    if (IsHostileOwner(building->GetOwner())) {
        OrderCombatantsToAttack(building);
        return;
    }
    // An order that was not aimed selects the building instead of commanding the group. When the
    // spot is hidden, the old selection is still cleared but nothing replaces it.
    if (!aimed) {
        screen.selection.RemoveAll();
        if (!hidden) {
            screen.selection.Add(building);
            screen.SetFocusObject(building);
        }
        screen.RefreshSelectionPanel();
        return;
    }
    auto* first = dynamic_cast<CCharacter*>(screen.selection[0]);
    CCharacterAI* ai = first != nullptr ? first->GetAI() : nullptr;
    // CanFightFire is true only for a character with an AI, so ai needs no test here; CanRepair
    // does not look at the AI, so its branch does.
    if (CanFightFire(first, building)) {
        ai->Order(kAiActionFightFire, building);
    } else if (CanRepair(first, building) && ai != nullptr) {
        ai->Order(kAiActionRepair, building);
    } else if (CanHouse(first, building)) {
        MoveIn(first, building);
    } else if (CanEmploy(first, building, false)) {
        EmployAndAnnounce(first, building, false);
    } else {
        SendCharacterTo(first, x, y);
    }
}

// One or more than twenty people go to the point itself; a group in between spreads around it.
void CSelection::MoveGroup(int32_t x, int32_t y) {
    const auto& selection = screen.selection;
    const int32_t count = selection.count;
    if (count == 0 || screen.map == nullptr) return;
    if (count == 1 || count > kMaxSpreadGroup) {
        for (CWorldObject* selected : selection)
            SendCharacterTo(selected, x, y);
        return;
    }
    const int32_t half = screen.map->cellSize / 2;
    // The first eight offsets reach at most two steps on each axis, so a pair stays closer
    // together than a larger group.
    const int32_t choices = count == 2 ? 8 : 16;
    SendCharacterTo(selection[0], x, y);
    for (int32_t i = 1; i < count; ++i) {
        // Picks are independent, so two people may draw the same offset. With a cellSize of 24,
        // half is 12, and the offset {-2, 0} sends someone to x - 24.
        const int32_t* offset = kGroupOffsets[CApplication::RandomInt(choices)];
        SendCharacterTo(selection[i], x + offset[0] * half, y + offset[1] * half);
    }
}

void CSelection::QuitJob() {
    CCharacter* character = SingleCharacter();
    if (character == nullptr || character->GetJob() == nullptr) return;
    character->LeaveJob();
    screen.RefreshSelectionPanel();
}
