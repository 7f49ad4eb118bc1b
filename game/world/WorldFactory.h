#pragma once

#include "game/map/WorldObjectFactory.h"

// The factory of the level's world: the map's own kinds, and buildings. Characters come with their own
// library code; until then the factory makes none.
class CWorldFactory : public CWorldObjectFactory {
public:
    using CWorldObjectFactory::CWorldObjectFactory;

protected:
    CWorldObject* NewBuilding() override;
};
