#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/Rect.h"
#include "game/common/DisasterKind.h"

class CApplication;
class CBuilding;
class CDisasterDefinition;
class CEconomy;
class CGameMap;
class CWorldHost;
struct Serializer;

// One running disaster of the level's schedule. It takes the screen's economy and map when it is made; Start
// fails without them. It ends itself (End) and the disaster manager deletes it at its next update.
class CDisaster {
public:
    CDisaster(CWorldHost* levelHost, CApplication* application, CDisasterDefinition* disasterDefinition);
    CDisaster(const CDisaster&) = delete;
    CDisaster& operator=(const CDisaster&) = delete;
    virtual ~CDisaster() = default;

    // Posts the start message; false when a service is missing.
    virtual bool Start();
    // Counts the duration and ends the disaster when it has run out.
    virtual void Tick();
    // Posts the end message (or the kind's own) once and marks the disaster finished.
    virtual void End();
    // The record after the kind number; false on a short transfer.
    virtual bool Serialize(Serializer& serializer);

    // Null for a kind without one.
    static const char* DefaultEndMessage(int32_t kind);

    bool finished = false;
    // Not owned: one of the level descriptor's definitions.
    CDisasterDefinition* definition;
    int32_t tickCount = 0;
    CWorldHost* host;
    CApplication* app;
    CEconomy* economy = nullptr;
    CGameMap* map = nullptr;

protected:
    void PlaySound(int32_t effect) const;
    // The device's 8.8 display scale.
    int32_t DisplayScale() const;
    // The player's standing buildings (of a real building type) on the half-cells under a 24.8 world
    // rectangle, each once, row by row.
    void CollectPlayerBuildings(const Rect& area, CDynArray<CBuilding*>& out) const;
};
