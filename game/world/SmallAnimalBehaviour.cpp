/*
 * Alternates a small animal between sitting and hopping. Idle counts ticks in the slot's first
 * parameter until idleTime, then Hop picks a nearby target and Hopping waits for the landing. Each
 * landing either starts another hop or returns to Idle.
 */
#include "game/world/SmallAnimalBehaviour.h"

#include <algorithm>

#include "game/map/GameMap.h"
#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/WorldHost.h"

CSmallAnimalBehaviour::CSmallAnimalBehaviour(CApplication* application)
    : CBehaviour(kTypeSmallAnimal, application) {
    static const Handler kHandlers[] = {State(&CSmallAnimalBehaviour::Idle),
                                        State(&CSmallAnimalBehaviour::Hopping)};
    SetHandlers(kHandlers);
    CSmallAnimalBehaviour::Reset();
}

void CSmallAnimalBehaviour::Reset() {
    // In 8.8 this is just over 122 ticks (31251 / 256).
    idleTime = 31251;
    hopDistance = 2;
}

CBehaviour::ParamKinds CSmallAnimalBehaviour::KindsOfParams(int32_t state) const {
    return state == kStateIdle ? ParamKinds{ParamBit(0), 0} : ParamKinds{};
}

void CSmallAnimalBehaviour::Idle(CCharacterAI& ai, AiSlot& slot) const {
    // The idle animation starts only while the count is zero, so it is not restarted on later
    // ticks.
    if (slot.params[0] == 0) PlayIdle(ai);
    CountTick(slot.params[0]);
    if (slot.params[0] < idleTime) return;
    Hop(ai);
    slot.Enter(kStateHopping);
}

void CSmallAnimalBehaviour::Hopping(CCharacterAI& ai, AiSlot& slot) const {
    if (!ai.HasArrived()) return;
    if (Random(2) != 0) {
        ai.StopMoving();
        slot.Enter(kStateIdle);
        return;
    }
    Hop(ai);
}

void CSmallAnimalBehaviour::Hop(CCharacterAI& ai) const {
    CWorldHost* host = FindWorldHost(app);
    CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
    if (map == nullptr) return;
    const CCharacter& character = *ai.character;
    // Each axis draws on its own, so a hop may land where it began.
    const int32_t dx = Random(3) - 1;
    const int32_t dy = Random(3) - 1;
    // With dx of -1, 0 or 1 and a distance of 2, column 78 on a map 40 cells wide could become 80
    // and is held at 79. The inner max keeps the upper bound from dropping below 0 on an empty
    // map, which std::clamp does not allow.
    const int32_t column = std::clamp(map->WorldToHalfCell(character.CentreX()) + dx * hopDistance, 0,
                                      std::max(0, 2 * map->columns - 1));
    const int32_t row = std::clamp(map->WorldToHalfCell(character.CentreY()) + dy * hopDistance, 0,
                                   std::max(0, 2 * map->rows - 1));
    const int32_t halfCellSize = map->cellSize / 2;
    // Half-cell indices become world pixels: with cells of 20, column 7 gives x = 70.
    ai.WalkTo(column * halfCellSize, row * halfCellSize);
}
