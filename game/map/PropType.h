#pragma once

#include <cstdint>

class CFootprint;
class CGameMap;
class CImageResource;
struct PropTypeRecord;

// One of the kinds of thing that stand on cells: its sprite, its footprint over the half-cell grid, its kind
// (0 plain, 1 tree, 2 gold vein, 5 goodie), the resource amount a new prop starts with and its flags. The map
// owns one per row of the built-in table, in table order.
struct PropType {
    explicit PropType(CGameMap* owner) : map(owner) {}
    // Gives back one reference of the sprite set when the type found one, and deletes the footprint.
    ~PropType();
    PropType(const PropType&) = delete;
    PropType& operator=(const PropType&) = delete;

    // Takes row tableIndex of the built-in table, completes it (ApplyProperties) and scales the draw offsets
    // by the device's display scale (8.8). False for a row outside the table or a footprint that cannot be
    // made.
    bool LoadFromTable(int32_t tableIndex, int32_t displayScale);
    // Creates the footprint when there is none, then sets the footprint and offsets that the type's name
    // calls for; a name the table does not know keeps an empty footprint and offsets 0, 0. False when the
    // footprint cannot be made.
    bool ApplyProperties();

    // The footprint character over a half-cell for a prop of this type standing on the given cell: 0 outside
    // the footprint, for a '0' and for every half-cell of a clearable type (whose props passability ignores),
    // else '1' or '2'.
    char FootprintCovers(int32_t halfColumn, int32_t halfRow, int32_t cellColumn, int32_t cellRow) const;

    CImageResource* spriteSet = nullptr;
    CFootprint* footprint = nullptr;
    const char* name = nullptr;
    const char* spriteName = nullptr;
    int32_t index = -1;
    int32_t kind = 0;
    int16_t amount = 50;
    uint8_t clearable = 0;
    uint8_t blastable = 0;
    uint8_t pickup = 0;
    const char* remainsName = nullptr;
    int32_t resource = -1;
    int32_t drawOffsetX = 0;
    int32_t drawOffsetY = 0;
    CGameMap* map = nullptr;

private:
    // ApplyProperties with the row of the type's name already found; null for a name the table lacks.
    bool ApplyRecord(const PropTypeRecord* record);
};

// Scales a pixel distance given at display scale 1.0 by an 8.8 display scale, rounding towards minus infinity
// (-23 at 102 becomes -10).
int32_t ScaleByDisplay(int32_t value, int32_t displayScale);
