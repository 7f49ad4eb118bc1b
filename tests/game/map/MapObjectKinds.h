#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/HeapString.h"
#include "game/common/BuildingType.h"
#include "game/common/CharacterType.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapNames.h"
#include "game/map/WorldObjectFactory.h"

// Small object kinds of the tests' own for the map's lists: they record what the map asks of them and count
// how many are alive, so a test sees both what was called and that nothing was left behind.

class CTestBuilding : public CMapBuilding {
public:
    CTestBuilding(CApplication* application, const BuildingType* buildingType, int32_t buildingState = 0);
    ~CTestBuilding() override;

    const BuildingType* GetType() const override { return type; }
    int32_t GetState() const override { return state; }
    void ReleaseEntryPoint(CWorldObject* character) override { released.push_back(character); }
    void DrawOverlays(CSurface* /*surface*/, int32_t /*originX*/, int32_t /*originY*/,
                      const Rect& /*clip*/) override {}
    void ResetDrawnFlag() override {}
    void Update() override;
    // Binds one of the game's own building types, made once for the tests, by its key's hash; an unknown
    // hash leaves the building untyped.
    bool SetType(int32_t typeIdHash) override;
    void SetState(int32_t newState) override { state = newState; }
    void Place(int32_t x, int32_t y, const char* name) override;
    const char* GetScriptName() const override { return scriptName.c_str(); }

    const BuildingType* type;
    int32_t state;
    std::string scriptName;
    std::vector<CWorldObject*> released;
    int32_t updates = 0;
    // Runs inside Update, as a building's own tick may change the map.
    std::function<void()> onUpdate;
    // Every Update appends the object's name here.
    std::vector<std::string>* log = nullptr;

    static int32_t alive;
};

class CTestCharacter : public CMapCharacter {
public:
    explicit CTestCharacter(CApplication* application);
    ~CTestCharacter() override;

    bool Init() override { return initResult; }
    bool AcquireSprites() override { return spritesResult; }
    void Update() override;
    const CharacterType* GetType() const override { return type; }
    // Binds one of the types of the shared test table by its key's hash.
    bool SetType(int32_t typeIdHash) override;
    void SetTypeId(int32_t typeIdHash) override { typeId = typeIdHash; }
    int32_t GetTypeId() const override { return typeId; }
    void SetScriptName(const char* name) override { scriptName = name != nullptr ? name : ""; }
    const char* GetScriptName() const override { return scriptName.c_str(); }
    void StartScriptedBehaviour() override { ++scriptedStarts; }
    void SetRestingPosition(const Vec2& position) override { resting = position; }
    CMapBuilding* GetJob() const override { return job; }
    void LeaveJob() override { ++leftJob; }
    void LeaveHome() override { ++leftHome; }
    bool IsDead() const override { return dead; }
    CWorldObject* GetTarget() const override { return target; }
    void SetTarget(CWorldObject* newTarget) override { target = newTarget; }
    bool IsAttackingPlayer() const override { return attackingPlayer; }

    const CharacterType* type = nullptr;
    int32_t typeId = 0;
    std::string scriptName;
    Vec2 resting;
    CMapBuilding* job = nullptr;
    int32_t leftJob = 0;
    int32_t leftHome = 0;
    bool dead = false;
    CWorldObject* target = nullptr;
    bool attackingPlayer = false;
    int32_t scriptedStarts = 0;
    bool initResult = true;
    bool spritesResult = true;
    int32_t updates = 0;
    std::function<void()> onUpdate;
    std::vector<std::string>* log = nullptr;

    static int32_t alive;
};

// The character types the test characters bind by key: "settler_male" (7), "settler_female" (8),
// "prospector" (21), all counting towards the population, and "cow" (30), which does not.
const CharacterType* FindTestCharacterType(int32_t typeIdHash);
const CharacterType* TestCharacterType(const char* key);

// The game's building type of that key, from a table made once for the tests; null for none.
const BuildingType* FindGameBuildingType(int32_t typeIdHash);

// Makes test characters, each failing the step the switches name, and test buildings without a type.
class CTestFactory : public CWorldObjectFactory {
public:
    using CWorldObjectFactory::CWorldObjectFactory;

    bool failInit = false;
    bool failSprites = false;
    bool makeBuildings = true;
    int32_t made = 0;

protected:
    CWorldObject* NewCharacter() override;
    CWorldObject* NewBuilding() override;
};

class CTestEconomy final : public CMapEconomy {
public:
    bool Add(int32_t resource, int32_t amount) override;
    int32_t GetCap(int32_t resource) const override { return caps[resource]; }
    void AddToCap(int32_t resource, int32_t delta) override;
    int32_t CountOwnedBuildings(int32_t typeIndex) const override;
    void SetLandmarkPresent(int32_t typeIndex, bool present) override { landmarks[typeIndex] = present; }

    int32_t amounts[5] = {};
    int32_t caps[5] = {};
    std::map<int32_t, int32_t> owned;
    std::map<int32_t, bool> landmarks;
};

class CTestNames : public CMapNames {
public:
    // "Settler7m", "Settler8f", ...
    void MakeFullName(CHeapString& out, int32_t characterTypeIndex, bool female) override;
    // "Building5".
    void MakeBuildingName(CHeapString& out, int32_t buildingTypeIndex) override;
    // "ZZ_T" becomes "Dustwater".
    void ReplacePlaceholders(CHeapString& text) override;
};

// A building type of the given index whose footprint is the given rows of '0', '1', '2'.
void MakeBuildingType(BuildingType& type, int32_t index, const std::vector<std::string>& footprintRows);
