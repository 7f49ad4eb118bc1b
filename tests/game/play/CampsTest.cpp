/*
 * Tests how a covered wagon and a wagon camp turn into each other, and what becomes of the wagon,
 * the camp and its residents on the way. Starting a camp takes the selected wagon off the map and
 * holds it in the selector; cancelling or saving puts it back, and building spends it. Objects
 * that leave play wait on the map's removed list until a tick, so the tests check that list first
 * and then tick. The lists and the grid are searched separately, since an object has to leave
 * both.
 */
#include <gtest/gtest.h>

#include "engine/core/HashName.h"
#include "engine/core/MemoryStream.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/map/GameMap.h"
#include "tests/game/play/PlayFixture.h"

namespace {

// Compares pointers without following object, and looks through both the characters and the
// buildings, so one helper serves wagons and camps.
bool IsListed(const CGameMap& map, const CWorldObject* object) {
    for (const CMapCharacter* character : map.characters)
        if (character == object) return true;
    for (const CMapBuilding* building : map.buildings)
        if (building == object) return true;
    return false;
}

// Scans both slots of every half-cell, so a leftover entry is found wherever it lies, not just at
// the object's own position.
bool IsOnGrid(const CGameMap& map, const CWorldObject* object) {
    for (int32_t y = 0; y < map.grid.height; ++y)
        for (int32_t x = 0; x < map.grid.width; ++x)
            if (map.grid.entryRows[y][x].character == object || map.grid.entryRows[y][x].object == object)
                return true;
    return false;
}

// A wagon camp of the player on half-cell (4, 4) with two settlers living in it.
struct CampWorld {
    CampWorld() {
        camp = world.AddBuilding("wagon_camp", 4, 4);
        first = world.AddCharacter("settler_male", 2, 2);
        second = world.AddCharacter("settler_female", 3, 2);
        // The chain stops at the first failure, so TakeHome is called only once the camp and both
        // settlers exist.
        ready = world.ready && camp != nullptr && first != nullptr && second != nullptr &&
                first->TakeHome(camp) && second->TakeHome(camp);
        // BreakCamp and ConvertCamp are called without naming a building, so the camp is selected
        // beforehand.
        world.screen->selector.SelectOnly(camp);
    }

    PlayWorld world;
    CBuilding* camp = nullptr;
    CCharacter* first = nullptr;
    CCharacter* second = nullptr;
    bool ready = false;
};

}  // namespace

TEST(CampPlacement, AWagonLeavesTheMapForItsCampAndComesBackWhenCancelled) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    CCharacter* wagon = world.AddCharacter("covered_wagon", 6, 6);
    ASSERT_NE(wagon, nullptr);
    CGameMap& map = *world.screen->map;
    world.screen->selector.SelectOnly(wagon);
    world.screen->placement.StartPlacement(kBuildingTypeWagonCamp);
    ASSERT_TRUE(world.screen->placement.IsPlacing());
    EXPECT_EQ(world.screen->selector.heldWagon, wagon);
    EXPECT_FALSE(IsListed(map, wagon));
    EXPECT_FALSE(IsOnGrid(map, wagon));
    EXPECT_EQ(world.screen->selection.count, 0);

    // Someone stepped where the wagon stood: it takes the nearest free half-cell and leaves them be.
    CCharacter* settler = world.AddCharacter("settler_male", 6, 6);
    ASSERT_NE(settler, nullptr);
    world.screen->placement.CancelPlacement();
    EXPECT_FALSE(world.screen->placement.IsPlacing());
    EXPECT_EQ(world.screen->selector.heldWagon, nullptr);
    EXPECT_TRUE(IsListed(map, wagon));
    EXPECT_EQ(map.grid.GetEntry(6, 6)->character, settler);
    // The spot is worked out from the wagon's own centre, because the test does not fix which free
    // half-cell it takes, only that the grid and the wagon's position agree.
    const GridEntry* back =
        map.grid.GetEntry(map.WorldToHalfCell(wagon->CentreX()), map.WorldToHalfCell(wagon->CentreY()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->character, wagon);
    ASSERT_EQ(world.screen->selection.count, 1);
    EXPECT_EQ(world.screen->selection[0], wagon);
}

TEST(CampPlacement, ABuiltCampTakesTheWagonForGoodAndBuildsItself) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    CCharacter* wagon = world.AddCharacter("covered_wagon", 16, 16);
    ASSERT_NE(wagon, nullptr);
    // A camp is pitched only within reach of wood or gold.
    ASSERT_TRUE(world.screen->map->PlacePropByName("tree1", 8, 6));
    world.screen->selector.SelectOnly(wagon);
    CPlacement& placement = world.screen->placement;
    placement.StartPlacement(kBuildingTypeWagonCamp);
    placement.placementCellX = 2;
    placement.placementCellY = 2;
    // The cell is set directly, so the check has to be run by hand before placementBlocked
    // describes this spot.
    placement.ValidatePlacement();
    ASSERT_FALSE(placement.placementBlocked) << world.PlacementPicture();
    CBuilding* camp = placement.PlaceBuilding();
    ASSERT_NE(camp, nullptr);
    EXPECT_TRUE(camp->selfBuilding);
    EXPECT_EQ(camp->GetState(), kBuildingUnderConstruction);
    EXPECT_EQ(world.screen->selector.heldWagon, nullptr);
    // The wagon waits on the removed list, so that the tasks hear of it before it is deleted.
    ASSERT_EQ(world.screen->map->removedObjects.count, 1);
    EXPECT_EQ(world.screen->map->removedObjects[0], wagon);
    // At most 266 ticks, with the state looked at before each one, so a camp that is never
    // finished fails the next check instead of looping for ever.
    for (int32_t tick = 0; tick < 8 * 33 + 2 && camp->GetState() != kBuildingIntact; ++tick)
        world.screen->map->Tick();
    EXPECT_EQ(camp->GetState(), kBuildingIntact);
    EXPECT_EQ(world.screen->map->removedObjects.count, 0);
}

TEST(CampPlacement, AnotherTypeStartedWithTheWagonSelectedLeavesTheWagonStanding) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    CCharacter* wagon = world.AddCharacter("covered_wagon", 6, 6);
    ASSERT_NE(wagon, nullptr);
    // The same wagon goes through all three rounds, so each must leave it listed, and the cancel
    // must end one round before the next starts.
    for (const int32_t typeIndex : {int32_t{kBuildingTypeWell}, 99, -1}) {
        world.screen->selector.SelectOnly(wagon);
        world.screen->placement.StartPlacement(typeIndex);
        EXPECT_EQ(world.screen->selector.heldWagon, nullptr) << typeIndex;
        EXPECT_TRUE(IsListed(*world.screen->map, wagon)) << typeIndex;
        world.screen->placement.CancelPlacement();
    }
}

TEST(CampBreaking, APackedCampIsAWagonAgainAndItsPeopleSettlers) {
    CampWorld camp;
    ASSERT_TRUE(camp.ready);
    CGameMap& map = *camp.world.screen->map;
    const int32_t charactersBefore = map.characters.count;
    camp.world.screen->placement.BreakCamp();
    EXPECT_FALSE(IsListed(map, camp.camp));
    EXPECT_FALSE(IsOnGrid(map, camp.camp));
    EXPECT_EQ(camp.first->GetHome(), nullptr);
    EXPECT_EQ(camp.second->GetHome(), nullptr);
    EXPECT_EQ(camp.world.screen->selection.count, 0);
    // The settlers were on the list already while they lived in the camp, so only the wagon is
    // new: one more character, read from the list's end.
    ASSERT_EQ(map.characters.count, charactersBefore + 1);
    const CMapCharacter* wagon = map.characters[map.characters.count - 1];
    EXPECT_EQ(wagon->GetTypeId(), HashName("covered_wagon"));
    EXPECT_EQ(wagon->owner, 1);
    EXPECT_STREQ(wagon->displayName.CStr(), "Covered Wagon");
    // The camp is deleted only after the map's tick has let every holder know.
    ASSERT_EQ(map.removedObjects.count, 1);
    EXPECT_EQ(map.removedObjects[0], camp.camp);
    map.Tick();
    EXPECT_EQ(map.removedObjects.count, 0);
}

TEST(CampBreaking, OnlyAWagonCampIsDismantled) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    CBuilding* well = world.AddBuilding("well", 2, 2);
    ASSERT_NE(well, nullptr);
    // A well stands for the types that are not wagon camps: the call has to refuse it and leave it
    // on the map.
    EXPECT_FALSE(world.screen->placement.DismantleBuilding(well, true));
    EXPECT_TRUE(IsListed(*world.screen->map, well));
}

TEST(CampConversion, AConvertedCampKeepsItsResidentsOnTheSameSpot) {
    CampWorld camp;
    ASSERT_TRUE(camp.ready);
    // The centre is read before the conversion, as the old camp is not to be used after it.
    const int32_t centreX = camp.camp->CentreX();
    const int32_t centreY = camp.camp->CentreY();
    CBuilding* lumber = camp.world.screen->placement.ConvertCamp(kBuildingTypeLumberCamp);
    ASSERT_NE(lumber, nullptr);
    EXPECT_EQ(lumber->GetTypeIndex(), kBuildingTypeLumberCamp);
    EXPECT_EQ(lumber->CentreX(), centreX);
    EXPECT_EQ(lumber->CentreY(), centreY);
    EXPECT_EQ(camp.first->GetHome(), lumber);
    EXPECT_EQ(camp.second->GetHome(), lumber);
    EXPECT_EQ(lumber->residents.count, 2);
    // One entry in all: the new camp has replaced the old one rather than being added beside it.
    EXPECT_EQ(camp.world.BuildingTypes(), std::vector<int32_t>{kBuildingTypeLumberCamp});
}

TEST(CampConversion, WithoutTheNewCampsPictureNothingChanges) {
    CampWorld camp;
    ASSERT_TRUE(camp.ready);
    // No sprites go by this name, so the new camp cannot be made. The conversion must find that
    // out before it touches the old camp or its residents.
    camp.world.EditType("lumbercamp").spriteSetName = "no_such_sprites";
    EXPECT_EQ(camp.world.screen->placement.ConvertCamp(kBuildingTypeLumberCamp), nullptr);
    EXPECT_EQ(camp.world.BuildingTypes(), std::vector<int32_t>{kBuildingTypeWagonCamp});
    EXPECT_EQ(camp.first->GetHome(), camp.camp);
    EXPECT_EQ(camp.second->GetHome(), camp.camp);
    EXPECT_EQ(camp.camp->residents.count, 2);
}

TEST(CampPlacement, SavingWhileTheWagonIsHeldKeepsTheWagon) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    CCharacter* wagon = world.AddCharacter("covered_wagon", 6, 6);
    ASSERT_NE(wagon, nullptr);
    world.screen->selector.SelectOnly(wagon);
    world.screen->placement.StartPlacement(kBuildingTypeWagonCamp);
    ASSERT_EQ(world.screen->selector.heldWagon, wagon);
    CMemoryStream stream;
    ASSERT_TRUE(stream.AllocBuffer(65536));
    // A held wagon is on no map list, so a save of the lists alone would lose it; the placement
    // has to end and the wagon go back to the map.
    world.screen->SerializeResume(&stream, true);
    EXPECT_EQ(world.screen->selector.heldWagon, nullptr);
    EXPECT_TRUE(IsListed(*world.screen->map, wagon));
    EXPECT_FALSE(world.screen->placement.IsPlacing());
}

TEST(CampPlacement, AWagonHeldInPlaceOfAnotherLeavesPlayThroughTheTasks) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    CCharacter* first = world.AddCharacter("covered_wagon", 6, 6);
    CCharacter* second = world.AddCharacter("covered_wagon", 12, 6);
    ASSERT_TRUE(first && second);
    CSelection& selector = world.screen->selector;
    // There is a single heldWagon pointer, so holding the second pushes out the first, which is
    // off the map by then and would otherwise be lost.
    selector.HoldWagon(first);
    selector.HoldWagon(second);
    EXPECT_EQ(selector.heldWagon, second);
    // The first is not deleted on the spot: it waits on the removed list, whose tick tells the tasks.
    CGameMap& map = *world.screen->map;
    ASSERT_EQ(map.removedObjects.count, 1);
    EXPECT_EQ(map.removedObjects[0], first);
    map.Tick();
    EXPECT_EQ(map.removedObjects.count, 0);
    EXPECT_EQ(selector.heldWagon, second);
}
