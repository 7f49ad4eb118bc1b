/*
 * Runs a building's production and upkeep, the props it gathers from and the spots its workers
 * stand on. Each tick steps one counter per production record; a record that fires books its
 * amount with the economy, and the gathering record also drains the first resource source. A
 * drained prop is taken out of every list before the map deletes it, then the gather point moves
 * to the next source. Income is computed in one place, which the resource flow query uses too, so
 * both follow the same rates and workforce.
 */
#include <algorithm>

#include "engine/core/LinkedList.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "game/common/BuildingType.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"
#include "game/world/LevelStat.h"
#include "game/world/ResourcePopupList.h"
#include "game/world/WorldHost.h"

namespace {

constexpr int32_t kTreeKind = 1;
// Limits the pop-up only: further records that fire in the same tick still change the economy but
// get no row.
constexpr int32_t kMaxPopupRows = 8;

}  // namespace

// --- Production -----------------------------------------------------------------------------------------

void CBuilding::ProductionTick() {
    // A building with jobs and no workers stands still: its counters keep their values, and it
    // neither earns nor pays.
    if (owner != kOwnerPlayer || type == nullptr || (HasJobs() && workers.count == 0)) return;
    // Counter i belongs to record i. A loaded list of another length would break that pairing, so
    // nothing is produced then.
    if (productionCounters.count != type->productionRecords.count) return;
    int8_t resources[kMaxPopupRows];
    int32_t amounts[kMaxPopupRows];
    int32_t rows = 0;
    for (int32_t i = 0; i < type->productionRecords.count; ++i) {
        const ProductionRecord* record = type->productionRecords.items[i];
        int16_t& counter = productionCounters.items[i];
        // With an interval of 3 the counter goes 1, 2, 3 and the fourth tick fires.
        if (counter < record->interval) {
            ++counter;
            continue;
        }
        counter = 0;
        const int32_t result = FireRecord(*record);
        if (result != 0 && rows < kMaxPopupRows) {
            resources[rows] = record->resource;
            amounts[rows] = result;
            ++rows;
        }
    }
    CWorldHost* host = Host();
    CResourcePopupList* popups = host != nullptr ? host->GetResourcePopups() : nullptr;
    if (rows > 0 && popups != nullptr) popups->Add(CentreX(), CentreY(), rows, resources, amounts);
}

int32_t CBuilding::FireRecord(const ProductionRecord& record) {
    CEconomy* economy = Economy();
    if (economy == nullptr) return 0;
    if (record.amount > 0) {
        const int32_t income = BuildingIncome(record.resource, record.amount);
        // Compares addresses, not resources: only the very record gatherRecord points to drains a
        // prop, so another record of the same resource pays out directly.
        if (&record == gatherRecord) return GatherIncome(income);
        economy->Add(record.resource, income);
        return income;
    }
    if (record.amount < 0) {
        // Costs are booked as they stand in the record, without rates or workforce.
        const bool paid = economy->Add(record.resource, record.amount);
        // Stays set until a later water payment succeeds, and halves the income in BuildingIncome
        // meanwhile.
        if (record.resource == kResourceWater) lacksWater = !paid;
        return record.amount;
    }
    return 0;
}

int32_t CBuilding::GatherIncome(int32_t income) {
    MapProp* source = resourceSources.count > 0 ? resourceSources.items[0] : nullptr;
    if (source == nullptr || source->amount <= 0) return 0;
    if (CEconomy* economy = Economy()) economy->Add(gatherRecord->resource, income);
    // amount has 16 bits, so the result is held at the lower limit before narrowing. A source of 5
    // and an income of 8 leave -3, which ExhaustSource sets to 0.
    source->amount = static_cast<int16_t>(std::max<int32_t>(source->amount - income, INT16_MIN));
    // A single unit left also counts as exhausted. The prop may be gone after this call, so source
    // must not be used below it.
    if (source->amount <= 1) ExhaustSource(source);
    return income;
}

void CBuilding::ExhaustSource(MapProp* prop) {
    prop->amount = 0;
    RemoveResourceSource(prop);
    CWorldHost* host = Host();
    if (host != nullptr) {
        host->RemoveEntryPointFromBuildings(this, prop);
        // The prop's type has to be read now, while the prop still exists.
        if (prop->type != nullptr && prop->type->kind == kTreeKind) host->AddStat(kStatTreesCutDown, 1);
    }
    // The prop is deleted here: every building has let go of it first.
    if (CGameMap* map = Map()) map->ClearPropAt(prop->column, prop->row, true);
    // The next source is at the front now; with none left the old gather point stays.
    UpdateGatherPoint();
}

int32_t CBuilding::BuildingIncome(int32_t resource, int32_t amount) const {
    CEconomy* economy = Economy();
    if (economy == nullptr || type == nullptr) return 0;
    // Worked in 64 bits with 8 fraction bits. Amount 10 at rates 256 and 384 with 2 of 4 workers:
    // 2560, 2560, 3840, 1920, rounded to 8. Without water it is 960, rounded to 4.
    int64_t value = int64_t{amount} << 8;
    value = (value * economy->GetEffectiveRate(resource)) >> 8;
    value = (value * economy->GetProductionRate(type->index, resource)) >> 8;
    // A type without worker places counts as fully staffed, which also avoids a division by zero.
    const int64_t workerFactor =
        type->workerCapacity > 0 ? int64_t{workers.count} * 256 / type->workerCapacity : 256;
    value = (value * workerFactor) >> 8;
    if (lacksWater) value /= 2;
    return static_cast<int32_t>(std::clamp<int64_t>((value + 128) >> 8, INT32_MIN, INT32_MAX));
}

void CBuilding::GetResourceFlow(int32_t& food, int32_t& water, int32_t& gold, int32_t& wood) const {
    food = water = gold = wood = 0;
    if (state != kBuildingIntact || type == nullptr) return;
    for (const ProductionRecord* record : type->productionRecords) {
        int32_t value = 0;
        if (record->amount > 0) {
            // Skipped rather than set to 0, so a value from an earlier record of the same resource
            // stays.
            if (record == gatherRecord && resourceSources.count == 0) continue;
            value = BuildingIncome(record->resource, record->amount);
        } else if (record->amount < 0) {
            value = record->amount;
        } else {
            continue;
        }
        switch (record->resource) {
            case kResourceFood:
                food = value;
                break;
            case kResourceWater:
                water = value;
                break;
            case kResourceGold:
                gold = value;
                break;
            case kResourceWood:
                wood = value;
                break;
            default:
                break;
        }
    }
}

// --- Resource sources -----------------------------------------------------------------------------------

int32_t CBuilding::GetGatherRange(int32_t resource) const {
    if (type == nullptr) return 0;
    // The last matching record wins; 0 is returned when none matches.
    int32_t range = 0;
    for (const GatherRecord* record : type->gatherRecords) {
        if (record->resource == resource) range = record->radius;
    }
    return range;
}

bool CBuilding::FindResourceSource(bool store) {
    if (gatherRecord == nullptr) return true;
    const GatherRecord* last = nullptr;
    // type needs no null test, because gatherRecord points into it.
    for (const GatherRecord* record : type->gatherRecords) {
        if (record->resource == gatherRecord->resource) last = record;
    }
    CGameMap* map = Map();
    if (last == nullptr || last->radius < 0 || map == nullptr) return false;
    MapProp* nearest = nullptr;
    const int32_t kind = CEconomy::SourceKindOfResource(gatherRecord->resource);
    if (map->FindNearestProp(nearest, CentreX(), CentreY(), kind, last->radius) == 0 || nearest == nullptr)
        return false;
    // Without store this is a mere probe that leaves sources and gather point alone.
    if (!store) return true;
    CLinkedList<MapProp*> connected;
    map->CollectConnectedProps(connected, nearest);
    // The old sources are dropped only after a prop was found, so a failed search keeps them.
    resourceSources.RemoveAll();
    for (LinkedListIter<MapProp*> it = CLinkedList<MapProp*>::Begin(&connected); it.IsValid();)
        resourceSources.Add(it.Next());
    UpdateGatherPoint();
    return true;
}

void CBuilding::SetResourceSources(const CDynArray<MapProp*>& props) {
    // props must not be this building's own list, which is emptied before the copy.
    resourceSources.RemoveAll();
    for (MapProp* prop : props) {
        // Null entries are left out because saving reads the column and row of each source.
        if (prop != nullptr) resourceSources.Add(prop);
    }
    UpdateGatherPoint();
}

void CBuilding::RemoveResourceSource(MapProp* prop) {
    // Runs backwards so that a removal does not shift entries still to be checked. The gather
    // point is left to the caller.
    for (int32_t i = resourceSources.count - 1; i >= 0; --i) {
        if (resourceSources.items[i] == prop) resourceSources.RemoveAt(i);
    }
}

void CBuilding::UpdateGatherPoint() {
    MapProp* first = resourceSources.count > 0 ? resourceSources.items[0] : nullptr;
    CGameMap* map = Map();
    int32_t x = 0;
    int32_t y = 0;
    if (first == nullptr || map == nullptr || !map->GetPropSpriteOrigin(first, x, y)) return;
    CSurface* frame = first->type->spriteSet->GetFrame(0);
    if (frame == nullptr) return;
    gatherPointX = x + frame->GetWidth() / 2;
    gatherPointY = y + frame->GetHeight() / 2;
}

// --- Work spots -----------------------------------------------------------------------------------------

bool CBuilding::TakeWorkSpot(CWorldObject* character, int32_t& x, int32_t& y) {
    for (BuildingWorkSpot* spot : workSpots) {
        if (spot->occupant != nullptr) continue;
        spot->occupant = character;
        // Spot positions are relative to the building's top-left corner, so that corner is added.
        x = (spot->x >> 8) + (bounds.x >> 8);
        y = (spot->y >> 8) + (bounds.y >> 8);
        return true;
    }
    const int32_t scale = DisplayScale();
    // The door offset is scaled by a factor in 1/256: 40 at a scale of 384 becomes 60.
    x = (bounds.x >> 8) + (type != nullptr ? (type->doorX * scale) >> 8 : 0);
    y = (bounds.y >> 8) + (type != nullptr ? (type->doorY * scale) >> 8 : 0);
    return false;
}

void CBuilding::ReleaseWorkSpot(CWorldObject* character) {
    // Goes through all spots, since TakeWorkSpot does not check whether the character already
    // holds one.
    for (BuildingWorkSpot* spot : workSpots) {
        if (spot->occupant == character) spot->occupant = nullptr;
    }
}

int32_t CBuilding::WorkSpotDistanceSq(const CWorldObject* character) const {
    CGameMap* map = Map();
    for (const BuildingWorkSpot* spot : workSpots) {
        // Free spots hold null, so a null character would match one without the second test.
        if (spot->occupant != character || character == nullptr) continue;
        const int32_t cell = map != nullptr && map->cellSize > 0 ? map->cellSize : 1;
        // The division cuts towards zero, so less than a cell counts as 0. Offsets of 70 and -40
        // pixels with a cell of 32 give 2 and -1, hence 5.
        const int32_t dx = ((spot->x >> 8) + (bounds.x >> 8) - character->CentreX()) / cell;
        const int32_t dy = ((spot->y >> 8) + (bounds.y >> 8) - character->CentreY()) / cell;
        return dx * dx + dy * dy;
    }
    return -1;
}
