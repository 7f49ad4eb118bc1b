#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "game/scenario/TaskStep.h"
#include "game/scenario/WorldAction.h"

class CGameMap;
class CMapBuilding;
class CMapCharacter;
class CWorldActionHost;

// The scripts' staging: an ordered list of world commands, one run per frame. Most commands
// finish in their first run, so the next one runs in the next frame; the camera and the pause take several.
// The step is done in the frame after its last command finished. Nothing of it is saved: a loaded game runs
// its commands again from the first.
class CWorldActionStep final : public CStepOfKind<TaskStepKind::kWorldActions> {
public:
    enum SubKind : int32_t {
        kCamera = 0,
        kOwner = 1,
        kSpawn = 2,
        kRemove = 3,
        kWalk = 4,
        kEnableAllCommands = 5,
        kPause = 6,
        kReveal = 7,
        kHide = 8,
        kProductionBonus = 11,
        kRate = 12,
        kLock = 13,
        kUnlock = 14,
        kMarker = 15,
        kStartTrain = 16,
        kTrainStop = 17,
        kTrainGo = 18,
        kRetireTrain = 19,
        kNoOp = 21,
        kAllowAlert = 22,
        kSuppressAlert = 23,
        kTutorialStar = 24,
        kDisableCommand = 25,
        kEnableCommand = 26,
        kMiningFactor = 27,
        kLastSubKind = 27,
    };
    // Lists of the lock and unlock commands.
    static constexpr int32_t kBuildingTypes = 0;
    static constexpr int32_t kTools = 4;

    CWorldActionStep() = default;
    CWorldActionStep(const CWorldActionStep&) = delete;
    CWorldActionStep& operator=(const CWorldActionStep&) = delete;
    ~CWorldActionStep() override;

    void Run() override;
    void OnObjectRemoved(CWorldObject* object) override;

    // --- What the scripts call: each appends one command and answers it, or null without memory ------------
    WorldAction* AddAction(int32_t subKind);
    WorldAction* LastAction();
    WorldAction* AddCameraTo(const char* objectName);
    // Changes the last command when it is a camera command.
    void SetCameraSpeed(double speed);
    // Mode 0 the first object of the name, 5 every one of them.
    WorldAction* AddSetOwner(int32_t mode, const char* objectName, int32_t newOwner);
    WorldAction* AddChangeTeam(int32_t oldOwner, int32_t newOwner);
    // Spawn mode 0 a character or task unit, 3 a prop; cells.
    WorldAction* AddSpawn(int32_t spawnMode, const char* typeKey, int32_t cellX, int32_t cellY, int32_t owner,
                          const char* objectName, const char* firstName, const char* lastName);
    WorldAction* AddRemove(int32_t mode, const char* objectName);
    WorldAction* AddRemoveAt(int32_t mode, const char* objectName, int32_t cellX, int32_t cellY);
    WorldAction* AddMoveToCell(const char* objectName, int32_t cellX, int32_t cellY);
    WorldAction* AddMoveToObject(const char* objectName, const char* targetName);
    WorldAction* AddPause(const char* ignoredName);
    // Changes the last command when it is a pause.
    void SetPauseSeconds(double seconds);
    // Mode 0 around an object, 1 a zone, 2 around everything of the owner.
    WorldAction* AddReveal(int32_t mode, const char* objectName, int32_t owner);
    WorldAction* AddHideCell(int32_t halfCellX, int32_t halfCellY);
    WorldAction* AddProductionBonus(int32_t resource, int32_t rate, int32_t buildingType);
    WorldAction* AddRaiseRate(int32_t resource, int32_t amount, int32_t ignored);
    WorldAction* AddLowerRate(int32_t resource, int32_t amount, int32_t ignored);
    WorldAction* AddLockType(int32_t list, int32_t value);
    // A negative building type unlocks the tool instead.
    WorldAction* AddUnlockType(int32_t buildingType, int32_t tool);
    WorldAction* AddMarker(int32_t kind, int32_t offsetX, int32_t offsetY, int32_t cellX, int32_t cellY);
    WorldAction* AddRemoveMarker(int32_t kind);
    WorldAction* AddStartTrain(const char* trainName, int32_t track, int32_t stopColumn);
    WorldAction* AddTrainStop(const char* trainName, int32_t column);
    WorldAction* AddTrainGo(const char* trainName);
    WorldAction* AddRemoveTrain(const char* trainName);
    WorldAction* AddNoOp(int32_t ignored);
    WorldAction* AddAllowAlert(int32_t alertKind);
    WorldAction* AddSuppressAlert(int32_t alertKind);
    WorldAction* AddPointTutorialStar(int32_t target);
    WorldAction* AddHideTutorialStar();
    WorldAction* AddDisableCommand(int32_t bit);
    WorldAction* AddEnableCommand(int32_t bit);
    WorldAction* AddSetEconomyValue(int32_t factor, int32_t ignored, int32_t ignoredToo);

    int32_t currentAction = 0;
    bool actionDone = false;
    COwningArray<WorldAction> actions{10};

private:
    void RunAction(WorldAction* action);
    // Each answers true when its command has finished.
    bool RunCamera(WorldAction& action);
    bool RunOwner(const WorldAction& action);
    bool RunSpawn(const WorldAction& action);
    bool RunRemove(const WorldAction& action);
    bool RunWalk(const WorldAction& action);
    bool RunPause(WorldAction& action);
    bool RunReveal(const WorldAction& action);
    bool RunHide(const WorldAction& action);
    bool RunProductionBonus(const WorldAction& action);
    bool RunRate(const WorldAction& action);
    bool RunLock(const WorldAction& action);
    bool RunUnlock(const WorldAction& action);
    bool RunMarker(const WorldAction& action);
    bool RunTrain(const WorldAction& action);
    bool RunHudSwitch(const WorldAction& action);
    void GiveCharacter(CMapCharacter& character, int32_t newOwner);
    void GiveBuilding(CMapBuilding& building, int32_t newOwner);
    CWorldActionHost* Stage() const;
    CGameMap* Map() const;
};
