/*
 * Creates world objects from a kind code: markers and explosions directly, buildings and
 * characters through virtual hooks for a derived factory to override. An unknown code and a failed
 * allocation here both end in null.
 */
#include "game/map/WorldObjectFactory.h"

#include <new>

#include "game/map/Explosion.h"
#include "game/map/ObjectiveMarker.h"

CWorldObject* CWorldObjectFactory::Create(int32_t kind) {
    switch (kind) {
        case kKindBuilding:
            return NewBuilding();
        case kKindCharacter:
            return NewCharacter();
        case kKindObjectiveMarker:
            return new (std::nothrow) CObjectiveMarker(app);
        case kKindExplosion:
            return new (std::nothrow) CExplosion(app);
        default:
            return nullptr;
    }
}

CWorldObject* CWorldObjectFactory::NewBuilding() {
    return nullptr;
}

CWorldObject* CWorldObjectFactory::NewCharacter() {
    return nullptr;
}
