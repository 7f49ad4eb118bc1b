#pragma once

#include "engine/core/DynArray.h"
#include "game/world/Behaviour.h"

// The fire-fighting order: fetch a bucket from the nearest well, throw it on the nearest burning building
// of the character's side, and go again until no fire is left.
class CFightFireBehaviour final : public CBehaviour {
public:
    static constexpr int8_t kStateFetchWater = 0;
    static constexpr int8_t kStateDrawWater = 1;
    static constexpr int8_t kStateGoToFire = 2;
    static constexpr int8_t kStateDouse = 3;
    // Squared pixels: a building farther than 2048 pixels counts as no nearer than the first of the list.
    static constexpr int32_t kFarthestSq = 2048 * 2048;

    explicit CFightFireBehaviour(CApplication* application);

    // The first of the list unless a later one lies strictly nearer; null for an empty list.
    static CWorldObject* Nearest(const CWorldObject& from, const CDynArray<CWorldObject*>& list);

private:
    void FetchWater(CCharacterAI& ai, AiSlot& slot) const;
    void DrawWater(CCharacterAI& ai, AiSlot& slot) const;
    void GoToFire(CCharacterAI& ai, AiSlot& slot) const;
    void Douse(CCharacterAI& ai, AiSlot& slot) const;
};
