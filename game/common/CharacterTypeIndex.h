#pragma once

#include <cstdint>

// Character types by their index in the type table (kCharacterTypeBandit, ... kCharacterTypeSheriff, ...),
// one constant per line of CharacterTypes.inc, where each stands beside its key.
enum CharacterTypeIndex : int32_t {
#define DV_CHARACTER_TYPE(index, constant, key) constant = (index),
#include "game/common/CharacterTypes.inc"
#undef DV_CHARACTER_TYPE
};

inline constexpr int32_t kCharacterTypeCount = 0
// NOLINTNEXTLINE(bugprone-macro-parentheses): each type is one term of the sum.
#define DV_CHARACTER_TYPE(index, constant, key) +1
#include "game/common/CharacterTypes.inc"
#undef DV_CHARACTER_TYPE
    ;
