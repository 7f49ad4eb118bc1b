#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OwningArray.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "game/common/BuildingType.h"
#include "game/common/CharacterType.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/LevelHost.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "tests/game/map/MapPicture.h"

// The map test application with the gameplay screen open on it: the real building and character type
// tables, plain-colour pictures for every sprite set they name, and a back buffer of 240 x 320.
class CPlayTestApp : public CMapTestApp, public CLevelHostSource {
public:
    CPlayTestApp();
    ~CPlayTestApp() override;

    CLevelHost* GetLevelHost() override { return host; }
    CBitmapFont* GetDefaultFont() override { return fontLoaded ? &font : nullptr; }

    // Not owned.
    CLevelHost* host = nullptr;
    COwningArray<BuildingType> buildingTable{33};
    CCharacterTypeTable characterTable;
    CBitmapFont font{this};
    bool fontLoaded = false;
};

// A gameplay screen whose world is made by hand on a small map of grass, as its loading steps make it, with
// an economy holding 1000 of each resource, no building type locked and a message feed in the main font.
// Cells are 20 pixels, half-cells 10.
class PlayWorld {
public:
    explicit PlayWorld(int32_t columns = 12, int32_t rows = 10);
    ~PlayWorld();
    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    // A typed, pictured building of the owner with its footprint's top-left on the half-cell, listed.
    CBuilding* AddBuilding(const char* typeKey, int32_t halfColumn, int32_t halfRow, int32_t owner = 1);
    // A character of the type standing on the half-cell, listed and on the grid.
    CCharacter* AddCharacter(const char* typeKey, int32_t halfColumn, int32_t halfRow, int32_t owner = 1);
    const BuildingType& Type(const char* key) const;
    BuildingType& EditType(const char* key);
    int32_t TypeIndex(const char* key) const;
    int32_t Gold() const;
    int32_t Wood() const;
    // Footprint half-cells of the running placement: '.' free, '#' blocked.
    std::string PlacementPicture() const;
    // Every line of the message feed, joined by spaces: the messages posted, oldest first.
    std::string FeedText() const;
    // The type index of every building of the map, in list order.
    std::vector<int32_t> BuildingTypes() const;

    CPlayTestApp app;
    CGameplayScreen* screen = nullptr;
    std::unique_ptr<CSurface> buffer;
    bool ready = false;
};
