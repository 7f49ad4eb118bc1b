/*
 * Saves and loads a character's record with the same code for both directions: the serializer
 * either writes a field or fills it. The order of the calls is therefore the layout of the record,
 * and moving one makes existing saves unreadable. State comes first, then the links to buildings,
 * the path, the AI controller and the homeless time. Links are stored as indices into the map's
 * building list, so that list must be filled, in the same order, before characters are loaded.
 * After loading, counters are clamped.
 */
#include <algorithm>
#include <new>

#include "engine/core/Serializer.h"
#include "engine/graphics/ImageResource.h"
#include "game/map/GameMap.h"
#include "game/world/BehaviourTable.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"

namespace {

// Returns -1 for null, for a building not in the list and for one beyond the range of the 16-bit
// field.
int16_t IndexOf(const CDynArray<CMapBuilding*>& list, const CBuilding* building) {
    if (building == nullptr) return -1;
    for (int32_t i = 0; i < list.count && i <= INT16_MAX; ++i) {
        if (list.items[i] == building) return static_cast<int16_t>(i);
    }
    return -1;
}

// The index comes from the save, so one outside the list, like the -1 for no building, gives null.
CBuilding* BuildingAt(const CGameMap* map, int16_t index) {
    if (map == nullptr || index < 0 || index >= map->buildings.count) return nullptr;
    return dynamic_cast<CBuilding*>(map->buildings.items[index]);
}

// Pixel fields are saved whole; the record is read back into 24.8.
void WholePixels(Serializer& serializer, int32_t* value) {
    // The fraction is lost: 25700 is saved as 100 and read back as 25600.
    auto pixels = static_cast<int16_t>(*value >> 8);
    serializer.Short(&pixels);
    if (!serializer.writing) *value = int32_t{pixels} * 256;
}

// A signed byte holds the pixels, so sizes from 0 to 127 survive; a negative byte is read as zero.
void SmallPixels(Serializer& serializer, int32_t* value) {
    auto pixels = static_cast<int8_t>(*value >> 8);
    serializer.Char(&pixels);
    if (!serializer.writing) *value = std::max<int32_t>(pixels, 0) * 256;
}

void ShortField(Serializer& serializer, int32_t* value) {
    auto narrow = static_cast<int16_t>(*value);
    serializer.Short(&narrow);
    if (!serializer.writing) *value = narrow;
}

}  // namespace

bool CCharacter::Serialize(CStream* stream, bool saving) {
    Serializer serializer{stream, true, saving};
    // Each step starts where the one before stopped reading, so the first failure must end the
    // load.
    if (!SerializeState(serializer) || !SerializeLinks(serializer)) return false;
    if (!SerializePath(serializer) || !SerializeAi(serializer)) return false;
    serializer.Short(&homelessTime);
    if (!serializer.ok) return false;
    if (!saving) {
        KeepInRange();
        // A corpse this far gone no longer belongs on the map, so loading takes it off again.
        if (dead != 0 && corpseTime <= kCorpseUnlinkTime) {
            if (CGameMap* map = Map()) map->UnlinkCharacter(this);
        }
    }
    return true;
}

bool CCharacter::SerializeState(Serializer& serializer) {
    serializer.Int(&frameTime);
    serializer.Char(&baseFrame);
    serializer.Char(&frame);
    serializer.Int(&frameRate);
    for (int32_t f = 0; f < kFacingCount; ++f) {
        serializer.Char(&curAnchorX[f]);
        serializer.Char(&curAnchorY[f]);
    }
    ShortField(serializer, &targetX);
    ShortField(serializer, &targetY);
    serializer.Int(&targetSignTime);
    serializer.Int(&targetSignStep);
    serializer.Char(&anim);
    serializer.Char(&facing);
    serializer.Short(&healthBarWidth);
    serializer.Int(&idleTime);
    serializer.Int(&alpha);
    serializer.Int(&upkeepTimer);
    serializer.Char(&hunger);
    ShortField(serializer, &lastRevealX);
    ShortField(serializer, &lastRevealY);
    serializer.UChar(&revealStamp);
    // The flag passes through a bool, so a non-zero value comes back as 1.
    bool isDead = dead != 0;
    serializer.Bool(&isDead);
    dead = isDead ? 1 : 0;
    serializer.Short(&corpseTime);
    serializer.Char(&homeSearchCount);
    WholePixels(serializer, &bounds.x);
    WholePixels(serializer, &bounds.y);
    SmallPixels(serializer, &bounds.w);
    SmallPixels(serializer, &bounds.h);
    serializer.Short(&age);
    serializer.Short(&fleeTimer);
    serializer.Short(&autoAttackTimer);
    WholePixels(serializer, &calmPos.x);
    WholePixels(serializer, &calmPos.y);
    bool seen = bubbleSeen != 0;
    serializer.Bool(&seen);
    bubbleSeen = seen ? 1 : 0;
    serializer.Int(&health);
    if (!serializer.ok) return false;
    // An animation or facing outside the tables would index past the type's records.
    return serializer.writing ||
           (anim >= 0 && anim < kCharacterAnimKindCount && facing >= 0 && facing < kFacingCount);
}

bool CCharacter::SerializeLinks(Serializer& serializer) {
    CGameMap* map = Map();
    int16_t homeIndex = map != nullptr ? IndexOf(map->buildings, home) : -1;
    int16_t jobIndex = map != nullptr ? IndexOf(map->buildings, job) : -1;
    serializer.Short(&homeIndex);
    serializer.Short(&jobIndex);
    if (!serializer.ok) return false;
    if (!serializer.writing) {
        // The buildings keep their own lists of residents and workers in their records.
        home = BuildingAt(map, homeIndex);
        job = BuildingAt(map, jobIndex);
    }
    return true;
}

bool CCharacter::SerializePath(Serializer& serializer) {
    int8_t present = path != nullptr ? 1 : 0;
    serializer.Char(&present);
    if (!serializer.ok) return false;
    if (serializer.writing) return present == 0 || path->Serialize(serializer);
    if (present == 0) {
        path.reset();
        return true;
    }
    CGameMap* map = Map();
    if (map == nullptr) return false;
    // The new mover is read completely before it replaces the old path, so a failed read leaves
    // the character's path as it was.
    auto mover = std::make_unique<CPathMover>(app, this, map);
    if (!mover->Serialize(serializer)) return false;
    path = std::move(mover);
    return true;
}

bool CCharacter::SerializeAi(Serializer& serializer) {
    int8_t present = ai != nullptr ? 1 : 0;
    serializer.Char(&present);
    if (!serializer.ok) return false;
    if (serializer.writing) return present == 0 || ai->Serialize(serializer);
    if (present == 0) {
        delete ai;
        ai = nullptr;
        return true;
    }
    // Only 0 and 1 are written, so another value means that the record is out of step.
    if (present != 1) return false;
    if (ai == nullptr) {
        ai = new (std::nothrow) CCharacterAI(this);
        if (ai == nullptr) return false;
        // A new controller gets the behaviours of the character's type before its record is read;
        // an existing one keeps those it has.
        if (CBehaviourTable* behaviours = Behaviours()) behaviours->AssignBehaviours(type, ai);
    }
    ai->character = this;
    return ai->Serialize(serializer);
}

// Runs after all fields are read, because homelessTime is the last of them.
void CCharacter::KeepInRange() {
    // A saved game is outside input: counters that each tick steps must stay where a step cannot overflow.
    // Every value a running game writes lies inside these bounds, so a record still saves as it was read.
    constexpr int32_t kCounterLimit = 1 << 24;
    frameRate = std::clamp(frameRate, 0, 256);
    frameTime = std::clamp(frameTime, 0, CImageResource::kMaxFrames * 256);
    targetSignTime = std::clamp(targetSignTime, kSignHidden, 0);
    // 65280 is 255 * 256, or 255 whole units of 24.8 in either direction.
    targetSignStep = std::clamp(targetSignStep, -65280, 65280);
    idleTime = std::clamp(idleTime, 0, kCounterLimit);
    alpha = std::clamp(alpha, 0, kOpaque);
    upkeepTimer = std::clamp(upkeepTimer, -kUpkeepInterval, kUpkeepInterval);
    // One above the limit is still a legal value and must survive loading.
    hunger = std::clamp<int8_t>(hunger, 0, kHungerLimit + 1);
    homelessTime = std::clamp<int16_t>(homelessTime, 0, kMaxHomelessTime);
    age = std::clamp<int16_t>(age, 0, kMaxAge);
    health = std::clamp(health, -kCounterLimit, kCounterLimit);
}
