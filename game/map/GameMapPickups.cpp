/*
 * Handles finds lying on the map and the list of goodies found so far. CollectPickup drives the
 * rest: it looks up the prop, credits its resource, records the goodie, posts a message through
 * host and clears the prop last. foundGoodies keeps the goodies in the order they were found, and
 * SerializeFoundGoodies writes it to a stream or rebuilds it from one.
 */
#include "engine/core/Serializer.h"
#include "game/common/GameServices.h"
#include "game/map/GameMap.h"
#include "game/map/Goodies.h"
#include "game/map/LevelHost.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"

namespace {

constexpr int32_t kSoundPickupWood = 11;
constexpr int32_t kSoundPickupFood = 12;
constexpr int32_t kSoundPickupGold = 13;

bool IsPickup(const MapProp* prop) {
    return prop != nullptr && prop->type != nullptr && prop->type->pickup != 0;
}

}  // namespace

bool CGameMap::HasPickupAt(int32_t column, int32_t row) const {
    const MapCell* cell = GetCell(column, row);
    if (cell == nullptr) return false;
    // A cell's own prop hides any pickup that reaches over it from a neighbour.
    if (cell->prop != nullptr) return IsPickup(cell->prop);
    // covering holds the anchor cells of props that reach over this cell, so the prop is read from
    // the anchor.
    for (const MapCell* covering : cell->covering) {
        if (covering != nullptr && IsPickup(covering->prop)) return true;
    }
    return false;
}

// Looks up the pickup by the same rule as HasPickupAt, so a cell that passes there yields a prop
// here; the two must change together.
void CGameMap::CollectPickup(int32_t column, int32_t row) {
    const MapCell* cell = GetCell(column, row);
    if (cell == nullptr) return;
    const MapProp* pickup = nullptr;
    if (cell->prop != nullptr) {
        if (!IsPickup(cell->prop)) return;
        pickup = cell->prop;
    } else {
        for (const MapCell* covering : cell->covering) {
            if (covering != nullptr && IsPickup(covering->prop)) {
                pickup = covering->prop;
                break;
            }
        }
    }
    if (pickup == nullptr) return;
    // Clearing frees the prop, so take what the find needs first.
    const PropType* type = pickup->type;
    const int32_t amount = pickup->amount;
    // The pickup may be anchored in another cell than the one asked for, and ClearPropAt needs the
    // anchor.
    const int32_t anchorColumn = pickup->column;
    const int32_t anchorRow = pickup->row;
    GainFoundResource(type->resource, amount);
    RecordFoundGoodie(type->name);
    ReportFind(type->resource, amount, type->index, type->name);
    // Forced, so the pickup goes even if its type is not marked clearable.
    ClearPropAt(anchorColumn, anchorRow, true);
}

// Props that are not goodies are passed over. Finding the same goodie again adds another entry.
void CGameMap::RecordFoundGoodie(const char* propTypeName) {
    const int32_t goodie = GetGoodieIndex(propTypeName);
    if (goodie != kNotAGoodie) foundGoodies.Add(static_cast<uint8_t>(goodie));
}

int32_t CGameMap::GetFoundGoodie(int32_t position) const {
    if (position < 0 || position >= foundGoodies.count) return kNotAGoodie;
    return foundGoodies.items[position];
}

bool CGameMap::SerializeFoundGoodies(CStream* stream, bool reading) {
    Serializer serializer{stream, true, !reading};
    if (!reading) {
        // The count has to match the bytes that follow, so both loops skip the same value: three
        // entries with one kNotAGoodie among them write a count of 2 and two bytes.
        int16_t count = 0;
        for (uint8_t goodie : foundGoodies) {
            if (goodie != kNotAGoodie) ++count;
        }
        serializer.Short(&count);
        for (uint8_t goodie : foundGoodies) {
            if (goodie != kNotAGoodie) serializer.UChar(&goodie);
        }
        return serializer.ok;
    }
    // The old list goes first, so a failed read leaves just the entries read up to that point.
    foundGoodies.RemoveAll();
    int16_t count = 0;
    serializer.Short(&count);
    // A saved game is outside input: a count beyond the stream stops at its first short read.
    for (int32_t i = 0; i < count && serializer.ok; ++i) {
        uint8_t goodie = kNotAGoodie;
        serializer.UChar(&goodie);
        // An unknown goodie is dropped but its byte has been read, so the following entries stay
        // in step.
        if (serializer.ok && goodie < kGoodieCount) foundGoodies.Add(goodie);
    }
    return serializer.ok;
}

// -1 stands for no resource. The economy is given the amount whatever its sign, but a sound needs
// an amount above 0.
void CGameMap::GainFoundResource(int32_t resource, int32_t amount) {
    if (resource == -1) return;
    if (CMapEconomy* economy = GetEconomy()) economy->Add(resource, amount);
    if (amount <= 0 || services == nullptr) return;
    switch (resource) {
        case kResourceGold:
            services->PlaySoundEffect(kSoundPickupGold);
            break;
        case kResourceWood:
            services->PlaySoundEffect(kSoundPickupWood);
            break;
        case kResourceFood:
            services->PlaySoundEffect(kSoundPickupFood);
            break;
        default:
            break;
    }
}

void CGameMap::ReportFind(int32_t resource, int32_t amount, int32_t propTypeIndex,
                          const char* /*propTypeName*/) {
    if (host == nullptr) return;
    CHeapString message;
    // The special text comes first, so such a find is announced even when it brings no resource.
    if (IsSpecialFind(propTypeIndex)) {
        message.Format("You have found %s", GetSpecialFindText(propTypeIndex));
    } else if (resource == -1 || amount < 1) {
        message = "You have found nothing";
    } else {
        message.Format("You have found %d %s", amount, CMapEconomy::GetResourceName(resource));
    }
    host->PostMessage(message.CStr());
}
