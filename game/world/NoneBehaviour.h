#pragma once

#include "game/world/Behaviour.h"

// The brain of characters that act only on orders, scripts and reactions: it stands idle.
class CNoneBehaviour final : public CBehaviour {
public:
    explicit CNoneBehaviour(CApplication* application);
    void Dispatch(CCharacterAI& ai, AiSlot& slot) const override;

private:
    void Idle(CCharacterAI& ai, AiSlot& slot) const;
};
