#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "game/map/MapEconomy.h"
#include "game/map/WorldSystem.h"
#include "game/world/ProductionRate.h"

class CApplication;
class CStream;
class CWorldHost;
class LevelInfo;

// The town's stock of the five resources for the level being played: amounts, storage caps (Food, Water and
// People only), rate modifiers, the bank loan's debt and the scripts' production-rate overrides. Every
// purchase, production step, upkeep, reward and trade goes through it. Amounts and caps are int16 in saved
// games; anything that would pass that range saturates.
class CEconomy : public CWorldSystem, public CMapEconomy {
public:
    static constexpr int32_t kResourceCount = 5;
    static constexpr int32_t kMaxAmount = 32767;

    CEconomy(CApplication* application, CWorldHost* owner);
    ~CEconomy() override = default;

    // CWorldSystem
    void ReleaseLevel() override {}
    // Keeps the descriptor and applies its start values; false without one.
    bool StartLevel(int32_t levelIndex, LevelInfo* levelInfo) override;

    // CMapEconomy
    // Gold gained while in debt first repays half of it. True when the stock covered a payment.
    bool Add(int32_t resource, int32_t delta) override;
    int32_t GetCap(int32_t resource) const override { return caps[resource]; }
    void AddToCap(int32_t resource, int32_t delta) override;
    int32_t CountOwnedBuildings(int32_t typeIndex) const override;
    void SetLandmarkPresent(int32_t typeIndex, bool present) override;

    // Resources outside 0..4 change nothing and answer true.
    bool AddWithoutDebt(int32_t resource, int32_t delta);
    int32_t GetAmount(int32_t resource) const { return amounts[resource]; }
    // Only for resources 0..4 and a positive step.
    void RaiseRate(int32_t resource, int32_t step);
    void LowerRate(int32_t resource, int32_t step);
    // 8.8; 0 outside 0..4 and for a negative modifier.
    int32_t GetEffectiveRate(int32_t resource) const;
    // 8.8: the scripts' override and the boosts of the landmarks and the prospector.
    int32_t GetProductionRate(int32_t typeIndex, int32_t resource) const;
    // The kind of map prop a gathered resource is taken from; 0 for none.
    static int32_t SourceKindOfResource(int32_t resource);

    // Declined with a message while any debt is owed.
    void TakeLoan(int32_t amount);
    int32_t GetRepayableAmount() const;
    void RepayLoan();
    void SetDebt(int32_t value);
    int32_t GetDebt() const { return debt; }
    const CHeapString& GetDebtText() const { return debtText; }

    // Totals over the owner's buildings (and, for expenses, characters), in the order Food, Water, Gold,
    // Wood.
    void SumIncome(int32_t owner, int32_t& food, int32_t& water, int32_t& gold, int32_t& wood) const;
    void SumExpenses(int32_t owner, int32_t& food, int32_t& water, int32_t& gold, int32_t& wood) const;

    // False when the record is cut short or an override cannot be stored.
    bool Serialize(CStream* stream, bool saving);
    // False when it cannot be stored.
    bool AddRateOverride(const ProductionRate& record);
    void SetMiningFactor(int32_t value) { miningFactor = value; }

    CWorldHost* screen;
    CApplication* app;
    LevelInfo* level = nullptr;
    int16_t caps[kResourceCount] = {};
    int16_t amounts[kResourceCount] = {};
    int32_t rates[kResourceCount] = {256, 256, 256, 256, 256};
    int32_t debt = 0;
    CHeapString debtText;
    COwningArray<ProductionRate> rateOverrides{1};
    bool hasWindmill = false;
    bool hasGazebo = false;
    bool hasStatue = false;
    int32_t miningFactor = 256;

private:
    static bool IsResource(int32_t resource) { return resource >= 0 && resource < kResourceCount; }
    static bool IsCapped(int32_t resource);
    void ApplyLevelStart();
    void CountSpending(int32_t resource, int32_t amount);
    void KeepInRange();
};
