#pragma once

#include <cstdint>

// The sprite sets the gameplay screen takes from the sprite bank while a level loads, in the order it takes
// them, each with the frames the map, its objects and the HUD draw from it. A level does not open without
// every one of them; the data-set tests load each from the shipped packs with these frames.
struct LevelSpriteSet {
    const char* name;
    int32_t frames;
};

// Taken before the map is made: the health bars of buildings and of people (empty, full).
inline constexpr LevelSpriteSet kHealthBarSprites[] = {{"bldg_heathbar", 2}, {"char_heathbar", 2}};

// Taken with the HUD's pictures.
inline constexpr LevelSpriteSet kHudSprites[] = {
    // The rope's four knots, a length across and one down.
    {"Lasso", 6},
    // The rings under the player's people and a selected one, the mark where a selected one is headed.
    {"Selections", 3},
    {"DottedLine", 1},
    {"MoveArrow", 1},
    {"camera_cursor", 1},
    // Help wanted, nothing left to gather.
    {"helpwanted", 2},
    {"i_ratepanel", 1},
    // Speech, homeless, jobless, hungry.
    {"BubbleHero", 4},
    {"fire_effect", 6},
    {"firebucket", 3},
    {"tornado", 3},
    {"loan_icon", 1},
    // The famine sign, the drought sign.
    {"flipsigns", 2},
    {"resource_arrows", 2},
    {"mineconstruct", 1},
    {"population_icons", 10},
    {"construction_anim", 4},
    // Food, water, gold, wood.
    {"bld_hud_res", 4},
    {"gameplay_cursors", 11},
    // The keypad cursor alone, over a selection, over a HUD button.
    {"5waySel", 3},
};
