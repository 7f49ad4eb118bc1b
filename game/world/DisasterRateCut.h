#pragma once

#include <cstdint>

#include "game/world/Disaster.h"

// A disaster that cuts one resource's rate modifier from its start to its end: the drought cuts Water, the
// famine Food. The cut is kept, so that the end gives back exactly what the start took.
class CRateCutDisaster : public CDisaster {
public:
    CRateCutDisaster(CWorldHost* levelHost, CApplication* application,
                     CDisasterDefinition* disasterDefinition, int32_t cutResource);

    bool Start() override;
    void End() override;
    bool Serialize(Serializer& serializer) override;

    // 8.8.
    int32_t rateCut = 0;

protected:
    // The definition's percentage for this kind.
    virtual int32_t Percent() const = 0;

private:
    int32_t resource;
};

class CDrought final : public CRateCutDisaster {
public:
    CDrought(CWorldHost* levelHost, CApplication* application, CDisasterDefinition* disasterDefinition);

protected:
    int32_t Percent() const override;
};

class CFamine final : public CRateCutDisaster {
public:
    CFamine(CWorldHost* levelHost, CApplication* application, CDisasterDefinition* disasterDefinition);

protected:
    int32_t Percent() const override;
};
