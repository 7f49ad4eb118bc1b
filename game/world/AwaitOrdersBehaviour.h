#pragma once

#include "game/world/Behaviour.h"

// Where every order ends: the character stands still while the player keeps it selected, then after a
// while goes back to its brain.
class CAwaitOrdersBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateStop = 0;
    static constexpr int8_t kStateWaiting = 1;
    static constexpr int8_t kStateReturning = 2;

    explicit CAwaitOrdersBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 ticks from deselection back to the brain.
    int32_t returnTime = 0;

private:
    void Stop(CCharacterAI& ai, AiSlot& slot) const;
    void Waiting(CCharacterAI& ai, AiSlot& slot) const;
    void Returning(CCharacterAI& ai, AiSlot& slot) const;
};
