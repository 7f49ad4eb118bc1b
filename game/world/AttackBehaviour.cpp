/*
 * Drives a character's attack as two states: Approach walks towards the target and finds a new
 * path from time to time, Strike deals a blow each time the attack interval has passed. The two
 * hand over to each other as the target comes into range or leaves it, and both end in awaiting
 * orders when the target is gone or beaten. The behaviour object is shared, so target and timer
 * live in the character's AiSlot.
 */
#include "game/world/AttackBehaviour.h"

#include "game/common/GameServices.h"
#include "game/common/Owner.h"
#include "game/common/SoundEffectList.h"
#include "game/map/GameMap.h"
#include "game/world/ActionHost.h"
#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/WorldHost.h"

namespace {

// params: [0] the timer of the state.
constexpr int32_t kTimer = 0;
// Combat levels the map keeps: raised by a fallen player's character, prey, or anyone else's.
constexpr int32_t kCombatPlayerLoss = 0;
constexpr int32_t kCombatPrey = 1;
constexpr int32_t kCombatEnemyLoss = 2;

// Starts from 0, so an object that reports no health counts as fallen.
int32_t HealthOf(const CWorldObject& object) {
    int32_t health = 0;
    object.GetHealth(&health);
    return health;
}

// Null for a null object, for anything that is not a character, and for a character without a
// controller.
CCharacterAI* AiOf(CWorldObject* object) {
    auto* character = dynamic_cast<CCharacter*>(object);
    return character != nullptr ? character->ai : nullptr;
}

CGameMap* MapOf(const CCharacterAI& ai) {
    CWorldHost* host = FindWorldHost(ai.app);
    return host != nullptr ? host->GetMap() : nullptr;
}

}  // namespace

CAttackBehaviour::CAttackBehaviour(CApplication* application) : CBehaviour(kTypeAttack, application) {
    static const Handler kHandlers[] = {State(&CAttackBehaviour::Approach), State(&CAttackBehaviour::Strike)};
    SetHandlers(kHandlers);
    CAttackBehaviour::Reset();
}

void CAttackBehaviour::Reset() {
    // How long an approaching attacker follows one path before the next search.
    repathTime = 231 * kTick;
}

CBehaviour::ParamKinds CAttackBehaviour::KindsOfParams(int32_t /*state*/) const {
    return {ParamBit(kTimer), 0};
}

// The target is dropped before the mode changes, so the attack slot is not left aiming at it;
// SetTarget still keeps it as the previous one.
void CAttackBehaviour::GiveUp(CCharacterAI& ai, AiSlot& slot) {
    slot.SetTarget(nullptr);
    ai.SwitchMode(kAiModeAction, kAiActionAwaitOrders);
}

void CAttackBehaviour::Approach(CCharacterAI& ai, AiSlot& slot) const {
    CWorldObject* target = slot.target;
    if (target == nullptr) {
        ai.SwitchMode(kAiModeAction, kAiActionAwaitOrders);
        return;
    }
    if (HealthOf(*target) <= 0) {
        GiveUp(ai, slot);
        return;
    }
    CCharacter& character = *ai.character;
    // Squares are compared, which saves the root: with a squared range of 25, a target 3 across
    // and 4 down is just in reach. Strike leaves only when the distance is greater, so the limit
    // itself does not make the states alternate.
    if (character.attackRangeSq >= character.DistanceSq(*target)) {
        // Entering clears the timer, so the first blow falls only after a full attack interval.
        slot.Enter(kStateStrike);
        ai.StopMoving();
        return;
    }
    CountTick(slot.params[kTimer]);
    if (slot.params[kTimer] < repathTime) return;
    // The target may have moved since the last path was found.
    CGameMap* map = MapOf(ai);
    // A missing map counts as no path, and the attack is given up.
    const bool found = map != nullptr && character.MoveToCell(map->WorldToHalfCell(target->CentreX()),
                                                              map->WorldToHalfCell(target->CentreY()));
    slot.SetTarget(target);
    slot.params[kTimer] = 0;
    if (found) return;
    ai.StopMoving();
    GiveUp(ai, slot);
}

void CAttackBehaviour::Strike(CCharacterAI& ai, AiSlot& slot) const {
    CWorldObject* target = slot.target;
    if (target == nullptr) {
        ai.SwitchMode(kAiModeAction, kAiActionAwaitOrders);
        return;
    }
    // A character that is no longer a combatant is let go even while it has health; buildings are
    // judged by health alone.
    if (HealthOf(*target) <= 0 ||
        (target->IsCharacter() && (AiOf(target) == nullptr || !AiOf(target)->IsCombatant()))) {
        GiveUp(ai, slot);
        return;
    }
    CCharacter& character = *ai.character;
    if (character.attackRangeSq < character.DistanceSq(*target)) {
        slot.Enter(kStateApproach);
        slot.SetTarget(target);
        return;
    }
    CountTick(slot.params[kTimer]);
    if (character.type == nullptr || slot.params[kTimer] < character.type->attackInterval) return;
    character.FaceTowards(*target);
    PlayFight(ai);
    slot.params[kTimer] = 0;
    // The target is still read after this call, so it must not be deleted inside Damage.
    target->Damage(DamageOf(ai));
    if (target->IsCharacter()) Retaliate(ai, *target);
    PlayHitSound(ai);
    if (HealthOf(*target) > 0) return;
    // Only the attacker whose blow brought the target down gets here; others find it without
    // health at the top and just give up.
    if (target->IsCharacter()) RaiseCombatLevel(ai, *target);
    GiveUp(ai, slot);
}

int32_t CAttackBehaviour::DamageOf(const CCharacterAI& ai) const {
    const CCharacter& character = *ai.character;
    const int32_t damage = character.type != nullptr ? character.type->damage : 0;
    CActionHost* host = FindActionHost(ai.app);
    if (character.GetOwner() != kOwnerPlayer || host == nullptr || !host->IsCombatUpgradeBought())
        return damage;
    // The factor is in 256ths and the fraction is dropped: a factor of 384 would turn 10 into 15.
    return damage * kUpgradeFactor / 256;
}

void CAttackBehaviour::PlayHitSound(const CCharacterAI& ai) const {
    CGameServices* services = FindGameServices(app);
    if (services == nullptr) return;
    services->PlaySoundEffect(ai.character->UsesSecondAttackSound() ? kSfxRifle : kSfxGunfire);
}

void CAttackBehaviour::Retaliate(CCharacterAI& attacker, CWorldObject& target) {
    CCharacterAI* victim = AiOf(&target);
    if (victim == nullptr) return;
    CWorldObject* self = attacker.character;
    const CWorldObject* aimedAt = victim->GetTarget();
    // A victim with nothing to do always turns; one busy with anything but an attack carries on.
    bool turns = !victim->IsBusy();
    if (!turns && victim->IsAttacking()) {
        // A fighter pulling down a building, or still walking up to someone else, turns on its attacker; one
        // already trading blows keeps its opponent.
        turns = (aimedAt != nullptr && aimedAt->IsBuilding()) ||
                (aimedAt != self && victim->IsApproachingTarget());
    }
    if (turns) victim->Order(kAiActionAttack, self);
}

void CAttackBehaviour::RaiseCombatLevel(const CCharacterAI& ai, const CWorldObject& fallen) {
    CGameMap* map = MapOf(ai);
    const auto* character = dynamic_cast<const CCharacter*>(&fallen);
    if (map == nullptr || character == nullptr) return;
    // Prey counts before the owner: a player's chicken is still prey.
    if (character->type != nullptr && character->type->isPrey != 0) {
        map->RaiseCombatLevel(kCombatPrey);
    } else {
        map->RaiseCombatLevel(character->GetOwner() == kOwnerPlayer ? kCombatPlayerLoss : kCombatEnemyLoss);
    }
}
