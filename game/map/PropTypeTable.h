#pragma once

#include <cstdint>

// One row of the built-in prop-type table, with every value its setting routine completes: the footprint is
// rows x columns of '0', '1', '2', its rows given top to bottom and separated by '/'; the draw offsets are
// pixels at display scale 1.0. A type's position in the table is its prop index in level files.
struct PropTypeRecord {
    const char* name;
    const char* spriteName;
    int8_t kind;
    int16_t amount;
    uint8_t clearable;
    uint8_t blastable;
    uint8_t pickup;
    // The economy's resource a pickup gives: -1 none, 0 gold, 1 wood, 2 food.
    int8_t resource;
    // What a removed prop of the type turns into; null for nothing.
    const char* remainsName;
    int8_t footprintRows;
    int8_t footprintColumns;
    const char* footprint;
    int32_t offsetX;
    int32_t offsetY;
};

inline constexpr int32_t kPropTypeCount = 124;

// Null outside 0 .. kPropTypeCount - 1.
const PropTypeRecord* GetPropTypeRecord(int32_t index);
// The first record of that name; null for a null or unknown name.
const PropTypeRecord* FindPropTypeRecord(const char* name);
// The remains of the twelve types that leave something behind when removed; null for every other name.
const char* GetPropRemainsName(const char* name);
