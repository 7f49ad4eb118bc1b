/*
 * Drives a fighter through two states, guard (0) and walking (1), with the state's progress kept
 * in the slot's params rather than in this object. A newcomer is sent on a short wander; the
 * walking state only waits for the movement to stop and returns to guard. On guard the character
 * plays idle in spells of random length.
 */
#include "game/world/CombatBehaviour.h"

#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"

namespace {

// A character this young has just been placed and looks around first.
constexpr int16_t kNewcomerAge = 32;
constexpr int32_t kWanderInSight = 4;
// params: [0] the running idle spell's elapsed time, [1] its length (0: none runs).
constexpr int32_t kElapsed = 0;
constexpr int32_t kLength = 1;

}  // namespace

CCombatBehaviour::CCombatBehaviour(CApplication* application) : CBehaviour(kTypeCombat, application) {
    // Listed in the order of the state numbers, guard 0 and walking 1.
    static const Handler kHandlers[] = {State(&CCombatBehaviour::StandGuard),
                                        State(&CCombatBehaviour::Walking)};
    SetHandlers(kHandlers);
    CCombatBehaviour::Reset();
}

void CCombatBehaviour::Reset() {
    idleTime = 10 * kTick;
    idleSpread = 10;
}

CBehaviour::ParamKinds CCombatBehaviour::KindsOfParams(int32_t state) const {
    return state == kStateGuard ? ParamKinds{ParamBit(kElapsed), 0} : ParamKinds{};
}

void CCombatBehaviour::StandGuard(CCharacterAI& ai, AiSlot& slot) const {
    if (ai.character->age <= kNewcomerAge) {
        // When Wander fails, the slot stays on guard and the next tick tries again, as long as the
        // age is still within the limit.
        if (ai.character->Wander(kWanderInSight)) slot.Enter(kStateWalking);
        return;
    }
    PlayIdle(ai);
    if (slot.params[kLength] == 0) {
        slot.params[kElapsed] = 0;
        slot.params[kLength] = idleTime + Random(idleSpread) * kTick;
        return;
    }
    CountTick(slot.params[kElapsed]);
    // Length 0 marks the spell as over, so the next tick draws a new length and restarts the
    // elapsed time.
    if (slot.params[kElapsed] >= slot.params[kLength]) slot.params[kLength] = 0;
}

void CCombatBehaviour::Walking(CCharacterAI& ai, AiSlot& slot) const {
    if (!ai.IsMoving()) slot.Enter(kStateGuard);
}
