#pragma once

#include <cstdint>

// Who an object belongs to. Every world object, saved record, level file and task script numbers its owner
// this way: nobody (the land's own objects and the tasks' units), the player, and from 2 up the other sides,
// each a computer side that fights the player.
enum Owner : int32_t {
    kOwnerNobody = 0,
    kOwnerPlayer = 1,
    kOwnerFirstSide = 2,
};

// The owners a level counts things for (its casualties), 0 to kOwnerCount - 1.
inline constexpr int32_t kOwnerCount = 20;

// One of the other sides: the player's people attack it and its people attack the player.
constexpr bool IsHostileOwner(int32_t owner) {
    return owner >= kOwnerFirstSide;
}

// The player or another side, not nobody.
constexpr bool HasOwner(int32_t owner) {
    return owner > kOwnerNobody;
}
