#pragma once

#include "game/world/Behaviour.h"

// The brain of newcomers: a settler of the player looks for a home (and a job in it) and moves in; until it
// finds one it walks from building to building, and after long enough without a home it leaves the town.
class CSettlerBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateArrive = 0;
    static constexpr int8_t kStateMovingIn = 2;
    static constexpr int8_t kStateHomeless = 4;
    static constexpr int8_t kStateWait = 6;
    static constexpr int8_t kStateWalkingAbout = 7;
    static constexpr int32_t kHandlerCount = 8;
    // Homeless ticks at which the settler warns that it is about to leave, and at which it leaves.
    static constexpr int16_t kWarningTimes[] = {9735, 9900, 10065};
    // The first attempts at finding a home always fail.
    static constexpr int8_t kFirstHopefulSearch = 5;
    static constexpr int8_t kSearchCountLimit = 10;

    explicit CSettlerBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // Homeless ticks before the settler leaves, and 8.8 ticks of a wait.
    int32_t leaveAfter = 0;
    int32_t waitTime = 0;

private:
    void Arrive(CCharacterAI& ai, AiSlot& slot) const;
    void MovingIn(CCharacterAI& ai, AiSlot& slot) const;
    void Homeless(CCharacterAI& ai, AiSlot& slot) const;
    void Wait(CCharacterAI& ai, AiSlot& slot) const;
    void WalkingAbout(CCharacterAI& ai, AiSlot& slot) const;

    // Answers whether the character now has a home.
    bool FindHome(CCharacterAI& ai) const;
    void WalkAbout(CCharacterAI& ai, AiSlot& slot) const;
};
