#pragma once

#include "game/world/Behaviour.h"

// The brain of outlaws: they lurk, and now and then go for one of the player's buildings in sight.
class CBanditBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateLurk = 0;
    static constexpr int8_t kStateWalking = 1;

    explicit CBanditBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 ticks: the hunt waits huntTime plus up to huntSpread ticks.
    int32_t huntTime = 0;
    int32_t huntSpread = 0;

private:
    void Lurk(CCharacterAI& ai, AiSlot& slot) const;
    void Walking(CCharacterAI& ai, AiSlot& slot) const;
    void Hunt(CCharacterAI& ai) const;
};
