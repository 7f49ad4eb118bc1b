#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OwningArray.h"
#include "game/common/BuildingType.h"
#include "game/common/CharacterTypeTable.h"
#include "game/map/LevelHost.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Behaviour.h"
#include "game/world/BehaviourTable.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "tests/game/map/MapPicture.h"

// The map test application with the real building and character types, a plain-colour picture for every
// sprite set they name, and a gameplay screen as its open level.
class CAiTestApp : public CMapTestApp, public CLevelHostSource {
public:
    CAiTestApp();
    CAiTestApp(const CAiTestApp&) = delete;
    CAiTestApp& operator=(const CAiTestApp&) = delete;

    CLevelHost* GetLevelHost() override { return screen; }

    COwningArray<BuildingType> buildingTable{33};
    CCharacterTypeTable characterTable;
    // Not owned.
    CGameplayScreen* screen = nullptr;
};

// A behaviour that only counts the ticks it ran and stays in its state; tests put it in the table's slots to
// watch the controller without depending on what a real action does.
class CProbeBehaviour final : public CBehaviour {
public:
    static constexpr int32_t kTypeProbe = 100;
    // Four states, each of which runs the same counting step.
    explicit CProbeBehaviour(CApplication* application);
    mutable int32_t runs = 0;

private:
    void Run(CCharacterAI& ai, AiSlot& slot) const;
};

// A level played on a small map: a gameplay screen whose world services are made by hand, as its loading
// steps make them, with the level's behaviour table, so that characters think and act as they do in a game.
class AiWorld {
public:
    // Columns x rows cells of dirt; false from Ready() when any service fails.
    AiWorld(int32_t columns, int32_t rows);
    ~AiWorld();
    AiWorld(const AiWorld&) = delete;
    AiWorld& operator=(const AiWorld&) = delete;

    bool Ready() const { return ready; }
    CGameMap& Map() { return *screen->map; }
    CBehaviourTable& Behaviours() { return *screen->behaviours; }
    CharacterType& EditCharacterType(const char* typeKey);
    BuildingType& EditBuildingType(const char* typeKey);

    // Puts a probe into every action and reaction slot of the table, in place of what was there; arrest and
    // the reactions none and dead stay empty.
    void InstallProbes();
    CProbeBehaviour* Probe(int32_t action);

    // A character of the type on the half-cell, sprites taken; null when spawning fails.
    CCharacter* Spawn(const char* typeKey, int32_t column, int32_t row, int32_t owner = 1,
                      const char* scriptName = nullptr);
    // A finished building of the type with its top-left on the half-cell; null when any step fails.
    CBuilding* AddBuilding(const char* typeKey, int32_t column, int32_t row, int32_t owner = 1);
    // One frame of the level, as the screen runs it.
    void Tick(int32_t count = 1);
    // Frames until the condition holds, at most limit; answers whether it held.
    template <typename Condition>
    bool TickUntil(Condition condition, int32_t limit) {
        for (int32_t i = 0; i < limit; ++i) {
            if (condition()) return true;
            Tick();
        }
        return condition();
    }
    bool HasLeft(const CWorldObject* object) const;
    // The map section and the play state, as a saved game holds them; empty on failure.
    std::vector<uint8_t> Save();
    // Reads a saved level into this world, made with the same size; false when the record is refused.
    bool Resume(const std::vector<uint8_t>& record);
    CPathSearch::Cell HalfCellOf(const CWorldObject& object);

    CAiTestApp app;
    CGameplayScreen* screen = nullptr;

private:
    bool MakeServices();
    bool ready = false;
};
