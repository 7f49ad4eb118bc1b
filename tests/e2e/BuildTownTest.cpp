#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/HashName.h"
#include "engine/ui/UiCommand.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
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

// The town of the first tutorial as a level where the player builds: houses unlocked, gold and wood to pay,
// the town's one house gone (so that a new one is the first and raises the people cap; its lot is where the
// new one goes), and a settler of the player on the road.
CCharacter* PrepareTown(CTheGameGame& game) {
    CGameplayScreen& screen = *game.gameplay;
    CGameMap& map = *screen.map;
    CDynArray<int8_t>& locked = screen.levelInfo->lockedBuildingTypes;
    for (int32_t i = locked.count - 1; i >= 0; --i)
        if (locked[i] == kBuildingTypeHouse) locked.RemoveAt(i);
    for (CMapBuilding* building : map.buildings) {
        if (building->GetTypeIndex() != kBuildingTypeHouse) continue;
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
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CCharacter* settler = PrepareTown(game);
                  ASSERT_NE(settler, nullptr);
                  screen.selector.SelectOnly(settler);
                  house = game.GetBuildingType(kBuildingTypeHouse);
                  before = {screen.economy->GetAmount(kGold), screen.economy->GetAmount(kWood),
                            screen.map->buildings.count, screen.economy->GetCap(kPeople)};
                  screen.placement.StartPlacement(kBuildingTypeHouse);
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
                 EXPECT_EQ((*built)->GetTypeIndex(), kBuildingTypeHouse);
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
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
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

namespace {

// A tap of the stylus at a point of the screen: down in one frame, up in the next.
Move TapAt(std::function<Vec2(CTheGameGame&)> where) {
    auto down = std::make_shared<bool>(false);
    auto point = std::make_shared<Vec2>();
    return Drive([=](CTheGameGame& game, CPlayerHost& host) {
        if (!*down) {
            *point = where(game);
            host.MouseDown(point->x, point->y);
            *down = true;
            return false;
        }
        host.MouseUp(point->x, point->y);
        return true;
    });
}

Vec2 ScreenPointOf(const CGameplayScreen& screen, int32_t worldX, int32_t worldY) {
    return {screen.WorldToScreenX(worldX), screen.WorldToScreenY(worldY)};
}

std::function<bool(CTheGameGame&)> FramesLater(int32_t frames) {
    auto seen = std::make_shared<int32_t>(0);
    return [seen, frames](CTheGameGame&) { return ++*seen > frames; };
}

}  // namespace

// The same town built by taps alone: next unit and the settler tapped on the map, the build button, Select
// on the house's row of the list, the footprint dragged onto the free lot, the bar's Build button.
TEST(BuildTown, AHouseBuiltByTapsIsPaidBuiltAndRaisesThePeopleCap) {
    MenuPlay play;
    struct Seen {
        int32_t gold = 0, wood = 0, buildings = 0, peopleCap = 0;
    } before, placed;
    CCharacter* settler = nullptr;
    auto built = std::make_shared<CBuilding*>(nullptr);
    // The lot's top-left half-cell, where the town's own house stood.
    constexpr int32_t kLotX = 16;
    constexpr int32_t kLotY = 9;
    auto lotOnScreen = [](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        const int32_t half = screen.map->cellSize / 2;
        return ScreenPointOf(screen, kLotX * half + 2, kLotY * half + 2);
    };
    play.Run(
        {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
             settler = PrepareTown(game);
             ASSERT_NE(settler, nullptr);
         }),
         // Next unit brings the camera to the town's one settler; the player then taps him on the map.
         Tap("btn_next_unit"), WaitFor(FramesLater(40)), TapAt([&](CTheGameGame& game) {
             const Rect& box = settler->bounds;
             return ScreenPointOf(*game.gameplay, (box.x + box.w / 2) >> 8, (box.y + box.h / 2) >> 8);
         }),
         WaitFor([&](CTheGameGame& game) {
             const CGameplayScreen& screen = *game.gameplay;
             return screen.selection.count == 1 && screen.selection[0] == settler;
         }),
         Tap("btn_hud_build"),
         WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup != nullptr; }),
         WaitFor(FramesLater(20)), Look([&](CTheGameGame& game) {
             CGameplayScreen& screen = *game.gameplay;
             before = {screen.economy->GetAmount(kGold), screen.economy->GetAmount(kWood),
                       screen.map->buildings.count, screen.economy->GetCap(kPeople)};
         }),
         Tap("btnSelect"), WaitFor([](CTheGameGame& game) { return game.gameplay->placement.IsPlacing(); }),
         // The lot lies north of the road: the player scrolls up until it shows.
         Hold(DesktopKey::Up, 1200), WaitFor(FramesLater(20)),
         Drive([&](CTheGameGame& game, CPlayerHost& host) {
             // The footprint is picked up where it stands and let go over the lot.
             CGameplayScreen& screen = *game.gameplay;
             const int32_t half = screen.map->cellSize / 2;
             const CPlacement& placement = screen.placement;
             const Vec2 from = ScreenPointOf(screen, placement.placementCellX * half + 2,
                                             placement.placementCellY * half + 2);
             const Vec2 to = lotOnScreen(game);
             EXPECT_TRUE(PointInRect(to.x, to.y, screen.viewRect)) << "the lot shows on screen";
             host.MouseDown(from.x, from.y);
             host.MouseUp(to.x, to.y);
             return true;
         }),
         WaitFor(FramesLater(3)), Look([&](CTheGameGame& game) {
             const CPlacement& placement = game.gameplay->placement;
             EXPECT_EQ(placement.placementCellX, kLotX);
             EXPECT_EQ(placement.placementCellY, kLotY);
             EXPECT_FALSE(placement.placementBlocked);
         }),
         Tap("btn_bottom_build"), WaitFor([&](CTheGameGame& game) {
             CGameplayScreen& screen = *game.gameplay;
             if (screen.placement.IsPlacing()) return false;
             placed = {screen.economy->GetAmount(kGold), screen.economy->GetAmount(kWood),
                       screen.map->buildings.count, screen.economy->GetCap(kPeople)};
             *built = NewestBuilding(*screen.map);
             return true;
         }),
         WaitFor([built](CTheGameGame&) {
             return *built != nullptr && (*built)->GetState() == kBuildingIntact;
         })},
        [&](CTheGameGame& game, CPlayerHost&) {
            const BuildingType* house = game.GetBuildingType(kBuildingTypeHouse);
            ASSERT_NE(house, nullptr);
            EXPECT_EQ(placed.gold, before.gold - house->goldCost);
            EXPECT_EQ(placed.wood, before.wood - house->woodCost);
            ASSERT_NE(*built, nullptr);
            EXPECT_EQ((*built)->GetTypeIndex(), kBuildingTypeHouse);
            EXPECT_EQ((*built)->GetState(), kBuildingIntact);
            EXPECT_EQ(game.gameplay->economy->GetCap(kPeople),
                      placed.peopleCap + house->peopleCapContribution);
        });
}

// And by keys alone: the HUD's focus key, the direction keys and the action key take next unit and then the
// build button, the left soft key chooses the house, the focus key hands the keys back to the map, the
// direction keys carry the footprint until it shows green, and the action key builds it.
TEST(BuildTown, AHouseBuiltByKeysIsPaidBuiltAndRaisesThePeopleCap) {
    MenuPlay play;
    // The handheld's key 1, the HUD focus key until the player binds another.
    const auto focusKey = static_cast<DesktopKey>('1');
    CCharacter* settler = nullptr;
    int32_t goldBefore = 0;
    int32_t woodBefore = 0;
    int32_t gold = 0;
    int32_t wood = 0;
    int32_t capBefore = 0;
    auto built = std::make_shared<CBuilding*>(nullptr);
    auto steps = std::make_shared<int32_t>(0);
    play.Run(
        {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
             settler = PrepareTown(game);
             ASSERT_NE(settler, nullptr);
         }),
         Key(focusKey), Look([](CTheGameGame& game) {
             EXPECT_EQ(game.gameplay->hud->focus.GetFocusedHudButton(), CHudFocus::kNextUnit);
         }),
         Key(DesktopKey::Enter), WaitFor([&](CTheGameGame& game) {
             const CGameplayScreen& screen = *game.gameplay;
             return screen.selection.count == 1 && screen.selection[0] == settler;
         }),
         // Right walks the focus on over the alerts the town shows, to the build button.
         Key(focusKey), Drive([walk = std::make_shared<int32_t>(0)](CTheGameGame& game, CPlayerHost& host) {
             if (++*walk % 10 != 0) return false;
             if (game.gameplay->hud->focus.GetFocusedHudButton() == CHudFocus::kBuild) return true;
             host.TapKey(DesktopKey::Right);
             return *walk > 10 * 20;
         }),
         Look([](CTheGameGame& game) {
             EXPECT_EQ(game.gameplay->hud->focus.GetFocusedHudButton(), CHudFocus::kBuild);
         }),
         Key(DesktopKey::Enter),
         WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup != nullptr; }),
         WaitFor(FramesLater(20)), Look([&](CTheGameGame& game) {
             CGameplayScreen& screen = *game.gameplay;
             goldBefore = screen.economy->GetAmount(kGold);
             woodBefore = screen.economy->GetAmount(kWood);
             capBefore = screen.economy->GetCap(kPeople);
         }),
         Key(DesktopKey::F1),
         WaitFor([](CTheGameGame& game) { return game.gameplay->placement.IsPlacing(); }),
         // The focus key, pressed until the HUD shows no focus, gives the direction and action keys back to
         // the map's cursor.
         Drive([focusKey, presses = std::make_shared<int32_t>(0)](CTheGameGame& game, CPlayerHost& host) {
             if (++*presses % 10 != 0) return false;
             if (game.gameplay->hud->focus.GetFocusedHudButton() == -1) return true;
             host.TapKey(focusKey);
             return *presses > 10 * 6;
         }),
         Look([](CTheGameGame& game) { EXPECT_EQ(game.gameplay->hud->focus.GetFocusedHudButton(), -1); }),
         // The footprint follows the cursor, which starts on the settler; the player steps it right, a short
         // press at a time, off him and on until it shows green.
         Drive([steps](CTheGameGame& game, CPlayerHost& host) {
             const CPlacement& placement = game.gameplay->placement;
             const int32_t phase = ++*steps % 24;
             if (phase == 1) host.PressKey(DesktopKey::Right);
             if (phase == 5) host.ReleaseKey(DesktopKey::Right);
             if (phase != 0) return false;
             return (*steps > 24 * 3 && !placement.placementBlocked) || *steps > 24 * 40;
         }),
         Look([](CTheGameGame& game) { EXPECT_FALSE(game.gameplay->placement.placementBlocked); }),
         Key(DesktopKey::Enter), WaitFor([&](CTheGameGame& game) {
             CGameplayScreen& screen = *game.gameplay;
             if (screen.placement.IsPlacing()) return false;
             gold = screen.economy->GetAmount(kGold);
             wood = screen.economy->GetAmount(kWood);
             *built = NewestBuilding(*screen.map);
             return true;
         }),
         WaitFor([built](CTheGameGame&) {
             return *built != nullptr && (*built)->GetState() == kBuildingIntact;
         })},
        [&](CTheGameGame& game, CPlayerHost&) {
            const BuildingType* house = game.GetBuildingType(kBuildingTypeHouse);
            ASSERT_NE(house, nullptr);
            EXPECT_EQ(gold, goldBefore - house->goldCost);
            EXPECT_EQ(wood, woodBefore - house->woodCost);
            ASSERT_NE(*built, nullptr);
            EXPECT_EQ((*built)->GetTypeIndex(), kBuildingTypeHouse);
            EXPECT_EQ(game.gameplay->economy->GetCap(kPeople), capBefore + house->peopleCapContribution);
        });
}
