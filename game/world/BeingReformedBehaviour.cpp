/*
 * Drives a character through two alternating states. Follow closes the gap to the reformer in
 * slot.target and hands over to Wait once the two are within a cell of each other; Wait counts
 * ticks while the reformer stands still and returns to Follow when it moves. Both keep their
 * working values in slot.params, where index 0 is a timer in one state and a coordinate in the
 * other. A lost target or a full wait sends the AI back to kAiModeBase.
 */
#include "game/world/BeingReformedBehaviour.h"

#include "game/map/GameMap.h"
#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/WorldHost.h"

namespace {

// params: following [0] the timer; waiting [0], [1] the reformer's remembered centre (24.8), [2] the wait.
constexpr int32_t kTimer = 0;
constexpr int32_t kRememberedX = 0;
constexpr int32_t kRememberedY = 1;
constexpr int32_t kWaited = 2;

// Squared, to compare with DistanceSq without taking a root: a cell of 64 gives 4096. Without a
// map it is 0, so only a distance of 0 counts as near.
int32_t CellSizeSq(const CCharacterAI& ai) {
    CWorldHost* host = FindWorldHost(ai.app);
    const CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
    return map != nullptr ? map->cellSize * map->cellSize : 0;
}

int32_t CentreX(const CWorldObject& object) {
    return object.bounds.x + object.bounds.w / 2;
}

int32_t CentreY(const CWorldObject& object) {
    return object.bounds.y + object.bounds.h / 2;
}

}  // namespace

CBeingReformedBehaviour::CBeingReformedBehaviour(CApplication* application)
    : CBehaviour(kTypeBeingReformed, application) {
    static const Handler kHandlers[] = {State(&CBeingReformedBehaviour::Follow),
                                        State(&CBeingReformedBehaviour::Wait)};
    SetHandlers(kHandlers);
    CBeingReformedBehaviour::Reset();
}

void CBeingReformedBehaviour::Reset() {
    followInterval = 30 * kTick;
    // At 33 ticks a second, the rate the building timers use, 990 ticks are 30 seconds.
    giveUpTime = 990 * kTick;
}

CBehaviour::ParamKinds CBeingReformedBehaviour::KindsOfParams(int32_t state) const {
    if (state == kStateFollow) return {ParamBit(kTimer), 0};
    if (state == kStateWait) return {ParamBit(kWaited), 0};
    return {};
}

void CBeingReformedBehaviour::Follow(CCharacterAI& ai, AiSlot& slot) const {
    auto* reformer = dynamic_cast<CCharacter*>(slot.target);
    if (reformer == nullptr || reformer->ai == nullptr || reformer->ai->GetTarget() != ai.character) {
        ai.SwitchMode(kAiModeBase, 0);
        return;
    }
    if (ai.character->DistanceSq(*reformer) > CellSizeSq(ai)) {
        CountTick(slot.params[kTimer]);
        if (slot.params[kTimer] < followInterval) return;
        slot.params[kTimer] = 0;
        ai.GoTo(reformer);
        return;
    }
    slot.Enter(kStateWait);
    PlayIdle(ai);
}

void CBeingReformedBehaviour::Wait(CCharacterAI& ai, AiSlot& slot) const {
    const CWorldObject* reformer = slot.target;
    if (reformer == nullptr) {
        ai.SwitchMode(kAiModeBase, 0);
        return;
    }
    int32_t* params = slot.params;
    if (params[kRememberedX] == 0 && params[kRememberedY] == 0) {
        params[kRememberedX] = CentreX(*reformer);
        params[kRememberedY] = CentreY(*reformer);
    }
    if (params[kWaited] >= giveUpTime) {
        ai.SwitchMode(kAiModeBase, 0);
        return;
    }
    // Whether the reformer still leads is not tested here; a move leads to Follow, which tests it.
    if (CentreX(*reformer) == params[kRememberedX] && CentreY(*reformer) == params[kRememberedY]) {
        CountTick(params[kWaited]);
    } else {
        slot.Enter(kStateFollow);
    }
}
