/*
 * Reads the index through the type getter, allowing for untyped characters.
 */
#include "game/map/MapCharacter.h"

#include "game/common/CharacterType.h"

int32_t CMapCharacter::GetTypeIndex() const {
    const CharacterType* type = GetType();
    return type != nullptr ? type->index : -1;
}
