/*
 * Turns resource numbers into fixed names; the table must follow the constants' order.
 */
#include "game/map/MapEconomy.h"

const char* CMapEconomy::GetResourceName(int32_t resource) {
    static const char* const kNames[] = {"Gold", "Wood", "Food", "Water", "People"};
    if (resource < kResourceGold || resource > kResourcePeople) return "none";
    return kNames[resource];
}
