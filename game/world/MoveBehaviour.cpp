/*
 * Watches a walk that is already under way and, once it ends, puts the character into awaiting
 * orders with its idle animation.
 */
#include "game/world/MoveBehaviour.h"

#include "game/world/AiSlot.h"
#include "game/world/CharacterAI.h"

CMoveBehaviour::CMoveBehaviour(CApplication* application) : CBehaviour(kTypeMove, application) {
    static const Handler kHandlers[] = {State(&CMoveBehaviour::Start), State(&CMoveBehaviour::Walking)};
    SetHandlers(kHandlers);
}

void CMoveBehaviour::Start(CCharacterAI& ai, AiSlot& slot) const {
    // No walk started (no path): straight back to the brain.
    if (ai.IsMoving()) {
        // Arrival is tested in Walking, not here.
        slot.Enter(kStateWalking);
    } else {
        ai.SwitchMode(kAiModeBase, 0);
    }
}

void CMoveBehaviour::Walking(CCharacterAI& ai, AiSlot& /*slot*/) const {
    if (!ai.HasArrived()) return;
    ai.Order(kAiActionAwaitOrders, nullptr);
    PlayIdle(ai);
}
