#pragma once

class CGameplayScreen;

// The commands of the HUD's buttons that place, pack and convert camps, buy, hire, aim the harvest and cycle
// the selection, by the names of the elements that send them ("btn_bottom_build", "btn_hire_sheriff",
// "btn_next_unit", ...). False for a name that is none of these, which the screen's command handler takes.
bool RunPlacementCommand(CGameplayScreen& screen, const char* name);
