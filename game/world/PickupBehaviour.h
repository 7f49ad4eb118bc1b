#pragma once

#include "game/world/Behaviour.h"

// The pick-up order: walk to the goodie (the walk was started by the order) and collect what lies on the
// cell where the character stops.
class CPickupBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateWalking = 0;
    static constexpr int8_t kStateCollect = 1;

    explicit CPickupBehaviour(CApplication* application);

private:
    void Walking(CCharacterAI& ai, AiSlot& slot) const;
    void Collect(CCharacterAI& ai, AiSlot& slot) const;
};
