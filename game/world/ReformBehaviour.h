#pragma once

#include "game/world/Behaviour.h"

// The reform order: walk up to the drunk, heal it and lead it to the player's Sheriff's Office (a lawman)
// or Church (anyone else), where it goes in to be reformed.
class CReformBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateReach = 0;
    static constexpr int8_t kStateEscort = 1;

    explicit CReformBehaviour(CApplication* application);

    // The drunk is close enough to be led when within this many pixels of the reformer, squared.
    static int32_t ReachSq(const CCharacterAI& ai);

private:
    void Reach(CCharacterAI& ai, AiSlot& slot) const;
    void Escort(CCharacterAI& ai, AiSlot& slot) const;
};
