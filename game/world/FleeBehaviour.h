#pragma once

#include "game/world/Behaviour.h"

// Flight from an enemy in range: run directly away from it, or back to where the character last stood calm,
// or to one of the player's buildings; look again after a while and calm down once the enemy is gone.
class CFleeBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateRun = 0;
    static constexpr int8_t kStateRunning = 1;

    explicit CFleeBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 ticks of running before the character looks for the threat again.
    int32_t recheckTime = 0;

private:
    void Run(CCharacterAI& ai, AiSlot& slot) const;
    void Running(CCharacterAI& ai, AiSlot& slot) const;
    // True when a walk away from the threat started.
    static bool RunFrom(CCharacterAI& ai, AiSlot& slot, CWorldObject& threat);
};
