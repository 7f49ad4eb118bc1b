#pragma once

#include "game/world/Behaviour.h"

// A settler given a home walks there, goes in and comes back out as a townsman of that home, which the
// message feed tells the player.
class CMoveInBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateStart = 0;
    static constexpr int8_t kStateWalking = 1;
    static constexpr int8_t kStateGoIn = 2;
    static constexpr int8_t kStateComeOut = 3;

    explicit CMoveInBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 alpha a tick.
    int32_t fadeOutRate = 0;
    int32_t fadeInRate = 0;

private:
    void Start(CCharacterAI& ai, AiSlot& slot) const;
    void Walking(CCharacterAI& ai, AiSlot& slot) const;
    void GoIn(CCharacterAI& ai, AiSlot& slot) const;
    void ComeOut(CCharacterAI& ai, AiSlot& slot) const;
    static void AnnounceHome(const CCharacterAI& ai);
};
