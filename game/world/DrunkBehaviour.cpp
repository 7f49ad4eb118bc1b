/*
 * Drives a character through five states with one handler each. The timers and the pause counter
 * live in the AiSlot, so the handlers can be const and the fields here hold only durations and
 * limits. Idle runs out into staggering, a fall or a brawl; staggering alternates with pauses, and
 * the pauses, the fall and the brawl lead back to idle.
 */
#include "game/world/DrunkBehaviour.h"

#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"

namespace {

constexpr int32_t kWanderNear = 1;
// params: [0] the state's timer, [1] pauses counted (state 2) or the get-up phase (state 3).
constexpr int32_t kTimer = 0;
constexpr int32_t kCount = 1;

}  // namespace

CDrunkBehaviour::CDrunkBehaviour(CApplication* application) : CBehaviour(kTypeDrunk, application) {
    // The handlers stand in the order of the kState constants, 0 to 4, so a new state needs its
    // place in both.
    static const Handler kHandlers[] = {
        State(&CDrunkBehaviour::Idle),   State(&CDrunkBehaviour::Staggering), State(&CDrunkBehaviour::Pause),
        State(&CDrunkBehaviour::Fallen), State(&CDrunkBehaviour::Brawl),
    };
    SetHandlers(kHandlers);
    CDrunkBehaviour::Reset();
}

void CDrunkBehaviour::Reset() {
    idleTime = 165 * kTick;
    pauseTime = 66 * kTick;
    pauseCount = 5;
    lyingTime = 330 * kTick;
    brawlTime = 264 * kTick;
}

CBehaviour::ParamKinds CDrunkBehaviour::KindsOfParams(int32_t state) const {
    // Staggering ends on arrival and not on time, so it is the one state without a timer.
    return state == kStateStaggering ? ParamKinds{} : ParamKinds{ParamBit(kTimer), 0};
}

void CDrunkBehaviour::Idle(CCharacterAI& ai, AiSlot& slot) const {
    PlayIdle(ai);
    CountTick(slot.params[kTimer]);
    if (slot.params[kTimer] < idleTime) return;
    switch (Random(3)) {
        case 0:
            // If no walk can be started, the state and its run-out timer stay as they are and the
            // next tick draws again.
            if (ai.character->Wander(kWanderNear)) slot.Enter(kStateStaggering);
            break;
        case 1:
            slot.Enter(kStateFallen);
            break;
        default:
            slot.Enter(kStateBrawl);
            break;
    }
}

void CDrunkBehaviour::Staggering(CCharacterAI& ai, AiSlot& slot) const {
    if (ai.HasArrived()) slot.Enter(kStatePause);
}

void CDrunkBehaviour::Pause(CCharacterAI& ai, AiSlot& slot) const {
    CountTick(slot.params[kTimer]);
    if (slot.params[kTimer] < pauseTime) return;
    // Five pauses are counted and the sixth time-out ends the round, so without a new walk it
    // lasts 6 * 66 = 396 ticks.
    if (slot.params[kCount] >= pauseCount) {
        slot.Enter(kStateIdle);
        ai.StopMoving();
        return;
    }
    if (Random(2) == 0) {
        PlayIdle(ai);
        ai.StopMoving();
    } else if (ai.character->Wander(kWanderNear)) {
        // Staggering on starts the count of pauses again.
        slot.Enter(kStateStaggering);
        return;
    }
    // Reached by choosing to stand still and also when Wander fails, so both count as a pause.
    ++slot.params[kCount];
    slot.params[kTimer] = 0;
}

void CDrunkBehaviour::Fallen(CCharacterAI& ai, AiSlot& slot) const {
    if (slot.params[kCount] == 0) {
        PlayFall(ai);
        CountTick(slot.params[kTimer]);
        // Only the phase changes here; getting up starts on the next call.
        if (slot.params[kTimer] >= lyingTime) slot.params[kCount] = 1;
        return;
    }
    PlayGetUp(ai);
    const CCharacter& character = *ai.character;
    const int32_t frames =
        character.type != nullptr
            ? character.type->animations[static_cast<int32_t>(CharacterAnimKind::GetUp)].framesPerDirection
            : 0;
    // The bound is in 8.8 frames: 8 frames end at 7 * 256 = 1792, when the last one is reached.
    // Without a type it is -256, so the character is not kept waiting for an animation it lacks.
    if (character.frameTime >= (frames - 1) * 256) slot.Enter(kStateIdle);
}

void CDrunkBehaviour::Brawl(CCharacterAI& ai, AiSlot& slot) const {
    PlayFight(ai);
    CountTick(slot.params[kTimer]);
    if (slot.params[kTimer] < brawlTime) return;
    PlayIdle(ai);
    slot.Enter(kStateIdle);
}
