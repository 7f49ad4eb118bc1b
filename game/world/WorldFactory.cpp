#include "game/world/WorldFactory.h"

#include <new>

#include "game/world/Building.h"

CWorldObject* CWorldFactory::NewBuilding() {
    return new (std::nothrow) CBuilding(app);
}
