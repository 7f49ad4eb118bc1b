/*
 * Exercises CFogOfWar, which keeps fog as four bits per map cell, one for each quarter, and
 * addresses the quarters by half-cell coordinates. Hiding and revealing, whether by half-cell,
 * cell, circle, object or zone, change those bits, and IsHidden and GetEdgeMask read them. A
 * change also has to discard the cached pictures of nearby cells, which a cell and its
 * TileCacheEntry both record. The tests compare the whole fog as text, 8 x 6 characters for the 4
 * x 3 map.
 */
#include <gtest/gtest.h>

#include <utility>

#include "game/common/BuildingType.h"
#include "game/common/CharacterType.h"
#include "game/map/FogOfWar.h"
#include "game/map/TileCacheEntry.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"

namespace {

// A map of 4 x 3 cells, all fog, with its fog service.
struct FoggedMap {
    // A constructor cannot use the fatal assertions, so success is kept in a flag that tests check
    // before touching cells.
    FoggedMap() {
        made = test.Create(4, 3);
        if (!made) return;
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 4; ++column)
                test.map.GetCell(column, row)->fogMask = 15;
    }
    void ClearAll() {
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 4; ++column)
                test.map.GetCell(column, row)->fogMask = 0;
    }

    // Declared before the fog service, which is built with the address of this map and must not
    // outlive it.
    CTestMap test;
    CFogOfWar fog{&test.map};
    bool made = false;
};

TEST(FogOfWar, HideAndRevealOneHalfCellInsideTheMapOnly) {
    FoggedMap f;
    ASSERT_TRUE(f.made);
    f.ClearAll();
    // The map has half-columns 0 to 7 and half-rows 0 to 5. Of these five calls, the second, third
    // and fourth lie just outside and must change nothing.
    f.fog.Hide(7, 0);
    f.fog.Hide(8, 0);
    f.fog.Hide(-1, 2);
    f.fog.Hide(2, 6);
    f.fog.Hide(3, 5);
    EXPECT_EQ(FogPicture(f.test.map), Picture(R"(
        .......#
        ........
        ........
        ........
        ........
        ...#....)"));
    EXPECT_TRUE(f.fog.IsHidden(7, 0));
    EXPECT_FALSE(f.fog.IsHidden(8, 0));
    // Outside the map counts as not hidden.
    EXPECT_FALSE(f.fog.IsHidden(-1, -1));
    f.fog.Reveal(7, 0);
    f.fog.Reveal(99, 0);
    EXPECT_FALSE(f.fog.IsHidden(7, 0));
    // Half-cell (3, 5) is the lower right quarter of cell (1, 2), which is bit 8.
    EXPECT_EQ(f.test.map.GetCell(1, 2)->fogMask, 8);
}

// A cell's composed picture goes only when the fog of a quarter around it changes: hiding what is hidden
// or revealing what is open, as reading a saved fog map does for every half-cell, keeps it.
TEST(FogOfWar, OnlyAChangedQuarterDiscardsTheCellPicturesAroundIt) {
    FoggedMap f;
    ASSERT_TRUE(f.made);
    f.ClearAll();
    // Bit 1 is the upper left quarter, here half-cell (2, 2), the one the first case hides again.
    f.test.map.GetCell(1, 1)->fogMask = 1;
    TileCacheEntry picture;
    // Links cell and entry afresh for each case, since a discard undoes both sides. The watched
    // cell (2, 1) is the right-hand neighbour of the cell whose fog changes.
    auto compose = [&] {
        picture.dirty = 0;
        picture.column = 2;
        picture.row = 1;
        f.test.map.GetCell(2, 1)->image = &picture;
    };
    struct Case {
        const char* what;
        bool hide;
        int32_t halfColumn;
        int32_t halfRow;
        bool discarded;
    };
    // The order matters, as each case starts from the fog the last one left: the mask of cell (1,
    // 1) goes from 1 to 9 in the third case and to 8 in the fourth.
    for (const Case& c : {Case{"hiding a hidden quarter", true, 2, 2, false},
                          Case{"revealing an open quarter", false, 3, 3, false},
                          Case{"hiding an open quarter", true, 3, 3, true},
                          Case{"revealing a hidden quarter", false, 2, 2, true}}) {
        compose();
        if (c.hide)
            f.fog.Hide(c.halfColumn, c.halfRow);
        else
            f.fog.Reveal(c.halfColumn, c.halfRow);
        EXPECT_EQ(f.test.map.GetCell(2, 1)->image == nullptr, c.discarded) << c.what;
        EXPECT_EQ(picture.Holds(2, 1), !c.discarded) << c.what;
    }
    // The entry is a local that dies before the map does, so the map must not be left pointing at
    // it.
    f.test.map.GetCell(2, 1)->image = nullptr;
}

// Setting a whole cell, as reading a saved fog map does, discards the pictures around it only when its mask
// changes, and the picture of the cell beside it goes with them.
TEST(FogOfWar, SettingACellMaskDiscardsThePicturesAroundOnlyOnAChange) {
    FoggedMap f;
    ASSERT_TRUE(f.made);
    TileCacheEntry picture;
    // The cell starts at 15, so the first value changes nothing, the second does, and its repeat
    // does not.
    for (const auto& [mask, discarded] : {std::pair<uint8_t, bool>{15, false}, {6, true}, {6, false}}) {
        picture.dirty = 0;
        picture.column = 2;
        picture.row = 1;
        f.test.map.GetCell(2, 1)->image = &picture;
        f.fog.SetCellMask(1, 1, mask);
        EXPECT_EQ(f.test.map.GetCell(1, 1)->fogMask, mask);
        EXPECT_EQ(f.test.map.GetCell(2, 1)->image == nullptr, discarded) << int{mask};
        EXPECT_EQ(picture.Holds(2, 1), !discarded) << int{mask};
    }
    f.test.map.GetCell(2, 1)->image = nullptr;
    // One column past either edge is ignored, and the last cell of row 0 keeps its fog.
    f.fog.SetCellMask(4, 0, 0);
    f.fog.SetCellMask(-1, 0, 0);
    EXPECT_TRUE(f.fog.IsHidden(7, 0));
}

// A half-cell opens when the squares of its two offsets add up to at most 4, the radius squared.
// From (1, 1), half-cell (3, 1) gives 4 and opens, while (3, 0) gives 5 and stays hidden.
TEST(FogOfWar, RevealCircleClearsTheRoundAndClipsAtTheEdge) {
    FoggedMap f;
    ASSERT_TRUE(f.made);
    // Half-cells are 10 world units: (15, 15) is half-cell (1, 1); 20.5 units round to 21, two half-cells.
    EXPECT_TRUE(f.fog.RevealCircle(15, 15, 20 * 256 + 128));
    EXPECT_EQ(FogPicture(f.test.map), Picture(R"(
        ...#####
        ....####
        ...#####
        #.######
        ########
        ########)"));
    // The result tells whether any fog was lifted, so the same circle a second time gives false.
    EXPECT_FALSE(f.fog.RevealCircle(15, 15, 20 * 256 + 128));
    // Half-cell (7, 5) with a radius of one: the corner itself, the one to its left and the one
    // above.
    EXPECT_TRUE(f.fog.RevealCircle(75, 55, 10 * 256));
    EXPECT_EQ(FogPicture(f.test.map), Picture(R"(
        ...#####
        ....####
        ...#####
        #.######
        #######.
        ######..)"));
}

TEST(FogOfWar, RadiusBelowHalfAUnitRevealsOnlyTheHalfCellUnderThePoint) {
    FoggedMap f;
    ASSERT_TRUE(f.made);
    // 127 of 256 rounds to a radius of 0, and (34, 21) lies in half-cell (3, 2).
    EXPECT_TRUE(f.fog.RevealCircle(34, 21, 127));
    EXPECT_FALSE(f.fog.IsHidden(3, 2));
    int32_t hidden = 0;
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x)
            hidden += f.fog.IsHidden(x, y) ? 1 : 0;
    EXPECT_EQ(hidden, 47);
}

TEST(FogOfWar, BuildingsAndCharactersRevealByTheirTypesRadius) {
    FoggedMap f;
    ASSERT_TRUE(f.made);
    BuildingType hut;
    // A type's radius is in whole world units, without the eight fractional bits that RevealCircle
    // takes. Ten units are one half-cell, which opens a plus shape.
    hut.revealRadius = 10;
    CTestBuilding building(&f.test.app, &hut);
    // Centred on world (25, 15): half-cell (2, 1).
    building.bounds = Rect{20 << 8, 10 << 8, 10 << 8, 10 << 8};
    EXPECT_TRUE(f.fog.RevealAroundBuilding(&building));
    CharacterType scout;
    scout.revealRadius = 0;
    CTestCharacter character(&f.test.app);
    character.type = &scout;
    // An empty rectangle has its centre at its own corner, here half-cell (7, 5).
    character.bounds = Rect{70 << 8, 50 << 8, 0, 0};
    EXPECT_TRUE(f.fog.RevealAroundCharacter(&character));
    EXPECT_EQ(FogPicture(f.test.map), Picture(R"(
        ##.#####
        #...####
        ##.#####
        ########
        ########
        #######.)"));
    // With no type there is no radius to use, so the call reports that nothing was revealed, just
    // as for a null object.
    CTestBuilding untyped(&f.test.app, nullptr);
    CTestCharacter unit(&f.test.app);
    EXPECT_FALSE(f.fog.RevealAroundBuilding(&untyped));
    EXPECT_FALSE(f.fog.RevealAroundCharacter(&unit));
    EXPECT_FALSE(f.fog.RevealAroundBuilding(nullptr));
    EXPECT_FALSE(f.fog.RevealAroundCharacter(nullptr));
}

TEST(FogOfWar, RevealZoneClearsEveryCellOfThatZoneOnly) {
    FoggedMap f;
    ASSERT_TRUE(f.made);
    ASSERT_TRUE(SetZonePicture(f.test.map, "0110\n0120\n2222"));
    // A cell that is only partly hidden has to be opened as well.
    f.test.map.GetCell(2, 0)->fogMask = 4;
    // The zone exists by name but no cell carries it, so the fog stays as it is.
    f.fog.RevealZone("Zone7");
    f.fog.RevealZone("Zone1");
    EXPECT_EQ(FogPicture(f.test.map), Picture(R"(
        ##....##
        ##....##
        ##..####
        ##..####
        ########
        ########)"));
}

TEST(FogOfWar, EdgeMaskTellsWhichQuartersAroundTheCellHoldFog) {
    FoggedMap f;
    ASSERT_TRUE(f.made);
    ASSERT_TRUE(SetFogPicture(f.test.map, R"(
        ........
        ........
        ..##....
        ..##....
        ........
        #......#)"));
    struct Case {
        int32_t column;
        int32_t row;
        int32_t mask;
    };
    // Each bit stands for a corner of the cell: 8 upper left, 4 upper right, 2 lower left, 1 lower
    // right. It is set when fog lies in the cell's own quarter there or in the half-cells touching
    // that corner. Cell (0, 2) holds fog in its lower left quarter and meets the block diagonally
    // at its upper right, so 2 + 4 gives 6.
    for (const Case& c : {Case{1, 1, 15}, Case{0, 0, 1}, Case{1, 0, 3}, Case{2, 1, 10}, Case{0, 1, 5},
                          Case{2, 2, 8}, Case{0, 2, 6}, Case{3, 2, 1}, Case{3, 0, 0}}) {
        EXPECT_EQ(f.fog.GetEdgeMask(c.column, c.row), c.mask) << c.column << "," << c.row;
    }
}

}  // namespace
