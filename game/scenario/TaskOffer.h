#pragma once

#include <cstdint>

// The question a task puts to the player before it runs its steps, with its giver and price. Texts point at
// the script's literals.
struct TaskOffer {
    const char* question = nullptr;
    const char* giverUnitName = nullptr;
    // Used when there is no giver unit.
    const char* giverBuildingName = nullptr;
    // Kept for the scripts that name one; nothing shows it.
    const char* picture = nullptr;
    const char* portrait = nullptr;
    int16_t cost = 0;
    // The giver shows a speech bubble first and the dialog opens once the player taps it.
    int8_t askFirst = 1;
    // -1: the offer is free.
    int8_t costResource = -1;
};
