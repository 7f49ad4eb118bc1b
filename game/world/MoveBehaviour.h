#pragma once

#include "game/world/Behaviour.h"

// The move order: the walk was started by the order; the character waits for orders where it stops.
class CMoveBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateStart = 0;
    static constexpr int8_t kStateWalking = 1;

    explicit CMoveBehaviour(CApplication* application);

private:
    void Start(CCharacterAI& ai, AiSlot& slot) const;
    void Walking(CCharacterAI& ai, AiSlot& slot) const;
};
