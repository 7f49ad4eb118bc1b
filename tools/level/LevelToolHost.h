#pragma once

#include "engine/core/Vec2.h"
#include "game/map/LevelHost.h"

// Stands in for the gameplay screen while a level is built or checked: it keeps the camera the level file
// stores and answers the rest as a screen without a level would.
class CLevelToolHost final : public CLevelHost {
public:
    Rect GetViewRect() const override { return Rect{0, 0, 240, 320}; }
    void AddSpeechBubble(CWorldObject* /*object*/) override {}
    CImageResource* GetLevelSprites(const char* /*name*/) override { return nullptr; }
    void RemoveEntryPointFromBuildings(CWorldObject* /*building*/, MapProp* /*prop*/) override {}
    CMapEconomy* GetEconomy() override { return nullptr; }
    void PostMessage(const char* /*text*/) override {}
    void Deselect(CWorldObject* /*object*/) override {}
    void RemoveFromSelection(CWorldObject* /*object*/) override {}
    CWorldObject* GetFocusObject() override { return nullptr; }
    void SetFocusObject(CWorldObject* /*object*/) override {}
    void RaiseStat(int32_t /*stat*/, int32_t /*value*/) override {}
    void SetPopulationStat(int32_t /*value*/) override {}
    void NotifyObjectRemoved(CWorldObject* /*object*/) override {}
    Vec2 GetCamera() const override { return camera; }
    void SetCamera(const Vec2& position) override { camera = position; }

    Vec2 camera;
};
