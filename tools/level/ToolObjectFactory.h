#pragma once

#include "game/map/WorldObjectFactory.h"

// Makes the level tools' buildings and characters, so a map outside the game reads and writes level files
// through the game's own routines.
class CToolObjectFactory final : public CWorldObjectFactory {
public:
    using CWorldObjectFactory::CWorldObjectFactory;

protected:
    CWorldObject* NewBuilding() override;
    CWorldObject* NewCharacter() override;
};
