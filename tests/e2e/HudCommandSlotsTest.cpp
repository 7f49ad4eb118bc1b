/*
 * Checks the layout of the HUD's command buttons when the selection panel is full. A menu run
 * opens the first tutorial, and one look at the open level then changes the game state directly:
 * prices, stock, a clerk and the selection. After the panel is refreshed, the bounds of its
 * buttons are compared with the screen, with the panel picture and with one another. The same run
 * is repeated for several screen sizes, since positions come from the running game and not from
 * the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Surface.h"
#include "engine/ui/UiElement.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/play/Hud.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

// Resource indexes as the economy's Add takes them.
constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;
constexpr int32_t kFood = 2;

struct ScreenSize {
    int32_t width;
    int32_t height;
};

class HudCommandSlots : public testing::TestWithParam<ScreenSize> {};

// The map lists the base type, so entries that are no CBuilding are passed over. Gives the first
// match, or null when the map has none.
CBuilding* TradingPost(CGameMap& map) {
    for (CMapBuilding* listed : map.buildings) {
        auto* building = dynamic_cast<CBuilding*>(listed);
        if (building != nullptr && building->GetTypeIndex() == kBuildingTypeTradingPost) return building;
    }
    return nullptr;
}

// The first character with the name decides: if it is no CCharacter the result is null, and later
// ones are not tried.
CCharacter* CharacterNamed(CGameMap& map, const char* name) {
    for (CMapCharacter* listed : map.characters) {
        if (std::string(listed->GetScriptName()) == name) return dynamic_cast<CCharacter*>(listed);
    }
    return nullptr;
}

// Text for failure messages, such as "? (10, 20, 32 x 24)" for an element without a name.
std::string Describe(const char* name, const Rect& box) {
    return std::string(name != nullptr ? name : "?") + " (" + std::to_string(box.x) + ", " +
           std::to_string(box.y) + ", " + std::to_string(box.w) + " x " + std::to_string(box.h) + ")";
}

// The trading post offers a command in each of its eight slots: the two soft keys on the panel's ends and
// six trades between them. On every screen each stands clear of the others, on the screen, and over the
// panel picture behind them.
TEST_P(HudCommandSlots, EveryCommandOfAFullPanelStandsClearOfTheOthers) {
    MenuPlay play(GetParam().width, GetParam().height);
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(LevelOpen), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CBuilding* post = TradingPost(*screen.map);
                  ASSERT_NE(post, nullptr);
                  LevelInfo& level = *screen.levelInfo;
                  // Prices, batches, stock, clerk and selection are all in place before
                  // RefreshSelectionPanel, and the buttons are read only after it, so that the
                  // panel reflects them.
                  level.foodBuyPrice = 30;
                  level.woodBuyPrice = 40;
                  level.foodBatch = 10;
                  level.woodBatch = 10;
                  CEconomy& economy = *screen.economy;
                  for (int32_t resource : {kGold, kWood, kFood})
                      economy.Add(resource, 500);
                  CCharacter* clerk = CharacterNamed(*screen.map, "cryer");
                  ASSERT_NE(clerk, nullptr);
                  ASSERT_TRUE(clerk->TakeJob(post));
                  screen.selection.RemoveAll();
                  screen.selection.Add(post);
                  screen.RefreshSelectionPanel();

                  const std::vector<CUiElement*> commands(screen.hud->panel.commandButtons.begin(),
                                                          screen.hud->panel.commandButtons.end());
                  // An assertion that fails in here leaves only this look. It must come before the
                  // comparisons, which would pass without checking anything on an empty panel.
                  ASSERT_EQ(commands.size(), 8u);
                  const CSurface* picture = screen.hud->buildPanelPicture;
                  ASSERT_NE(picture, nullptr);
                  // The picture gives only its width; the left edge it is drawn from is a HUD
                  // metric that belongs to the running game's screen.
                  const int32_t panelX = game.GetHudMetric(kHudBuildPanelX);
                  for (size_t i = 0; i < commands.size(); ++i) {
                      const Rect a = commands[i]->GetBounds();
                      const std::string where = Describe(commands[i]->GetName(), a);
                      EXPECT_GE(a.x, 0) << where;
                      // The right edge is exclusive: on a 240 wide screen a button at 216 that is
                      // 24 wide ends at 240 and still fits.
                      EXPECT_LE(a.x + a.w, game.screenWidth) << where;
                      EXPECT_GE(a.x, panelX) << where << " left of the panel picture";
                      EXPECT_LE(a.x + a.w, panelX + picture->GetWidth())
                          << where << " right of the panel picture";
                      // Starting at i + 1 takes each pair once and never a button with itself, 28
                      // pairs for eight buttons.
                      for (size_t j = i + 1; j < commands.size(); ++j) {
                          const Rect b = commands[j]->GetBounds();
                          Rect overlap;
                          // Only the returned answer counts; the overlap rectangle is there
                          // because Intersect needs somewhere to put it.
                          EXPECT_FALSE(a.Intersect(b, overlap))
                              << where << " overlaps " << Describe(commands[j]->GetName(), b);
                      }
                  }
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

INSTANTIATE_TEST_SUITE_P(Screens, HudCommandSlots,
                         testing::Values(ScreenSize{240, 320}, ScreenSize{240, 240}, ScreenSize{320, 240},
                                         ScreenSize{480, 640}, ScreenSize{640, 480}),
                         [](const testing::TestParamInfo<ScreenSize>& param) {
                             // Names the runs by size, such as 240x320, so a failure shows its
                             // screen; the names must differ from one another.
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace
