#include "game/play/PlacementCommands.h"

#include <cstring>

#include "game/play/GameplayScreen.h"

namespace {

struct NamedCommand {
    const char* name;
    void (*run)(CGameplayScreen& screen);
};

// clang-format off
const NamedCommand kCommands[] = {
    {"btn_bottom_build",   [](CGameplayScreen& s) { s.placement.PlaceBuilding(); }},
    {"btn_bottom_harvest", [](CGameplayScreen& s) { s.placement.ConfirmHarvest(); }},
    {"btn_makecamp",       [](CGameplayScreen& s) { s.placement.StartPlacement(CPlacement::kWagonCampType); }},
    {"btn_breakcamp",      [](CGameplayScreen& s) { s.placement.BreakCamp(); }},
    {"btn_lumbercamp",     [](CGameplayScreen& s) { s.placement.ConvertCamp(CPlacement::kLumberCampType); }},
    {"btn_minecamp",       [](CGameplayScreen& s) { s.placement.ConvertCamp(CPlacement::kMiningCampType); }},
    {"btn_harvest_lumber", [](CGameplayScreen& s) { s.placement.StartHarvest(1); }},
    {"btn_harvest_gold",   [](CGameplayScreen& s) { s.placement.StartHarvest(0); }},
    {"btn_hire_sheriff",   [](CGameplayScreen& s) { s.purchases.HireCharacter("sheriff"); }},
    {"btn_hire_deputy",    [](CGameplayScreen& s) { s.purchases.HireCharacter("deputy"); }},
    {"btn_hire_mayor",     [](CGameplayScreen& s) { s.purchases.HireCharacter("mayor"); }},
    {"btn_hire_gun",       [](CGameplayScreen& s) { s.purchases.HireCharacter("gunslinger"); }},
    {"btn_toy_irrigate",   [](CGameplayScreen& s) { s.purchases.BuyTool(0); }},
    {"btn_toy_dynamite",   [](CGameplayScreen& s) { s.purchases.BuyTool(1); }},
    {"btn_toy_bridge",     [](CGameplayScreen& s) { s.purchases.BuyTool(2); }},
    {"btn_upgrade_combat", [](CGameplayScreen& s) { s.purchases.BuyUpgrade(CPurchases::kUpgradeCombat); }},
    {"btn_upgrade_lumber", [](CGameplayScreen& s) { s.purchases.BuyUpgrade(CPurchases::kUpgradeLumber); }},
    {"btn_upgrade_mine",   [](CGameplayScreen& s) { s.purchases.BuyUpgrade(CPurchases::kUpgradeMining); }},
    {"btn_next_unit",      [](CGameplayScreen& s) { s.selector.SelectNextUnit(false); }},
    {"btn_next_combat",    [](CGameplayScreen& s) { s.selector.SelectNextUnit(true); }},
    {"btn_quitjob",        [](CGameplayScreen& s) { s.selector.QuitJob(); }},
};
// clang-format on

}  // namespace

bool RunPlacementCommand(CGameplayScreen& screen, const char* name) {
    if (name == nullptr) return false;
    for (const NamedCommand& command : kCommands) {
        if (std::strcmp(command.name, name) != 0) continue;
        command.run(screen);
        return true;
    }
    return false;
}
