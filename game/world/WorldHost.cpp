#include "game/world/WorldHost.h"

CWorldHost* FindWorldHost(CApplication* app) {
    return dynamic_cast<CWorldHost*>(FindLevelHost(app));
}
