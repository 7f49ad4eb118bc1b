/*
 * Casts the open level's host across to its CActionHost side.
 */
#include "game/world/ActionHost.h"

#include "engine/core/RememberedCast.h"
#include "game/map/LevelHost.h"

CActionHost* FindActionHost(CApplication* app) {
    return RememberedCast<CActionHost>(FindLevelHost(app));
}
