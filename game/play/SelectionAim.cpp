/*
 * Tracks an aim from the object it was grabbed on to the point it is dragged to, and works out
 * which action a character would be offered at a point. GrabForAim starts an aim with its marker
 * hidden, ShowAimMarker places and reveals the marker, FollowPointer moves it along, and ClearAim
 * or ForgetAim ends it. HoverActionAt leaves that state alone: it reads the map and asks the
 * selection's own tests, and the first match wins.
 */
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/HoverAction.h"
#include "game/play/Selection.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"

namespace {

bool IsCombatant(const CCharacter* character) {
    const CCharacterAI* ai = character != nullptr ? character->GetAI() : nullptr;
    return ai != nullptr && ai->IsCombatant();
}

}  // namespace

// The offsets keep where on the object it was grabbed: a grab at x 105 on an object centred at 100
// stores 5. A null object stores 0.
void CSelection::GrabForAim(CWorldObject* object, int32_t x, int32_t y) {
    aimObject = object;
    aimMarkerShown = false;
    grabOffsetX = object != nullptr ? x - object->CentreX() : 0;
    grabOffsetY = object != nullptr ? y - object->CentreY() : 0;
}

void CSelection::ShowAimMarker(int32_t x, int32_t y) {
    aimPointX = x;
    aimPointY = y;
    aimMarkerShown = true;
}

void CSelection::ClearAim() {
    aimMarkerShown = false;
    aimObject = nullptr;
}

void CSelection::ForgetAim(const CWorldObject* object) {
    if (object != nullptr && object == aimObject) ClearAim();
}

// A hidden marker stays hidden here; only one already shown is moved.
void CSelection::FollowPointer() {
    const int32_t x = screen.ScreenToWorldX(screen.lastPointerX);
    const int32_t y = screen.ScreenToWorldY(screen.lastPointerY);
    if (lassoActive) StretchLasso(x, y);
    if (aimMarkerShown) ShowAimMarker(x, y);
}

// The same tests as the order itself, in its order, so the cursor shows what the order will do.
int32_t CSelection::HoverActionAt(const CWorldObject* object, int32_t x, int32_t y) const {
    const auto* self = dynamic_cast<const CCharacter*>(object);
    const CGameMap* map = screen.map;
    if (self == nullptr || map == nullptr) return kHoverNone;
    const int32_t hx = map->WorldToHalfCell(x);
    const int32_t hy = map->WorldToHalfCell(y);
    // Each cell has two half-cells a side, so a map of 40 columns takes hx from 0 to 79.
    if (x < 0 || y < 0 || hx < 0 || hy < 0 || hx >= 2 * map->columns || hy >= 2 * map->rows)
        return kHoverNone;
    const auto* found = dynamic_cast<const CCharacter*>(map->FindCharacterAt(x, y));
    if (found == self) return kHoverNone;
    const CCharacterAI* ai = self->GetAI();
    if (map->HasPickupAt(hx / 2, hy / 2) && ai != nullptr && ai->CanPickUp()) return kHoverPickUp;
    const GridEntry* entry = map->grid.GetEntry(hx, hy);
    const auto* standing = entry != nullptr ? dynamic_cast<const CCharacter*>(entry->character) : nullptr;
    if (standing != nullptr) {
        if (CanReform(self, standing)) return kHoverReform;
        // Both must be combatants; otherwise the tests go on to the building in the same
        // half-cell.
        if (IsHostileOwner(standing->GetOwner()) && IsCombatant(standing) && IsCombatant(self))
            return kHoverAttack;
    }
    const auto* building = entry != nullptr ? dynamic_cast<const CBuilding*>(entry->object) : nullptr;
    if (building == nullptr) return kHoverNone;
    if (IsHostileOwner(building->GetOwner()) && IsCombatant(self)) return kHoverAttack;
    if (CanFightFire(self, building)) return kHoverFightFire;
    if (CanRepair(self, building)) return kHoverRepair;
    if (CanHouse(self, building)) return kHoverHouse;
    if (CanEmploy(self, building, false)) return kHoverEmploy;
    return kHoverNone;
}
