#pragma once

#include <cstdint>

struct BuildingType;
struct CharacterType;

// The game's building and character types, made once for the tools; null for a hash no type has.
const BuildingType* FindToolBuildingType(int32_t typeIdHash);
const CharacterType* FindToolCharacterType(int32_t typeIdHash);
