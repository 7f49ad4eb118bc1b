/*
 * Drives a character's flight as two alternating states kept in its slot. Run looks for an enemy
 * in range, picks a way out and starts a walk; Running counts ticks until the walk ends or the
 * recheck is due, then either calms the character down or hands back to Run for a new direction.
 * The slot's target holds the enemy being fled from, so that Running can tell a new threat from
 * the old one.
 */
#include "game/world/FleeBehaviour.h"

#include "game/world/AiSlot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/CharacterAIHost.h"

namespace {

// params: [0] the running timer.
constexpr int32_t kTimer = 0;

CWorldObject* FindThreat(const CCharacterAI& ai) {
    CCharacterAIHost* host = FindCharacterAIHost(ai.app);
    return host != nullptr ? host->FindEnemyInRange(ai.character) : nullptr;
}

}  // namespace

CFleeBehaviour::CFleeBehaviour(CApplication* application) : CBehaviour(kTypeFlee, application) {
    static const Handler kHandlers[] = {State(&CFleeBehaviour::Run), State(&CFleeBehaviour::Running)};
    SetHandlers(kHandlers);
    CFleeBehaviour::Reset();
}

void CFleeBehaviour::Reset() {
    // 165 ticks, in the same 8.8 units as the running timer it is compared with.
    recheckTime = 165 * kTick;
}

CBehaviour::ParamKinds CFleeBehaviour::KindsOfParams(int32_t state) const {
    return state == kStateRunning ? ParamKinds{ParamBit(kTimer), 0} : ParamKinds{};
}

bool CFleeBehaviour::RunFrom(CCharacterAI& ai, AiSlot& slot, CWorldObject& threat) {
    const CCharacter& character = *ai.character;
    ai.StopMoving();
    // The point mirrored through the character's centre lies straight away from the threat.
    const int32_t awayX = 2 * character.CentreX() - threat.CentreX();
    // With the character centred at (100, 80) and the threat at (130, 80), the point is (70, 80).
    const int32_t awayY = 2 * character.CentreY() - threat.CentreY();
    const bool away = ai.WalkTo(awayX, awayY);
    slot.SetTarget(&threat);
    if (away) return true;
    const bool back = ai.WalkTo(character.calmPos.x >> 8, character.calmPos.y >> 8);
    slot.SetTarget(&threat);
    return back;
}

void CFleeBehaviour::Run(CCharacterAI& ai, AiSlot& slot) const {
    CWorldObject* threat = FindThreat(ai);
    if (threat == nullptr) {
        slot.SetTarget(nullptr);
        ai.SwitchMode(kAiModeBase, 0);
        return;
    }
    if (RunFrom(ai, slot, *threat)) {
        slot.Enter(kStateRunning);
        return;
    }
    // Hemmed in: hide at one of the player's buildings, whoever the character belongs to.
    CDynArray<CBuilding*> shelters{4};
    CollectDestructibleBuildings(ai, 1, shelters);
    // Without a shelter the state stays Run, so the next call starts over with the search for a
    // threat.
    if (shelters.count == 0) return;
    ai.GoTo(shelters.items[Random(shelters.count)]);
    slot.Enter(kStateRunning);
}

void CFleeBehaviour::Running(CCharacterAI& ai, AiSlot& slot) const {
    CountTick(slot.params[kTimer]);
    if (slot.params[kTimer] >= recheckTime) {
        ai.StopMoving();
        CWorldObject* threat = FindThreat(ai);
        if (threat == nullptr) {
            slot.SetTarget(nullptr);
            ai.Order(kAiActionAwaitOrders, nullptr);
            return;
        }
        // A new enemy or a finished walk makes the old direction useless, so Run chooses again.
        if (threat != slot.target || ai.HasArrived()) {
            slot.SetTarget(threat);
            slot.Enter(kStateRun);
            return;
        }
    }
    if (!ai.HasArrived()) return;
    slot.SetTarget(nullptr);
    ai.Order(kAiActionAwaitOrders, nullptr);
}
