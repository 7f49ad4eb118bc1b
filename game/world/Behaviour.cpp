/*
 * Holds what the concrete behaviours share: running the handler for a slot's state, checking a
 * slot's params, and the fades, animations and building lists the handlers use. The fades keep
 * their progress in the slot's first param and copy it to the character's alpha, so a state that
 * fades can't use that param for anything else.
 */
#include "game/world/Behaviour.h"

#include "engine/core/HashName.h"
#include "game/common/BuildingType.h"
#include "game/common/GameServices.h"
#include "game/world/AiSlot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/CharacterAIHost.h"

void CBehaviour::Dispatch(CCharacterAI& ai, AiSlot& slot) const {
    if (HasState(slot.state)) (this->*handlers[slot.state])(ai, slot);
}

// The same param can be a timer in one state and unbounded in another, so the slot's current state
// picks the limits.
bool CBehaviour::ParamsInBounds(const AiSlot& slot) const {
    const ParamKinds kinds = KindsOfParams(slot.state);
    for (int32_t i = 0; i < AiSlot::kParamCount; ++i) {
        const int32_t value = slot.params[i];
        const uint32_t bit = 1U << i;
        if ((kinds.timers & bit) != 0 && (value < 0 || value > kMaxTimer)) return false;
        if ((kinds.fades & bit) != 0 && (value < 0 || value > kOpaqueAlpha)) return false;
    }
    return true;
}

int32_t CBehaviour::Random(int32_t n) const {
    CGameServices* services = FindGameServices(app);
    if (services == nullptr || n < 1) return 0;
    return services->Random(n);
}

CCharacterAIHost* CBehaviour::Host(const CCharacterAI& ai) {
    return FindCharacterAIHost(ai.app);
}

// A fully opaque character restarts the param at 65280, and later calls count on from there. At a
// rate of 25600 it goes 39680, 14080, then below zero, which is held at 0 and answers true on the
// third call.
bool CBehaviour::FadeOut(CCharacterAI& ai, AiSlot& slot, int32_t rate) {
    CCharacter& character = *ai.character;
    int32_t& fade = slot.params[0];
    // A character that is already see-through when the fade begins vanishes at once.
    if (character.alpha > kOpaqueAlpha - 1) fade = kOpaqueAlpha;
    fade -= rate;
    const bool done = fade <= 0;
    if (done) fade = 0;
    character.alpha = fade;
    return done;
}

bool CBehaviour::FadeIn(CCharacterAI& ai, AiSlot& slot, int32_t rate) {
    CCharacter& character = *ai.character;
    int32_t& fade = slot.params[0];
    if (character.alpha <= 0) fade = 0;
    fade += rate;
    const bool done = fade > kOpaqueAlpha - 1;
    if (done) fade = kOpaqueAlpha;
    // Alpha gets whole steps of 256 while the param keeps the fraction. The rate must be at least
    // 256, or alpha stays 0 and the next call starts over.
    character.alpha = fade & ~0xFF;
    return done;
}

void CBehaviour::Play(CCharacterAI& ai, CharacterAnimKind kind) {
    ai.character->SetAnimation(kind);
}

void CBehaviour::PlayWork(CCharacterAI& ai) {
    CCharacter& character = *ai.character;
    // Read before SetAnimation overwrites it, so the facing is set once at the start and not on
    // every tick of work.
    const bool wasFighting = character.anim == static_cast<int8_t>(CharacterAnimKind::Fight);
    character.SetAnimation(CharacterAnimKind::Fight);
    if (character.job == nullptr || wasFighting) return;
    const BuildingType* type = character.job->GetType();
    const int32_t facing = type != nullptr ? type->workFacing : 0;
    character.SetFacing(static_cast<Facing>(facing < 0 || facing > 3 ? 0 : facing));
}

bool CBehaviour::ChangeType(CCharacterAI& ai, const char* typeId) {
    return ai.character->ChangeType(HashName(typeId));
}

void CBehaviour::CollectDestructibleBuildings(CCharacterAI& ai, int32_t owner, CDynArray<CBuilding*>& out) {
    out.RemoveAll();
    CCharacterAIHost* host = Host(ai);
    if (host == nullptr) return;
    const CDynArray<CWorldObject*>* found = host->CollectBuildingsOfOwner(owner);
    if (found == nullptr) return;
    for (CWorldObject* object : *found) {
        auto* building = dynamic_cast<CBuilding*>(object);
        if (building != nullptr && !out.Add(building)) return;
    }
}
