#pragma once

#include "game/world/Behaviour.h"

// The brain of the town's drunks: they stand about, stagger from spot to spot with pauses, fall down and
// get up again, or start a brawl with the air.
class CDrunkBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateIdle = 0;
    static constexpr int8_t kStateStaggering = 1;
    static constexpr int8_t kStatePause = 2;
    static constexpr int8_t kStateFallen = 3;
    static constexpr int8_t kStateBrawl = 4;

    explicit CDrunkBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 ticks.
    int32_t idleTime = 0;
    int32_t pauseTime = 0;
    int32_t pauseCount = 0;
    int32_t lyingTime = 0;
    int32_t brawlTime = 0;

private:
    void Idle(CCharacterAI& ai, AiSlot& slot) const;
    void Staggering(CCharacterAI& ai, AiSlot& slot) const;
    void Pause(CCharacterAI& ai, AiSlot& slot) const;
    void Fallen(CCharacterAI& ai, AiSlot& slot) const;
    void Brawl(CCharacterAI& ai, AiSlot& slot) const;
};
