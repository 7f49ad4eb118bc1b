/*
 * Holds what the running disasters share: their services, the duration count, the messages and a
 * search for the player's buildings. The constructor takes economy and map from the host, and
 * Start refuses to run when one is null, which lets later steps use them. Tick counts towards the
 * duration and calls the virtual End, which posts the closing message and sets finished. The
 * object is not deleted here; finished is the sign for its owner to do that.
 */
#include "game/world/Disaster.h"

#include <algorithm>

#include "engine/core/Serializer.h"
#include "game/common/BuildingType.h"
#include "game/common/DisasterDefinition.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/world/Building.h"
#include "game/world/WorldHost.h"

CDisaster::CDisaster(CWorldHost* levelHost, CApplication* application,
                     CDisasterDefinition* disasterDefinition)
    : definition(disasterDefinition), host(levelHost), app(application) {
    if (host != nullptr) {
        economy = host->GetTownEconomy();
        map = host->GetMap();
    }
}

bool CDisaster::Start() {
    if (definition == nullptr || host == nullptr || app == nullptr || economy == nullptr || map == nullptr)
        return false;
    if (definition->startMessage != nullptr) host->PostMessage(definition->startMessage);
    return true;
}

void CDisaster::Tick() {
    ++tickCount;
    // A duration below 1 sets no time limit, so something else must call End. With 3, the third
    // tick ends it. End is virtual, so a subclass can undo its effect here too.
    if (definition->duration >= 1 && tickCount >= definition->duration) End();
}

void CDisaster::End() {
    // A disaster that ran out and ran dry in one tick reports once.
    if (finished) return;
    const char* message = definition->endMessage;
    // The definition's own message wins; a kind without a default ends silently.
    if (message == nullptr) message = DefaultEndMessage(definition->kind);
    if (message != nullptr && host != nullptr) host->PostMessage(message);
    finished = true;
}

bool CDisaster::Serialize(Serializer& serializer) {
    serializer.Bool(&finished);
    serializer.Int(&tickCount);
    return serializer.ok;
}

const char* CDisaster::DefaultEndMessage(int32_t kind) {
    switch (kind) {
        case kDisasterDrought:
            return "The Drought is over.";
        case kDisasterFamine:
            return "The Famine's over.";
        case kDisasterTornado:
            return "The tornado is over.";
        case kDisasterFire:
            return "The Fire's been put out.";
        default:
            return nullptr;
    }
}

void CDisaster::PlaySound(int32_t effect) const {
    if (CGameServices* services = FindGameServices(app)) services->PlaySoundEffect(effect);
}

int32_t CDisaster::DisplayScale() const {
    CGameServices* services = FindGameServices(app);
    const int32_t scale = services != nullptr ? services->GetScrollMetric(kScrollDisplayScale) : 256;
    // A missing service or a scale of 0 or less falls back to 256, which is 1.0 in 8.8.
    return scale > 0 ? scale : 256;
}

void CDisaster::CollectPlayerBuildings(const Rect& area, CDynArray<CBuilding*>& out) const {
    if (map == nullptr || map->grid.width <= 0 || map->grid.height <= 0) return;
    // Drops the 8 fraction bits to get whole pixels. The sums below are made in 64 bits, so a far
    // edge beyond the 32-bit range doesn't wrap before the shift.
    const auto half = [this](int64_t v) { return map->WorldToHalfCell(static_cast<int32_t>(v >> 8)); };
    const int32_t left = std::clamp(half(area.x), 0, map->grid.width - 1);
    // Both ends are clamped into the grid, so the loops ask for existing entries only. The
    // half-cell under the far edge is included.
    const int32_t right = std::clamp(half(int64_t{area.x} + area.w), 0, map->grid.width - 1);
    const int32_t top = std::clamp(half(area.y), 0, map->grid.height - 1);
    const int32_t bottom = std::clamp(half(int64_t{area.y} + area.h), 0, map->grid.height - 1);
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            auto* building = dynamic_cast<CBuilding*>(map->grid.GetEntry(x, y)->object);
            if (building == nullptr || building->owner != kOwnerPlayer || !building->IsStanding()) continue;
            const BuildingType* type = building->GetType();
            if (type == nullptr || type->notABuilding != 0) continue;
            // A building can cover several half-cells, hence the search before adding. When the
            // list can't grow, the buildings found so far are kept.
            if (std::find(out.begin(), out.end(), building) == out.end() && !out.Add(building)) return;
        }
    }
}
