/*
 * Spends the town's gold and wood on new people, terrain tools and upgrades. Each purchase makes
 * its checks first and takes the payment only once the goods are certain, then refreshes the
 * counters and the selection panel. BuyTool and BuyUpgrade post a message when the stock is too
 * low, while HireCharacter just returns null.
 */
#include "game/play/Purchases.h"

#include "engine/core/HashName.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/CharacterType.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"

namespace {

constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;

struct ToolOffer {
    int32_t price;
    const char* message;
};

// Indexed by the tool number, so the order must stay irrigation, dynamite, bridge. The messages
// spell out the prices and must change with them.
constexpr ToolOffer kToolOffers[] = {
    {100, "Purchased Irrigation Tool for 100 gold"},
    {50, "Purchased Dynamite for 50 gold"},
    {100, "Purchased Bridge for 100 gold"},
};

struct UpgradeOffer {
    int32_t kind;
    int32_t resource;
    const char* refused;
    const char* bought;
};

// Indexed by kind - kUpgradeCombat, so the entries must follow the order of the kUpgrade
// constants. The texts repeat the value of kUpgradePrice.
constexpr UpgradeOffer kUpgradeOffers[] = {
    {CPurchases::kUpgradeCombat, kGold, "Don't have 400 Gold to increase Attack Strength",
     "Attack Strength increased by 20% for 400 Gold"},
    {CPurchases::kUpgradeLumber, kGold, "Don't have 400 Gold to upgrade Wood production",
     "Wood production upgraded by 25% for 400 Gold"},
    {CPurchases::kUpgradeMining, kWood, "Don't have 400 Wood to upgrade Gold production",
     "Gold production upgraded by 25% for 400 Wood"},
};

}  // namespace

CMapCharacter* CPurchases::HireCharacter(const char* typeKey) {
    CBuilding* building = screen.selector.SingleBuilding();
    CGameMap* map = screen.map;
    CEconomy* economy = screen.economy;
    CGameServices* services = FindGameServices(screen.owner);
    if (building == nullptr || map == nullptr || economy == nullptr || services == nullptr ||
        typeKey == nullptr)
        return nullptr;
    const int32_t hash = HashName(typeKey);
    const CharacterType* type = services->GetCharacterType(FindCharacterTypeIndex(hash));
    if (type == nullptr) return nullptr;
    const int32_t cost = type->hireCost;
    // A cost of zero or less skips both this test and the payment below.
    if (cost > 0 && economy->GetAmount(kGold) < cost) return nullptr;
    const int32_t scale = services->GetScrollMetric(kScrollDisplayScale);
    const BuildingType* buildingType = building->GetType();
    // The scale is in 1/256 steps: a hire point of 40 at scale 384 becomes 15360 >> 8 = 60 pixels
    // from the building's left edge. Without a building type the top left corner is used.
    const int32_t entryX = buildingType != nullptr ? (buildingType->hirePointX * scale) >> 8 : 0;
    const int32_t entryY = buildingType != nullptr ? (buildingType->hirePointY * scale) >> 8 : 0;
    Vec2 cell{map->WorldToHalfCell((building->bounds.x >> 8) + entryX),
              map->WorldToHalfCell((building->bounds.y >> 8) + entryY)};
    // May move cell to a free half-cell; when there is none, the hire ends before any gold is
    // spent.
    if (!map->FindFreeHalfCell(cell)) return nullptr;
    SpawnInfo info;
    info.owner = kOwnerPlayer;
    // Left empty, the map names the newcomer by the type's sex.
    info.loadSpritesNow = true;
    CMapCharacter* hired = map->SpawnCharacter(hash, cell.x, cell.y, info);
    if (hired == nullptr) return nullptr;
    // Paid only after the spawn has succeeded, so a failed hire costs nothing.
    if (cost > 0) economy->Add(kGold, -cost);
    Vec2 walkTo{cell.x + CApplication::RandomInt(16) - 8, cell.y + CApplication::RandomInt(16) - 4};
    // The short walk away from the entry point is optional: without a free half-cell the newcomer
    // stays where it appeared and the hire still counts.
    if (map->FindFreeHalfCell(walkTo)) {
        // Turns half-cell numbers into world pixels: with 32-pixel cells, half-cell 10 starts at
        // 10 * 16 = 160.
        const int32_t half = map->cellSize / 2;
        screen.selector.SendCharacterTo(hired, walkTo.x * half, walkTo.y * half);
    }
    // Counted after the spawn, so that the newcomer is already on the map.
    screen.RaiseStat(kStatHighestPopulation, map->CountPopulation(1));
    CountHire(type->index);
    screen.InvalidateCounters();
    screen.RefreshSelectionPanel();
    return hired;
}

// Sheriffs and deputies share one statistic and gunslingers have their own; other types change
// neither.
void CPurchases::CountHire(int32_t typeIndex) {
    if (typeIndex == kCharacterTypeSheriff || typeIndex == kCharacterTypeDeputy)
        screen.AddStat(kStatLawmenHired, 1);
    if (typeIndex == kCharacterTypeGunslinger) screen.AddStat(kStatGunslingersHired, 1);
}

bool CPurchases::BuyTool(int32_t tool) {
    CEconomy* economy = screen.economy;
    // The limits match the three entries of kToolOffers and must grow with that table.
    if (tool < 0 || tool > 2 || screen.tools == nullptr || economy == nullptr) return false;
    const ToolOffer& offer = kToolOffers[tool];
    if (economy->GetAmount(kGold) < offer.price) {
        screen.PostMessage("Can't afford selected tool");
        return false;
    }
    screen.tools->AddTool(tool);
    economy->Add(kGold, -offer.price);
    screen.PostMessage(offer.message);
    screen.InvalidateCounters();
    screen.RefreshSelectionPanel();
    return true;
}

bool CPurchases::BuyUpgrade(int32_t kind) {
    CEconomy* economy = screen.economy;
    // Points at the screen's flag for this upgrade. An unknown kind gives null and is refused
    // below, so the table index stays within 0 to 2; kind 21, for example, reads entry 1. An
    // upgrade already bought is refused without a message.
    bool* bought = kind == kUpgradeCombat   ? &screen.combatUpgrade
                   : kind == kUpgradeLumber ? &screen.lumberUpgrade
                   : kind == kUpgradeMining ? &screen.miningUpgrade
                                            : nullptr;
    if (bought == nullptr || *bought || economy == nullptr) return false;
    const UpgradeOffer& offer = kUpgradeOffers[kind - kUpgradeCombat];
    if (economy->GetAmount(offer.resource) < kUpgradePrice) {
        screen.PostMessage(offer.refused);
        return false;
    }
    *bought = true;
    economy->Add(offer.resource, -kUpgradePrice);
    screen.PostMessage(offer.bought);
    screen.InvalidateCounters();
    screen.RefreshSelectionPanel();
    return true;
}
