/*
 * Fades a character out, keeps it away for a set time, then changes it into a settler of the
 * player and fades it in. The character is marked unavailable from the first state until the
 * fade-in is complete. The states share parameter 0, so its meaning depends on the state the slot
 * is in.
 */
#include "game/world/ReformedBehaviour.h"

#include "game/common/Owner.h"
#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/CharacterAIHost.h"

namespace {

// params: [0] the fade in the fading states, the timer while away.
constexpr int32_t kTimer = 0;

}  // namespace

CReformedBehaviour::CReformedBehaviour(CApplication* application) : CBehaviour(kTypeReformed, application) {
    static const Handler kHandlers[] = {State(&CReformedBehaviour::Go), State(&CReformedBehaviour::Away),
                                        State(&CReformedBehaviour::Return)};
    SetHandlers(kHandlers);
    // Virtual calls do not reach a derived class during construction; the qualified name makes
    // plain that this class's defaults are set.
    CReformedBehaviour::Reset();
}

void CReformedBehaviour::Reset() {
    // At 38 a tick, 255 levels of alpha take seven ticks, as six cover only 228.
    fadeOutRate = 38 * 256;
    fadeInRate = 38 * 256;
    awayTime = 825 * kTick;
}

CBehaviour::ParamKinds CReformedBehaviour::KindsOfParams(int32_t state) const {
    if (state == kStateAway) return {ParamBit(kTimer), 0};
    return {0, ParamBit(0)};
}

void CReformedBehaviour::Go(CCharacterAI& ai, AiSlot& slot) const {
    ai.available = false;
    if (FadeOut(ai, slot, fadeOutRate)) slot.Enter(kStateAway);
}

void CReformedBehaviour::Away(CCharacterAI& ai, AiSlot& slot) const {
    CountTick(slot.params[kTimer]);
    if (slot.params[kTimer] < awayTime) return;
    slot.Enter(kStateReturn);
    // Counted before the type change below, while the character can still be told to be a drunk.
    if (ai.IsDrunk()) {
        if (CCharacterAIHost* host = Host(ai)) host->CountDrunkReformed();
    }
    CCharacter& character = *ai.character;
    // A character without a type becomes the male settler.
    const bool male = character.type == nullptr || character.type->sex == 1;
    ChangeType(ai, male ? "settler_male" : "settler_female");
    character.idleTime = 0;
    // The new type gave the controller its slots again: come back out of this one.
    ai.SwitchMode(kAiModeReaction, kAiReactionReformed);
    // Entered after the switch, so the character goes on with the fade-in instead of going away
    // again.
    slot.Enter(kStateReturn);
    character.owner = kOwnerPlayer;
    PlayIdle(ai);
}

void CReformedBehaviour::Return(CCharacterAI& ai, AiSlot& slot) const {
    if (!FadeIn(ai, slot, fadeInRate)) return;
    ai.SwitchMode(kAiModeBase, 0);
    ai.available = true;
}
