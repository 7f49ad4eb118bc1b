#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "game/common/CharacterTypeTable.h"
#include "game/world/Character.h"
#include "game/world/WorldFactory.h"
#include "tests/game/world/WorldFixture.h"

// The world's 12 x 12 test map (24 x 24 half-cells of 10 pixels) with the real character-type table, a
// plain-colour sprite set for every animation and portrait the types name, and the world's factory, so that
// characters are spawned the way level files and scripts spawn them.
class CharacterTest : public ::testing::Test {
protected:
    CharacterTest();

    // A character of the type standing on the half-cell, sprites taken; null when spawning fails.
    CCharacter* Spawn(const char* typeKey, int32_t column, int32_t row, int32_t owner = 1,
                      const char* scriptName = nullptr);
    CharacterType& EditType(const char* typeKey);
    // Ticks the character `count` times, as the map would; stops early once it has left the map.
    void Tick(CCharacter& character, int32_t count = 1);
    // Ticks until the character stops walking, at most `limit` ticks; answers the ticks taken.
    int32_t WalkToEnd(CCharacter& character, int32_t limit = 3000);
    bool HasLeft(const CCharacter& character) const;
    CPathSearch::Cell HalfCellOf(const CCharacter& character) const;

    CWorldTest world;
    CCharacterTypeTable types;
    CWorldFactory factory{&world.app};
};
