/*
 * Builds a level's disaster schedule step by step: AddDisaster appends a definition, and the
 * setter calls after it fill in that newest one, which they find through Last or LastOfKind. The
 * calls for one disaster therefore have to come between its own AddDisaster and the next, because
 * the setters cannot reach an earlier definition again. Percentages, counts and radii are stored
 * as given, without a range check.
 */
#include "game/common/LevelInfo.h"

#include "game/common/DisasterKind.h"

namespace {

// The factor behind all the second-to-tick conversions here: 20 seconds become 660 ticks. The
// product is a 32-bit integer, so a time above 65,075,262 seconds would overflow.
constexpr int32_t kTicksPerSecond = 33;

}  // namespace

// Looked up afresh by each setter, so no separate "current disaster" has to be kept in step with
// the list. The list keeps ownership, and callers must test for null because a level may have no
// disasters yet.
CDisasterDefinition* LevelInfo::Last() {
    return disasters.count > 0 ? disasters[disasters.count - 1] : nullptr;
}

// The kind test keeps a misplaced call from touching a foreign definition: a tornado setter called
// while a fire is last gets null and changes nothing.
CDisasterDefinition* LevelInfo::LastOfKind(int32_t kind) {
    CDisasterDefinition* last = Last();
    return last != nullptr && last->kind == kind ? last : nullptr;
}

// Writes to the level itself, so unlike the other setters it may come before the first
// AddDisaster.
void LevelInfo::SetDisasterLimits(int32_t count, int32_t seconds) {
    maxDisasters = count;
    rollInterval = seconds * kTicksPerSecond;
}

// After a false result the previous definition is still the last one, so setters called next would
// overwrite its values. A caller should stop there.
bool LevelInfo::AddDisaster(int32_t kind) {
    return disasters.AddNew(kind) != nullptr;
}

void LevelInfo::SetDisasterCooldown(int32_t seconds) {
    if (CDisasterDefinition* d = Last()) d->cooldown = seconds * kTicksPerSecond;
}

void LevelInfo::SetDisasterChance(int32_t percent) {
    if (CDisasterDefinition* d = Last()) d->chance = percent;
}

void LevelInfo::SetDisasterBuilding(int32_t buildingType) {
    if (CDisasterDefinition* d = Last()) d->requiredBuilding = buildingType;
}

void LevelInfo::SetDisasterStartMessage(const char* text) {
    if (CDisasterDefinition* d = Last()) d->startMessage = text;
}

void LevelInfo::SetDisasterEndMessage(const char* text) {
    if (CDisasterDefinition* d = Last()) d->endMessage = text;
}

void LevelInfo::SetDisasterDuration(int32_t seconds) {
    if (CDisasterDefinition* d = Last()) d->duration = seconds * kTicksPerSecond;
}

void LevelInfo::SetDisasterValues(int32_t first, int32_t second) {
    if (CDisasterDefinition* d = Last()) {
        d->value1 = first;
        d->value2 = second;
    }
}

void LevelInfo::SetDisasterDamageInterval(int32_t seconds) {
    if (CDisasterDefinition* d = Last()) d->damageInterval = seconds * kTicksPerSecond;
}

void LevelInfo::SetDisasterDamage(int32_t amount) {
    if (CDisasterDefinition* d = Last()) d->damage = amount;
}

void LevelInfo::SetDroughtValue(int32_t value) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterDrought)) d->droughtPercent = value;
}

void LevelInfo::SetFamineValue(int32_t value) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterFamine)) d->faminePercent = value;
}

void LevelInfo::SetPlagueValue(int32_t value) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterPlague)) d->plaguePercent = value;
}

void LevelInfo::SetBanditCountMin(int32_t count) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterBanditRaid)) d->banditMin = count;
}

void LevelInfo::SetBanditCountMax(int32_t count) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterBanditRaid)) d->banditMax = count;
}

// A missing raid short-circuits to true, so the point is dropped and still counts as success; the
// result cannot tell a caller that the point was ignored.
bool LevelInfo::AddBanditSpawnPoint(int32_t cellX, int32_t cellY) {
    CDisasterDefinition* d = LastOfKind(kDisasterBanditRaid);
    return d == nullptr || d->spawnPoints.AddNew(DisasterSpawnPoint{cellX, cellY}) != nullptr;
}

// Types are kept in 8 bits, so the number must lie between -128 and 127 to survive the cast. A
// missing raid gives true here as well.
bool LevelInfo::AddBanditTarget(int32_t buildingType) {
    CDisasterDefinition* d = LastOfKind(kDisasterBanditRaid);
    return d == nullptr || d->targetTypes.Add(static_cast<int8_t>(buildingType));
}

void LevelInfo::SetTornadoTurnInterval(int32_t seconds) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterTornado)) d->turnInterval = seconds * kTicksPerSecond;
}

void LevelInfo::SetTornadoSpeed(int32_t value) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterTornado)) d->tornadoSpeed = value;
}

void LevelInfo::SetTornadoPropChance(int32_t percent) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterTornado)) d->propChance = percent;
}

void LevelInfo::SetTornadoPropInterval(int32_t seconds) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterTornado)) d->propInterval = seconds * kTicksPerSecond;
}

void LevelInfo::SetTornadoRadius(int32_t value) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterTornado)) d->tornadoRadius = value;
}

void LevelInfo::SetFireMaxIntensity(int32_t value) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterFire)) d->fireMaxStrength = value;
}

void LevelInfo::SetFireGrowthInterval(int32_t seconds) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterFire)) d->fireGrowInterval = seconds * kTicksPerSecond;
}

void LevelInfo::SetFireSpreadInterval(int32_t seconds) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterFire)) d->fireSpreadInterval = seconds * kTicksPerSecond;
}

void LevelInfo::SetFireSpreadRadius(int32_t value) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterFire)) d->fireSpreadRadius = value;
}

void LevelInfo::SetFireExtraValue(int32_t value) {
    if (CDisasterDefinition* d = LastOfKind(kDisasterFire)) d->fireExtraValue = value;
}
