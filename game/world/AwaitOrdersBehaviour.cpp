/*
 * Runs a character's pause in three one-way steps: stop, wait while selected, then count down and
 * hand over to the base mode. The shared object holds just the wait length and the handler table,
 * while the state and the elapsed time sit in the character's slot.
 */
#include "game/world/AwaitOrdersBehaviour.h"

#include "game/map/LevelHost.h"
#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"

namespace {

// params: [0] the timer of the returning state.
constexpr int32_t kTimer = 0;

}  // namespace

CAwaitOrdersBehaviour::CAwaitOrdersBehaviour(CApplication* application)
    : CBehaviour(kTypeAwaitOrders, application) {
    // The state number indexes this table, so its order has to match the kState constants.
    static const Handler kHandlers[] = {State(&CAwaitOrdersBehaviour::Stop),
                                        State(&CAwaitOrdersBehaviour::Waiting),
                                        State(&CAwaitOrdersBehaviour::Returning)};
    SetHandlers(kHandlers);
    CAwaitOrdersBehaviour::Reset();
}

void CAwaitOrdersBehaviour::Reset() {
    returnTime = 165 * kTick;
}

CBehaviour::ParamKinds CAwaitOrdersBehaviour::KindsOfParams(int32_t state) const {
    return state == kStateReturning ? ParamKinds{ParamBit(kTimer), 0} : ParamKinds{};
}

void CAwaitOrdersBehaviour::Stop(CCharacterAI& ai, AiSlot& slot) const {
    slot.Enter(kStateWaiting);
    ai.StopMoving();
}

void CAwaitOrdersBehaviour::Waiting(CCharacterAI& ai, AiSlot& slot) const {
    PlayIdle(ai);
    CLevelHost* host = FindLevelHost(ai.app);
    // Without a level host the character counts as unselected and goes on to the countdown.
    if (host != nullptr && host->IsSelected(ai.character)) return;
    slot.Enter(kStateReturning);
}

void CAwaitOrdersBehaviour::Returning(CCharacterAI& ai, AiSlot& slot) const {
    // Selecting the character again does not hold it back any more.
    CountTick(slot.params[kTimer]);
    if (slot.params[kTimer] >= returnTime) ai.SwitchMode(kAiModeBase, 0);
}
