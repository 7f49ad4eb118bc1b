/*
 * Supplies the map with the tools' own object classes, returning null when memory runs out.
 */
#include "tools/level/ToolObjectFactory.h"

#include <new>

#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"

CWorldObject* CToolObjectFactory::NewBuilding() {
    return new (std::nothrow) CToolBuilding(app);
}

CWorldObject* CToolObjectFactory::NewCharacter() {
    return new (std::nothrow) CToolCharacter(app);
}
