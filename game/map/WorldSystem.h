#pragma once

#include <cstdint>

class LevelInfo;

// Base of the per-level world services (the map, the economy, the disaster manager): each is ticked once per
// frame and started with the level's index and descriptor.
class CWorldSystem {
public:
    CWorldSystem() = default;
    CWorldSystem(const CWorldSystem&) = delete;
    CWorldSystem& operator=(const CWorldSystem&) = delete;
    virtual ~CWorldSystem() = default;

    // The hooks are empty in every service.
    virtual void HookA() {}
    virtual void Tick() {}
    virtual void HookB() {}
    virtual void HookC() {}
    // Frees what the service holds of the level.
    virtual void ReleaseLevel() = 0;
    virtual bool StartLevel(int32_t levelIndex, LevelInfo* levelInfo) = 0;
};
