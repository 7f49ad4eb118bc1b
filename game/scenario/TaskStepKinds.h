#pragma once

#include <cstdint>

#include "game/scenario/TaskStep.h"

// The step kinds, by the kind code the scripts pass to CTask::AddStep.

// 25: pays (or, negative, takes) an amount at once.
class CGrantResourceStep final : public CTaskStep {
public:
    void Run() override;
    void Set(int32_t newResource, int32_t newAmount);
    int8_t resource = -1;
    int16_t amount = 0;
};

// 26: waits until the town holds the amount (resource 4: the player's population).
class CWaitResourceStep final : public CTaskStep {
public:
    void Run() override;
    void Set(int32_t newResource, int32_t newAmount);
    int8_t resource = -1;
    int16_t amount = 0;
};
