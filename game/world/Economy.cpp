/*
 * Keeps the stocks, caps, rates and loan, and works out the factors that scale production. Gains
 * and payments enter through Add, which diverts part of a gold gain to the debt, and go on to
 * AddWithoutDebt, which limits the stock, records spending and refreshes the counters. Rates and
 * factors are 8.8, so 256 means unchanged, and boosts are applied when a rate is read instead of
 * being stored in it. The screen and its map may be null, and the methods then fall back to zeros
 * or skip the display.
 */
#include "game/world/Economy.h"

#include <algorithm>

#include "engine/core/Serializer.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/world/Building.h"
#include "game/world/BuildingOccupant.h"
#include "game/world/LevelStat.h"
#include "game/world/WorldHost.h"

namespace {

constexpr int32_t kUpgradeBoost = 320;  // 1.25 in 8.8
constexpr int32_t kOneLandmarkBoost = 384;

// Multiplies in 64 bits and drops the fraction: 384 * 320 >> 8 = 480, that is 1.5 * 1.25 = 1.875.
int32_t Mul88(int64_t a, int64_t b) {
    return static_cast<int32_t>((a * b) >> 8);
}

int16_t Saturate(int32_t value, int32_t low) {
    return static_cast<int16_t>(std::clamp(value, low, CEconomy::kMaxAmount));
}

// Adds up the flows of food, water, gold and wood of the owner's buildings that run one way: sign 1 the
// gains, -1 the costs, each as a positive amount.
void SumBuildingFlows(const CGameMap& map, int32_t owner, int32_t sign, int32_t* const (&totals)[4]) {
    for (int32_t i = map.buildings.count - 1; i >= 0; --i) {
        // The cast gives null for an empty entry and for a map building that is not a CBuilding,
        // so both are passed over.
        auto* building = dynamic_cast<CBuilding*>(map.buildings.items[i]);
        if (building == nullptr || building->GetOwner() != owner) continue;
        int32_t flow[4] = {};
        building->GetResourceFlow(flow[0], flow[1], flow[2], flow[3]);
        for (int32_t k = 0; k < 4; ++k) {
            // With flows of -3 food and 5 gold, sign -1 adds 3 to the food total and leaves gold
            // alone, while sign 1 adds only the 5 gold.
            if (flow[k] * sign > 0) *totals[k] += flow[k] * sign;
        }
    }
}

}  // namespace

CEconomy::CEconomy(CApplication* application, CWorldHost* owner) : screen(owner), app(application) {}

bool CEconomy::StartLevel(int32_t /*levelIndex*/, LevelInfo* levelInfo) {
    level = levelInfo;
    if (level == nullptr) return false;
    ApplyLevelStart();
    return true;
}

// Needs level to be set, as StartLevel does. The start amounts go in as given, without a
// comparison with the caps; rates, debt and overrides are left alone.
void CEconomy::ApplyLevelStart() {
    caps[kResourceFood] = level->foodCap;
    caps[kResourceWater] = level->waterCap;
    caps[kResourcePeople] = level->peopleCap;
    amounts[kResourceGold] = level->startGold;
    amounts[kResourceWood] = level->startWood;
    amounts[kResourceFood] = level->startFood;
    amounts[kResourceWater] = level->startWater;
    if (screen != nullptr) {
        screen->ClearStat(kStatGoldSpent);
        screen->ClearStat(kStatWoodUsed);
        screen->ClearStat(kStatFoodEaten);
    }
    // Counted from the map, so the level's buildings must already be on it. Without a map all
    // three flags become false.
    hasWindmill = CountOwnedBuildings(kBuildingTypeSilo) > 0;
    hasGazebo = CountOwnedBuildings(kBuildingTypeGazebo) > 0;
    hasStatue = CountOwnedBuildings(kBuildingTypeStatue) > 0;
}

bool CEconomy::IsCapped(int32_t resource) {
    return resource == kResourceFood || resource == kResourceWater || resource == kResourcePeople;
}

bool CEconomy::AddWithoutDebt(int32_t resource, int32_t delta) {
    if (!IsResource(resource)) return true;
    // Food at 90 with a cap of 100 and a delta of 20 wants 110, stores 100 and still answers true.
    // Food at 5 with a delta of -8 wants -3, stores 0 and answers false. A payment that falls
    // short therefore still empties the stock, and a caller that does not want that has to look at
    // the amount first.
    const int64_t wanted = int64_t{amounts[resource]} + delta;
    int64_t stored = std::clamp<int64_t>(wanted, 0, kMaxAmount);
    if (IsCapped(resource)) stored = std::min<int64_t>(stored, caps[resource]);
    // The lower bound is applied again because a negative cap would otherwise pull the stock below
    // zero.
    amounts[resource] = static_cast<int16_t>(std::max<int64_t>(stored, 0));
    if (delta < 0) CountSpending(resource, delta);
    if (screen != nullptr) screen->InvalidateCounters();
    return wanted >= 0;
}

// Expects a negative delta. INT32_MIN has no positive counterpart, so it counts as INT32_MAX.
// Water and people have no statistic.
void CEconomy::CountSpending(int32_t resource, int32_t delta) {
    if (screen == nullptr) return;
    // The whole request counts, even when the stock ran out before it was covered.
    const int32_t spent = delta == INT32_MIN ? INT32_MAX : -delta;
    if (resource == kResourceGold) screen->AddStat(kStatGoldSpent, spent);
    if (resource == kResourceWood) screen->AddStat(kStatWoodUsed, spent);
    if (resource == kResourceFood) screen->AddStat(kStatFoodEaten, spent);
}

bool CEconomy::Add(int32_t resource, int32_t delta) {
    if (resource == kResourceGold && delta > 0 && debt > 0) {
        // Half the gain, rounded up, but no more than the debt: a gain of 7 repays 1 + 3 = 4 and
        // leaves 3, while against a debt of 2 it repays 2 and leaves 5. Halving before adding the
        // odd unit avoids the overflow that delta + 1 could cause.
        const int32_t repaid = std::min((delta & 1) + (delta >> 1), debt);
        SetDebt(debt - repaid);
        delta -= repaid;
    }
    return AddWithoutDebt(resource, delta);
}

void CEconomy::AddToCap(int32_t resource, int32_t delta) {
    if (!IsResource(resource)) return;
    // Stock above a lowered cap is not cut here; for a capped resource the next AddWithoutDebt
    // does it.
    caps[resource] = Saturate(caps[resource] + delta, 0);
}

int32_t CEconomy::CountOwnedBuildings(int32_t typeIndex) const {
    CGameMap* map = screen != nullptr ? screen->GetMap() : nullptr;
    if (map == nullptr) return 0;
    int32_t count = 0;
    for (const CMapBuilding* building : map->buildings) {
        if (building == nullptr || building->GetOwner() != kOwnerPlayer ||
            building->GetTypeIndex() != typeIndex)
            continue;
        const int32_t state = building->GetState();
        // Buildings that are destroyed or still under construction do not count.
        if (state == kBuildingIntact || state == kBuildingDamaged) ++count;
    }
    return count;
}

// Sets the flag as told, without recounting, and ignores other types. The silo type is the one
// behind hasWindmill.
void CEconomy::SetLandmarkPresent(int32_t typeIndex, bool present) {
    if (typeIndex == kBuildingTypeSilo) hasWindmill = present;
    if (typeIndex == kBuildingTypeGazebo) hasGazebo = present;
    if (typeIndex == kBuildingTypeStatue) hasStatue = present;
}

void CEconomy::RaiseRate(int32_t resource, int32_t step) {
    if (IsResource(resource) && step > 0) rates[resource] += step;
}

// The rate may go below zero, so that raising it by the same step restores it: 256 - 300 = -44
// reads as 0 in GetEffectiveRate, and adding 300 gives 256 again.
void CEconomy::LowerRate(int32_t resource, int32_t step) {
    if (IsResource(resource) && step > 0) rates[resource] -= step;
}

int32_t CEconomy::GetEffectiveRate(int32_t resource) const {
    if (!IsResource(resource)) return 0;
    int32_t rate = std::max(rates[resource], 0);
    if (screen == nullptr) return rate;
    // The upgrade multiplies a rate already raised to at least 0, so 256 becomes 320 and 0 stays
    // 0.
    if (resource == kResourceWood && screen->IsLumberUpgradeBought()) rate = Mul88(rate, kUpgradeBoost);
    if (resource == kResourceGold && screen->IsMiningUpgradeBought()) rate = Mul88(rate, kUpgradeBoost);
    return rate;
}

int32_t CEconomy::GetProductionRate(int32_t typeIndex, int32_t resource) const {
    int32_t rate = 256;
    // The first match wins, so a later record for the same pair has no effect. It replaces the
    // base of 256, and the boosts below still multiply it.
    for (const ProductionRate* record : rateOverrides) {
        if (record->buildingType == typeIndex && record->resource == resource) {
            rate = record->rate;
            break;
        }
    }
    if ((typeIndex == kBuildingTypeFarm || typeIndex == kBuildingTypeRanch) && resource == kResourceFood &&
        hasWindmill)
        rate = Mul88(rate, kUpgradeBoost);
    if (typeIndex == kBuildingTypeTownHall && resource == kResourceGold) {
        // Both landmarks double the rate and a single one makes it 1.5 times: 256 becomes 512 or
        // 384.
        if (hasGazebo && hasStatue)
            rate = Mul88(rate, 512);
        else if (hasGazebo || hasStatue)
            rate = Mul88(rate, kOneLandmarkBoost);
    }
    // A factor of 256 or less is ignored, which also saves the search for a prospector. The boost
    // does not depend on the resource.
    if ((typeIndex == kBuildingTypeMiningCamp || typeIndex == kBuildingTypeMine) && miningFactor > 256) {
        CGameMap* map = screen != nullptr ? screen->GetMap() : nullptr;
        if (map != nullptr && map->HasProspectorAtMine()) rate = Mul88(rate, miningFactor);
    }
    return rate;
}

int32_t CEconomy::SourceKindOfResource(int32_t resource) {
    switch (resource) {
        case kResourceGold:
            return 2;
        case kResourceWood:
            return 1;
        case kResourceFood:
            return 4;
        case kResourceWater:
            return 3;
        default:
            return 0;
    }
}

void CEconomy::TakeLoan(int32_t amount) {
    if (debt >= 1) {
        if (screen != nullptr) screen->PostMessage("Loan declined due to current debts");
        return;
    }
    // The gold goes in before the debt is set. The other way round, Add would take half of the
    // loan straight back as repayment.
    Add(kResourceGold, amount);
    // Each branch adds a tenth, the last one with the fraction dropped: 55 becomes 60 and 9 stays
    // 9.
    if (amount == 1000)
        SetDebt(1100);
    else if (amount == 100)
        SetDebt(110);
    else
        SetDebt(amount + amount / 10);
    if (screen == nullptr) return;
    CHeapString message;
    message.Format("Loan approved for %d gold", amount);
    screen->PostMessage(message.CStr());
}

int32_t CEconomy::GetRepayableAmount() const {
    return std::min<int32_t>(amounts[kResourceGold], debt);
}

void CEconomy::RepayLoan() {
    const int32_t amount = GetRepayableAmount();
    // Nothing happens without gold or without debt. Otherwise the amount is no more than the
    // stock, so the subtraction cannot go below zero.
    if (amount <= 0) return;
    SetDebt(debt - amount);
    // Straight from the stock: a repayment is not spending.
    amounts[kResourceGold] = static_cast<int16_t>(amounts[kResourceGold] - amount);
    if (screen != nullptr) screen->InvalidateCounters();
}

// Number and text change together here; setting debt alone would leave debtText showing the old
// value.
void CEconomy::SetDebt(int32_t value) {
    debt = value;
    debtText.Format("%d", value);
}

void CEconomy::SumIncome(int32_t owner, int32_t& food, int32_t& water, int32_t& gold, int32_t& wood) const {
    // Cleared before the map is looked for, so without one the caller gets zeros and not
    // leftovers.
    food = water = gold = wood = 0;
    CGameMap* map = screen != nullptr ? screen->GetMap() : nullptr;
    if (map == nullptr) return;
    SumBuildingFlows(*map, owner, 1, {&food, &water, &gold, &wood});
}

void CEconomy::SumExpenses(int32_t owner, int32_t& food, int32_t& water, int32_t& gold, int32_t& wood) const {
    food = water = gold = wood = 0;
    CGameMap* map = screen != nullptr ? screen->GetMap() : nullptr;
    if (map == nullptr) return;
    SumBuildingFlows(*map, owner, -1, {&food, &water, &gold, &wood});
    for (CMapCharacter* character : map->characters) {
        auto* occupant = dynamic_cast<CBuildingOccupant*>(character);
        if (occupant == nullptr || occupant->GetOwner() != owner) continue;
        // A negative upkeep counts as 0, so it cannot lower what the other occupants cost.
        food += std::max(occupant->GetFoodUpkeep(), 0);
        gold += std::max(occupant->GetGoldUpkeep(), 0);
    }
}

bool CEconomy::AddRateOverride(const ProductionRate& record) {
    return rateOverrides.AddNew(record) != nullptr;
}

bool CEconomy::Serialize(CStream* stream, bool saving) {
    Serializer serializer{stream, true, saving};
    // Cap, amount and rate are interleaved per resource, and loading relies on the same order. The
    // level pointer is not in the record and has to come from StartLevel.
    for (int32_t r = 0; r < kResourceCount; ++r) {
        serializer.Short(&caps[r]);
        serializer.Short(&amounts[r]);
        serializer.Int(&rates[r]);
    }
    serializer.Int(&debt);
    serializer.String(&debtText);
    int32_t count = rateOverrides.count;
    serializer.Int(&count);
    if (saving) {
        for (ProductionRate* record : rateOverrides) {
            serializer.Int(&record->rate);
            serializer.Char(&record->buildingType);
            serializer.Char(&record->resource);
        }
    } else {
        // Each record is six bytes; a count beyond what the stream holds fails on the first short read.
        for (int32_t i = 0; i < count && serializer.ok; ++i) {
            ProductionRate record;
            serializer.Int(&record.rate);
            serializer.Char(&record.buildingType);
            serializer.Char(&record.resource);
            // Testing ok first keeps a half-read record out of the list. A failed add returns at
            // once, with the fields after the list unread and KeepInRange not called.
            if (serializer.ok && !AddRateOverride(record)) return false;
        }
    }
    serializer.Bool(&hasWindmill);
    serializer.Bool(&hasGazebo);
    serializer.Bool(&hasStatue);
    serializer.Int(&miningFactor);
    if (!saving) KeepInRange();
    return serializer.ok;
}

void CEconomy::KeepInRange() {
    // A saved game is outside input: rates are raised and lowered in steps, so keep them far from overflow.
    // A running game never comes near these bounds, so a record still saves as it was read.
    constexpr int32_t kRateLimit = 1 << 24;
    // In 8.8 the limit of 2^24 is 65536 times the normal rate.
    for (int32_t& rate : rates)
        rate = std::clamp(rate, -kRateLimit, kRateLimit);
    miningFactor = std::clamp(miningFactor, -kRateLimit, kRateLimit);
}
