#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/HashName.h"
#include "engine/ui/UiCommand.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;
constexpr int32_t kPeople = 4;
constexpr int32_t kHouseType = 15;

// The town of the first tutorial as a level where the player builds: houses unlocked, gold and wood to pay,
// the town's one house gone (so that a new one is the first and raises the people cap; its lot is where the
// new one goes), and a settler of the player on the road.
CCharacter* PrepareTown(CTheGameGame& game) {
    CGameplayScreen& screen = *game.gameplay;
    CGameMap& map = *screen.map;
    CDynArray<int8_t>& locked = screen.levelInfo->lockedBuildingTypes;
    for (int32_t i = locked.count - 1; i >= 0; --i)
        if (locked[i] == kHouseType) locked.RemoveAt(i);
    for (CMapBuilding* building : map.buildings) {
        if (building->GetTypeIndex() != kHouseType) continue;
        map.RemoveBuilding(building);
        map.ApplyBuildingCapacity(building, false);
        dynamic_cast<CBuilding*>(building)->capacityAdded = 0;
        map.AddRemovedObject(building);
        break;
    }
    // The tutorial starts with an empty purse.
    screen.economy->Add(kGold, 500);
    screen.economy->Add(kWood, 500);
    Vec2 cell{20, 24};
    if (!map.FindFreeHalfCell(cell)) return nullptr;
    SpawnInfo info;
    info.owner = 1;
    info.loadSpritesNow = true;
    return dynamic_cast<CCharacter*>(map.SpawnCharacter(HashName("settler_male"), cell.x, cell.y, info));
}

CBuilding* NewestBuilding(const CGameMap& map) {
    return map.buildings.count > 0 ? dynamic_cast<CBuilding*>(map.buildings[map.buildings.count - 1])
                                   : nullptr;
}

}  // namespace

// The player selects a settler, chooses the house and places it on a free lot: the town pays the house's
// costs, the site stands under construction, the settler builds it and once it is finished the town may
// hold more people.
TEST(BuildTown, AHousePlacedOnAFreeLotIsPaidBuiltAndRaisesThePeopleCap) {
    MenuPlay play;
    struct Seen {
        int32_t gold = 0, wood = 0, buildings = 0, peopleCap = 0;
    } before, placed;
    const BuildingType* house = nullptr;
    bool previewBlocked = true;
    bool buildBarShown = false;
    int32_t stateAfterPlacing = -1;
    auto built = std::make_shared<CBuilding*>(nullptr);
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(LevelOpen), Look([&](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CCharacter* settler = PrepareTown(game);
                  ASSERT_NE(settler, nullptr);
                  screen.selector.SelectOnly(settler);
                  house = game.GetBuildingType(kHouseType);
                  before = {screen.economy->GetAmount(kGold), screen.economy->GetAmount(kWood),
                            screen.map->buildings.count, screen.economy->GetCap(kPeople)};
                  screen.placement.StartPlacement(kHouseType);
                  screen.placement.placementCellX = 16;
                  screen.placement.placementCellY = 9;
                  screen.placement.ValidatePlacement();
                  previewBlocked = screen.placement.placementBlocked;
                  buildBarShown = screen.FindElement("btn_bottom_build") != nullptr;
                  // The build button's command, as its press sends it.
                  screen.OnCommand(&screen, kCommandActivated, "btn_bottom_build", 0, 0);
                  placed = {screen.economy->GetAmount(kGold), screen.economy->GetAmount(kWood),
                            screen.map->buildings.count, screen.economy->GetCap(kPeople)};
                  *built = NewestBuilding(*screen.map);
                  stateAfterPlacing = *built != nullptr ? (*built)->GetState() : -1;
              }),
              WaitFor([built](CTheGameGame&) {
                  return *built != nullptr && (*built)->GetState() == kBuildingIntact;
              })},
             [&](CTheGameGame& game, CPlayerHost&) {
                 CGameplayScreen& screen = *game.gameplay;
                 ASSERT_NE(house, nullptr);
                 EXPECT_FALSE(previewBlocked);
                 EXPECT_TRUE(buildBarShown);
                 EXPECT_EQ(placed.gold, before.gold - house->goldCost);
                 EXPECT_EQ(placed.wood, before.wood - house->woodCost);
                 // The old house left at the next tick; the new one is on the list meanwhile.
                 EXPECT_EQ(placed.buildings, before.buildings + 1);
                 EXPECT_EQ(stateAfterPlacing, kBuildingUnderConstruction);
                 ASSERT_NE(*built, nullptr);
                 EXPECT_EQ((*built)->GetTypeIndex(), kHouseType);
                 EXPECT_EQ((*built)->GetState(), kBuildingIntact);
                 EXPECT_EQ(screen.economy->GetCap(kPeople), placed.peopleCap + house->peopleCapContribution);
                 EXPECT_FALSE(screen.placement.IsPlacing());
             });
}

// A selected building that leaves play (burnt down, blown away, packed up) leaves the selection panel too,
// before it is deleted.
TEST(BuildTown, ASelectedBuildingThatLeavesPlayLeavesThePanelToo) {
    MenuPlay play;
    bool shownFirst = false;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(LevelOpen), Look([&](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CMapBuilding* well = nullptr;
                  for (CMapBuilding* building : screen.map->buildings)
                      if (building->GetTypeIndex() == 19) well = building;
                  ASSERT_NE(well, nullptr);
                  screen.selector.SelectOnly(well);
                  shownFirst = screen.hud->panel.selectedBuilding == well;
                  screen.map->RemoveBuilding(well);
                  screen.map->AddRemovedObject(well);
              }),
              WaitFor([](CTheGameGame& game) { return game.gameplay->map->removedObjects.count == 0; })},
             [&](CTheGameGame& game, CPlayerHost&) {
                 EXPECT_TRUE(shownFirst);
                 EXPECT_EQ(game.gameplay->hud->panel.selectedBuilding, nullptr);
                 EXPECT_EQ(game.gameplay->selection.count, 0);
             });
}
