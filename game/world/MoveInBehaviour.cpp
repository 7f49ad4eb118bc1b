/*
 * Takes a character home in four states: set out, walk, fade out, fade in. While it is invisible
 * between the two fades its type is changed to a civilian one, so the player does not see the
 * swap. The home is read afresh from the character in each call, since it can change or vanish on
 * the way, and the slot's target remembers which building the walk leads to.
 */
#include "game/world/MoveInBehaviour.h"

#include <string>

#include "game/map/LevelHost.h"
#include "game/world/AiSlot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"

CMoveInBehaviour::CMoveInBehaviour(CApplication* application) : CBehaviour(kTypeMoveIn, application) {
    static const Handler kHandlers[] = {State(&CMoveInBehaviour::Start), State(&CMoveInBehaviour::Walking),
                                        State(&CMoveInBehaviour::GoIn), State(&CMoveInBehaviour::ComeOut)};
    SetHandlers(kHandlers);
    CMoveInBehaviour::Reset();
}

void CMoveInBehaviour::Reset() {
    fadeOutRate = 15 * 256;
    // At 15 alpha a tick, a fade over 255 levels takes 17 ticks.
    fadeInRate = 15 * 256;
}

CBehaviour::ParamKinds CMoveInBehaviour::KindsOfParams(int32_t state) const {
    return state == kStateGoIn || state == kStateComeOut ? ParamKinds{0, ParamBit(0)} : ParamKinds{};
}

void CMoveInBehaviour::Start(CCharacterAI& ai, AiSlot& slot) const {
    CBuilding* home = ai.character->home;
    if (home == nullptr) {
        ai.SwitchMode(kAiModeAction, kAiActionAwaitOrders);
        return;
    }
    ai.GoTo(home);
    slot.SetTarget(home);
    slot.Enter(kStateWalking);
}

void CMoveInBehaviour::Walking(CCharacterAI& ai, AiSlot& slot) const {
    CBuilding* home = ai.character->home;
    // Losing the home or the target on the way calls the move off.
    if (home == nullptr || slot.target == nullptr) {
        ai.Order(kAiActionAwaitOrders, nullptr);
        return;
    }
    if (home != slot.target) {
        // Housed somewhere else on the way.
        ai.GoTo(home);
        slot.SetTarget(home);
    }
    if (!ai.HasArrived()) return;
    slot.Enter(kStateGoIn);
    PlayIdle(ai);
}

void CMoveInBehaviour::GoIn(CCharacterAI& ai, AiSlot& slot) const {
    // Stays false through both fades; ComeOut sets it back when the fade in is complete.
    ai.available = false;
    if (!FadeOut(ai, slot, fadeOutRate)) return;
    CCharacter& character = *ai.character;
    // A character without a type counts as male.
    const bool male = character.type == nullptr || character.type->sex == 1;
    ChangeType(ai, male ? "civilian_male" : "civilian_female");
    ai.skipRestOfTick = true;
    // The new type gave the controller its slots again and kept this reaction running, already coming out.
    if (slot.state != kStateComeOut) slot.Enter(kStateComeOut);
}

void CMoveInBehaviour::ComeOut(CCharacterAI& ai, AiSlot& slot) const {
    if (!FadeIn(ai, slot, fadeInRate)) return;
    ai.SwitchMode(kAiModeAction, kAiActionAwaitOrders);
    ai.available = true;
    ai.inside = 0;
    AnnounceHome(ai);
}

void CMoveInBehaviour::AnnounceHome(const CCharacterAI& ai) {
    const CCharacter& character = *ai.character;
    CLevelHost* host = FindLevelHost(ai.app);
    // The home may be gone by the end of the fades; then nothing is announced.
    if (character.home == nullptr || host == nullptr) return;
    std::string text = character.displayName.IsEmpty() ? "" : character.displayName.CStr();
    text += character.home == character.job ? " now lives and works at " : " now lives at ";
    if (!character.home->displayName.IsEmpty()) text += character.home->displayName.CStr();
    host->PostMessage(text.c_str());
}
