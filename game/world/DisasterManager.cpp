/*
 * Runs the disaster schedule of a level and owns the running disasters. Each tick first updates or
 * removes the active ones, then advances the cooldowns, and at every roll interval gives each
 * ready definition a chance to start. Because the update comes first, a disaster started by a roll
 * gets its own first tick on the manager's next one, and one that finishes is removed a tick
 * later. Cooldown counts live in the level's definitions, so saving covers them along with the
 * manager's counters and the active list.
 */
#include "game/world/DisasterManager.h"

#include <new>

#include "engine/core/Serializer.h"
#include "engine/ui/Application.h"
#include "game/common/DisasterDefinition.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/world/DisasterBanditRaid.h"
#include "game/world/DisasterFire.h"
#include "game/world/DisasterPlague.h"
#include "game/world/DisasterRateCut.h"
#include "game/world/DisasterTornado.h"
#include "game/world/LevelStat.h"
#include "game/world/WorldHost.h"

namespace {

// The statistic a started disaster counts in, by kind; -1 for none.
constexpr int32_t kStartStats[kDisasterKindCount] = {kStatDroughtsLicked, kStatFaminesStomached,
                                                     kStatPlaguesEndured, -1,
                                                     kStatTornadosDodged, kStatFiresExtinguished};

}  // namespace

CDisasterManager::CDisasterManager(CApplication* application) : app(application) {}

bool CDisasterManager::StartLevel(int32_t /*levelIndex*/, LevelInfo* info) {
    levelInfo = info;
    return true;
}

void CDisasterManager::Tick() {
    UpdateActive();
    // Without a level descriptor nothing new is scheduled, but disasters already running were
    // still updated above.
    if (levelInfo == nullptr) return;
    for (CDisasterDefinition* definition : levelInfo->disasters) {
        // The count stops at the cooldown, and reaching it is what makes the definition ready for
        // a roll.
        if (definition->cooldownCount < definition->cooldown) ++definition->cooldownCount;
    }
    if (++rollCount >= levelInfo->rollInterval) {
        rollCount = 0;
        Roll();
    }
}

void CDisasterManager::UpdateActive() {
    // Wraps to 0 on every 33rd tick, and only then is the required building looked for. A disaster
    // can thus outlive its building by up to 33 ticks.
    if (++checkCount >= kCheckInterval) checkCount = 0;
    const bool checkTick = checkCount == 0;
    // From the last started, so that removing one leaves the others' places alone.
    for (int32_t i = active.count - 1; i >= 0; --i) {
        CDisaster* disaster = active.items[i];
        if (disaster->finished || (checkTick && !RequiredBuildingPresent(*disaster->definition))) {
            // For a disaster that finished by itself, CDisaster::End returns at once. One cut
            // short by a lost building posts its message here, and a rate cut is handed back, so
            // End must come before the delete.
            disaster->End();
            active.RemoveAt(i);
            delete disaster;
        } else {
            disaster->Tick();
        }
    }
}

void CDisasterManager::Roll() {
    for (CDisasterDefinition* definition : levelInfo->disasters) {
        if (definition->chance <= 0 || definition->cooldownCount < definition->cooldown ||
            !RequiredBuildingPresent(*definition))
            continue;
        // Reset before the draw, so a roll that misses costs the full cooldown as well: with a
        // cooldown of 500, the definition waits another 500 ticks either way.
        definition->cooldownCount = 0;
        if (CApplication::RandomInt(100) <= definition->chance) Start(definition);
    }
}

// Serves both as a condition for starting and, in UpdateActive, for staying alive. Without a host
// or map it answers false, which ends the running disasters at the next check.
bool CDisasterManager::RequiredBuildingPresent(const CDisasterDefinition& definition) const {
    CWorldHost* host = FindWorldHost(app);
    const CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
    if (map == nullptr) return false;
    if (definition.requiredBuilding == kDisasterAnyBuilding)
        return map->CountBuildingsOfOwner(kOwnerPlayer) > 0;
    return map->CountPlayerBuildingsOfType(definition.requiredBuilding) > 0;
}

bool CDisasterManager::Start(CDisasterDefinition* definition) {
    if (definition == nullptr) return false;
    // Being at the limit counts as success, so true doesn't prove that a disaster was started.
    // Without a descriptor there is no limit.
    if (levelInfo != nullptr && active.count >= levelInfo->maxDisasters) return true;
    CDisaster* disaster = NewDisaster(definition);
    if (disaster == nullptr) return false;
    // Listed before it starts, so that a full list cannot leave a started drought's cut behind.
    if (!active.Add(disaster)) {
        delete disaster;
        return false;
    }
    if (!disaster->Start()) {
        // The new disaster is still the last entry. It is dropped without End, so a failed start
        // posts no end message.
        active.RemoveAt(active.count - 1);
        delete disaster;
        return false;
    }
    // NewDisaster has already refused unknown kinds, so the kind is a valid index here. Only a
    // disaster that really started is counted.
    const int32_t stat = kStartStats[definition->kind];
    if (stat >= 0 && disaster->host != nullptr) disaster->host->AddStat(stat, 1);
    return true;
}

// The host is looked up anew for each disaster and may be null; the object is still made then, and
// its Start fails.
CDisaster* CDisasterManager::NewDisaster(CDisasterDefinition* definition) const {
    CWorldHost* host = FindWorldHost(app);
    switch (definition->kind) {
        case kDisasterDrought:
            return new (std::nothrow) CDrought(host, app, definition);
        case kDisasterFamine:
            return new (std::nothrow) CFamine(host, app, definition);
        case kDisasterPlague:
            return new (std::nothrow) CPlague(host, app, definition);
        case kDisasterBanditRaid:
            return new (std::nothrow) CBanditRaid(host, app, definition);
        case kDisasterTornado:
            return new (std::nothrow) CTornado(host, app, definition);
        case kDisasterFire:
            return new (std::nothrow) CFire(host, app, definition);
        default:
            return nullptr;
    }
}

CDisasterDefinition* CDisasterManager::FindDefinition(int32_t kind) const {
    if (levelInfo == nullptr) return nullptr;
    for (CDisasterDefinition* definition : levelInfo->disasters) {
        if (definition->kind == kind) return definition;
    }
    return nullptr;
}

int32_t CDisasterManager::CountActive(int32_t kind) const {
    int32_t count = 0;
    for (const CDisaster* disaster : active) {
        if (disaster->definition->kind == kind) ++count;
    }
    return count;
}

bool CDisasterManager::IsTornadoOrFireActive() const {
    return CountActive(kDisasterTornado) > 0 || CountActive(kDisasterFire) > 0;
}

bool CDisasterManager::IsDroughtOrFamineActive() const {
    return CountActive(kDisasterDrought) > 0 || CountActive(kDisasterFamine) > 0;
}

// The record holds rollCount, checkCount, one cooldown per definition, the number of active
// disasters, and for each its kind followed by its own data. Reading and writing share the first
// part, so a change of order must be made for both directions.
bool CDisasterManager::Serialize(CStream* stream, bool saving) {
    if (levelInfo == nullptr) return false;
    Serializer serializer{stream, true, saving};
    serializer.Int(&rollCount);
    serializer.Int(&checkCount);
    // No count is stored for the cooldowns: the level must list the same definitions in the same
    // order when the record is read.
    for (CDisasterDefinition* definition : levelInfo->disasters)
        serializer.Int(&definition->cooldownCount);
    if (!saving) return ReadActive(serializer);
    int32_t count = active.count;
    serializer.Int(&count);
    for (CDisaster* disaster : active) {
        // The kind comes first because ReadActive needs it to choose the class before the rest can
        // be read. It also leads back to the definition, through FindDefinition.
        serializer.Int(&disaster->definition->kind);
        if (!disaster->Serialize(serializer)) return false;
    }
    return serializer.ok;
}

bool CDisasterManager::ReadActive(Serializer& serializer) {
    // Deletes without End, so the replaced disasters post no messages and hand no rate back.
    active.DeleteAll();
    int32_t count = 0;
    serializer.Int(&count);
    // Every record takes bytes of the stream, so a count larger than the stream holds fails at its end.
    if (!serializer.ok || count < 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t kind = -1;
        serializer.Int(&kind);
        CDisasterDefinition* definition = serializer.ok ? FindDefinition(kind) : nullptr;
        CDisaster* disaster = definition != nullptr ? NewDisaster(definition) : nullptr;
        if (disaster == nullptr) return false;
        // Added before its record is read: if that read fails, the list already owns the disaster.
        // A failed load leaves the entries read so far in place.
        if (!active.Add(disaster)) {
            delete disaster;
            return false;
        }
        if (!disaster->Serialize(serializer)) return false;
    }
    // Counters outside their cycles would only delay the next check or roll; keep them in range.
    if (checkCount < 0 || checkCount >= kCheckInterval) checkCount = 0;
    // A count equal to the interval is kept and leads to a roll on the next tick.
    if (rollCount < 0 || rollCount > levelInfo->rollInterval) rollCount = 0;
    return true;
}
