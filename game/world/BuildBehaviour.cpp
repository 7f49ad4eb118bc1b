/*
 * Takes one builder through a building job: walk, claim, fade out, stay hidden, fade in, await
 * orders. The states hand over to one another through slot.Enter, while the construction or repair
 * itself advances in CBuilding as long as the builder is registered there. Two marks on the site
 * keep builders apart: the busy flag is set when the walk begins, the builder pointer on arrival.
 * A builder that finds the site taken leaves through TurnAway, so the holder keeps it.
 */
#include "game/world/BuildBehaviour.h"

#include "game/map/GameMap.h"
#include "game/map/LevelHost.h"
#include "game/world/AiSlot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/CharacterAIHost.h"
#include "game/world/WorldHost.h"

namespace {

CBuilding* SiteOf(const AiSlot& slot) {
    return dynamic_cast<CBuilding*>(slot.target);
}

bool IsWagon(const CCharacterAI& ai) {
    return ai.character->type != nullptr && ai.character->type->isWagon != 0;
}

int32_t HealthOf(const CBuilding& building) {
    int32_t health = 0;
    building.GetHealth(&health);
    return health;
}

// A repair that cannot start leaves the building as its health says.
void EndRepair(CBuilding& building) {
    if (building.GetState() != kBuildingRepairing) return;
    const int32_t health = HealthOf(building);
    // Health is in 1/256 points, so a raw value of 255, less than one point, still counts as
    // damaged and not destroyed.
    if (health < 1) {
        building.SetState(kBuildingDestroyed);
    } else if (health >= building.GetMaxHealth() * 256) {
        building.SetState(kBuildingIntact);
    } else {
        building.SetState(kBuildingDamaged);
    }
}

// Compares half cells, not exact positions, so the builder need not hit the anchor precisely.
// Without a map or host the answer is false and the builder is sent walking.
bool StandsAtAnchor(const CCharacterAI& ai, const CBuilding& site) {
    CWorldHost* world = FindWorldHost(ai.app);
    CCharacterAIHost* host = FindCharacterAIHost(ai.app);
    CGameMap* map = world != nullptr ? world->GetMap() : nullptr;
    if (map == nullptr || host == nullptr) return false;
    const Vec2 anchor = host->GetObjectAnchor(&site);
    return map->WorldToHalfCell(ai.character->CentreX()) == map->WorldToHalfCell(anchor.x) &&
           map->WorldToHalfCell(ai.character->CentreY()) == map->WorldToHalfCell(anchor.y);
}

}  // namespace

CBuildBehaviour::CBuildBehaviour(CApplication* application) : CBehaviour(kTypeBuild, application) {
    // The order follows the kState numbers, not the course of the job: Inside is 2 and GoIn is 3,
    // though GoIn runs first.
    static const Handler kHandlers[] = {State(&CBuildBehaviour::GoToSite), State(&CBuildBehaviour::Arrive),
                                        State(&CBuildBehaviour::Inside), State(&CBuildBehaviour::GoIn),
                                        State(&CBuildBehaviour::ComeOut)};
    SetHandlers(kHandlers);
    CBuildBehaviour::Reset();
}

void CBuildBehaviour::Reset() {
    fadeOutRate = 7 * 256;
    fadeInRate = 7 * 256;
}

CBehaviour::ParamKinds CBuildBehaviour::KindsOfParams(int32_t state) const {
    return state == kStateEnter || state == kStateLeave ? ParamKinds{0, ParamBit(0)} : ParamKinds{};
}

bool CBuildBehaviour::Claim(CCharacterAI& ai, AiSlot& slot, CBuilding& site) {
    if (site.IsBuilderBusy()) return false;
    site.SetBuilderBusy(true);
    slot.Enter(kStateArrive);
    // The wagon is the building's own builder: nothing else may take it while it drives there.
    if (IsWagon(ai)) ai.available = false;
    return true;
}

void CBuildBehaviour::TurnAway(CCharacterAI& ai, AiSlot& slot) {
    // Ending the order releases the building the slot aims at, which would take the site from the builder
    // who holds it.
    slot.SetTarget(nullptr);
    ai.Order(kAiActionAwaitOrders, nullptr);
}

void CBuildBehaviour::GoToSite(CCharacterAI& ai, AiSlot& slot) const {
    CBuilding* site = SiteOf(slot);
    if (site == nullptr) {
        ai.Order(kAiActionAwaitOrders, nullptr);
        return;
    }
    if (StandsAtAnchor(ai, *site)) {
        // Arrive waits while the character moves, so a leftover walk has to end here.
        if (ai.IsMoving()) ai.StopMoving();
        if (!Claim(ai, slot, *site)) TurnAway(ai, slot);
        return;
    }
    const bool walking = ai.GoTo(site);
    // A wagon goes on to claim the site even when GoTo fails. Another builder gives up, and
    // EndRepair takes the building out of the repairing state.
    if (!walking && !IsWagon(ai)) {
        EndRepair(*site);
        ai.Order(kAiActionAwaitOrders, nullptr);
        return;
    }
    if (!Claim(ai, slot, *site)) TurnAway(ai, slot);
}

void CBuildBehaviour::Arrive(CCharacterAI& ai, AiSlot& slot) const {
    CBuilding* site = SiteOf(slot);
    if (site == nullptr || site->GetBuilder() != nullptr) {
        ai.StopMoving();
        if (site == nullptr) {
            ai.Order(kAiActionAwaitOrders, nullptr);
        } else {
            TurnAway(ai, slot);
        }
        return;
    }
    // Rubble cannot be entered; the builder waits at it until ordered elsewhere.
    if (ai.IsMoving() || site->GetState() == kBuildingDestroyed) return;
    ai.busy = true;
    ai.inside = 1;
    ai.available = false;
    slot.Enter(kStateEnter);
    // Registering the builder lets CBuilding::UpdateConstruction run its timer, so work goes on
    // during the fade as well.
    site->SetBuilder(ai.character);
    site->SetBuilderBusy(true);
    if (CLevelHost* host = FindLevelHost(ai.app)) host->Deselect(ai.character);
    PlayIdle(ai);
}

void CBuildBehaviour::GoIn(CCharacterAI& ai, AiSlot& slot) const {
    ai.available = false;
    if (FadeOut(ai, slot, fadeOutRate)) slot.Enter(kStateInside);
}

void CBuildBehaviour::Inside(CCharacterAI& ai, AiSlot& slot) const {
    CBuilding* site = SiteOf(slot);
    if (site == nullptr) {
        // The building left the map under the builder: come out rather than stay invisible and locked.
        ai.StopMoving();
        slot.Enter(kStateLeave);
        return;
    }
    // Work ends at full health, on destruction, or when CBuilding::StopWork raises its flag, for
    // example because wood or gold ran short. The builder pointer stays set until ComeOut has
    // finished the fade.
    const bool done = HealthOf(*site) >= site->GetMaxHealth() * 256 ||
                      site->GetState() == kBuildingDestroyed || site->IsWorkStopped();
    if (!done) return;
    site->SetBuilderBusy(false);
    site->SetWorkStopped(false);
    site->SetNeedsBuilder(false);
    slot.Enter(kStateLeave);
}

void CBuildBehaviour::ComeOut(CCharacterAI& ai, AiSlot& slot) const {
    if (!FadeIn(ai, slot, fadeInRate)) return;
    // Fetched before Order, since ending the order releases the slot's building and the pointer is
    // still needed to unregister the builder.
    CBuilding* site = SiteOf(slot);
    ai.busy = false;
    ai.Order(kAiActionAwaitOrders, nullptr);
    ai.inside = 0;
    ai.available = true;
    if (site != nullptr) site->SetBuilder(nullptr);
}
