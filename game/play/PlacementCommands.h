#pragma once

class CGameplayScreen;

// The commands of the panels' buttons that pitch a wagon camp and turn a camp into a lumber or mining camp
// ("btn_makecamp", "btn_lumbercamp", "btn_minecamp"). False for any other name.
bool RunPlacementCommand(CGameplayScreen& screen, const char* name);
