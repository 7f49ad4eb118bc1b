#pragma once

#include "game/world/Behaviour.h"

// Leaving the level: the character fades away and is taken off the map.
class CFadeOutBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateFade = 0;

    explicit CFadeOutBehaviour(CApplication* application);
    void Reset() override;
    ParamKinds KindsOfParams(int32_t state) const override;

    // 8.8 alpha a tick.
    int32_t fadeOutRate = 0;

private:
    void Fade(CCharacterAI& ai, AiSlot& slot) const;
};
