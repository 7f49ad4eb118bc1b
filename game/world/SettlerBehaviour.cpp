/*
 * Drives a settler through states whose handlers work on its AI slot. Arrive sends a settler of
 * the player to MovingIn if FindHome succeeds and to Homeless otherwise; settlers of other owners
 * go to Wait. Homeless searches again, leaves town or starts a walk, after which WalkingAbout,
 * Wait and Homeless follow in a circle. The handlers are const: progress lives in the slot, the
 * character and the host's AI marker, while this class adds just the two time limits.
 */
#include "game/world/SettlerBehaviour.h"

#include <algorithm>

#include "game/common/Owner.h"
#include "game/map/LevelHost.h"
#include "game/world/AiSlot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/CharacterAIHost.h"

namespace {

bool IsPlayerSettler(const CCharacter& character) {
    return character.GetOwner() == kOwnerPlayer;
}

}  // namespace

CSettlerBehaviour::CSettlerBehaviour(CApplication* application) : CBehaviour(kTypeSettler, application) {
    // States 1, 3 and 5 are never entered.
    static const Handler kHandlers[kHandlerCount] = {
        State(&CSettlerBehaviour::Arrive),   nullptr,
        State(&CSettlerBehaviour::MovingIn), nullptr,
        State(&CSettlerBehaviour::Homeless), nullptr,
        State(&CSettlerBehaviour::Wait),     State(&CSettlerBehaviour::WalkingAbout),
    };
    SetHandlers(kHandlers);
    // Both limits are zero until this call; a zero leaveAfter would let a settler leave on its
    // first homeless run.
    CSettlerBehaviour::Reset();
}

void CSettlerBehaviour::Reset() {
    // The warnings at 9735, 9900 and 10065 are 165 ticks apart, and leaving is due 165 after the
    // last.
    leaveAfter = 10230;
    waitTime = 330 * kTick;
}

CBehaviour::ParamKinds CSettlerBehaviour::KindsOfParams(int32_t state) const {
    return state == kStateWait ? ParamKinds{ParamBit(0), 0} : ParamKinds{};
}

void CSettlerBehaviour::Arrive(CCharacterAI& ai, AiSlot& slot) const {
    PlayIdle(ai);
    CCharacter& character = *ai.character;
    if (!IsPlayerSettler(character)) {
        slot.Enter(kStateWait);
        return;
    }
    if (!FindHome(ai)) {
        slot.Enter(kStateHomeless);
        return;
    }
    // FindHome returned true, so character.home is not null for the walk below.
    slot.Enter(kStateMovingIn);
    ai.SwitchMode(kAiModeReaction, kAiReactionMoveIn);
    ai.GoTo(character.home);
}

void CSettlerBehaviour::MovingIn(CCharacterAI& /*ai*/, AiSlot& /*slot*/) const {
    // The move-in reaction runs meanwhile; the brain takes over again in state 0.
}

void CSettlerBehaviour::Homeless(CCharacterAI& ai, AiSlot& slot) const {
    CLevelHost* level = FindLevelHost(app);
    // While the homeless alert is disabled the settler neither searches, walks nor leaves; it
    // stays in this state.
    if (level == nullptr || level->IsAlertDisabled(kAlertKindHomeless)) return;
    CCharacter& character = *ai.character;
    const bool mayLeave = IsPlayerSettler(character) && character.scriptName.IsEmpty();
    const int16_t time = character.homelessTime;
    const bool warning =
        std::find(std::begin(kWarningTimes), std::end(kWarningTimes), time) != std::end(kWarningTimes);
    // A warning still goes on to the home search, while leaving ends the handler, so a departing
    // settler is neither housed nor sent walking. Characters with a script name get neither.
    if (mayLeave && warning) {
        character.PostLeavingMessage(CCharacter::kLeaveHomeless, true);
    } else if (mayLeave && time >= leaveAfter) {
        character.LeaveTown(CCharacter::kLeaveHomeless);
        ai.skipRestOfTick = true;
        return;
    }
    if (FindHome(ai)) {
        slot.Enter(kStateMovingIn);
        ai.SwitchMode(kAiModeReaction, kAiReactionMoveIn);
        return;
    }
    WalkAbout(ai, slot);
}

void CSettlerBehaviour::WalkAbout(CCharacterAI& ai, AiSlot& slot) const {
    CCharacterAIHost* host = Host(ai);
    if (host == nullptr) return;
    CDynArray<CBuilding*> buildings(8);
    CollectDestructibleBuildings(ai, kOwnerPlayer, buildings);
    // Without a building the state stays Homeless, so the next run searches again.
    if (buildings.count == 0) return;
    // Settlers choosing one after the other never head for the same building twice in a row.
    int32_t index = Random(buildings.count);
    // The marker is kept on the host, so it carries over from one settler to the next. With 3
    // buildings, a draw of 2 that equals it becomes (2 + 1) % 3 = 0.
    if (index == host->GetAiMarker()) index = (index + 1) % buildings.count;
    host->SetAiMarker(static_cast<int16_t>(index));
    slot.Enter(kStateWalkingAbout);
    ai.GoTo(buildings.items[index]);
}

void CSettlerBehaviour::Wait(CCharacterAI& ai, AiSlot& slot) const {
    PlayIdle(ai);
    CountTick(slot.params[0]);
    if (slot.params[0] >= waitTime && IsPlayerSettler(*ai.character)) slot.Enter(kStateHomeless);
}

void CSettlerBehaviour::WalkingAbout(CCharacterAI& ai, AiSlot& slot) const {
    if (ai.HasArrived()) slot.Enter(kStateWait);
}

bool CSettlerBehaviour::FindHome(CCharacterAI& ai) const {
    CCharacter& character = *ai.character;
    // Counts the attempt even if the search ends early, and stops at 10 so that the int8_t cannot
    // wrap. Counting from 0, calls 1 to 4 fail here and the fifth is the first to look at
    // buildings.
    character.homeSearchCount =
        std::min<int8_t>(static_cast<int8_t>(character.homeSearchCount + 1), kSearchCountLimit);
    if (character.homeSearchCount < kFirstHopefulSearch) return false;
    CCharacterAIHost* host = Host(ai);
    CLevelHost* level = FindLevelHost(app);
    if (host == nullptr || level == nullptr || level->IsSelected(&character)) return false;
    CDynArray<CBuilding*> buildings(8);
    CollectDestructibleBuildings(ai, kOwnerPlayer, buildings);
    // Backwards, so that RemoveAt does not make the loop skip an entry.
    for (int32_t i = buildings.count - 1; i >= 0; --i) {
        const CBuilding* building = buildings.items[i];
        if (!building->HasHousing() || building->GetState() == kBuildingUnderConstruction)
            buildings.RemoveAt(i);
    }
    // A home the settler already has still counts as success when no building qualifies.
    if (buildings.count == 0) return character.home != nullptr;
    CBuilding* home = buildings.items[Random(buildings.count)];
    // One building is drawn per call; if it does not take the settler, no other is tried until the
    // next search.
    if (host->HouseCharacter(home, &character) && home->HasJobs() &&
        home->GetState() != kBuildingUnderConstruction) {
        host->EmployCharacter(home, &character, true);
    }
    return character.home != nullptr;
}
