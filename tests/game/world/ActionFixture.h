#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/common/CharacterTypeTable.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/world/ActionHost.h"
#include "game/world/BehaviourTable.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/CharacterAIHost.h"
#include "game/world/Economy.h"
#include "game/world/LevelStat.h"
#include "game/world/ResourcePopupList.h"
#include "game/world/WorldFactory.h"
#include "game/world/WorldHost.h"
#include "tests/game/world/WorldFixture.h"

// The screen on which a level is played, as the characters' controllers and their orders see it: the
// searches answer over the map's lists as the gameplay screen's do, and everything told is recorded.
class CActionTestHost final : public CWorldHost, public CCharacterAIHost, public CActionHost {
public:
    // --- CLevelHost ---------------------------------------------------------------------------------------
    Rect GetViewRect() const override { return {0, 0, 240, 320}; }
    void AddSpeechBubble(CWorldObject* /*object*/) override {}
    CImageResource* GetLevelSprites(const char* name) override;
    void RemoveEntryPointFromBuildings(CWorldObject* /*building*/, MapProp* /*prop*/) override {}
    CMapEconomy* GetEconomy() override { return economy; }
    void PostMessage(const char* text) override { messages.emplace_back(text); }
    void Deselect(CWorldObject* object) override;
    void RemoveFromSelection(CWorldObject* object) override { selected.erase(object); }
    CWorldObject* GetFocusObject() override { return nullptr; }
    void SetFocusObject(CWorldObject* /*object*/) override {}
    void RaiseStat(int32_t stat, int32_t value) override;
    void SetPopulationStat(int32_t /*value*/) override {}
    void NotifyObjectRemoved(CWorldObject* object) override { notified.push_back(object); }
    Vec2 GetCamera() const override { return {}; }
    void SetCamera(const Vec2& /*camera*/) override {}
    bool IsSelected(const CWorldObject* object) override { return selected.count(object) != 0; }

    // --- CWorldHost ---------------------------------------------------------------------------------------
    CGameMap* GetMap() override { return map; }
    CEconomy* GetTownEconomy() override { return economy; }
    CResourcePopupList* GetResourcePopups() override { return popups; }
    void AddStat(int32_t stat, int32_t amount) override { stats[stat] += amount; }
    void ClearStat(int32_t stat) override { stats[stat] = 0; }
    bool IsLumberUpgradeBought() const override { return false; }
    bool IsMiningUpgradeBought() const override { return false; }
    void RefreshSelectionPanel() override {}
    void RefreshResidentPanel(const CWorldObject* /*character*/) override {}
    void InvalidateCounters() override {}
    void AddCasualty(int32_t owner) override { casualties.push_back(owner); }

    // --- CCharacterAIHost ---------------------------------------------------------------------------------
    CBehaviourTable* GetBehaviourTable() override { return behaviours; }
    CMapCharacter* FindEnemyInRange(const CMapCharacter* character) override;
    CMapCharacter* FindFightingAlly(const CMapCharacter* character) override;
    CDynArray<CWorldObject*>* CollectBuildingsInRect(const Rect& rect) override;
    CDynArray<CWorldObject*>* CollectBuildingsOfOwner(int32_t owner) override;
    CMapBuilding* FindSaloon() const override { return FindPlayerBuilding("Saloon"); }
    void CountDrunk() override { AddStat(kStatTotalDrunks, 1); }
    void CountDrunkReformed() override { AddStat(kStatDrunksReformed, 1); }
    bool HouseCharacter(CMapBuilding* building, CMapCharacter* character) override;
    bool EmployCharacter(CMapBuilding* building, CMapCharacter* character, bool forced) override;
    Vec2 GetObjectAnchor(const CWorldObject* building) override;
    int16_t GetAiCooldown() const override { return aiCooldown; }
    void SetAiCooldown(int16_t value) override { aiCooldown = value; }
    int16_t GetAiMarker() const override { return aiMarker; }
    void SetAiMarker(int16_t value) override { aiMarker = value; }

    // --- CActionHost --------------------------------------------------------------------------------------
    CMapBuilding* FindSheriffsOffice() const override { return FindPlayerBuilding("Sheriff's Office"); }
    CMapBuilding* FindChurch() const override { return FindPlayerBuilding("Church"); }
    CDynArray<CWorldObject*>* CollectBurningBuildings(int32_t owner) override;
    CDynArray<CWorldObject*>* CollectWells(int32_t owner) override;
    bool IsCombatUpgradeBought() const override { return combatUpgrade; }

    // Not owned.
    CImageResourceList* bank = nullptr;
    CGameMap* map = nullptr;
    // The owners of the characters that died, in order.
    std::vector<int32_t> casualties;
    CEconomy* economy = nullptr;
    CResourcePopupList* popups = nullptr;
    CBehaviourTable* behaviours = nullptr;
    std::vector<std::string> messages;
    std::map<int32_t, int32_t> stats;
    std::vector<CWorldObject*> notified;
    std::set<const CWorldObject*> selected;
    std::vector<CWorldObject*> deselected;
    CDynArray<CWorldObject*> queryResults{8};
    bool combatUpgrade = false;
    int16_t aiCooldown = 0;
    int16_t aiMarker = -1;

private:
    CMapBuilding* FindPlayerBuilding(const char* displayName) const;
};

// The world's test application, whose open level is the action host.
class CActionTestApp final : public CWorldTestApp {
public:
    CLevelHost* GetLevelHost() override { return &actions; }

    CActionTestHost actions;
};

// A map of the world's test application (cells of 20 pixels, 24 x 16 of them unless told) with the real
// building and character types, plain-colour pictures for every sprite set they name, the level's behaviour
// table and the world's factory, so that characters are spawned with their controllers the way level files
// and scripts spawn them. Ticks run as the gameplay screen runs them: the world cooldown first, then the map.
class CActionWorld {
public:
    explicit CActionWorld(int32_t columns = 24, int32_t rows = 16);
    ~CActionWorld();
    CActionWorld(const CActionWorld&) = delete;
    CActionWorld& operator=(const CActionWorld&) = delete;

    // A character of the type standing on the half-cell; null when spawning fails.
    CCharacter* Spawn(const char* typeKey, int32_t column, int32_t row, int32_t owner = 1);
    // A finished building of the owner with its top-left on the half-cell; null when any step fails.
    CBuilding* Build(const char* typeKey, int32_t column, int32_t row, int32_t owner = 1);
    CharacterType& EditType(const char* typeKey);
    void Tick(int32_t count = 1);
    // Ticks until the condition holds, at most limit ticks; answers whether it came to hold.
    bool TickUntil(const std::function<bool()>& done, int32_t limit = 5000);
    bool HasLeft(const CWorldObject& object) const;
    CPathSearch::Cell HalfCellOf(const CWorldObject& object) const;
    CCharacter* CharacterAt(int32_t index) const;
    CBuilding* BuildingAt(int32_t index) const;

    // The level as a saved game holds it: the map section (terrain, buildings, characters), then the
    // record of every building and every character in list order. Empty when any part fails.
    std::vector<uint8_t> Save();
    // Builds this (fresh) world from such bytes; false when any part fails.
    bool Resume(const std::vector<uint8_t>& bytes);

    CActionTestApp app;
    CGameMap map{&app, &app.actions};
    CEconomy economy{&app, &app.actions};
    CResourcePopupList popups{&app};
    CCharacterTypeTable types;
    CWorldFactory factory{&app};
    CBehaviourTable behaviours{&app};
    LevelInfo level;
};
