#pragma once

#include <cstdint>

class CEconomy;
class CFogOfWar;
class CTrainManager;
class CWorldObject;
class LevelInfo;

// What a world-action step stages the level with beyond its task host: the fog, the trains, the economy and
// the descriptor's locks, the camera, orders, the HUD's alerts, pointer and command switches. The screen that
// runs the tasks implements it beside CTaskHost; the step reaches it through its task host, so a host without
// a stage runs every command without effect.
class CWorldActionHost {
public:
    // Each null while the level has none.
    virtual CFogOfWar* GetFog() = 0;
    virtual CTrainManager* GetTrains() = 0;
    virtual CEconomy* GetTownEconomy() = 0;
    virtual LevelInfo* GetLevelInfo() = 0;
    // The first character, then the first building, bearing the name (or of the type it names) whose owner
    // is not the given one.
    virtual CWorldObject* FindCharacterNotOwnedBy(const char* name, int32_t owner) = 0;
    virtual CWorldObject* FindBuildingNotOwnedBy(const char* name, int32_t owner) = 0;
    // Starts a pan that brings the object to the middle of the view; speed in 24.8 (-100 << 8: the screen's
    // own speed).
    virtual void StartScriptPan(CWorldObject* object, int32_t speed) = 0;
    virtual bool IsScriptPanRunning() = 0;
    // While set, the HUD shows that the camera is the script's.
    virtual void SetScriptCameraMoving(bool moving) = 0;
    virtual void Deselect(CWorldObject* object) = 0;
    virtual void RefreshSelectionPanel() = 0;
    // The selected building's panel, so that what it sells follows the locks.
    virtual void RefreshBuildingPanel() = 0;
    virtual void DropSpeechBubble(CWorldObject* object) = 0;
    virtual void RaiseStat(int32_t stat, int32_t value) = 0;
    // Orders a character's walk without waiting for it; world pixels.
    virtual void WalkTo(CWorldObject* character, int32_t worldX, int32_t worldY) = 0;
    virtual void WalkToObject(CWorldObject* character, CWorldObject* target) = 0;
    virtual void AllowAlert(int32_t kind) = 0;
    virtual void SuppressAlert(int32_t kind) = 0;
    // Target 0 hides the tutorial pointer.
    virtual void PointTutorialStar(int32_t target) = 0;
    // The building-panel command kinds switched off, one bit each.
    virtual uint32_t& DisabledCommands() = 0;

protected:
    ~CWorldActionHost() = default;
};
