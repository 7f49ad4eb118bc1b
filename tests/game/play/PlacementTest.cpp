#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/HashName.h"
#include "engine/graphics/ImageResourceList.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/LevelInfo.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/world/Economy.h"
#include "tests/game/play/PlayFixture.h"

namespace {

void StartAt(PlayWorld& world, int32_t typeIndex, int32_t cellX, int32_t cellY) {
    world.screen->placement.StartPlacement(typeIndex);
    world.screen->placement.placementCellX = cellX;
    world.screen->placement.placementCellY = cellY;
    world.screen->placement.ValidatePlacement();
}

// A settler of the player on the half-cell, spawned without its sprites' frames mattering.
CCharacter* Settler(PlayWorld& world, int32_t x, int32_t y) {
    return world.AddCharacter("settler_male", x, y);
}

}  // namespace

// The well's 3 x 3 footprint, all solid, over the 24 x 20 half-cells of grass.
TEST(PlacementPreview, EachHalfCellOfTheFootprintIsTestedAgainstTheMap) {
    struct Spot {
        const char* what;
        int32_t x, y;
        std::function<void(PlayWorld&)> setUp;
        const char* picture;
    };
    const Spot spots[] = {
        {"open grass", 4, 4, [](PlayWorld&) {}, "\n...\n...\n..."},
        {"one half-cell over the right edge", 22, 4, [](PlayWorld&) {}, "\n###\n###\n###"},
        {"one half-cell over the top edge", 4, -1, [](PlayWorld&) {}, "\n###\n###\n###"},
        {"a settler standing there", 4, 4, [](PlayWorld& w) { Settler(w, 5, 6); }, "\n...\n...\n.#."},
        {"the edge of a house, its covered half-cells too", 8, 4,
         [](PlayWorld& w) { w.AddBuilding("house", 4, 0); }, "\n##.\n##.\n##."},
        {"water at one corner point", 4, 4,
         [](PlayWorld& w) {
             w.screen->map->SetCornerTerrain(3, 3, w.screen->map->FindTerrainIndex("water") - 1);
         },
         "\n...\n.##\n.##"},
        {"fog over one half-cell", 4, 4, [](PlayWorld& w) { w.screen->fog->Hide(6, 5); }, "\n...\n..#\n..."},
        // The rock on cell (3, 3) rises over cell (3, 2): whole cells that it reaches cannot be built on.
        {"a rock that cannot be cleared", 4, 4,
         [](PlayWorld& w) { w.screen->map->PlacePropByName("rock3", 3, 3); }, "\n..#\n..#\n..#"},
        {"a cactus, cleared when building", 4, 4,
         [](PlayWorld& w) { w.screen->map->PlacePropByName("cacti1", 2, 2); }, "\n...\n...\n..."},
    };
    for (const Spot& spot : spots) {
        PlayWorld world;
        ASSERT_TRUE(world.ready);
        spot.setUp(world);
        StartAt(world, kBuildingTypeWell, spot.x, spot.y);
        EXPECT_EQ(world.PlacementPicture(), spot.picture) << spot.what;
        EXPECT_EQ(world.screen->placement.placementBlocked,
                  std::string(spot.picture).find('#') != std::string::npos)
            << spot.what;
    }
}

TEST(PlacementPreview, AMineIsRedExactlyWhereNoGoldVeinLies) {
    PlayWorld world(16, 12);
    ASSERT_TRUE(world.ready);
    world.EditType("mine").prerequisiteCount = 0;
    // The mine's footprint reaches 12 x 12 half-cells from (2, 2): cells 1..6. A prop rises from its cell, so
    // the vein on cell (1, 5) reaches cells 1..6 x 0..5, which leaves the footprint's last two rows (cell
    // row 6) without one.
    ASSERT_TRUE(world.screen->map->PlacePropByName("goldvein", 1, 5));
    StartAt(world, kBuildingTypeMine, 2, 2);
    const BuildingType& mine = world.Type("mine");
    for (int32_t i = 0; i < mine.footprint.rows; ++i) {
        for (int32_t j = 0; j < mine.footprint.columns; ++j) {
            const bool solid = mine.footprint.rowPointers[i][j] == '1';
            const bool veinless = (2 + i) / 2 == 6;
            EXPECT_EQ(world.screen->placement.placementGrid[i][j], solid && veinless ? 1 : 0)
                << i << "," << j;
        }
    }
}

TEST(PlacementTypes, PrerequisitesAcceptTheirSubstitutesAndLocksAndCostsRefuse) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    CPlacement& placement = world.screen->placement;
    BuildingType& church = world.EditType("church");
    church.prerequisiteCount = 1;
    church.prerequisite1 = 12;
    EXPECT_FALSE(placement.HasPrerequisites(church));
    // A lumber mill stands in for a lumber camp; one still under construction does not count.
    CBuilding* mill = world.AddBuilding("lumbermill", 2, 2);
    ASSERT_NE(mill, nullptr);
    mill->SetState(kBuildingUnderConstruction);
    EXPECT_FALSE(placement.HasPrerequisites(church));
    mill->SetState(kBuildingIntact);
    EXPECT_TRUE(placement.HasPrerequisites(church));
    // The second prerequisite has no substitute.
    church.prerequisiteCount = 2;
    church.prerequisite2 = 12;
    EXPECT_FALSE(placement.HasPrerequisites(church));

    const BuildingType& house = world.Type("house");
    EXPECT_TRUE(placement.CanPlaceType(&house));
    world.screen->economy->amounts[1] = static_cast<int16_t>(house.woodCost - 1);
    EXPECT_FALSE(placement.CanPlaceType(&house));
    world.screen->economy->amounts[1] = 1000;
    world.screen->levelInfo->lockedBuildingTypes.Add(kBuildingTypeHouse);
    EXPECT_FALSE(placement.CanPlaceType(&house));
    EXPECT_FALSE(placement.CanPlaceType(nullptr));
}

TEST(PlacementBuild, AHouseIsPaidOnceAndStandsUnderConstruction) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    CPlacement& placement = world.screen->placement;
    const BuildingType& house = world.Type("house");
    StartAt(world, kBuildingTypeHouse, 6, 4);
    ASSERT_TRUE(placement.IsPlacing());
    ASSERT_FALSE(placement.placementBlocked);
    CBuilding* built = placement.PlaceBuilding();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(world.Gold(), 1000 - house.goldCost);
    EXPECT_EQ(world.Wood(), 1000 - house.woodCost);
    EXPECT_EQ(world.BuildingTypes(), std::vector<int32_t>{kBuildingTypeHouse});
    EXPECT_EQ(built->GetState(), kBuildingUnderConstruction);
    EXPECT_EQ(built->owner, 1);
    EXPECT_EQ(built->bounds.x >> 8, 60);
    EXPECT_EQ(built->bounds.y >> 8, 40);
    EXPECT_EQ(world.screen->GetStat(kStatBuildingsBuilt), 1);
    EXPECT_EQ(world.screen->map->grid.GetEntry(7, 5)->object, built);
    // Placement has ended: a second build places and charges nothing.
    EXPECT_FALSE(placement.IsPlacing());
    EXPECT_EQ(placement.PlaceBuilding(), nullptr);
    EXPECT_EQ(world.Gold(), 1000 - house.goldCost);
    EXPECT_EQ(world.screen->map->buildings.count, 1);
}

TEST(PlacementBuild, ARefusedOrFailedBuildCostsNothing) {
    {
        PlayWorld world;
        ASSERT_TRUE(world.ready);
        StartAt(world, kBuildingTypeHouse, 22, 4);
        EXPECT_EQ(world.screen->placement.PlaceBuilding(), nullptr);
        EXPECT_TRUE(world.screen->placement.IsPlacing());
        EXPECT_EQ(world.Gold(), 1000);
        EXPECT_EQ(world.Wood(), 1000);
        EXPECT_EQ(world.screen->map->buildings.count, 0);
    }
    {
        // The house's picture is gone by the time it is built: no building, and the town keeps its money.
        PlayWorld world;
        ASSERT_TRUE(world.ready);
        StartAt(world, kBuildingTypeHouse, 6, 4);
        ASSERT_TRUE(world.screen->placement.IsPlacing());
        world.EditType("house").spriteSetName = "no_such_sprites";
        EXPECT_EQ(world.screen->placement.PlaceBuilding(), nullptr);
        EXPECT_EQ(world.Gold(), 1000);
        EXPECT_EQ(world.Wood(), 1000);
        EXPECT_EQ(world.screen->map->buildings.count, 0);
    }
}

TEST(PlacementBuild, IdlePeopleOnTheFootprintStepAside) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    CCharacter* settler = Settler(world, 5, 5);
    ASSERT_NE(settler, nullptr);
    StartAt(world, kBuildingTypeWell, 4, 4);
    ASSERT_EQ(world.PlacementPicture(), "\n...\n.#.\n...");
    world.screen->placement.ClearFootprint();
    // The middle column and row count as the first half: up and to the left by 3 / 4 + 1.
    ASSERT_TRUE(settler->IsMoving());
    for (int32_t i = 0; i < 200 && settler->IsMoving(); ++i)
        settler->Update();
    EXPECT_EQ(world.screen->map->WorldToHalfCell(settler->CentreX()), 4);
    EXPECT_EQ(world.screen->map->WorldToHalfCell(settler->CentreY()), 4);
}

TEST(PlacementDrawing, TheGridShowsFreeHalfCellsGreenAndBlockedOnesRed) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    Settler(world, 5, 5);
    StartAt(world, kBuildingTypeWell, 4, 4);
    world.screen->placement.DrawPlacement();
    const auto red = [&](int32_t x, int32_t y) { return world.buffer->GetPixels16()[y * 240 + x] >> 11; };
    const auto green = [&](int32_t x, int32_t y) {
        return (world.buffer->GetPixels16()[y * 240 + x] >> 6) & 31;
    };
    // Inside the free top-left half-cell and the blocked middle one (the dimmed preview lies over both).
    EXPECT_GT(green(41, 41), red(41, 41));
    EXPECT_GT(red(51, 51), green(51, 51));
}

TEST(PlacementHarvest, ATargetBeyondTheGatherRangeIsRefusedAndTheModeStays) {
    PlayWorld world(16, 10);
    ASSERT_TRUE(world.ready);
    // The lumber camp gathers wood within 9 cells; its picture's centre lies on cell (4, 3).
    CBuilding* camp = world.AddBuilding("lumbercamp", 2, 2);
    ASSERT_NE(camp, nullptr);
    ASSERT_EQ(camp->GetGatherRange(1), 9);
    ASSERT_EQ(world.screen->map->WorldToCell(camp->CentreX()), 4);
    ASSERT_TRUE(world.screen->map->PlacePropByName("tree1", 13, 3));
    ASSERT_TRUE(world.screen->map->PlacePropByName("tree1", 14, 6));
    world.screen->selector.SelectOnly(camp);
    CPlacement& placement = world.screen->placement;
    placement.StartHarvest(1);
    ASSERT_TRUE(placement.IsHarvesting());
    // Ten cells away: 200 pixels against 9.5 cells' 190.
    placement.harvestTargetX = 14 * 20 + 5;
    placement.harvestTargetY = 6 * 20 + 5;
    placement.ConfirmHarvest();
    EXPECT_TRUE(placement.IsHarvesting());
    EXPECT_FALSE(camp->HasResourceSource());
    // Nine cells away, and a cell without a tree is no target at all.
    EXPECT_FALSE(placement.IsHarvestSiteValid(12 * 20 + 5, 3 * 20 + 5, 1, *camp));
    placement.harvestTargetX = 13 * 20 + 5;
    placement.harvestTargetY = 3 * 20 + 5;
    placement.ConfirmHarvest();
    EXPECT_FALSE(placement.IsHarvesting());
    ASSERT_TRUE(camp->HasResourceSource());
    EXPECT_EQ(camp->resourceSources[0], world.screen->map->GetPropAt(13, 3));
}
