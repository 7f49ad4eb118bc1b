/*
 * Creates the level's buildings and characters, returning null instead of throwing when memory
 * runs out.
 */
#include "game/world/WorldFactory.h"

#include <new>

#include "game/world/Building.h"
#include "game/world/Character.h"

CWorldObject* CWorldFactory::NewBuilding() {
    return new (std::nothrow) CBuilding(app);
}

CWorldObject* CWorldFactory::NewCharacter() {
    return new (std::nothrow) CCharacter(app);
}
