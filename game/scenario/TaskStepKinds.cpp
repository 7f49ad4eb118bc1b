#include "game/scenario/TaskStepKinds.h"

#include <new>

#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/TaskHost.h"

CTaskStep* NewTaskStep(int32_t kind) {
    switch (kind) {
        case 25:
            return new (std::nothrow) CGrantResourceStep;
        case 26:
            return new (std::nothrow) CWaitResourceStep;
        default:
            return nullptr;
    }
}

void CGrantResourceStep::Set(int32_t newResource, int32_t newAmount) {
    resource = static_cast<int8_t>(newResource);
    amount = static_cast<int16_t>(newAmount);
}

void CGrantResourceStep::Run() {
    if (resource >= 0 && resource <= kResourcePeople) host->AddResource(resource, amount);
    done = true;
}

void CWaitResourceStep::Set(int32_t newResource, int32_t newAmount) {
    resource = static_cast<int8_t>(newResource);
    amount = static_cast<int16_t>(newAmount);
}

void CWaitResourceStep::Run() {
    if (resource == -1) {
        done = true;
    } else if (resource == kResourcePeople) {
        const CGameMap* map = host->GetMap();
        done = map != nullptr && map->CountPopulation(1) >= amount;
    } else if (resource >= 0 && resource < kResourcePeople) {
        done = host->GetResourceAmount(resource) >= amount;
    }
}
