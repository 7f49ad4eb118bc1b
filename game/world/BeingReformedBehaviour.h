#pragma once

#include "game/world/Behaviour.h"

// A drunk being led away: it follows its reformer and waits beside it, and gives up when the reformer stops
// leading it or stands still too long.
class CBeingReformedBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateFollow = 0;
    static constexpr int8_t kStateWait = 1;

    explicit CBeingReformedBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 ticks.
    int32_t followInterval = 0;
    int32_t giveUpTime = 0;

private:
    void Follow(CCharacterAI& ai, AiSlot& slot) const;
    void Wait(CCharacterAI& ai, AiSlot& slot) const;
};
