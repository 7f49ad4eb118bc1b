#pragma once

#include "game/map/WorldObjectFactory.h"

// The factory of the level's world: the map's own kinds, buildings and characters.
class CWorldFactory : public CWorldObjectFactory {
public:
    using CWorldObjectFactory::CWorldObjectFactory;

protected:
    CWorldObject* NewBuilding() override;
    CWorldObject* NewCharacter() override;
};
