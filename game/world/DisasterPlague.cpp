/*
 * Works out the share of Food to take in Start, takes it in the first Tick and ends there.
 */
#include "game/world/DisasterPlague.h"

#include "engine/core/Serializer.h"
#include "game/common/DisasterDefinition.h"
#include "game/common/SoundEffectList.h"
#include "game/map/MapEconomy.h"
#include "game/world/Economy.h"

bool CPlague::Start() {
    if (!CDisaster::Start()) return false;
    // Percent to 8.8: 25 gives 64, and a stock of 1000 then loses 1000 * 64 / 256 = 250.
    stockShare = definition->plaguePercent * 4096 / 1600;
    PlaySound(kSfxDisaster);
    return true;
}

void CPlague::Tick() {
    if (stockShare > 0 && economy != nullptr) {
        const int64_t taken = (int64_t{economy->GetAmount(kResourceFood)} * stockShare) >> 8;
        economy->Add(kResourceFood, -static_cast<int32_t>(taken));
    }
    End();
}

bool CPlague::Serialize(Serializer& serializer) {
    CDisaster::Serialize(serializer);
    // Saved because a loaded disaster is not started again.
    serializer.Int(&stockShare);
    return serializer.ok;
}
