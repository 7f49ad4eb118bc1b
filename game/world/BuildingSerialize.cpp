/*
 * Saves and loads a building through one sequence of calls that either writes the fields or fills
 * them, so the order and width of the calls are the save format. Characters are stored as indexes
 * into the map's list and props as cell positions, so both must be on the map before a building is
 * loaded. The type must be set by then too, as a site takes its picture from it. Loading ends by
 * limiting the counters, and false means that the record could not be handled whole.
 */
#include <algorithm>

#include "engine/core/Serializer.h"
#include "engine/graphics/ImageResource.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/world/Building.h"

namespace {

// Step in 1/256 frames, about 0.3 of a frame.
constexpr int32_t kAnimStep = 77;

template <typename T>
int32_t IndexOf(const CDynArray<T*>& list, const void* item) {
    // -1 stands for null as well as for an item not in the list; the loading code takes it as no
    // character.
    if (item == nullptr) return -1;
    for (int32_t i = 0; i < list.count; ++i) {
        if (list.items[i] == item) return i;
    }
    return -1;
}

}  // namespace

bool CBuilding::Serialize(CStream* stream, bool saving) {
    Serializer serializer{stream, true, saving};
    serializer.Int(&state);
    serializer.Int(&healthBarFill);
    serializer.Bool(&builderBusy);
    serializer.Bool(&selfBuilding);
    serializer.Bool(&needsBuilder);
    serializer.Bool(&workStopped);
    serializer.Int(&repairTicks);
    serializer.Bool(&lacksWater);
    serializer.Int(&buildTicksLeft);
    serializer.Bool(&firstWorkPending);
    serializer.Bool(&burning);
    serializer.Int(&fireGrowTicks);
    serializer.Int(&fireSpreadTicks);
    serializer.Int(&fireDamageTicks);
    serializer.Int(&fireStrength);
    serializer.Int(&capacityAdded);
    serializer.Int(&rubbleTicks);
    serializer.Int(&rubbleAlpha);
    serializer.Int(&gatherPointX);
    serializer.Int(&gatherPointY);
    serializer.Short(&age);
    // Each list starts with its own count, so a failure leaves the position of all later fields
    // unknown and ends the call.
    if (!SerializeCharacters(serializer, residents) || !SerializeCharacters(serializer, workers) ||
        !SerializeFlames(serializer))
        return false;
    // The gather point has two places in the record, and removing either would shift all fields
    // after it. On load these later values are the ones that remain.
    serializer.Int(&gatherPointX);
    serializer.Int(&gatherPointY);
    SerializeSources(serializer);
    CGameMap* map = Map();
    int16_t builderIndex = static_cast<int16_t>(map != nullptr ? IndexOf(map->characters, builder) : -1);
    serializer.Short(&builderIndex);
    if (!saving) {
        // The index comes from the record, so it is checked against the list before use; -1 gives
        // no builder.
        builder = map != nullptr && builderIndex >= 0 && builderIndex < map->characters.count
                      ? map->characters.items[builderIndex]
                      : nullptr;
        // Only a site needs its picture here. A failed read is tested first, since state may then
        // not hold a loaded value.
        if (serializer.ok && state == kBuildingUnderConstruction && !RestoreConstruction()) return false;
    }
    if (!SerializeCounters(serializer)) return false;
    if (!saving) KeepInRange();
    return serializer.ok;
}

void CBuilding::KeepInRange() {
    // A saved game is outside input: the counters that ticking steps must stay where a step cannot overflow.
    // Values a running game writes all lie inside these bounds, so a record still saves as it was read.
    constexpr int32_t kCounterLimit = 1 << 24;
    // Frame positions count in 1/256, so this limit shifts back down to kMaxFrames at most.
    const int32_t frameLimit = CImageResource::kMaxFrames * 256;
    // repairTicks may not be negative, while the counters below keep a range on both sides of
    // zero.
    repairTicks = std::clamp(repairTicks, 0, kCounterLimit);
    buildTicksLeft = std::clamp(buildTicksLeft, -kCounterLimit, kCounterLimit);
    rubbleTicks = std::clamp(rubbleTicks, -kCounterLimit, kCounterLimit);
    fireStrength = std::clamp(fireStrength, -kCounterLimit, kCounterLimit);
    splashFrame = std::clamp(splashFrame, 0, frameLimit);
    animFrame = std::clamp(animFrame, 0, frameLimit);
    for (int32_t& frame : flameFrames)
        frame = std::clamp(frame, 0, frameLimit);
}

bool CBuilding::SerializeCharacters(Serializer& serializer, CDynArray<CMapCharacter*>& list) {
    CGameMap* map = Map();
    if (serializer.writing) {
        // The count is one signed byte; a longer list cannot be written whole.
        if (list.count > INT8_MAX) return false;
        int8_t count = static_cast<int8_t>(list.count);
        serializer.Char(&count);
        for (CMapCharacter* character : list) {
            // A character that is not on the map is written as -1 rather than left out, so that
            // the entries still match the count.
            int16_t index = static_cast<int16_t>(map != nullptr ? IndexOf(map->characters, character) : -1);
            serializer.Short(&index);
        }
        return serializer.ok;
    }
    int8_t count = 0;
    serializer.Char(&count);
    list.RemoveAll();
    // A negative count from the record reads no entries. Each index is consumed before it is
    // judged, so a dropped entry does not shift the next one.
    for (int32_t i = 0; i < count && serializer.ok; ++i) {
        int16_t index = -1;
        serializer.Short(&index);
        // An index that names no character of the map leaves no entry, so the lists never hold null.
        if (map == nullptr || index < 0 || index >= map->characters.count) continue;
        CMapCharacter* character = map->characters.items[index];
        if (character != nullptr && !list.Add(character)) return false;
    }
    return serializer.ok;
}

bool CBuilding::SerializeFlames(Serializer& serializer) {
    // Tested before the narrowing below, where 128 would turn into -128.
    if (serializer.writing && (flamePoints.count > INT8_MAX || flameFrames.count > INT8_MAX)) return false;
    int8_t pointCount = static_cast<int8_t>(flamePoints.count);
    serializer.Char(&pointCount);
    if (!serializer.writing) flamePoints.RemoveAll();
    for (int32_t i = 0; i < pointCount && serializer.ok; ++i) {
        PixelPoint point = serializer.writing ? flamePoints.items[i] : PixelPoint{};
        serializer.Int(&point.x);
        serializer.Int(&point.y);
        // A point is added only when both coordinates were read, so a record that breaks off
        // leaves no half-filled point.
        if (!serializer.writing && serializer.ok && !flamePoints.Add(point)) return false;
    }
    int8_t frameCount = static_cast<int8_t>(flameFrames.count);
    serializer.Char(&frameCount);
    if (!serializer.writing) flameFrames.RemoveAll();
    for (int32_t i = 0; i < frameCount && serializer.ok; ++i) {
        int32_t frame = serializer.writing ? flameFrames.items[i] : 0;
        serializer.Int(&frame);
        if (!serializer.writing && serializer.ok && !flameFrames.Add(frame)) return false;
    }
    return serializer.ok;
}

void CBuilding::SerializeSources(Serializer& serializer) {
    // A longer list is cut to this limit, whereas the other lists refuse to be saved.
    int16_t count = static_cast<int16_t>(std::min<int32_t>(resourceSources.count, INT16_MAX));
    serializer.Short(&count);
    CDynArray<MapProp*> found(8);
    for (int32_t i = 0; i < count && serializer.ok; ++i) {
        int8_t column = 0;
        int8_t row = 0;
        if (serializer.writing) {
            // A source is identified by its cell, with one signed byte each for column and row.
            column = static_cast<int8_t>(resourceSources.items[i]->column);
            row = static_cast<int8_t>(resourceSources.items[i]->row);
        }
        serializer.Char(&column);
        serializer.Char(&row);
        if (serializer.writing || !serializer.ok) continue;
        CGameMap* map = Map();
        // The prop is looked up again by its cell; a cell without one drops the source.
        MapProp* prop = map != nullptr ? map->GetPropAt(column, row) : nullptr;
        if (prop != nullptr) found.Add(prop);
    }
    if (serializer.writing) return;
    // The gather point is not computed again, because it was read from the record.
    resourceSources.RemoveAll();
    for (MapProp* prop : found)
        resourceSources.Add(prop);
}

bool CBuilding::SerializeCounters(Serializer& serializer) {
    if (serializer.writing && productionCounters.count > INT8_MAX) return false;
    int8_t count = static_cast<int8_t>(productionCounters.count);
    serializer.Char(&count);
    if (!serializer.writing) productionCounters.RemoveAll();
    // The record decides the length. If it differs from the type's number of production records,
    // ProductionTick does nothing.
    for (int32_t i = 0; i < count && serializer.ok; ++i) {
        int16_t counter = serializer.writing ? productionCounters.items[i] : 0;
        serializer.Short(&counter);
        if (!serializer.writing && serializer.ok && !productionCounters.Add(counter)) return false;
    }
    return serializer.ok;
}

bool CBuilding::RestoreConstruction() {
    // The construction picture is taken again; without a sprite bank the site cannot be shown.
    if (app == nullptr || app->GetImageList() == nullptr) return false;
    // An earlier hold is given back before the pointer is replaced; afterwards it could no longer
    // be released.
    if (constructionSprites != nullptr && constructionHeld) constructionSprites->Release();
    constructionSprites = type != nullptr ? FindSprites(type->constructionSpriteName) : nullptr;
    constructionHeld = constructionSprites != nullptr && constructionSprites->Acquire();
    // Draw needs both pointer and hold, so they are kept or dropped together. A missing picture
    // does not fail the load; the site is then drawn without it.
    if (!constructionHeld) constructionSprites = nullptr;
    constructionAnim = FindSprites("construction_anim");
    // The animation frame is not part of the record, so a loaded site starts it again from the
    // first frame.
    animFrame = 0;
    animSpeed = kAnimStep;
    return true;
}
