#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/Vec2.h"
#include "game/world/AiSlot.h"

class CApplication;
class CBehaviour;
class CCharacterAI;
class CGameMap;
class CMapBuilding;
class CWorldObject;
struct CharacterType;

// The shared behaviours of a level: eight brains, nine actions and eight reactions, one object each, made
// when the level loads and deleted with it. It fills each character's controller with the behaviours its
// type names, and gives the two orders that command many characters at once.
class CBehaviourTable {
public:
    static constexpr int32_t kBrainCount = 8;
    // Brain kinds, by the brain name a character type lists first.
    static constexpr int8_t kBrainNone = 0;
    static constexpr int8_t kBrainCivilian = 1;
    static constexpr int8_t kBrainCombat = 2;
    static constexpr int8_t kBrainBandit = 3;
    static constexpr int8_t kBrainDrunk = 4;
    static constexpr int8_t kBrainSettler = 5;
    static constexpr int8_t kBrainWindbourne = 6;
    static constexpr int8_t kBrainSmallAnimal = 7;
    // Candidate half-cells a raid with a spawn point tries per raider before it spawns fewer.
    static constexpr int32_t kSpawnTriesPerRaider = 64;

    explicit CBehaviourTable(CApplication* application);
    ~CBehaviourTable();
    CBehaviourTable(const CBehaviourTable&) = delete;
    CBehaviourTable& operator=(const CBehaviourTable&) = delete;

    // Fills the controller's slots from the type; nothing happens without either.
    void AssignBehaviours(const CharacterType* type, CCharacterAI* controller) const;
    // Orders the fighters of one side against the fighters and buildings of another; maxCount 0 sends all.
    void OrderAttack(int32_t attackerOwner, int32_t maxCount, int32_t targetOwner) const;
    // Spawns count bandits of a new side and sends them against the target, or against the player's bank or
    // sheriff's office, or the most isolated building. x, y: the spawn point in pixels, or -1 for an edge of
    // the map. On a map without room fewer raiders come. Answers how many came.
    int32_t LaunchRaid(int32_t count, CWorldObject* target, int32_t x, int32_t y) const;
    // The player's standing building farthest from all the others; null without one.
    CMapBuilding* PickRaidTarget() const;

    CBehaviour* GetBrain(int32_t kind) const;
    CBehaviour* GetAction(int32_t index) const;
    CBehaviour* GetReaction(int32_t index) const;

    CBehaviour* brains[kBrainCount] = {};
    CBehaviour* actions[kAiActionCount] = {};
    CBehaviour* reactions[kAiReactionCount] = {};
    CApplication* app = nullptr;

private:
    static void ReleaseBehaviour(CBehaviour*& behaviour);
    // Free half-cells spreading from the pixel point, at most count of them.
    static void CollectSpawnCells(const CGameMap& map, int32_t count, int32_t x, int32_t y,
                                  CDynArray<Vec2>& out);
};
