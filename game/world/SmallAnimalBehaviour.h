#pragma once

#include "game/world/Behaviour.h"

// The brain of chickens and rabbits: they sit a while, then hop about in short jumps.
class CSmallAnimalBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateIdle = 0;
    static constexpr int8_t kStateHopping = 1;

    explicit CSmallAnimalBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 ticks between hops.
    int32_t idleTime = 0;
    // Half-cells a hop goes on each axis.
    int32_t hopDistance = 0;

private:
    void Idle(CCharacterAI& ai, AiSlot& slot) const;
    void Hopping(CCharacterAI& ai, AiSlot& slot) const;
    void Hop(CCharacterAI& ai) const;
};
