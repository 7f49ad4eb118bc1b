#pragma once

#include <cstdint>

#include "game/world/Disaster.h"

// Takes a share of the Food stock at its first tick and ends.
class CPlague final : public CDisaster {
public:
    using CDisaster::CDisaster;

    bool Start() override;
    void Tick() override;
    bool Serialize(Serializer& serializer) override;

    // 8.8.
    int32_t stockShare = 0;
};
