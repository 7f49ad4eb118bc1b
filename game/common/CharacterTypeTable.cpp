/*
 * Builds the table of character types from constant rows and translates between a type's index,
 * its key and the hash of that key. CreateCharacterTypes copies each row into a new record: plain
 * values first, then texts, brain and action names, and animations, stopping at the first failure.
 * ScaleCharacterTypes must then run once, as it brings the distances to the device and derives the
 * squared threat radius that creation leaves at its default. Keys and rows are found by position
 * alone, so compile-time checks tie both to the numbering in CharacterTypes.inc.
 */
#include "game/common/CharacterTypeTable.h"

#include <array>
#include <iterator>
#include <new>
#include <span>

#include "engine/core/HashName.h"

namespace {

// clang-format off
// Level files, scripts and saved play states name character types by the hash of these keys, in index order.
constexpr const char* kKeys[kCharacterTypeCount] = {
#define DV_CHARACTER_TYPE(index, constant, key) key,
#include "game/common/CharacterTypes.inc"
#undef DV_CHARACTER_TYPE
};

// Each line of the list expands to one comparison with a running position, so a gap, a repeat or a
// swapped line makes the result false. The keys and rows are indexed by position while the
// constants carry the written number, and the two must agree for a constant to reach its own row.
constexpr bool IndexesInOrder() {
    int32_t position = 0;
#define DV_CHARACTER_TYPE(index, constant, key) \
    if ((index) != position++) return false;
#include "game/common/CharacterTypes.inc"
#undef DV_CHARACTER_TYPE
    return true;
}
static_assert(IndexesInOrder(), "CharacterTypes.inc numbers its types by their line");

// The bytes that are 1 among the type's flags; every other flag byte is 0.
enum : uint8_t {
    // The bits are combined in TypeRow::flags and unpacked into separate bytes by FillValues.
    kTable = 1 << 0,
    kHome = 1 << 1,
    kJob = 1 << 2,
    kFlee = 1 << 3,
    kDrunk = 1 << 4,
    kWagonFlag = 1 << 5,
    kPrey = 1 << 6,
};

constexpr int32_t kHalf = 128;  // contactFactor 0.5
constexpr int32_t kOne = 256;   // contactFactor 1.0

// A null spriteSet means the type lacks the animation. Otherwise frames is both the length of one
// direction's run and the stride between directions: with 4, the facings start at 0, 4, 8 and so
// on up to 28.
struct AnimRow {
    const char* spriteSet = nullptr;
    uint8_t frames = 0;
    std::span<const int8_t> firstFrames = {};  // overrides of direction x frames, one per facing
};
using AnimSet = AnimRow[kCharacterAnimKindCount];

// Even facings share one run and odd facings another. The starts are those facings 6 and 7 would
// have at 3 frames each (6 * 3 = 18, 7 * 3 = 21), which is why the anchor list names just these
// two facings for the bandits' falls.
constexpr int8_t kFallEvenOdd18[] = {18, 21, 18, 21, 18, 21, 18, 21};
// The same sharing, with the starts of facings 4 and 5 (4 * 3 = 12, 5 * 3 = 15); the deputy_fall
// anchors are listed for those two.
constexpr int8_t kFallEvenOdd12[] = {12, 15, 12, 15, 12, 15, 12, 15};
// For a still pose borrowed from a walk set with 4 frames per direction. The pose has a frame
// count of 1, so without the override the facings would start at 0 to 7 and most would show a
// picture of the wrong direction.
constexpr int8_t kStillOf4[] = {0, 4, 8, 12, 16, 20, 24, 28};
// As above, for a walk set with 3 frames per direction.
constexpr int8_t kStillOf3[] = {0, 3, 6, 9, 12, 15, 18, 21};
constexpr int8_t kProspectorIdle[] = {6, 1, 6, 1, 6, 1, 6, 1};
constexpr int8_t kChickenFall[] = {4, 4, 4, 4, 4, 4, 4, 4};
constexpr AnimRow kNoAnim = {};

// idle, walk, fight, fall, get up
constexpr AnimSet kBanditMaleAnims = {{"banditmale_idle", 1}, {"banditmale_walk", 4}, {"banditmale_fight", 2},
                                      {"banditmale_fall", 3, kFallEvenOdd18}, kNoAnim};
constexpr AnimSet kBanditFemAnims = {{"banditfem_idle", 1}, {"banditfem_walk", 4}, {"banditfem_fight", 2},
                                     {"banditfem_fall", 3, kFallEvenOdd18}, kNoAnim};
constexpr AnimSet kGunslingerAnims = {{"gunslinger_idle", 1}, {"gunslinger_walk", 4}, {"gunslinger_fight", 2},
                                      {"gunslinger_fall", 3}, kNoAnim};
constexpr AnimSet kCivMaleAnims = {{"civmale_idle", 1}, {"civmale_walk", 4}, {"civmale_fight", 4}, kNoAnim, kNoAnim};
constexpr AnimSet kCivFemAnims = {{"civfem_idle", 1}, {"civfem_walk", 4}, {"civfem_fight", 4}, kNoAnim, kNoAnim};
constexpr AnimSet kSettlerMaleAnims = {{"settlermale_idle", 1}, {"settlermale_walk", 4}, kNoAnim, kNoAnim, kNoAnim};
constexpr AnimSet kSettlerFemAnims = {{"settlerfem_idle", 1}, {"settlerfem_walk", 4}, kNoAnim, kNoAnim, kNoAnim};
constexpr AnimSet kSheriffAnims = {{"sheriff_idle", 1}, {"sheriff_walk", 4}, {"sheriff_fight", 2},
                                   {"sheriff_fall", 3}, kNoAnim};
constexpr AnimSet kDeputyAnims = {{"deputy_idle", 1}, {"deputy_walk", 4}, {"deputy_fight", 2},
                                  {"deputy_fall", 3, kFallEvenOdd12}, kNoAnim};
// Idle and walk name the same sprite set; idle holds the first walk frame of each direction.
constexpr AnimSet kWagonAnims = {{"wagon_walk", 1, kStillOf4}, {"wagon_walk", 4}, kNoAnim, kNoAnim, kNoAnim};
constexpr AnimSet kMayorAnims = {{"mayor_idle", 1}, {"mayor_walk", 4}, kNoAnim, kNoAnim, kNoAnim};
constexpr AnimSet kDrunkAnims = {{"drunk_idle", 1}, {"drunk_walk", 4}, {"drunk_fight", 4}, {"drunk_fall", 4},
                                 {"drunk_getup", 4}};
constexpr AnimSet kMadRussianAnims = {{"madrussian_walk", 1, kStillOf4}, {"madrussian_walk", 4}, kNoAnim, kNoAnim,
                                      kNoAnim};
constexpr AnimSet kProspectorAnims = {{"prospector_idle", 1, kProspectorIdle}, {"prospector_walk", 4},
                                      {"prospector_fight", 4}, kNoAnim, kNoAnim};
constexpr AnimSet kChickenAnims = {{"chicken_idle", 1}, {"chicken_walk", 2}, kNoAnim,
                                   {"chicken_fall", 1, kChickenFall}, kNoAnim};
// The count of 0 for rabbit_fall makes each facing start at d * 0 = 0, so all of them show the
// set's first frame and its single anchor entry covers them all.
constexpr AnimSet kRabbitAnims = {{"rabbit_walk", 1, kStillOf3}, {"rabbit_walk", 3}, kNoAnim, {"rabbit_fall", 0},
                                  kNoAnim};

using Names = std::span<const char* const>;

// The order of names in these lists carries over to the type's actionNames.
constexpr const char* kMoveAttack[] = {"move", "attack"};
constexpr const char* kGunslingerActions[] = {"move", "attack", "awaitorders", "pickup"};
constexpr const char* kCivilianActions[] = {"move", "build", "repair", "pickup", "reform", "fightfire", "awaitorders"};
constexpr const char* kSettlerActions[] = {"move", "build", "pickup", "repair", "fightfire", "awaitorders"};
constexpr const char* kSheriffActions[] = {"move", "arrest", "reform", "attack", "pickup", "fightfire", "awaitorders"};
constexpr const char* kDeputyActions[] = {"reform", "move", "attack", "arrest", "pickup", "fightfire", "awaitorders"};
constexpr const char* kCrookedDeputyActions[] = {"reform", "move", "attack"};
constexpr const char* kWagonActions[] = {"move", "build"};
constexpr const char* kMayorActions[] = {"move", "build", "repair", "fightfire", "pickup", "reform", "awaitorders"};
constexpr const char* kMayor2Actions[] = {"move", "build", "repair", "fightfire", "pickup"};
constexpr const char* kVillainActions[] = {"move", "build", "repair"};
constexpr const char* kMoveOnly[] = {"move"};
constexpr const char* kMoveAwait[] = {"move", "awaitorders"};
// An empty span: the loop in FillType appends nothing and the type is still complete.
constexpr Names kNoActions;

// The actions span and the animations reference point into the constants above and copy nothing,
// so whatever a row names must have static lifetime. The texts are copied when a type is filled.
struct TypeRow {
    const char* displayName;
    int8_t sex;
    const char* brain;
    int16_t hireCost, maxHealth, damage;
    // In 1/256 ticks: 2112 is 8.25 ticks and 8448 is 33.
    int32_t attackInterval;
    int16_t attackRange, threatRadius, revealRadius;
    int32_t walkSpeed;
    int16_t upkeepGold, upkeepFood, population;
    uint8_t flags;
    int32_t contactFactor;
    Names actions;
    const char* portrait;
    const AnimSet& animations;
};

// name, sex, brain | hire, health, damage, attack interval | attack range, threat, reveal | walk speed |
// upkeep gold, food, population | flags | contact | actions, portrait, animations
constexpr TypeRow kTypes[] = {
    {"Bandit", 1, "bandit", 0, 70, 1, 2541, 210, 250, 260, 20480, 0, 0, 0, kDrunk, kHalf,
     kMoveAttack, "banditmale_portrait", kBanditMaleAnims},
    {"Bandit", 2, "bandit", 0, 80, 4, 5082, 240, 260, 270, 20480, 0, 0, 0, kDrunk, kHalf,
     kMoveAttack, "banditfem_portrait", kBanditFemAnims},
    {"Gunslinger", 1, "combat", 75, 65, 3, 2112, 220, 250, 300, 20480, 0, 0, 0, kDrunk, kHalf,
     kGunslingerActions, "gunslinger_portrait", kGunslingerAnims},
    {"Male Citizen", 1, "civilian", 0, 1, 1, 0, 75, 100, 320, 20480, 0, 1, 1, kJob | kFlee | kDrunk, kHalf,
     kCivilianActions, "civmale_portrait", kCivMaleAnims},
    {"Female Citizen", 2, "civilian", 0, 1, 1, 0, 75, 100, 320, 20480, 0, 1, 1, kJob | kFlee, kHalf,
     kCivilianActions, "civfemale_portrait", kCivFemAnims},
    {"Male Citizen", 1, "civilian", 0, 1, 1, 0, 75, 100, 320, 20480, 0, 0, 1, kJob | kFlee, kHalf,
     kCivilianActions, "civmale_portrait", kCivMaleAnims},
    {"Female Citizen", 2, "civilian", 0, 1, 1, 0, 75, 100, 320, 20480, 0, 0, 1, kJob | kFlee, kHalf,
     kCivilianActions, "civfemale_portrait", kCivFemAnims},
    {"Male Settler", 1, "settler", 0, 1, 1, 0, 75, 100, 300, 23040, 0, 1, 1, kTable | kHome | kFlee | kDrunk, kHalf,
     kSettlerActions, "settlermale_portrait", kSettlerMaleAnims},
    {"Female Settler", 2, "settler", 0, 1, 1, 0, 75, 100, 300, 23040, 0, 1, 1, kTable | kHome | kFlee | kDrunk, kHalf,
     kSettlerActions, "settlerfemale_portrait", kSettlerFemAnims},
    {"Male Settler", 1, "settler", 0, 1, 1, 0, 75, 100, 300, 23040, 0, 0, 1, kFlee | kDrunk, kHalf,
     kSettlerActions, "settlermale_portrait", kSettlerMaleAnims},
    {"Female Settler", 2, "settler", 0, 1, 1, 0, 75, 100, 300, 23040, 0, 0, 1, kFlee | kDrunk, kHalf,
     kSettlerActions, "settlerfemale_portrait", kSettlerFemAnims},
    {"Sheriff", 1, "combat", 150, 200, 2, 1683, 240, 260, 320, 30720, 0, 1, 0, kDrunk, kHalf,
     kSheriffActions, "sheriff_portrait", kSheriffAnims},
    {"Deputy", 1, "combat", 100, 150, 3, 4224, 250, 260, 310, 20480, 0, 1, 0, kDrunk, kHalf,
     kDeputyActions, "deputy_portrait", kDeputyAnims},
    {"Crooked Deputy", 1, "combat", 100, 115, 2, 4224, 250, 260, 310, 20480, 0, 0, 0, kDrunk, kHalf,
     kCrookedDeputyActions, "deputy_portrait", kDeputyAnims},
    {"Covered Wagon", 1, "none", 0, 1, 1, 0, 75, 100, 330, 20480, 0, 0, 0, kDrunk | kWagonFlag, kOne,
     kWagonActions, "wagon_portrait", kWagonAnims},
    {"Sheriff", 1, "combat", 150, 300, 3, 1683, 280, 310, 320, 24320, 0, 0, 0, kDrunk, kHalf,
     kSheriffActions, "sheriff_portrait", kSheriffAnims},
    {"Deputy", 1, "combat", 100, 320, 5, 4224, 290, 310, 360, 20480, 0, 0, 0, kDrunk, kHalf,
     kDeputyActions, "deputy_portrait", kDeputyAnims},
    {"Mayor", 1, "civilian", 100, 1, 1, 0, 75, 100, 300, 20480, 0, 1, 1, kFlee, kHalf,
     kMayorActions, "mayor_portrait", kMayorAnims},
    {"Drunk", 1, "drunk", 0, 25, 5, 8448, 150, 300, 200, 8960, 2, 1, 1, kDrunk, kHalf,
     kNoActions, "drunk_portrait", kDrunkAnims},
    {"Mayor", 1, "civilian", 100, 1, 1, 0, 75, 100, 300, 20480, 0, 0, 1, kFlee, kHalf,
     kMayor2Actions, "mayor_portrait", kMayorAnims},
    {"Villain", 1, "civilian", 0, 1, 1, 0, 75, 100, 300, 20480, 0, 0, 0, 0, kHalf,
     kVillainActions, "madrussian_portrait", kMadRussianAnims},
    {"Prospector", 1, "civilian", 0, 1, 1, 0, 75, 100, 300, 20480, 0, 1, 1, kJob | kFlee, kHalf,
     kCivilianActions, "prospector_portrait", kProspectorAnims},
    {"Bandit", 1, "bandit", 0, 55, 5, 8448, 280, 310, 320, 20480, 0, 0, 0, kDrunk, kHalf,
     kMoveAttack, "banditmale_portrait", kBanditMaleAnims},
    {"Bandit", 2, "bandit", 0, 65, 5, 8448, 280, 300, 320, 20480, 0, 0, 0, kDrunk, kHalf,
     kMoveAttack, "banditfem_portrait", kBanditFemAnims},
    {"Disguised Bandit", 1, "combat", 0, 230, 3, 1683, 250, 300, 310, 20480, 0, 0, 0, kDrunk, kHalf,
     kGunslingerActions, "banditmale_portrait", kBanditMaleAnims},
    {"Disguised Bandit", 2, "combat", 0, 250, 7, 4224, 250, 300, 310, 20480, 0, 0, 0, kDrunk, kHalf,
     kGunslingerActions, "banditfem_portrait", kBanditFemAnims},
    {"Chicken", 0, "smallanimal", 0, 1, 0, 0, 0, 150, 50, 7680, 0, 0, 0, kFlee | kDrunk | kPrey, kHalf,
     kMoveOnly, "chicken_portrait", kChickenAnims},
    {"Rabbit", 0, "smallanimal", 0, 1, 0, 0, 0, 100, 10, 12800, 0, 0, 0, kFlee | kDrunk | kPrey, kHalf,
     kMoveOnly, "rabbit_portrait", kRabbitAnims},
    {"Rabbit", 0, "smallanimal", 0, 40, 0, 0, 0, 100, 80, 23040, 0, 0, 0, kDrunk, kHalf,
     kMoveAwait, "rabbit_portrait", kRabbitAnims},
    {"Rabbit", 0, "bandit", 0, 40, 1, 2541, 180, 250, 260, 12800, 0, 0, 0, kDrunk, kHalf,
     kMoveAttack, "rabbit_portrait", kRabbitAnims},
    {"Chicken", 0, "smallanimal", 0, 40, 0, 0, 0, 100, 80, 30720, 0, 0, 0, kDrunk, kHalf,
     kMoveAwait, "chicken_portrait", kChickenAnims},
    {"Disguised Bandit", 2, "combat", 0, 250, 7, 4224, 250, 300, 310, 20480, 0, 0, 0, kDrunk, kHalf,
     kGunslingerActions, "banditfem_portrait", kBanditFemAnims},
};
// A row too few would make CreateCharacterTypes read past the end of the array, and a row too many
// would never be used. The check sees the count, not the order, so a new row has to be placed at
// its type's index by hand.
static_assert(std::size(kTypes) == kCharacterTypeCount, "one row per type");

// clang-format on

constexpr int32_t kGold = 0;
// Positions in the resource-indexed arrays of CharacterType. The rows have no column for wood or
// water, so those entries keep their default of 0.
constexpr int32_t kFood = 2;
constexpr int32_t kPeople = 4;

// An empty target after the assignment counts as failure, so a row with an empty display name or
// portrait would make the whole creation fail.
bool SetText(CHeapString& target, const char* text) {
    target = text;
    return !target.IsEmpty();
}

// The list owns the string once Add succeeds. Until then it belongs to this function, which
// deletes it when the text came out empty or the list could not take it.
bool AppendName(COwningArray<CHeapString>& list, const char* name) {
    auto* text = new (std::nothrow) CHeapString(name);
    if (text == nullptr) return false;
    if (!text->IsEmpty() && list.Add(text)) return true;
    delete text;
    return false;
}

// A row without a sprite set is a success and leaves the defaults. The animation must be fresh,
// because the pointer is overwritten without deleting an earlier string. On failure a string
// already made stays with the animation, whose destructor deletes it.
bool FillAnimation(CharacterAnimation& animation, const AnimRow& row) {
    if (row.spriteSet == nullptr) return true;
    animation.spriteSet = new (std::nothrow) CHeapString(row.spriteSet);
    if (animation.spriteSet == nullptr || animation.spriteSet->IsEmpty()) return false;
    animation.framesPerDirection = row.frames;
    // The regular layout is written for all facings first and the overrides replace it afterwards;
    // in the other order they would be lost. The largest regular start, 7 * 4 = 28, fits the
    // signed byte.
    for (int32_t d = 0; d < kFacingCount; ++d)
        animation.firstFrame[d] = static_cast<int8_t>(d * row.frames);
    for (size_t d = 0; d < row.firstFrames.size(); ++d)
        animation.firstFrame[d] = row.firstFrames[d];
    return true;
}

// Leaves two numbers alone: index, which CreateCharacterTypes sets, and threatRadiusSq, which
// stays at 10000 until ScaleCharacterTypes computes it.
void FillValues(CharacterType& type, const TypeRow& row) {
    // Comparing with 0 turns any bit into exactly 0 or 1; kPrey alone would be 64. Flags absent
    // from the row are written as 0 too, which matters for mayFlee and mayTurnDrunk, as both
    // default to 1.
    type.tableFlag = (row.flags & kTable) != 0;
    type.seeksHome = (row.flags & kHome) != 0;
    type.seeksJob = (row.flags & kJob) != 0;
    type.mayFlee = (row.flags & kFlee) != 0;
    type.mayTurnDrunk = (row.flags & kDrunk) != 0;
    type.isWagon = (row.flags & kWagonFlag) != 0;
    type.isPrey = (row.flags & kPrey) != 0;
    type.sex = row.sex;
    type.upkeep[kGold] = row.upkeepGold;
    type.upkeep[kFood] = row.upkeepFood;
    type.hireCost = row.hireCost;
    type.populationShare[kPeople] = row.population;
    type.revealRadius = row.revealRadius;
    type.maxHealth = row.maxHealth;
    type.attackRange = row.attackRange;
    type.threatRadius = row.threatRadius;
    type.damage = row.damage;
    type.attackInterval = row.attackInterval;
    type.contactFactor = row.contactFactor;
    type.walkSpeed = row.walkSpeed;
}

// Stops at the first text, name or animation that fails and leaves the type partly filled. It
// appends to the name lists, so it must run once per type.
bool FillType(CharacterType& type, const TypeRow& row) {
    FillValues(type, row);
    if (!SetText(type.displayName, row.displayName) || !SetText(type.portraitSprite, row.portrait))
        return false;
    if (!AppendName(type.brainNames, row.brain)) return false;
    for (const char* action : row.actions) {
        if (!AppendName(type.actionNames, action)) return false;
    }
    for (int32_t kind = 0; kind < kCharacterAnimKindCount; ++kind) {
        if (!FillAnimation(type.animations[kind], row.animations[kind])) return false;
    }
    return true;
}

// The product is formed in 64 bits so that a large scale cannot overflow it, and the shift rounds
// down: 75 at scale 128 gives 37. The scaled value still has to fit 16 bits.
int16_t ScaleDistance(int16_t value, int32_t displayScale) {
    return static_cast<int16_t>((static_cast<int64_t>(value) * displayScale) >> 8);
}

}  // namespace

// Expects an empty table, since each record's index is taken from the loop and not from its place
// in the table. After a failure nothing is rolled back, so the caller must treat the table as
// incomplete.
bool CreateCharacterTypes(CCharacterTypeTable& table) {
    for (int32_t i = 0; i < kCharacterTypeCount; ++i) {
        CharacterType* type = table.AddNew();
        if (type == nullptr || !FillType(*type, kTypes[i])) return false;
        // Counted after the type is completely filled, because the flag comes from the row. With
        // the present rows, the settlers at 7 and 8 raise the count by 2.
        if (type->tableFlag != 0) ++table.flaggedCount;
        type->index = i;
    }
    return true;
}

// The result points to a constant string that the caller must not free.
const char* CharacterTypeKey(int32_t index) {
    if (index < 0 || index >= kCharacterTypeCount) return nullptr;
    return kKeys[index];
}

int32_t FindCharacterTypeIndex(int32_t hash) {
    // The hashes are computed at compile time, so a lookup costs just a scan of 32 integers.
    constexpr std::array<int32_t, kCharacterTypeCount> kKeyHashes = HashNames(kKeys);
    for (int32_t i = 0; i < kCharacterTypeCount; ++i) {
        // The scan runs upwards, so if two keys had the same hash the lower index would be
        // returned.
        if (kKeyHashes[i] == hash) return i;
    }
    return -1;
}

// Works in place on the current values, so a second call would shrink them again: at scale 128 a
// radius of 250 becomes 125, then 62. Call it even at scale 256, because it is also what brings
// threatRadiusSq in line with threatRadius.
void ScaleCharacterTypes(CCharacterTypeTable& table, int32_t displayScale) {
    for (CharacterType* type : table) {
        type->threatRadius = ScaleDistance(type->threatRadius, displayScale);
        type->revealRadius = ScaleDistance(type->revealRadius, displayScale);
        type->attackRange = ScaleDistance(type->attackRange, displayScale);
        // Must follow the scaling of threatRadius, as it squares the rounded device value: 250 at
        // scale 128 gives 125 and 15625. The cast widens the product to 32 bits for storage.
        type->threatRadiusSq = static_cast<int32_t>(type->threatRadius) * type->threatRadius;
    }
}
