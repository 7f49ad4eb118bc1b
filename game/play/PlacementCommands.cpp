/*
 * Looks a button's name up in a fixed table and runs the matching placement action; the result
 * says only that the name was known, not that the action succeeded.
 */
#include "game/play/PlacementCommands.h"

#include <cstring>

#include "game/common/BuildingTypeIndex.h"
#include "game/play/GameplayScreen.h"

namespace {

struct NamedCommand {
    const char* name;
    // A plain function pointer, so the table's lambdas cannot capture and reach the game through
    // the screen argument.
    void (*run)(CGameplayScreen& screen);
};

// clang-format off
const NamedCommand kCommands[] = {
    {"btn_makecamp",       [](CGameplayScreen& s) { s.placement.StartPlacement(kBuildingTypeWagonCamp); }},
    {"btn_lumbercamp",     [](CGameplayScreen& s) { s.placement.ConvertCamp(kBuildingTypeLumberCamp); }},
    {"btn_minecamp",       [](CGameplayScreen& s) { s.placement.ConvertCamp(kBuildingTypeMiningCamp); }},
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
