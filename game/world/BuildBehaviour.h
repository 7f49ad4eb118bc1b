#pragma once

#include "game/world/Behaviour.h"

class CBuilding;

// The build and repair orders (one object for each): the builder walks to the site's anchor, claims it,
// fades into the building and stays inside while the building advances its construction or repair, then
// fades out again and waits for orders.
class CBuildBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateGoToSite = 0;
    static constexpr int8_t kStateArrive = 1;
    static constexpr int8_t kStateInside = 2;
    static constexpr int8_t kStateEnter = 3;
    static constexpr int8_t kStateLeave = 4;

    // typeId is the build behaviour's for both orders; the two objects differ only by their slot.
    explicit CBuildBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 alpha a tick.
    int32_t fadeOutRate = 0;
    int32_t fadeInRate = 0;

private:
    void GoToSite(CCharacterAI& ai, AiSlot& slot) const;
    void Arrive(CCharacterAI& ai, AiSlot& slot) const;
    void Inside(CCharacterAI& ai, AiSlot& slot) const;
    void GoIn(CCharacterAI& ai, AiSlot& slot) const;
    void ComeOut(CCharacterAI& ai, AiSlot& slot) const;
    // Claims the site for this builder on its way in; false when another builder claimed it first.
    static bool Claim(CCharacterAI& ai, AiSlot& slot, CBuilding& site);
    // Another builder holds the site: this one leaves it to them, without releasing it.
    static void TurnAway(CCharacterAI& ai, AiSlot& slot);
};
