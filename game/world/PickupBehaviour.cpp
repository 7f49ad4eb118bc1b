/*
 * Waits for a walk that is already under way, then collects from the cell under the character's
 * centre and sends the controller back to awaiting orders. Walking stops the character on arrival
 * and enters Collect, which ends the order.
 */
#include "game/world/PickupBehaviour.h"

#include "game/map/GameMap.h"
#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/WorldHost.h"

CPickupBehaviour::CPickupBehaviour(CApplication* application) : CBehaviour(kTypePickup, application) {
    static const Handler kHandlers[] = {State(&CPickupBehaviour::Walking), State(&CPickupBehaviour::Collect)};
    SetHandlers(kHandlers);
}

void CPickupBehaviour::Walking(CCharacterAI& ai, AiSlot& slot) const {
    if (!ai.HasArrived()) return;
    ai.StopMoving();
    slot.Enter(kStateCollect);
    PlayIdle(ai);
}

void CPickupBehaviour::Collect(CCharacterAI& ai, AiSlot& /*slot*/) const {
    PlayIdle(ai);
    CWorldHost* host = FindWorldHost(ai.app);
    CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
    // Two half-cells make a cell along each axis: half-cell 7 is in cell 3.
    if (map != nullptr) {
        // Pickups lie on whole cells.
        map->CollectPickup(map->WorldToHalfCell(ai.character->CentreX()) / 2,
                           map->WorldToHalfCell(ai.character->CentreY()) / 2);
    }
    // Given even without a map, so the order ends either way.
    ai.Order(kAiActionAwaitOrders, nullptr);
}
