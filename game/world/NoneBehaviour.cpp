#include "game/world/NoneBehaviour.h"

#include "game/world/AiSlot.h"

CNoneBehaviour::CNoneBehaviour(CApplication* application) : CBehaviour(kTypeNone, application) {
    static const Handler kHandlers[] = {State(&CNoneBehaviour::Idle)};
    SetHandlers(kHandlers);
}

void CNoneBehaviour::Dispatch(CCharacterAI& ai, AiSlot& slot) const {
    // A slot handed over from another brain may stand in a state this one lacks.
    if (slot.state > 0) slot.Enter(0);
    CBehaviour::Dispatch(ai, slot);
}

void CNoneBehaviour::Idle(CCharacterAI& ai, AiSlot& /*slot*/) const {
    PlayIdle(ai);
}
