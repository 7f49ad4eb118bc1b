#pragma once

#include <cstdint>

// What an order would do where the player points, and with it the frame of the order cursors
// ("gameplay_cursors") that marks the target. Frame 6 marks nothing.
enum HoverAction : int32_t {
    kHoverNone = -1,
    kHoverHouse = 0,
    kHoverEmploy = 1,
    kHoverAttack = 2,
    kHoverPickUp = 3,
    kHoverRepair = 4,
    kHoverFightFire = 5,
    kHoverHarvestWood = 7,
    kHoverHarvestInvalid = 8,
    kHoverHarvestGold = 9,
    kHoverReform = 10,
};

// One frame for each code from 0 to kHoverReform.
inline constexpr int32_t kHoverFrameCount = 11;
