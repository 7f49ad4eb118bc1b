#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/core/Serializer.h"
#include "engine/core/Stream.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/LevelFiles.h"
#include "game/map/LevelHost.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTile.h"
#include "game/map/TerrainTileset.h"
#include "game/map/WorldObjectFactory.h"

// The level-file layout: size and zone names; four corner layers, zones and props as run-length sections
// closed by a tag each; prop amounts; the start view; buildings; characters; arrival points; fog. Saved games
// hold the same bytes in front of the play state, so this one routine set serves both.

namespace {

constexpr const char* kCornerTags[4] = {"ETL", "ETR", "EBL", "EBR"};
constexpr int32_t kNibbleRunMax = 15;
constexpr int32_t kPropRunMax = 254;
constexpr int32_t kFogRunMax = 127;
constexpr uint8_t kNoPropIndex = 255;

bool SerializeTag(Serializer& ser, const char* tag) {
    CHeapString text(tag);
    ser.String(&text);
    return ser.ok && text.Equals(tag);
}

// One-byte runs over the `count` items of a grid `width` items wide, row by row; each item is handed to
// apply by its column and row. The byte's length is byte >> valueBits, its value the low bits. A length of
// 0 covers one item like a length of 1; a run reaching past the last item is cut there.
template <typename Apply>
bool ReadByteRuns(Serializer& ser, int32_t width, int32_t count, int32_t valueBits, Apply apply) {
    int32_t remaining = 0;
    int32_t value = 0;
    // Stepped along, sparing a division for every item.
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (remaining <= 0) {
            uint8_t byte = 0;
            ser.UChar(&byte);
            if (!ser.ok) return false;
            remaining = byte >> valueBits;
            value = byte & ((1 << valueBits) - 1);
        }
        if (!apply(x, y, value)) return false;
        --remaining;
        if (++x == width) {
            x = 0;
            ++y;
        }
    }
    return true;
}

// A run ends where the value changes, at maxLength, or at the last item, which always gets a run of 1 of its
// own. A section of a single item is that one run: a run of length 0 in front of it would read as a run of
// 1 and push every later byte out of place.
template <typename ValueAt, typename Emit>
void WriteRuns(int32_t count, int32_t maxLength, ValueAt valueAt, Emit emit) {
    if (count <= 0) return;
    int32_t previous = valueAt(0);
    int32_t length = -1;
    for (int32_t p = 1; p <= count; ++p) {
        ++length;
        const int32_t current = valueAt(p - 1);
        if (current == previous && length < maxLength && p < count) continue;
        if (length > 0) emit(length, previous);
        if (p == count) emit(1, current);
        length = 0;
        previous = current;
    }
}

void WriteNibbleRuns(Serializer& ser, int32_t count, int32_t valueBits, int32_t maxLength,
                     const auto& valueAt) {
    WriteRuns(count, maxLength, valueAt, [&](int32_t length, int32_t value) {
        auto byte = static_cast<uint8_t>((length << valueBits) | (value & ((1 << valueBits) - 1)));
        ser.UChar(&byte);
    });
}

}  // namespace

int32_t CGameMap::DisplayScale() const {
    const int32_t scale = services != nullptr ? services->GetScrollMetric(kScrollDisplayScale) : 256;
    return scale > 0 ? scale : 256;
}

bool CGameMap::SerializeLevelFile(int32_t levelIndex, LevelInfo* info) {
    const CHeapString relative = GetLevelFilePath(levelIndex);
    if (app == nullptr || relative.IsEmpty()) return false;
    CHeapString folder;
    app->GetAppDirectory(folder);
    CHeapString path;
    CHeapString::Concat(path, folder, relative);
    CMemoryStream* stream = app->NewMemoryStream();
    if (stream == nullptr) return false;
    bool ok = stream->Open(app, path.CStr(), kOpenRead);
    if (ok) ok = SerializeLevel(stream, info, true);
    stream->Close();
    delete stream;
    return ok;
}

bool CGameMap::SerializeLevel(CStream* stream, LevelInfo* info, bool loading) {
    if (loading) {
        if (info == nullptr) return false;
        levelInfo = info;
    }
    // Positions are kept in half-cells of the device's cell size.
    if (stream == nullptr || cellSize < 2) return false;
    if (!SerializeTerrain(stream, loading) || !SerializeBuildings(stream, loading) ||
        !SerializeCharacters(stream, loading))
        return false;
    Serializer ser{stream, true, !loading};
    if (!SerializeArrivalPoints(ser) || !SerializeFog(ser)) return false;
    return !loading || ApplyLevelSettings();
}

bool CGameMap::SerializeTerrain(CStream* stream, bool loading) {
    Serializer ser{stream, true, !loading};
    auto width = static_cast<int16_t>(columns);
    auto height = static_cast<int16_t>(rows);
    ser.Short(&width);
    ser.Short(&height);
    for (CHeapString& name : zoneNames)
        ser.String(&name);
    if (!ser.ok) return false;
    if (loading) {
        if (!AllocateCells(width, height) || !grid.Create(2 * columns, 2 * rows)) return false;
    } else if (cellRows == nullptr) {
        return false;
    }
    grid.ResetMask();
    if (!loading) {
        WriteCellLayers(ser);
        return ser.ok;
    }
    if (!ReadCellLayers(ser)) return false;
    for (int32_t column = 0; column < columns; ++column) {
        for (int32_t row = 0; row < rows; ++row) {
            RetileCell(cellRows[row][column]);
            MergeRepeatedLayers(cellRows[row][column]);
        }
    }
    return true;
}

bool CGameMap::ReadCellLayers(Serializer& ser) {
    const int32_t count = columns * rows;
    for (int32_t corner = 0; corner < 4; ++corner) {
        const bool read =
            ReadByteRuns(ser, columns, count, 4, [&](int32_t column, int32_t row, int32_t value) {
                cellRows[row][column].corners[corner] = static_cast<uint8_t>(value + 1);
                return true;
            });
        if (!read || !SerializeTag(ser, kCornerTags[corner])) return false;
    }
    // Zones past the ten named ones would name nothing a script can look up.
    const bool zonesRead =
        ReadByteRuns(ser, columns, count, 4, [&](int32_t column, int32_t row, int32_t value) {
            cellRows[row][column].zone = static_cast<uint8_t>(value);
            return value < kZoneCount;
        });
    if (!zonesRead || !SerializeTag(ser, "EZ")) return false;
    int32_t remaining = 0;
    uint8_t index = kNoPropIndex;
    for (int32_t i = 0; i < count; ++i) {
        if (remaining <= 0) {
            uint8_t length = 0;
            ser.UChar(&length);
            ser.UChar(&index);
            if (!ser.ok) return false;
            remaining = length;
        }
        --remaining;
        if ((index & 0x80) != 0) continue;
        if (index >= propTypes.count || !PlaceProp(index, i % columns, i / columns, false)) return false;
    }
    if (!SerializeTag(ser, "EPI")) return false;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            if (MapProp* prop = cellRows[row][column].prop) ser.Short(&prop->amount);
        }
    }
    return SerializeTag(ser, "EPA");
}

void CGameMap::WriteCellLayers(Serializer& ser) {
    const int32_t count = columns * rows;
    auto cellAt = [this](int32_t i) -> const MapCell& { return cellRows[i / columns][i % columns]; };
    for (int32_t corner = 0; corner < 4; ++corner) {
        WriteNibbleRuns(ser, count, 4, kNibbleRunMax,
                        [&](int32_t i) { return cellAt(i).corners[corner] - 1; });
        SerializeTag(ser, kCornerTags[corner]);
    }
    WriteNibbleRuns(ser, count, 4, kNibbleRunMax, [&](int32_t i) { return int32_t{cellAt(i).zone}; });
    SerializeTag(ser, "EZ");
    WriteRuns(
        count, kPropRunMax, [&](int32_t i) { return PropIndexOfCell(cellAt(i)); },
        [&](int32_t length, int32_t value) {
            auto lengthByte = static_cast<uint8_t>(length);
            auto indexByte = static_cast<uint8_t>(value);
            ser.UChar(&lengthByte);
            ser.UChar(&indexByte);
        });
    SerializeTag(ser, "EPI");
    // Only the props whose type the list names were written above, so only theirs have an amount.
    for (int32_t i = 0; i < count; ++i) {
        const MapCell& cell = cellAt(i);
        if (PropIndexOfCell(cell) != kNoPropIndex) ser.Short(&cell.prop->amount);
    }
    SerializeTag(ser, "EPA");
}

int32_t CGameMap::PropIndexOfCell(const MapCell& cell) const {
    if (cell.prop == nullptr || cell.prop->type == nullptr) return kNoPropIndex;
    const int32_t index = FindPropTypeIndex(cell.prop->type->name);
    return index >= 0 && index < kNoPropIndex ? index : kNoPropIndex;
}

void CGameMap::MergeRepeatedLayers(MapCell& cell) {
    // The same tile twice needs no look at the names, and two tiles need none when no two of the
    // tileset share a name.
    const bool namesShared = tileset == nullptr || tileset->namesShared;
    auto repeats = [namesShared](const TerrainTile* lower, const TerrainTile* upper) {
        if (lower == nullptr || upper == nullptr) return false;
        return lower == upper || (namesShared && lower->name.Equals(upper->name.CStr()));
    };
    // Of each run of layers that repeat one another the top one stays.
    int32_t kept = 0;
    for (int32_t k = 0; k < cell.layerCount; ++k) {
        if (k + 1 < cell.layerCount && repeats(cell.layers[k], cell.layers[k + 1])) continue;
        cell.layers[kept++] = cell.layers[k];
    }
    std::fill(cell.layers + kept, cell.layers + cell.layerCount, nullptr);
    cell.layerCount = static_cast<uint8_t>(kept);
}

bool CGameMap::SerializeBuildings(CStream* stream, bool loading) {
    if (host == nullptr) return false;
    Serializer ser{stream, true, !loading};
    const int64_t scale = DisplayScale();
    const Vec2 camera = host->GetCamera();
    const int64_t divisor = std::max<int64_t>(scale >> 4, 1);
    auto viewX = static_cast<int16_t>(((int64_t{camera.x} << 4) / divisor) >> 8);
    auto viewY = static_cast<int16_t>(((int64_t{camera.y} << 4) / divisor) >> 8);
    ser.Short(&viewX);
    ser.Short(&viewY);
    if (loading && ser.ok) {
        host->SetCamera({static_cast<int32_t>((int64_t{viewX} * 256 * scale) >> 8),
                         static_cast<int32_t>((int64_t{viewY} * 256 * scale) >> 8)});
    }
    int32_t count = buildings.count;
    ser.Int(&count);
    if (!ser.ok) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!(loading ? ReadBuilding(ser) : WriteBuilding(ser, buildings[i]))) return false;
    }
    return true;
}

bool CGameMap::ReadBuilding(Serializer& ser) {
    int32_t typeId = 0;
    int16_t halfColumn = 0;
    int16_t halfRow = 0;
    CHeapString scriptName;
    uint8_t ownerByte = 0;
    int16_t wholeHealth = 0;
    CHeapString name;
    ser.Int(&typeId);
    ser.Short(&halfColumn);
    ser.Short(&halfRow);
    ser.String(&scriptName);
    ser.UChar(&ownerByte);
    ser.Short(&wholeHealth);
    ser.String(&name);
    // A building off the grid would be drawn and searched for where no cell is.
    if (!ser.ok || !grid.Contains(halfColumn, halfRow)) return false;
    CWorldObject* object = objectFactory != nullptr ? objectFactory->Create(kKindBuilding) : nullptr;
    auto* building = dynamic_cast<CMapBuilding*>(object);
    // A building of no known type has no footprint to stand on.
    if (building == nullptr || !building->Init() || !building->SetType(typeId) ||
        building->GetType() == nullptr) {
        delete object;
        return false;
    }
    scriptName = StripControlChars(scriptName);
    name = StripControlChars(name);
    building->Place(halfColumn * cellSize / 2, halfRow * cellSize / 2,
                    scriptName.IsEmpty() ? nullptr : scriptName.CStr());
    building->SetHealth(wholeHealth * 256);
    const BuildingType* type = building->GetType();
    if (type != nullptr && wholeHealth < type->maxHealth)
        building->SetState(wholeHealth < 1 ? kBuildingDestroyed : kBuildingDamaged);
    if (names != nullptr) names->ReplacePlaceholders(name);
    building->SetName(name);
    if (!AddBuilding(building, halfColumn, halfRow, ownerByte)) {
        delete building;
        return false;
    }
    return true;
}

bool CGameMap::WriteBuilding(Serializer& ser, CMapBuilding* building) {
    if (building == nullptr) return false;
    const BuildingType* type = building->GetType();
    int32_t typeId = type != nullptr ? type->idHash : 0;
    // Twice the pixel position over the cell size: the half-cell of the bounds' top-left.
    auto halfColumn = static_cast<int16_t>(((building->bounds.x >> 7) & ~1) / cellSize);
    auto halfRow = static_cast<int16_t>(((building->bounds.y >> 7) & ~1) / cellSize);
    CHeapString scriptName(building->GetScriptName());
    auto ownerByte = static_cast<uint8_t>(building->owner);
    auto wholeHealth = static_cast<int16_t>(building->health >> 8);
    ser.Int(&typeId);
    ser.Short(&halfColumn);
    ser.Short(&halfRow);
    ser.String(&scriptName);
    ser.UChar(&ownerByte);
    ser.Short(&wholeHealth);
    ser.String(&building->displayName);
    return ser.ok;
}

bool CGameMap::SerializeCharacters(CStream* stream, bool loading) {
    Serializer ser{stream, true, !loading};
    int32_t count = characters.count;
    ser.Int(&count);
    if (!ser.ok) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!(loading ? ReadCharacter(ser) : WriteCharacter(ser, characters[i]))) return false;
    }
    return true;
}

bool CGameMap::ReadCharacter(Serializer& ser) {
    int32_t typeId = 0;
    int32_t halfColumn = 0;
    int32_t halfRow = 0;
    CHeapString scriptName;
    int32_t characterOwner = 0;
    CHeapString reserved;
    CHeapString name;
    ser.Int(&typeId);
    ser.Int(&halfColumn);
    ser.Int(&halfRow);
    ser.String(&scriptName);
    ser.Int(&characterOwner);
    for (int32_t i = 0; i < 4; ++i)
        ser.String(&reserved);
    ser.String(&name);
    if (!ser.ok || !grid.Contains(halfColumn, halfRow)) return false;
    scriptName = StripControlChars(scriptName);
    SpawnInfo info;
    info.owner = characterOwner;
    info.displayName = StripControlChars(name);
    info.scriptTag = scriptName.IsEmpty() ? nullptr : scriptName.CStr();
    info.loadSpritesNow = false;
    CMapCharacter* character = SpawnCharacter(typeId, halfColumn, halfRow, std::move(info));
    if (character == nullptr) return false;
    if (!scriptName.IsEmpty()) character->StartScriptedBehaviour();
    return true;
}

bool CGameMap::WriteCharacter(Serializer& ser, CMapCharacter* character) {
    if (character == nullptr) return false;
    int32_t typeId = character->GetTypeId();
    const int64_t half = cellSize / 2;
    const int64_t centreX = int64_t{character->bounds.x} + character->bounds.w / 2;
    const int64_t centreY = int64_t{character->bounds.y} + character->bounds.h / 2;
    auto halfColumn = static_cast<int32_t>(((centreX - (half << 8) / 2) / half) >> 8);
    auto halfRow = static_cast<int32_t>(((centreY - (half << 8) / 2) / half) >> 8);
    CHeapString scriptName(character->GetScriptName());
    int32_t characterOwner = character->owner;
    CHeapString reserved;
    ser.Int(&typeId);
    ser.Int(&halfColumn);
    ser.Int(&halfRow);
    ser.String(&scriptName);
    ser.Int(&characterOwner);
    for (int32_t i = 0; i < 4; ++i)
        ser.String(&reserved);
    ser.String(&character->displayName);
    return ser.ok;
}

bool CGameMap::SerializeArrivalPoints(Serializer& ser) {
    int32_t count = arrivalPoints.count;
    ser.Int(&count);
    if (!ser.ok) return false;
    for (int32_t i = 0; i < count; ++i) {
        ArrivalPoint point;
        if (ser.writing) {
            if (arrivalPoints[i] == nullptr) return false;
            point = *arrivalPoints[i];
        }
        ser.Int(&point.x);
        ser.Int(&point.y);
        if (!ser.ok) return false;
        if (ser.writing) continue;
        // Settlers arrive on the point's half-cell, so it must be one of the map's.
        if (!grid.Contains(point.x, point.y)) return false;
        auto* added = new (std::nothrow) ArrivalPoint(point);
        if (added == nullptr || !arrivalPoints.Add(added)) {
            delete added;
            return false;
        }
    }
    return true;
}

bool CGameMap::SerializeFog(Serializer& ser) {
    CFogOfWar fog(this);
    const int32_t width = 2 * columns;
    const int32_t count = width * 2 * rows;
    if (ser.writing) {
        WriteNibbleRuns(ser, count, 1, kFogRunMax,
                        [&](int32_t i) { return fog.IsHidden(i % width, i / width) ? 1 : 0; });
    } else {
        // Each cell's four half-cells are gathered and the cell set once, which discards the pictures around
        // a changed cell once instead of once for each half-cell that changed; the fog left is the same.
        std::vector<uint8_t> masks(static_cast<size_t>(columns) * static_cast<size_t>(rows));
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t column = 0; column < columns; ++column)
                masks[static_cast<size_t>(row * columns + column)] = cellRows[row][column].fogMask;
        }
        const bool read = ReadByteRuns(ser, width, count, 1, [&](int32_t x, int32_t y, int32_t hidden) {
            uint8_t& mask = masks[static_cast<size_t>((y >> 1) * columns + (x >> 1))];
            const uint8_t bit = CFogOfWar::QuarterBit(x, y);
            mask = static_cast<uint8_t>(hidden != 0 ? mask | bit : mask & ~bit);
            return true;
        });
        // What was read before a failure is kept, as it was when each half-cell was set on its own.
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t column = 0; column < columns; ++column)
                fog.SetCellMask(column, row, masks[static_cast<size_t>(row * columns + column)]);
        }
        if (!read) return false;
    }
    return SerializeTag(ser, "EF");
}

bool CGameMap::LoadPropSprites() {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            MapProp* prop = cellRows[row][column].prop;
            if (prop != nullptr && !AcquirePropSprite(prop)) return false;
        }
    }
    return true;
}
