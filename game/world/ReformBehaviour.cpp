/*
 * Brings a reformer to a drunk and both of them to a building. Reach follows the drunk until it is
 * close, looks up the destination and starts the escort; Escort waits for the arrival and hands
 * the drunk over to its own reformed reaction. Either state drops back to base mode when the
 * target is no longer a character with a controller.
 */
#include "game/world/ReformBehaviour.h"

#include <algorithm>
#include <cstdint>

#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/world/ActionHost.h"
#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/WorldHost.h"

namespace {

CCharacter* DrunkOf(const AiSlot& slot) {
    auto* drunk = dynamic_cast<CCharacter*>(slot.target);
    return drunk != nullptr && drunk->ai != nullptr ? drunk : nullptr;
}

bool IsClose(const CCharacterAI& ai, const CCharacter& drunk) {
    return drunk.DistanceSq(*ai.character) <= CReformBehaviour::ReachSq(ai);
}

}  // namespace

CReformBehaviour::CReformBehaviour(CApplication* application) : CBehaviour(kTypeReform, application) {
    static const Handler kHandlers[] = {State(&CReformBehaviour::Reach), State(&CReformBehaviour::Escort)};
    SetHandlers(kHandlers);
}

// With a contact factor of 256 and 64-pixel cells the reach is 512 * 64 / 256 = 128 pixels, so
// 16384 is returned. Without a map or a type it is 0.
int32_t CReformBehaviour::ReachSq(const CCharacterAI& ai) {
    CWorldHost* host = FindWorldHost(ai.app);
    const CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
    const CharacterType* type = ai.character->type;
    if (map == nullptr || type == nullptr) return 0;
    // One cell beyond the reformer's own contact distance.
    const int64_t reach = (int64_t{type->contactFactor} + 256) * map->cellSize >> 8;
    return static_cast<int32_t>(std::min<int64_t>(reach * reach, INT32_MAX));
}

void CReformBehaviour::Reach(CCharacterAI& ai, AiSlot& slot) const {
    CCharacter* drunk = DrunkOf(slot);
    if (drunk == nullptr) {
        ai.SwitchMode(kAiModeBase, 0);
        return;
    }
    if (!IsClose(ai, *drunk)) {
        // The drunk staggers on: follow it again each time the last walk ends.
        if (ai.HasArrived()) ai.GoTo(drunk);
        return;
    }
    CActionHost* host = FindActionHost(ai.app);
    CMapBuilding* destination = nullptr;
    // The building is looked up before anything changes, so when there is none the order ends with
    // the drunk neither healed nor led.
    if (host != nullptr) destination = ai.IsCombatant() ? host->FindSheriffsOffice() : host->FindChurch();
    if (destination == nullptr) {
        ai.SwitchMode(kAiModeBase, 0);
        return;
    }
    slot.Enter(kStateEscort);
    drunk->ai->StartBeingReformed(ai.character);
    // Health is held in 256ths: a maximum of 100 is set as 25600.
    if (drunk->type != nullptr) drunk->SetHealth(drunk->type->maxHealth * 256);
    ai.GoTo(destination);
}

void CReformBehaviour::Escort(CCharacterAI& ai, AiSlot& slot) const {
    CCharacter* drunk = DrunkOf(slot);
    if (drunk == nullptr) {
        ai.SwitchMode(kAiModeBase, 0);
        return;
    }
    // The handover needs both the reformer to have stopped and the drunk to be within reach; until
    // then the state just waits.
    if (ai.IsMoving() || !IsClose(ai, *drunk)) return;
    drunk->StopMoving();
    ai.SwitchMode(kAiModeBase, 0);
    drunk->ai->SwitchMode(kAiModeReaction, kAiReactionReformed);
}
