/*
 * Binds a character to its type, keeping the hash even when none matches.
 */
#include "tools/level/ToolCharacter.h"

#include "tools/level/GameTypes.h"

bool CToolCharacter::SetType(int32_t typeIdHash) {
    typeId = typeIdHash;
    type = FindToolCharacterType(typeIdHash);
    return type != nullptr;
}
