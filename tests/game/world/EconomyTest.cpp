/*
 * Checks the economy's stock, debt, rate, level-start and save rules by setting up a fixture-owned
 * `economy` and comparing results with worked values. Many tests write `amounts`, `caps` or the
 * landmark flags directly, then call the public methods and read the effect back through getters.
 * Side effects such as spending statistics, messages and counter redraws are observed on
 * `app.host`, which the economy reports to. Order matters within a test, since debt, stock and
 * rates carry over from one call to the next. The save tests pass one economy's bytes to another
 * and compare a second save with the first.
 */
#include "game/common/BuildingTypeIndex.h"
#include "game/world/Economy.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/common/LevelInfo.h"
#include "game/world/LevelStat.h"
#include "tests/game/world/WorldFixture.h"

namespace {

// Joins the GoogleTest fixture with the world helper, so each test starts with its own freshly
// built `economy`, `app` and map objects.
class EconomyTest : public ::testing::Test, public CWorldTest {};

TEST_F(EconomyTest, AddKeepsEachStockWithinItsBounds) {
    struct Case {
        int32_t resource;
        int16_t cap;
        int16_t stock;
        int32_t delta;
        int16_t expected;
        bool covered;
    };
    // A cap of 0 means no cap here, not room for nothing. The INT32_MAX row needs care in the
    // implementation: 32767 + 2147483647 does not fit in 32 bits, so the clamp to 32767 must
    // happen without a signed overflow.
    const Case cases[] = {
        {kResourceFood, 40, 30, 50, 40, true},         // capped
        {kResourceGold, 0, 30, 500, 530, true},        // Gold and Wood have no cap
        {kResourceWood, 0, 5, -20, 0, false},          // a payment larger than the stock
        {kResourceWater, 10, 10, -10, 0, true},        // exactly covered
        {kResourceGold, 0, 32000, 1000, 32767, true},  // saturates instead of wrapping
        {kResourceWood, 0, 32767, INT32_MAX, 32767, true},
        {kResourceGold, 0, 10, INT32_MIN, 0, false},
        {kResourcePeople, 3, 2, 5, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "resource " << c.resource << " stock " << c.stock << " delta " << c.delta);
        economy.caps[c.resource] = c.cap;
        economy.amounts[c.resource] = c.stock;
        // The result reports whether a payment was covered, not whether the full delta was
        // applied: a gain cut off at the cap still returns true.
        EXPECT_EQ(economy.AddWithoutDebt(c.resource, c.delta), c.covered);
        EXPECT_EQ(economy.GetAmount(c.resource), c.expected);
    }
}

// With 5 wood in stock, a payment of 20 fails and empties the stock, yet the statistic grows by 20
// and not by 5.
TEST_F(EconomyTest, PaymentsCountTheWholeRequestAsSpent) {
    economy.amounts[kResourceWood] = 5;
    economy.amounts[kResourceFood] = 4;
    EXPECT_FALSE(economy.Add(kResourceWood, -20));
    economy.Add(kResourceFood, -3);
    economy.Add(kResourceGold, -7);
    economy.Add(kResourceWater, -2);
    EXPECT_EQ(app.host.stats[kStatWoodUsed], 20);
    EXPECT_EQ(app.host.stats[kStatFoodEaten], 3);
    EXPECT_EQ(app.host.stats[kStatGoldSpent], 7);
    // One redraw per Add call, including the payment that could not be covered.
    EXPECT_EQ(app.host.counterRedraws, 4);
}

TEST_F(EconomyTest, ResourcesOutsideTheFiveChangeNothing) {
    const int32_t before[5] = {economy.amounts[0], economy.amounts[1], economy.amounts[2], economy.amounts[3],
                               economy.amounts[4]};
    // An unknown resource counts as covered, so even a payment of 10 returns true; the index must
    // be checked before the five-element arrays are touched.
    EXPECT_TRUE(economy.Add(5, -10));
    EXPECT_TRUE(economy.Add(-1, 10));
    economy.AddToCap(7, 10);
    economy.RaiseRate(5, 10);
    economy.LowerRate(-1, 10);
    EXPECT_EQ(economy.GetEffectiveRate(5), 0);
    for (int32_t r = 0; r < 5; ++r) {
        EXPECT_EQ(economy.amounts[r], before[r]);
        // 256 is the starting rate, so these checks show that RaiseRate and LowerRate did not
        // write into a neighbouring entry.
        EXPECT_EQ(economy.rates[r], 256);
    }
    EXPECT_TRUE(app.host.stats.empty());
}

TEST_F(EconomyTest, GoldGainedInDebtRepaysHalfRoundedUp) {
    struct Case {
        int32_t debt;
        int32_t gain;
        int32_t debtAfter;
        int32_t goldAfter;
    };
    // A gain of 7 against a debt of 10 repays 4, leaving a debt of 6 and 3 gold. Against a debt of
    // 2 the repayment stops at 2, so 5 gold remain. A gain of 1 rounds up to a repayment of 1, and
    // the stock gets nothing.
    const Case cases[] = {{10, 7, 6, 3}, {2, 7, 0, 5}, {0, 7, 0, 7}, {10, 1, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "debt " << c.debt << " gain " << c.gain);
        economy.amounts[kResourceGold] = 0;
        economy.SetDebt(c.debt);
        economy.Add(kResourceGold, c.gain);
        EXPECT_EQ(economy.GetDebt(), c.debtAfter);
        EXPECT_EQ(economy.GetAmount(kResourceGold), c.goldAfter);
    }
    economy.SetDebt(10);
    // This path skips the repayment, so the debt stays at 10 despite the gain.
    economy.AddWithoutDebt(kResourceGold, 7);
    EXPECT_EQ(economy.GetDebt(), 10);
    EXPECT_STREQ(economy.GetDebtText().CStr(), "10");
}

TEST_F(EconomyTest, LoansAreGrantedOnlyWithoutDebtAndRepaidFromTheStock) {
    // The whole loan reaches the stock, while the debt includes a tenth on top: 250 + 25 = 275.
    economy.TakeLoan(250);
    EXPECT_EQ(economy.GetAmount(kResourceGold), 250);
    EXPECT_EQ(economy.GetDebt(), 275);
    economy.TakeLoan(100);
    EXPECT_EQ(economy.GetDebt(), 275);
    ASSERT_EQ(app.host.messages.size(), 2u);
    EXPECT_EQ(app.host.messages[0], "Loan approved for 250 gold");
    EXPECT_EQ(app.host.messages[1], "Loan declined due to current debts");

    // The stock of 100 is smaller than the debt of 275, so it limits the repayment and leaves 175
    // owed.
    economy.amounts[kResourceGold] = 100;
    EXPECT_EQ(economy.GetRepayableAmount(), 100);
    economy.RepayLoan();
    EXPECT_EQ(economy.GetDebt(), 175);
    EXPECT_EQ(economy.GetAmount(kResourceGold), 0);
    // Repaying a loan is not counted as gold spent.
    EXPECT_EQ(app.host.stats[kStatGoldSpent], 0);

    // The surcharge drops fractions: a tenth of 55 is 5.5, which adds 5 and gives 60.
    const std::pair<int32_t, int32_t> terms[] = {{1000, 1100}, {100, 110}, {55, 60}};
    for (const auto& [amount, debt] : terms) {
        // The debt must be cleared each time, or the next loan would be declined and the old debt
        // would be compared.
        economy.SetDebt(0);
        economy.TakeLoan(amount);
        EXPECT_EQ(economy.GetDebt(), debt) << amount;
    }
}

TEST_F(EconomyTest, EffectiveRatesFollowModifiersAndUpgrades) {
    // 256 - 300 would be negative, but the effective rate stops at 0.
    economy.LowerRate(kResourceFood, 300);
    EXPECT_EQ(economy.GetEffectiveRate(kResourceFood), 0);
    economy.RaiseRate(kResourceWater, 128);
    EXPECT_EQ(economy.GetEffectiveRate(kResourceWater), 384);
    // Either upgrade lifts its resource from 256 to 320, a quarter of the starting rate.
    app.host.lumberUpgrade = true;
    app.host.miningUpgrade = true;
    EXPECT_EQ(economy.GetEffectiveRate(kResourceWood), 320);
    EXPECT_EQ(economy.GetEffectiveRate(kResourceGold), 320);
}

TEST_F(EconomyTest, ProductionRatesTakeTheFirstOverrideAndTheLandmarkBoosts) {
    constexpr int32_t kTownHall = 9;
    // Both overrides match the same building and resource; the earlier one wins, so later
    // additions do not replace it. Wood has no override and falls back to 256.
    economy.AddRateOverride({512, kBuildingTypeFarm, kResourceFood});
    economy.AddRateOverride({128, kBuildingTypeFarm, kResourceFood});
    EXPECT_EQ(economy.GetProductionRate(kBuildingTypeFarm, kResourceFood), 512);
    EXPECT_EQ(economy.GetProductionRate(kBuildingTypeFarm, kResourceWood), 256);
    economy.hasWindmill = true;
    EXPECT_EQ(economy.GetProductionRate(kBuildingTypeFarm, kResourceFood), 640);
    EXPECT_EQ(economy.GetProductionRate(kTownHall, kResourceGold), 256);
    // The two landmarks add up instead of multiplying: 256 + 128 = 384 with the gazebo, then 384 +
    // 128 = 512 with the statue.
    economy.hasGazebo = true;
    EXPECT_EQ(economy.GetProductionRate(kTownHall, kResourceGold), 384);
    economy.hasStatue = true;
    EXPECT_EQ(economy.GetProductionRate(kTownHall, kResourceGold), 512);
}

TEST_F(EconomyTest, StartingALevelAppliesItsStartValuesAndLandmarks) {
    EXPECT_FALSE(economy.StartLevel(0, nullptr));
    // The buildings must stand before StartLevel runs, because it derives the landmark flags from
    // what is on the map.
    AddBuilding("gazebo");
    AddBuilding("statue", 8, 8, 2);
    LevelInfo level;
    level.startGold = 150;
    level.startWood = 90;
    level.startFood = 30;
    level.startWater = 20;
    level.foodCap = 40;
    level.waterCap = 50;
    level.peopleCap = 6;
    // A leftover value from earlier play, there to show that starting a level resets the
    // statistics.
    app.host.stats[kStatGoldSpent] = 9;
    ASSERT_TRUE(economy.StartLevel(0, &level));
    EXPECT_EQ(economy.GetAmount(kResourceGold), 150);
    EXPECT_EQ(economy.GetAmount(kResourceWood), 90);
    EXPECT_EQ(economy.GetAmount(kResourceFood), 30);
    EXPECT_EQ(economy.GetAmount(kResourceWater), 20);
    EXPECT_EQ(economy.GetAmount(kResourcePeople), 0);
    EXPECT_EQ(economy.GetCap(kResourceFood), 40);
    EXPECT_EQ(economy.GetCap(kResourceWater), 50);
    EXPECT_EQ(economy.GetCap(kResourcePeople), 6);
    EXPECT_EQ(economy.GetCap(kResourceGold), 0);
    EXPECT_EQ(app.host.stats[kStatGoldSpent], 0);
    // The statue belongs to another side.
    EXPECT_TRUE(economy.hasGazebo);
    EXPECT_FALSE(economy.hasStatue);
}

TEST_F(EconomyTest, OwnedBuildingsCountOnlyThePlayersStandingOrDamagedOnes) {
    const int32_t states[] = {kBuildingIntact, kBuildingDamaged, kBuildingRepairing, kBuildingDestroyed,
                              kBuildingUnderConstruction};
    // One house per state, spaced two tiles apart; only the first two states count. The house
    // added afterwards belongs to side 2 and must not raise the total.
    for (int32_t i = 0; i < 5; ++i)
        AddBuilding("house", 2 * i, 0)->SetState(states[i]);
    AddBuilding("house", 0, 10, 2);
    EXPECT_EQ(economy.CountOwnedBuildings(15), 2);
}

TEST_F(EconomyTest, IncomeAndExpensesSumTheOwnersBuildingsAndUpkeep) {
    CBuilding* well = AddBuilding("well");
    ASSERT_NE(well, nullptr);
    CTestOccupant* eater = AddCharacter();
    eater->foodUpkeep = 2;
    eater->goldUpkeep = 3;
    // A large upkeep on another side, so counting it by mistake would give 52 food instead of 2.
    AddCharacter(2)->foodUpkeep = 50;
    int32_t food = 0, water = 0, gold = 0, wood = 0;
    well->GetResourceFlow(food, water, gold, wood);
    // Kept aside because the same variables are passed on to SumIncome, which must overwrite them:
    // adding to them would double a positive flow. A negative flow is no income, hence the
    // comparison with at least 0.
    const int32_t wellWater = water;
    economy.SumIncome(1, food, water, gold, wood);
    EXPECT_EQ(water, std::max(wellWater, 0));
    economy.SumExpenses(1, food, water, gold, wood);
    EXPECT_EQ(food, 2);
    EXPECT_EQ(gold, 3);
}

// Save and Load share one Serialize method, whose flag selects writing or reading, so both
// directions must handle the fields in the same order.
std::vector<uint8_t> Save(CEconomy& economy) {
    return SaveRecord([&](CStream* stream) { return economy.Serialize(stream, true); });
}

bool Load(CEconomy& economy, const std::vector<uint8_t>& bytes) {
    return LoadRecord(bytes, [&](CStream* stream) { return economy.Serialize(stream, false); });
}

TEST_F(EconomyTest, SavedRecordReadsBackToTheSameBytes) {
    economy.amounts[kResourceGold] = 321;
    economy.caps[kResourcePeople] = 12;
    economy.RaiseRate(kResourceWood, 64);
    economy.SetDebt(44);
    economy.AddRateOverride({300, 13, kResourceGold});
    economy.hasStatue = true;
    economy.SetMiningFactor(400);
    const std::vector<uint8_t> saved = Save(economy);

    CEconomy loaded(&app, &app.host);
    ASSERT_TRUE(Load(loaded, saved));
    EXPECT_EQ(loaded.GetAmount(kResourceGold), 321);
    EXPECT_EQ(loaded.GetDebt(), 44);
    ASSERT_EQ(loaded.rateOverrides.count, 1);
    EXPECT_EQ(loaded.rateOverrides.items[0]->rate, 300);
    // Comparing whole records also covers fields without a check of their own, such as the raised
    // wood rate, the statue flag and the mining factor.
    EXPECT_EQ(Save(loaded), saved);

    // A fresh economy has never formatted its debt; the empty text survives a round trip.
    CEconomy fresh(&app, &app.host);
    const std::vector<uint8_t> blank = Save(fresh);
    CEconomy reloaded(&app, &app.host);
    ASSERT_TRUE(Load(reloaded, blank));
    EXPECT_EQ(Save(reloaded), blank);
}

TEST_F(EconomyTest, DamagedRecordsFailToLoad) {
    economy.AddRateOverride({300, 13, kResourceGold});
    std::vector<uint8_t> saved = Save(economy);
    // Cuts near the start, inside the resource data and one byte before the end, so that running
    // short is noticed at the last read as well.
    for (size_t cut : {size_t{1}, size_t{10}, saved.size() - 1}) {
        CEconomy loaded(&app, &app.host);
        EXPECT_FALSE(Load(loaded, std::vector<uint8_t>(saved.begin(), saved.begin() + cut))) << cut;
    }
    // An override count far beyond the record: the reads run out instead of allocating that many.
    const size_t countAt = 5 * 8 + 4 + 4;
    saved[countAt + 0] = 0xFF;
    saved[countAt + 1] = 0xFF;
    saved[countAt + 2] = 0xFF;
    // The top byte is 0x7F, not 0xFF, so the count reads as 2147483647 and not as a negative
    // number.
    saved[countAt + 3] = 0x7F;
    CEconomy loaded(&app, &app.host);
    EXPECT_FALSE(Load(loaded, saved));
    EXPECT_LE(loaded.rateOverrides.count, 2);
}

}  // namespace
