#pragma once

#include <cstdint>

class CGameplayScreen;
class CMapCharacter;

// What the player buys on the gameplay screen with the town's stock: lawmen, a mayor and gunslingers hired at
// the selected building, uses of the terrain tools, and the blacksmith's three upgrades. A purchase the town
// cannot pay posts its message and changes nothing.
class CPurchases {
public:
    static constexpr int32_t kUpgradeCombat = 20;
    static constexpr int32_t kUpgradeLumber = 21;
    static constexpr int32_t kUpgradeMining = 22;
    static constexpr int32_t kUpgradePrice = 400;

    explicit CPurchases(CGameplayScreen& owner) : screen(owner) {}
    CPurchases(const CPurchases&) = delete;
    CPurchases& operator=(const CPurchases&) = delete;

    // typeKey: "sheriff", "deputy", "mayor" or "gunslinger". The new character, or null when nothing was
    // hired.
    CMapCharacter* HireCharacter(const char* typeKey);
    // 0 irrigation, 1 dynamite, 2 bridge; true when bought.
    bool BuyTool(int32_t tool);
    // kUpgradeCombat, kUpgradeLumber or kUpgradeMining; each is bought once. True when bought now.
    bool BuyUpgrade(int32_t kind);

private:
    void CountHire(int32_t typeIndex);

    CGameplayScreen& screen;
};
