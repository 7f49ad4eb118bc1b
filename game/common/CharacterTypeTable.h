#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "game/common/CharacterType.h"
#include "game/common/CharacterTypeIndex.h"

// The application's character types in index order, with the number of types whose tableFlag is set.
class CCharacterTypeTable : public COwningArray<CharacterType> {
public:
    int32_t flaggedCount = 0;
};

// Fills the empty table with the 32 types in index order. False at the first record that cannot be made;
// the types made so far stay.
bool CreateCharacterTypes(CCharacterTypeTable& table);
// The key of character type index ("sheriff"); null outside 0..31.
const char* CharacterTypeKey(int32_t index);
// The index 0..31 of the key whose HashName equals the hash; -1 when none does.
int32_t FindCharacterTypeIndex(int32_t hash);
// Brings the three distances to the device (v * displayScale >> 8, displayScale in 1/256) and squares the
// new threat radius again.
void ScaleCharacterTypes(CCharacterTypeTable& table, int32_t displayScale);
