#pragma once

#include "game/world/Behaviour.h"

// The attack order: walk up to the target until it is within the attacker's range, then strike it at the
// type's pace until it falls or gets away. A character struck turns on its attacker unless it is already
// fighting someone else at close quarters.
class CAttackBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateApproach = 0;
    static constexpr int8_t kStateStrike = 1;
    // The player's combat upgrade multiplies damage by this, in 8.8.
    static constexpr int32_t kUpgradeFactor = 307;

    explicit CAttackBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 ticks between two searches for a path to a target out of range.
    int32_t repathTime = 0;

private:
    void Approach(CCharacterAI& ai, AiSlot& slot) const;
    void Strike(CCharacterAI& ai, AiSlot& slot) const;
    int32_t DamageOf(const CCharacterAI& ai) const;
    void PlayHitSound(const CCharacterAI& ai) const;
    static void Retaliate(CCharacterAI& attacker, CWorldObject& target);
    static void RaiseCombatLevel(const CCharacterAI& ai, const CWorldObject& fallen);
    // The target is gone or beyond reach: the attacker waits for orders with nothing aimed at.
    static void GiveUp(CCharacterAI& ai, AiSlot& slot);
};
