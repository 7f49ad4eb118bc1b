/*
 * Drives a character that alternates between lurking and a short walk, and at random intervals
 * orders it to attack a player's building nearby. Lurk keeps the hunt timer in the slot's params
 * and calls Hunt when it runs out. Walking goes back to Lurk once the character no longer moves.
 */
#include "game/world/BanditBehaviour.h"

#include "engine/core/Rect.h"
#include "game/common/Owner.h"
#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/CharacterAIHost.h"

namespace {

constexpr int16_t kNewcomerAge = 32;
constexpr int32_t kWanderInSight = 4;
// params: [0] the hunt timer's elapsed time, [1] its length (0: none runs).
constexpr int32_t kElapsed = 0;
constexpr int32_t kLength = 1;

}  // namespace

CBanditBehaviour::CBanditBehaviour(CApplication* application) : CBehaviour(kTypeBandit, application) {
    static const Handler kHandlers[] = {State(&CBanditBehaviour::Lurk), State(&CBanditBehaviour::Walking)};
    SetHandlers(kHandlers);
    CBanditBehaviour::Reset();
}

void CBanditBehaviour::Reset() {
    huntTime = 330 * kTick;
    huntSpread = 330;
}

CBehaviour::ParamKinds CBanditBehaviour::KindsOfParams(int32_t state) const {
    return state == kStateLurk ? ParamKinds{ParamBit(kElapsed), 0} : ParamKinds{};
}

void CBanditBehaviour::Lurk(CCharacterAI& ai, AiSlot& slot) const {
    if (ai.character->age <= kNewcomerAge) {
        ai.character->Wander(kWanderInSight);
        slot.Enter(kStateWalking);
        return;
    }
    // A length of 0 means no wait is drawn yet, so this tick only draws one. With the defaults it
    // lasts 330 to 659 ticks; a draw of 10 gives 340 * 256 = 87040.
    if (slot.params[kLength] == 0) {
        slot.params[kElapsed] = 0;
        slot.params[kLength] = huntTime + Random(huntSpread) * kTick;
        return;
    }
    CountTick(slot.params[kElapsed]);
    if (slot.params[kElapsed] < slot.params[kLength]) return;
    // Cleared whether or not Hunt finds a target, so the next lurking tick draws a fresh wait.
    slot.params[kLength] = 0;
    Hunt(ai);
}

void CBanditBehaviour::Hunt(CCharacterAI& ai) const {
    CCharacterAIHost* host = Host(ai);
    const CCharacter& character = *ai.character;
    if (host == nullptr || character.type == nullptr) return;
    // Scaled to 8.8 like the bounds; the search area is a square around the character's centre,
    // not a circle.
    const int32_t radius = int32_t{character.type->revealRadius} * 256;
    const int32_t cx = character.bounds.x + character.bounds.w / 2;
    const int32_t cy = character.bounds.y + character.bounds.h / 2;
    const CDynArray<CWorldObject*>* found =
        host->CollectBuildingsInRect(Rect{cx - radius, cy - radius, 2 * radius, 2 * radius});
    if (found == nullptr) return;
    CDynArray<CWorldObject*> players(4);
    for (CWorldObject* building : *found)
        if (building != nullptr && building->GetOwner() == kOwnerPlayer && !players.Add(building)) return;
    if (players.count > 0) ai.Order(kAiActionAttack, players[Random(players.count)]);
}

void CBanditBehaviour::Walking(CCharacterAI& ai, AiSlot& slot) const {
    if (!ai.IsMoving()) slot.Enter(kStateLurk);
}
