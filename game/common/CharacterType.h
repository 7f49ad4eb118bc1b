#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"

enum class CharacterAnimKind : int32_t { Idle = 0, Walk = 1, Fight = 2, Fall = 3, GetUp = 4 };

// Screen y grows downwards.
enum class Facing : int32_t {
    West = 0,
    East = 1,
    North = 2,
    South = 3,
    NorthWest = 4,
    NorthEast = 5,
    SouthWest = 6,
    SouthEast = 7,
};

constexpr int32_t kCharacterAnimKindCount = 5;
constexpr int32_t kFacingCount = 8;

// One animation of a character type. Frames of a sprite set are stored direction by direction; the anchor is
// the frame pixel that sits on the character's position.
struct CharacterAnimation {
    CharacterAnimation() = default;
    CharacterAnimation(const CharacterAnimation&) = delete;
    CharacterAnimation& operator=(const CharacterAnimation&) = delete;
    ~CharacterAnimation() { delete spriteSet; }

    CHeapString* spriteSet = nullptr;  // owned; null when the type has no such animation
    int8_t firstFrame[kFacingCount] = {};
    int8_t anchorX[kFacingCount] = {};
    int8_t anchorY[kFacingCount] = {};
    uint8_t framesPerDirection = 0;  // 0: one still frame
};

// One of the 32 fixed kinds of walking thing. Resource-indexed arrays run 0 Gold, 1 Wood, 2 Food, 3 Water, 4
// People.
struct CharacterType {
    int32_t index = 0;
    uint8_t tableFlag = 0;
    uint8_t seeksHome = 0;
    uint8_t seeksJob = 0;
    uint8_t mayFlee = 1;
    uint8_t mayTurnDrunk = 1;
    uint8_t isWagon = 0;
    uint8_t isPrey = 0;
    CHeapString displayName;
    int8_t sex = 1;  // 0 animal, 1 male, 2 female
    int16_t upkeep[5] = {};
    int16_t hireCost = 0;
    int16_t populationShare[5] = {};
    int16_t revealRadius = 100;
    int16_t maxHealth = 1;
    int16_t attackRange = 75;
    int16_t threatRadius = 100;
    int32_t threatRadiusSq = 10000;
    int16_t damage = 1;
    int32_t attackInterval = 0;   // 8.8 ticks
    int32_t contactFactor = 128;  // 8.8
    COwningArray<CHeapString> brainNames{1};
    COwningArray<CHeapString> actionNames{1};
    CHeapString portraitSprite;
    CharacterAnimation animations[kCharacterAnimKindCount];
    int32_t walkSpeed = 11520;
};
