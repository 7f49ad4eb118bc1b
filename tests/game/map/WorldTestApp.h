#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "game/map/LevelHost.h"
#include "tests/support/ColourSprite.h"
#include "tests/support/TestGameApplication.h"

// The game's test application with an open level for the world objects: a sprite bank of plain-colour
// pictures made in memory (the level's own sprite sets are found there too), a 64 x 64 surface to draw on,
// and a record of the objects that asked for a speech bubble.
class CWorldTestApp : public CTestGameApplication, public CLevelHostSource, public CLevelHost {
public:
    CWorldTestApp();

    CImageResourceList* GetImageList() override { return hasBank ? &bank : nullptr; }

    // CLevelHostSource and CLevelHost
    CLevelHost* GetLevelHost() override { return levelOpen ? this : nullptr; }
    Rect GetViewRect() const override { return view; }
    void AddSpeechBubble(CWorldObject* object) override;
    CImageResource* GetLevelSprites(const char* name) override { return bank.Find(name); }
    void RemoveEntryPointFromBuildings(CWorldObject* /*building*/, MapProp* /*prop*/) override {}
    // The world objects ask nothing more of the level.
    CMapEconomy* GetEconomy() override { return nullptr; }
    void PostMessage(const char* /*text*/) override {}
    void Deselect(CWorldObject* /*object*/) override {}
    void RemoveFromSelection(CWorldObject* /*object*/) override {}
    CWorldObject* GetFocusObject() override { return nullptr; }
    void SetFocusObject(CWorldObject* /*object*/) override {}
    void RaiseStat(int32_t /*stat*/, int32_t /*value*/) override {}
    void SetPopulationStat(int32_t /*value*/) override {}
    void NotifyObjectRemoved(CWorldObject* /*object*/) override {}
    Vec2 GetCamera() const override { return {}; }
    void SetCamera(const Vec2& /*camera*/) override {}

    // A picture of one or more frames, loaded and held by the bank for the test's life.
    bool AddSprite(const char* name, std::initializer_list<ColourFrame> frames);
    uint16_t PixelAt(int32_t px, int32_t py) const;
    // How many pixels of the screen have that colour.
    int32_t CountPixels(uint16_t colour) const;

    CImageResourceList bank{this, 4};
    bool hasBank = true;
    bool levelOpen = true;
    Rect view{0, 0, 64, 64};
    std::unique_ptr<CSurface> screen;
    std::vector<CWorldObject*> bubbles;
};

uint16_t Colour565(int32_t r, int32_t g, int32_t b);
