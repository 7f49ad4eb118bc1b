#pragma once

#include "game/world/Behaviour.h"

// The brain of lawmen and other fighters: they look around once when they arrive, then stand guard. The
// controller's own auto-attack check does the fighting.
class CCombatBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateGuard = 0;
    static constexpr int8_t kStateWalking = 1;

    explicit CCombatBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 ticks: an idle spell lasts idleTime plus up to idleSpread.
    int32_t idleTime = 0;
    int32_t idleSpread = 0;

private:
    void StandGuard(CCharacterAI& ai, AiSlot& slot) const;
    void Walking(CCharacterAI& ai, AiSlot& slot) const;
};
