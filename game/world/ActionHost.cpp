#include "game/world/ActionHost.h"

#include "game/map/LevelHost.h"

CActionHost* FindActionHost(CApplication* app) {
    return dynamic_cast<CActionHost*>(FindLevelHost(app));
}
