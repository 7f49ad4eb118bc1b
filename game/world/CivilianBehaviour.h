#pragma once

#include "game/world/Behaviour.h"

class CBuilding;

// The brain of the town's housed people: they go to work at their workplace's work spot, work a shift,
// wander between the town's buildings, become settlers again when they lose their home, and a jobless man
// with a saloon in town may take to drink.
class CCivilianBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateDecide = 0;
    static constexpr int8_t kStateWalking = 1;
    static constexpr int8_t kStateWait = 2;
    static constexpr int8_t kStateWorking = 8;
    static constexpr int32_t kHandlerCount = 9;

    explicit CCivilianBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 ticks.
    int32_t drunkAfter = 0;
    int32_t waitTime = 0;
    int32_t workTime = 0;

private:
    void Decide(CCharacterAI& ai, AiSlot& slot) const;
    void Walking(CCharacterAI& ai, AiSlot& slot) const;
    void Wait(CCharacterAI& ai, AiSlot& slot) const;
    void Working(CCharacterAI& ai, AiSlot& slot) const;

    // The steps of Decide; each answers true when it applied and the tick ends.
    bool BecomeSettlerWhenHomeless(CCharacterAI& ai) const;
    bool TakeToDrink(CCharacterAI& ai) const;
    bool GoToWork(CCharacterAI& ai, AiSlot& slot) const;
    void Wander(CCharacterAI& ai, AiSlot& slot) const;
    // Walks to a free work spot of the workplace; false when it has none free.
    bool WalkToWorkSpot(CCharacterAI& ai, AiSlot& slot, CBuilding& workplace) const;
};
