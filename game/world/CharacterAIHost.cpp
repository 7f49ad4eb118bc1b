/*
 * Finds the level host and casts it to the controllers' interface.
 */
#include "game/world/CharacterAIHost.h"

#include "engine/core/RememberedCast.h"
#include "game/map/LevelHost.h"

CCharacterAIHost* FindCharacterAIHost(CApplication* app) {
    return RememberedCast<CCharacterAIHost>(FindLevelHost(app));
}
