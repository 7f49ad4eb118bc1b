/*
 * Answers the character AI's questions by walking the map's character list or checking one
 * building against one character. The two fighter searches share LiveFighter and return the first
 * match in list order, not the nearest. Housing and hiring run their own checks before the
 * character takes the place, then refresh the selection panel if that character is selected. The
 * anchor query turns an object's fixed-point position into whole units.
 */
#include "game/common/BuildingType.h"
#include "game/common/CharacterType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"

// What the characters' AI asks of the screen: the searches for enemies and fighting allies, housing and
// jobs, and where a character stands to reach a building.

namespace {

// Gives the controller only for a living combatant. Null stands for several cases at once: no
// character, one of another class, no controller, a non-combatant or a dead one.
const CCharacterAI* LiveFighter(const CMapCharacter* character) {
    const auto* real = dynamic_cast<const CCharacter*>(character);
    const CCharacterAI* ai = real != nullptr ? real->ai : nullptr;
    return ai != nullptr && ai->IsCombatant() && !ai->IsDead() ? ai : nullptr;
}

}  // namespace

// A character owned by nobody has no enemies and is no one's enemy, so both sides of the
// comparison are tested for it.
CMapCharacter* CGameplayScreen::FindEnemyInRange(const CMapCharacter* character) {
    if (map == nullptr || character == nullptr || character->GetOwner() == kOwnerNobody) return nullptr;
    const int32_t side = character->GetOwner();
    for (CMapCharacter* other : map->characters) {
        if (other == nullptr || other == character || other->GetOwner() == kOwnerNobody ||
            other->GetOwner() == side)
            continue;
        const CharacterType* type = other->GetType();
        if (type == nullptr || LiveFighter(other) == nullptr) continue;
        // The reach is that of the enemy's kind, not of the character asking. Both sides are
        // squares, which avoids a root: with a threatRadiusSq of 400, a squared distance of 400
        // still counts and 401 does not.
        if (type->threatRadiusSq >= other->DistanceSq(*character)) return other;
    }
    return nullptr;
}

CMapCharacter* CGameplayScreen::FindFightingAlly(const CMapCharacter* character) {
    if (map == nullptr || character == nullptr || character->GetOwner() == kOwnerNobody) return nullptr;
    for (CMapCharacter* other : map->characters) {
        if (other == nullptr || other == character || other->GetOwner() != character->GetOwner()) continue;
        const CharacterType* type = other->GetType();
        const CCharacterAI* ai = LiveFighter(other);
        if (type == nullptr || ai == nullptr || !ai->IsAttacking()) continue;
        const CWorldObject* target = ai->GetTarget();
        // An ally attacking a building does not count as fighting here; its target must be
        // something other than a building.
        if (target == nullptr || target->IsBuilding()) continue;
        const int32_t radius = type->threatRadius;
        // The ally's own radius decides, squared here to match the distance: a radius of 20
        // reaches squared distances up to 400.
        if (radius * radius >= other->DistanceSq(*character)) return other;
    }
    return nullptr;
}

bool CGameplayScreen::HouseCharacter(CMapBuilding* building, CMapCharacter* character) {
    auto* home = dynamic_cast<CBuilding*>(building);
    auto* resident = dynamic_cast<CCharacter*>(character);
    if (home == nullptr || resident == nullptr || home->GetOwner() != resident->GetOwner()) return false;
    const BuildingType* type = home->GetType();
    if (!resident->SeeksHome() || resident->home != nullptr || !home->HasHousing() || type == nullptr)
        return false;
    // The capacity is a limit that may be reached but not passed: with room for 4, the fourth
    // resident is taken and the fifth refused. The building must also be intact, a stricter test
    // than the one for jobs.
    if (home->GetResidentCount() >= type->residentCapacity || home->GetState() != kBuildingIntact)
        return false;
    // TakeHome can still refuse, so the panel is refreshed only after it succeeds.
    if (!resident->TakeHome(home)) return false;
    if (IsSelected(resident)) RefreshSelectionPanel();
    return true;
}

bool CGameplayScreen::EmployCharacter(CMapBuilding* building, CMapCharacter* character, bool forced) {
    auto* workplace = dynamic_cast<CBuilding*>(building);
    auto* worker = dynamic_cast<CCharacter*>(character);
    if (workplace == nullptr || worker == nullptr || workplace->GetOwner() != worker->GetOwner())
        return false;
    const int32_t state = workplace->GetState();
    // A damaged building can still hire; only a destroyed or unfinished one is turned down.
    if (state == kBuildingDestroyed || state == kBuildingUnderConstruction) return false;
    const BuildingType* type = workplace->GetType();
    // Forcing skips just the question of whether the character is looking for work. A character
    // that already has a job, a building without jobs and a full staff are refused either way.
    if ((!worker->SeeksJob() && !forced) || worker->job != nullptr || !workplace->HasJobs() ||
        type == nullptr)
        return false;
    if (workplace->GetWorkerCount() >= type->workerCapacity || !worker->TakeJob(workplace)) return false;
    if (IsSelected(worker)) RefreshSelectionPanel();
    return true;
}

Vec2 CGameplayScreen::GetObjectAnchor(const CWorldObject* object) {
    const auto* building = dynamic_cast<const CMapBuilding*>(object);
    const BuildingType* type = building != nullptr ? building->GetType() : nullptr;
    if (object == nullptr) return {};
    // Positions carry 8 fractional bits, so the shift leaves whole units. Objects that are not
    // buildings, and buildings without a type, use the corner of their bounds.
    if (type == nullptr) return {object->bounds.x >> 8, object->bounds.y >> 8};
    CGameServices* services = FindGameServices(owner);
    // The scale is in 256ths, so the fallback of 256 means unscaled.
    const int32_t scale = services != nullptr ? services->GetScrollMetric(kScrollDisplayScale) : 256;
    // The offset is scaled into the same fixed point before the shift. With bounds.x 2560, a
    // hirePointX of 12 and a scale of 512, the sum is 2560 + 6144 = 8704, which gives 34.
    return {(object->bounds.x + type->hirePointX * scale) >> 8,
            (object->bounds.y + type->hirePointY * scale) >> 8};
}
