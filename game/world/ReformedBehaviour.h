#pragma once

#include "game/world/Behaviour.h"

// The end of a drunk: it goes into the building it was led to, stays away a while and comes back out as a
// settler of the player.
class CReformedBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateGo = 0;
    static constexpr int8_t kStateAway = 1;
    static constexpr int8_t kStateReturn = 2;

    explicit CReformedBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 alpha a tick, and 8.8 ticks away.
    int32_t fadeOutRate = 0;
    int32_t fadeInRate = 0;
    int32_t awayTime = 0;

private:
    void Go(CCharacterAI& ai, AiSlot& slot) const;
    void Away(CCharacterAI& ai, AiSlot& slot) const;
    void Return(CCharacterAI& ai, AiSlot& slot) const;
};
