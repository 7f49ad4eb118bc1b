/*
 * Finds the application's level host and narrows it to CWorldHost.
 */
#include "game/world/WorldHost.h"

#include "engine/core/RememberedCast.h"

CWorldHost* FindWorldHost(CApplication* app) {
    return RememberedCast<CWorldHost>(FindLevelHost(app));
}
