#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResourceList.h"
#include "game/common/BuildingType.h"
#include "game/common/CharacterType.h"
#include "game/map/GameMap.h"
#include "game/play/AlertBar.h"
#include "game/play/GameplayScreen.h"
#include "game/play/TutorialPointer.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "tests/support/TestGameApplication.h"

// The game's services for a screen of the given size with its device's metrics, a sprite bank of plain
// pictures for the HUD buttons and the main font the build makes for that screen.
class CAlertTestApp : public CTestGameApplication {
public:
    CAlertTestApp(int32_t width, int32_t height);

    CImageResourceList* GetImageList() override { return &bank; }
    CBitmapFont* GetDefaultFont() override { return fontLoaded ? &font : nullptr; }

    CImageResourceList bank{this, 32};
    CBitmapFont font{this};
    bool fontLoaded = false;
    bool ready = false;
};

// A gameplay screen over a small empty map, with the HUD's layout file holding the alert buttons and the
// buttons the tutorial pointer aims at, its alert bar laid out and its tutorial pointer made.
class AlertWorld {
public:
    AlertWorld(int32_t width = 240, int32_t height = 320);
    ~AlertWorld();
    AlertWorld(const AlertWorld&) = delete;
    AlertWorld& operator=(const AlertWorld&) = delete;

    // Objects listed on the map; owner 1 unless told otherwise.
    CCharacter* AddCharacter(const CharacterType* type, int32_t owner = 1);
    CBuilding* AddBuilding(const BuildingType* type, int32_t state, int32_t owner = 1);
    CCharacter* AddTaskUnit();
    // A HUD button of the layout made on the screen at (x, y).
    CUiElement* AddHudButton(const char* name, int32_t x, int32_t y);

    CAlertTestApp app;
    CGameplayScreen* screen = nullptr;
    CHudAlertBar* bar = nullptr;
    CTutorialPointer* pointer = nullptr;
    // A settler's type: it takes jobs and homes.
    CharacterType settler;
    // A type that wants neither.
    CharacterType animal;
    // A type whose controller is drunk.
    CharacterType drunk;
    // A workplace for two and a house without jobs.
    BuildingType workplace;
    BuildingType house;
    bool ready = false;
};
