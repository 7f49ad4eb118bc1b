#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/OwningArray.h"
#include "engine/core/Stream.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "game/common/BuildingType.h"
#include "game/map/GameMap.h"
#include "game/world/Building.h"
#include "game/world/BuildingOccupant.h"
#include "game/world/Economy.h"
#include "game/world/ResourcePopupList.h"
#include "game/world/WorldHost.h"
#include "tests/game/map/MapPicture.h"

// Records what the world asks of the screen on which the level is played.
class CWorldTestHost final : public CWorldHost {
public:
    Rect GetViewRect() const override { return view; }
    void AddSpeechBubble(CWorldObject* /*object*/) override {}
    CImageResource* GetLevelSprites(const char* name) override;
    void RemoveEntryPointFromBuildings(CWorldObject* building, MapProp* prop) override;
    CMapEconomy* GetEconomy() override { return economy; }
    void PostMessage(const char* text) override { messages.emplace_back(text); }
    void Deselect(CWorldObject* /*object*/) override {}
    void RemoveFromSelection(CWorldObject* /*object*/) override {}
    CWorldObject* GetFocusObject() override { return nullptr; }
    void SetFocusObject(CWorldObject* /*object*/) override {}
    void RaiseStat(int32_t stat, int32_t value) override;
    void SetPopulationStat(int32_t /*value*/) override {}
    void NotifyObjectRemoved(CWorldObject* object) override { notified.push_back(object); }
    Vec2 GetCamera() const override { return camera; }
    void SetCamera(const Vec2& newCamera) override { camera = newCamera; }

    CGameMap* GetMap() override { return map; }
    CEconomy* GetTownEconomy() override { return economy; }
    CResourcePopupList* GetResourcePopups() override { return popups; }
    void AddStat(int32_t stat, int32_t amount) override { stats[stat] += amount; }
    void ClearStat(int32_t stat) override { stats[stat] = 0; }
    bool IsLumberUpgradeBought() const override { return lumberUpgrade; }
    bool IsMiningUpgradeBought() const override { return miningUpgrade; }
    bool IsSelected(const CWorldObject* object) override { return object == selected; }
    void RefreshSelectionPanel() override { ++panelRefreshes; }
    void RefreshResidentPanel(const CWorldObject* /*character*/) override { ++residentPanelRefreshes; }
    void InvalidateCounters() override { ++counterRedraws; }
    void AddCasualty(int32_t owner) override { casualties.push_back(owner); }

    CImageResourceList* bank = nullptr;
    CGameMap* map = nullptr;
    CEconomy* economy = nullptr;
    CResourcePopupList* popups = nullptr;
    Rect view{0, 0, 240, 320};
    std::vector<std::string> messages;
    std::map<int32_t, int32_t> stats;
    std::vector<CWorldObject*> notified;
    std::vector<MapProp*> departedProps;
    bool lumberUpgrade = false;
    bool miningUpgrade = false;
    const CWorldObject* selected = nullptr;
    int32_t panelRefreshes = 0;
    int32_t residentPanelRefreshes = 0;
    int32_t counterRedraws = 0;
    // The owners of the characters that died, in order.
    std::vector<int32_t> casualties;
    // 24.8.
    Vec2 camera;
};

// The map test application with the world's screen open on it, the real building-type table and plain-colour
// pictures for every sprite set the buildings and pop-ups look up, and a surface to draw on.
class CWorldTestApp : public CMapTestApp, public CLevelHostSource {
public:
    CWorldTestApp();

    CLevelHost* GetLevelHost() override { return levelOpen ? &host : nullptr; }
    CBitmapFont* GetDefaultFont() override { return fontLoaded ? &font : nullptr; }
    bool LoadFont();

    CWorldTestHost host;
    bool levelOpen = true;
    COwningArray<BuildingType> types{33};
    CBitmapFont font{this};
    bool fontLoaded = false;
    std::unique_ptr<CSurface> screen;
};

// A character as the buildings see it: every answer a field, every order recorded.
class CTestOccupant final : public CBuildingOccupant {
public:
    explicit CTestOccupant(CApplication* application) : CBuildingOccupant(application) {}

    const CharacterType* GetType() const override { return nullptr; }
    bool SetType(int32_t /*typeIdHash*/) override { return true; }
    void SetTypeId(int32_t /*typeIdHash*/) override {}
    int32_t GetTypeId() const override { return 0; }
    void SetScriptName(const char* /*name*/) override {}
    const char* GetScriptName() const override { return ""; }
    void StartScriptedBehaviour() override {}
    void SetRestingPosition(const Vec2& /*position*/) override {}
    CMapBuilding* GetJob() const override { return job; }
    void LeaveJob() override { job = nullptr; }
    void LeaveHome() override { home = nullptr; }
    bool IsDead() const override { return false; }
    CWorldObject* GetTarget() const override { return nullptr; }
    void SetTarget(CWorldObject* /*target*/) override {}
    bool IsAttackingPlayer() const override { return false; }

    void ClearJob() override { job = nullptr; }
    void BecomeSettler() override {
        home = nullptr;
        ++becameSettler;
    }
    bool IsWorkingAt(const CBuilding* building) const override { return working && job == building; }
    bool IsIdleBuilder() const override { return idleBuilder; }
    bool OrderToBuild(CBuilding* building) override {
        if (refusesOrders) return false;
        ordered = building;
        return true;
    }
    int32_t GetFoodUpkeep() const override { return foodUpkeep; }
    int32_t GetGoldUpkeep() const override { return goldUpkeep; }

    CMapBuilding* job = nullptr;
    CMapBuilding* home = nullptr;
    bool working = true;
    bool idleBuilder = false;
    // Its AI turns every order down, as one still locked into an earlier job does.
    bool refusesOrders = false;
    CBuilding* ordered = nullptr;
    int32_t becameSettler = 0;
    int32_t foodUpkeep = 0;
    int32_t goldUpkeep = 0;
};

// A 12 x 12 map of the world's test application with an economy and a pop-up list, all bound to its host.
class CWorldTest {
public:
    CWorldTest();
    CWorldTest(const CWorldTest&) = delete;
    CWorldTest& operator=(const CWorldTest&) = delete;

    // A typed building of the player at the half-cell, listed on the map; null when any step fails.
    CBuilding* AddBuilding(const char* typeKey, int32_t halfColumn = 2, int32_t halfRow = 2,
                           int32_t owner = 1);
    CTestOccupant* AddCharacter(int32_t owner = 1);
    const BuildingType& Type(const char* key) const;
    // The type is a table entry; tests may change its numbers for a case.
    BuildingType& EditType(const char* key);

    CWorldTestApp app;
    CGameMap map{&app, &app.host};
    CEconomy economy{&app, &app.host};
    CResourcePopupList popups{&app};
};

// The bytes a record routine writes into a memory stream; empty when it fails.
std::vector<uint8_t> SaveRecord(const std::function<bool(CStream*)>& write);
// Runs a record routine over a memory stream of the bytes (at least one).
bool LoadRecord(const std::vector<uint8_t>& bytes, const std::function<bool(CStream*)>& read);
