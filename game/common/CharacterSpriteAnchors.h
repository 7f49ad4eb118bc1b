#pragma once

#include <cstdint>

#include "game/common/CharacterTypeTable.h"

// Sets the anchors of every animation of every type from the game's anchor table, given in 480x640 pixels
// and brought to the device by spriteScale (1/256: 128 on the small screens, 256 on 480x640).
void SetCharacterSpriteAnchors(CCharacterTypeTable& table, int32_t spriteScale);

// Every animation whose sprite set is exactly spriteSet gets the anchor (x, y) * spriteScale >> 8 at facing
// 0..7, and so does each of its other facings that starts at the same frame. An unused name changes nothing.
void SetCharacterSpriteAnchor(CCharacterTypeTable& table, const char* spriteSet, int32_t facing, int32_t x,
                              int32_t y, int32_t spriteScale);
