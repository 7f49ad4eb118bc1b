#pragma once

#include <cstdint>

class CGameMap;
class CMapBuilding;
class CMapCharacter;

// The fog over the map, kept as four hidden bits in each cell (one per half-cell). The screen on which the
// level is played owns one, made after the map; it reads and changes the bits and tells the map which cell
// pictures to rebuild.
class CFogOfWar {
public:
    explicit CFogOfWar(CGameMap* gameMap) : map(gameMap) {}
    CFogOfWar(const CFogOfWar&) = delete;
    CFogOfWar& operator=(const CFogOfWar&) = delete;
    virtual ~CFogOfWar() = default;

    // Outside the map nothing is hidden.
    bool IsHidden(int32_t halfColumn, int32_t halfRow) const;
    // Both are ignored outside the map.
    void Hide(int32_t halfColumn, int32_t halfRow);
    void Reveal(int32_t halfColumn, int32_t halfRow);
    // The bit of a half-cell in its cell's mask.
    static uint8_t QuarterBit(int32_t halfColumn, int32_t halfRow) {
        return static_cast<uint8_t>(1u << ((halfRow & 1) * 2 + (halfColumn & 1)));
    }
    // All four bits of a cell at once, as Hide and Reveal of each of its half-cells would leave them; the
    // pictures around it are discarded once when any bit changes. Ignored outside the map.
    void SetCellMask(int32_t column, int32_t row, uint8_t mask);
    // Clears every hidden half-cell within the radius (8.8 world units, rounded to whole ones) of a world
    // point; true when any bit was cleared.
    bool RevealCircle(int32_t worldX, int32_t worldY, int32_t radius8);
    // RevealCircle around the object's centre with its type's reveal radius; false for none or one
    // without a type.
    bool RevealAroundBuilding(const CMapBuilding* building);
    bool RevealAroundCharacter(const CMapCharacter* character);
    // Uncovers every cell of the zone of that name.
    void RevealZone(const char* zoneName);
    // Which quarters around a cell's top-left half-cell hold fog: bit 3 up-left, 2 up-right, 1 down-left,
    // 0 down-right, each a 2 x 2 block of half-cells.
    int32_t GetEdgeMask(int32_t column, int32_t row) const;

    CGameMap* map;

private:
    // The cell's bit for a half-cell inside the map, else null.
    uint8_t* FogByte(int32_t halfColumn, int32_t halfRow, uint8_t& bit) const;
    bool AnyHidden(int32_t x0, int32_t y0) const;
};
