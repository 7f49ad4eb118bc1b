#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "game/common/DisasterKind.h"
#include "game/map/WorldSystem.h"
#include "game/world/Disaster.h"

class CApplication;
class CDisasterDefinition;
class CStream;
class LevelInfo;

// Runs the level's disaster schedule: counts each definition's cooldown, rolls at the level's interval,
// starts disasters up to the level's limit, ticks and ends them, and saves them with the play state.
class CDisasterManager : public CWorldSystem {
public:
    // The 33-tick cycle on which a disaster whose required building is gone is ended.
    static constexpr int32_t kCheckInterval = 33;
    // Any building of the player will do.

    explicit CDisasterManager(CApplication* application);

    void Tick() override;
    void ReleaseLevel() override {}
    // Only keeps the descriptor.
    bool StartLevel(int32_t levelIndex, LevelInfo* info) override;

    // Starts the definition's disaster now. True also when the level's limit skips it; false when it cannot
    // be made or does not start.
    bool Start(CDisasterDefinition* definition);
    // The level's first definition of that kind, or null.
    CDisasterDefinition* FindDefinition(int32_t kind) const;
    int32_t CountActive(int32_t kind) const;
    bool IsTornadoOrFireActive() const;
    bool IsDroughtOrFamineActive() const;
    // Reading needs the level's descriptor and replaces the running disasters without starting them again.
    bool Serialize(CStream* stream, bool saving);

    // In start order.
    COwningArray<CDisaster> active{1};
    int32_t rollCount = 0;
    int32_t checkCount = 0;
    // Not owned.
    LevelInfo* levelInfo = nullptr;
    CApplication* app;

private:
    void UpdateActive();
    void Roll();
    bool RequiredBuildingPresent(const CDisasterDefinition& definition) const;
    // Null when the kind is unknown or memory runs out.
    CDisaster* NewDisaster(CDisasterDefinition* definition) const;
    bool ReadActive(Serializer& serializer);
};
