/*
 * Lowers one resource's rate in Start and raises it by the same stored amount in End. The base
 * class does this for any resource; the drought and the famine supply only the resource and their
 * percentage.
 */
#include "game/world/DisasterRateCut.h"

#include "engine/core/Serializer.h"
#include "game/common/DisasterDefinition.h"
#include "game/map/MapEconomy.h"
#include "game/world/Economy.h"

namespace {

// 256.0 in 8.8, the cut that 25600 percent would give.
constexpr int32_t kMaxRateCut = 1 << 16;

}  // namespace

CRateCutDisaster::CRateCutDisaster(CWorldHost* levelHost, CApplication* application,
                                   CDisasterDefinition* disasterDefinition, int32_t cutResource)
    : CDisaster(levelHost, application, disasterDefinition), resource(cutResource) {}

bool CRateCutDisaster::Start() {
    if (!CDisaster::Start()) return false;
    // The percentage as an 8.8 fraction: 50 gives 128.
    rateCut = Percent() * 4096 / 1600;
    economy->LowerRate(resource, rateCut);
    return true;
}

void CRateCutDisaster::End() {
    // Checked here as well as in CDisaster::End, because the rate is raised before that call;
    // without it a second End would raise the rate twice.
    if (finished) return;
    if (economy != nullptr) economy->RaiseRate(resource, rateCut);
    CDisaster::End();
}

bool CRateCutDisaster::Serialize(Serializer& serializer) {
    CDisaster::Serialize(serializer);
    // The resource isn't saved, since the constructor of each kind sets it.
    serializer.Int(&rateCut);
    // A cut no percentage gives would be handed back to the economy at the end.
    if (!serializer.writing && (rateCut < 0 || rateCut > kMaxRateCut)) serializer.ok = false;
    return serializer.ok;
}

CDrought::CDrought(CWorldHost* levelHost, CApplication* application, CDisasterDefinition* disasterDefinition)
    : CRateCutDisaster(levelHost, application, disasterDefinition, kResourceWater) {}

int32_t CDrought::Percent() const {
    return definition->droughtPercent;
}

CFamine::CFamine(CWorldHost* levelHost, CApplication* application, CDisasterDefinition* disasterDefinition)
    : CRateCutDisaster(levelHost, application, disasterDefinition, kResourceFood) {}

int32_t CFamine::Percent() const {
    return definition->faminePercent;
}
