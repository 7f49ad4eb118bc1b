#pragma once

#include <cstdint>

// The kinds of trouble or news the HUD's alert buttons stand for, in the order the bar shows them; the
// index is also the button's slot among the HUD buttons. Scripts suppress and allow them by these names,
// and the player's switched-off alerts (employ, food, homeless) are kept by them.
enum AlertKind : int32_t {
    kAlertKindAttack = 0,
    kAlertKindDrunk = 1,
    kAlertKindEmploy = 2,
    kAlertKindFood = 3,
    kAlertKindHire = 4,
    kAlertKindHomeless = 5,
    kAlertKindInfo = 6,
    kAlertKindRepair = 7,
    kAlertKindThirst = 8,
    kAlertKindHarvest = 9,
    kAlertKindCount = 10,
};
