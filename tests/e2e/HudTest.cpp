#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/common/MessageFeed.h"
#include "game/common/MessageFeedLine.h"
#include "game/map/GameMap.h"
#include "game/play/AlertBar.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

struct ScreenSize {
    int32_t width;
    int32_t height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;
constexpr int32_t kFood = 2;
constexpr int32_t kWater = 3;
constexpr int32_t kPeople = 4;

// What the top bar should show: its picture with each counter's text in black, starting at its x but never
// past its right limit, in the smaller font when the main one would run past it.
std::vector<uint16_t> ExpectedTopBar(CTheGameGame& game, const CGameplayScreen& screen, int32_t width) {
    const CHud& hud = *screen.hud;
    const int32_t height = hud.topBarPicture->GetHeight();
    CSurface reference(&game);
    if (!reference.Create(width, height)) return {};
    hud.topBarPicture->Draw(&reference, 0, 0, 0, 0, 0, 0);
    const CEconomy& economy = *screen.economy;
    const std::string texts[] = {
        std::to_string(screen.map->CountPopulation(1)) + "/" + std::to_string(economy.GetCap(kPeople)),
        std::to_string(economy.GetAmount(kFood)) + "/" + std::to_string(economy.GetCap(kFood)),
        std::to_string(economy.GetAmount(kWater)) + "/" + std::to_string(economy.GetCap(kWater)),
        std::to_string(economy.GetAmount(kGold)),
        std::to_string(economy.GetAmount(kWood)),
    };
    const CBitmapFont* main = game.GetDefaultFont();
    const CBitmapFont* small = game.GetStyleSheet()->fonts[1]->font;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t left = game.GetHudMetric(kHudCounterX + i);
        const int32_t right = game.GetHudMetric(kHudCounterRight + i);
        // A text the main font cannot fit between the counter's x and its limit takes the smaller font,
        // centred on the main font's line.
        const bool fits = main->GetTextWidth(texts[i].c_str()) <= right - left;
        const CBitmapFont* font = fits ? main : small;
        const int32_t textWidth = font->GetTextWidth(texts[i].c_str());
        const int32_t x = std::min(left, right - textWidth);
        const int32_t y = game.GetHudMetric(kHudCounterY) +
                          (fits ? 0 : (main->GetLineHeight() - small->GetLineHeight()) / 2);
        font->DrawText(&reference, x, y, texts[i].c_str(), 0, 0, 0, 0, 255, nullptr);
    }
    const uint16_t* pixels = reference.GetPixels16();
    return std::vector<uint16_t>(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
}

// The rows of the last frame that the top bar covers which differ from what it should show.
int32_t TopBarMismatches(CTheGameGame& game, CPlayerHost& host) {
    const CHeadlessHost::Frame& frame = host.Frames().back();
    const std::vector<uint16_t> expected = ExpectedTopBar(game, *game.gameplay, frame.width);
    if (expected.empty()) return -1;
    int32_t wrong = 0;
    for (size_t at = 0; at < expected.size(); ++at)
        if (frame.pixels[at] != expected[at]) ++wrong;
    return wrong;
}

// Some frames of play once the level stands.
std::function<bool(CTheGameGame&)> AfterFrames(int32_t frames) {
    auto seen = std::make_shared<int32_t>(0);
    return [seen, frames](CTheGameGame& game) { return LevelOpen(game) && ++*seen > frames; };
}

// The second tutorial begun directly and past its introduction: a level that opens with its top bar.
std::vector<Move> IntoALevelWithTheTopBar() {
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([](CTheGameGame& game) { ASSERT_TRUE(game.StartLevel(1)); }), PastTheIntro()};
}

class HudOnScreen : public testing::TestWithParam<ScreenSize> {};

// The counters are read back from the presented frame, at the level's start and after the town's stocks
// changed, against the top bar drawn with the texts the economy gives.
TEST_P(HudOnScreen, TheCountersShowTheTownsStocksAndFollowTheirChanges) {
    MenuPlay play(GetParam().width, GetParam().height);
    play.keptFrames = 2;
    int32_t atStart = -1;
    int32_t afterChange = -1;
    int32_t goldShown = -1;
    std::vector<Move> moves = IntoALevelWithTheTopBar();
    moves.push_back(WaitFor(AfterFrames(3)));
    moves.push_back(Look([](CTheGameGame& game) {
        CEconomy& economy = *game.gameplay->economy;
        // A gold count that runs into the wood counter's space must move left, not overlap.
        economy.Add(kGold, 12345 - economy.GetAmount(kGold));
        economy.Add(kWood, -economy.GetAmount(kWood));
        economy.Add(kFood, -1);
    }));
    moves.push_back(WaitFor(AfterFrames(3)));
    play.Run(moves, [&](CTheGameGame& game, CPlayerHost& host) {
        afterChange = TopBarMismatches(game, host);
        goldShown = game.gameplay->economy->GetAmount(kGold);
    });
    EXPECT_EQ(afterChange, 0) << "pixels of the top bar that differ from the counters' texts";
    EXPECT_EQ(goldShown, 12345);
    moves = IntoALevelWithTheTopBar();
    moves.push_back(WaitFor(AfterFrames(3)));
    play.Run(moves, [&](CTheGameGame& game, CPlayerHost& host) { atStart = TopBarMismatches(game, host); });
    EXPECT_EQ(atStart, 0);
}

// The first lessons and a few later levels open without the top bar, begun afresh or continued: the view
// starts at the screen's top and reaches down to the bottom bar, the camera may scroll over the whole of it,
// and the frame shows the map where the bar would stand. The other levels keep the bar above the view.
TEST_P(HudOnScreen, TheLevelsThatOpenWithoutTheTopBarGiveItsRowsToTheView) {
    const int32_t width = GetParam().width;
    const int32_t height = GetParam().height;
    struct Case {
        int32_t level;
        bool continued;
        bool hidden;
    };
    for (const Case& c :
         {Case{0, false, true}, Case{0, true, true}, Case{1, false, false}, Case{4, false, true},
          Case{16, false, true}, Case{17, false, false}, Case{26, false, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.continued ? ", continued" : ""));
        MenuPlay play(width, height);
        play.keptFrames = 2;
        std::vector<Move> moves = {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                                   Look([&c](CTheGameGame& game) {
                                       game.scenarioSelection.SelectPrimary(c.level);
                                       ASSERT_TRUE(game.StartLevel(c.level));
                                   }),
                                   PastTheIntro(), WaitFor(AfterFrames(3))};
        if (c.continued) {
            // The window closes during play, which leaves the level in the resume slot.
            play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
            moves = {Tap("btnContinueGame"), WaitFor(LevelOpen), WaitFor(AfterFrames(3))};
        }
        play.Run(moves, [&](CTheGameGame& game, CPlayerHost& host) {
            ASSERT_NE(game.gameplay, nullptr);
            const CGameplayScreen& screen = *game.gameplay;
            ASSERT_EQ(screen.levelIndex, c.level);
            EXPECT_EQ(screen.resuming, c.continued);
            ASSERT_NE(screen.hud->topBarPicture, nullptr);
            const int32_t bar = screen.hud->topBarPicture->GetHeight();
            EXPECT_EQ(screen.hud->topBarHidden, c.hidden);
            EXPECT_EQ(screen.viewRect.y, c.hidden ? 0 : bar);
            EXPECT_EQ(screen.viewRect.h, height - screen.hudBarHeight - screen.viewRect.y);
            EXPECT_EQ(
                screen.cameraMaxY,
                (screen.map->rows * screen.map->cellSize - screen.viewRect.h - 1 + screen.edgeMarginY) * 256);
            const int32_t wrong = TopBarMismatches(game, host);
            if (c.hidden)
                EXPECT_GT(wrong, width * bar / 2) << "the bar's picture stands over the view";
            else
                EXPECT_EQ(wrong, 0);
        });
    }
}

// The bottom bar starts in its menu mode with the menu button in the bottom right corner; each mode puts up
// its two buttons, the same mode asked again keeps them, a button the layout lacks keeps the old mode, and
// the tools' use bar goes through the bar's mode so that going back to the tool bar rebuilds it.
TEST_P(HudOnScreen, TheBottomBarShowsTheButtonsOfItsMode) {
    MenuPlay play(GetParam().width, GetParam().height);
    const int32_t width = GetParam().width;
    const int32_t height = GetParam().height;
    play.Run(
        {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
             CGameplayScreen& screen = *game.gameplay;
             CHudBar& bar = screen.hud->bar;
             ASSERT_EQ(bar.barMode, CHudBar::kModeMenu);
             ASSERT_NE(bar.barRightButton, nullptr);
             EXPECT_EQ(bar.barLeftButton, nullptr);
             EXPECT_STREQ(bar.barRightButton->GetName(), "btn_bottom_menu");
             const Rect menu = bar.barRightButton->GetBounds();
             EXPECT_EQ(menu.x + menu.w, width);
             EXPECT_EQ(menu.y + menu.h, height);

             ASSERT_TRUE(bar.ShowBuildBar());
             CUiElement* build = bar.barLeftButton;
             ASSERT_NE(build, nullptr);
             EXPECT_STREQ(build->GetName(), "btn_bottom_build");
             EXPECT_STREQ(bar.barRightButton->GetName(), "btn_bottom_cancel");
             EXPECT_EQ(build->GetBounds().x, 0);
             EXPECT_EQ(build->GetBounds().y + build->GetBounds().h, height);
             EXPECT_TRUE(bar.ShowBuildBar());
             EXPECT_EQ(bar.barLeftButton, build) << "the same mode again keeps its buttons";

             EXPECT_FALSE(bar.SetBarMode(CHudBar::kModeHarvest, "btn_no_such_button", "btn_bottom_cancel"));
             EXPECT_EQ(bar.barMode, CHudBar::kModeBuild);

             ASSERT_TRUE(bar.ShowToolBar());
             screen.ReplaceBottomBarButtons(screen.CreateHudElement("btn_bottom_use", 0, 0, 0),
                                            screen.CreateHudElement("btn_bottom_cancel", 0, 0, 2));
             EXPECT_EQ(bar.barMode, CHudBar::kModeUse);
             ASSERT_TRUE(bar.ShowToolBar());
             ASSERT_NE(bar.barLeftButton, nullptr);
             EXPECT_STREQ(bar.barLeftButton->GetName(), "btn_bottom_tool") << "the use bar is replaced";
             EXPECT_EQ(screen.FindElement("btn_bottom_use"), nullptr);
         })},
        [](CTheGameGame&, CPlayerHost&) {});
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, HudOnScreen, testing::Values(ScreenSize{240, 320}, ScreenSize{480, 640}),
                         [](const testing::TestParamInfo<ScreenSize>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// The direction keys walk the focus over the HUD buttons that are shown, passing over those that are not;
// the focus key takes it to next unit and away again.
TEST(HudFocus, TheDirectionKeysWalkOverTheShownHudButtons) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CHudFocus& focus = screen.hud->focus;
                  // The town's own alerts are taken down for the walk; the world does not run in between.
                  for (int32_t kind = 0; kind < kAlertKindCount; ++kind)
                      screen.alertBar->RemoveButton(kind);
                  // The alert bar's buttons are set aside, so that the walk sees no alert; they come back at
                  // the end.
                  CUiElement* alerts[CHudFocus::kAlertCount] = {};
                  for (int32_t kind = 0; kind < CHudFocus::kAlertCount; ++kind)
                      std::swap(alerts[kind], focus.hudButtons[kind]);
                  EXPECT_EQ(focus.GetFocusedHudButton(), -1);
                  constexpr int32_t kFocusKey = 8;
                  focus.MoveHudFocus(2);
                  EXPECT_EQ(focus.GetFocusedHudButton(), CHudFocus::kNextUnit)
                      << "any key starts at next unit";
                  // Without alerts on screen, right from next combat passes every alert slot to build.
                  const struct {
                      int32_t key;
                      int32_t expected;
                  } walk[] = {{2, 11}, {2, 12}, {4, 14}, {2, 15}, {3, 13},
                              {3, 13}, {1, 12}, {1, 11}, {1, 10}, {3, 10}};
                  for (const auto& step : walk) {
                      focus.MoveHudFocus(step.key);
                      EXPECT_EQ(focus.GetFocusedHudButton(), step.expected) << "key " << step.key;
                  }
                  // Two alerts shown: right from the first reaches the second, and from it the build button.
                  CUiElement* alert3 = screen.CreateHudElement("btn_tool_irrigation", 0, 0, 0);
                  CUiElement* alert7 = screen.CreateHudElement("btn_tool_dynamite", 0, 0, 0);
                  focus.hudButtons[3] = alert3;
                  focus.hudButtons[7] = alert7;
                  screen.SetFocus(alert3);
                  focus.MoveHudFocus(2);
                  EXPECT_EQ(focus.GetFocusedHudButton(), 7);
                  focus.MoveHudFocus(2);
                  EXPECT_EQ(focus.GetFocusedHudButton(), CHudFocus::kBuild);
                  focus.MoveHudFocus(1);
                  EXPECT_EQ(focus.GetFocusedHudButton(), 7);
                  focus.MoveHudFocus(kFocusKey);
                  EXPECT_EQ(focus.GetFocusedHudButton(), -1) << "the focus key takes the focus away";
                  EXPECT_FALSE(focus.ClearHudFocus());
                  for (int32_t kind = 0; kind < CHudFocus::kAlertCount; ++kind)
                      focus.hudButtons[kind] = alerts[kind];
                  screen.RemoveChild(alert3);
                  screen.RemoveChild(alert7);
                  delete alert3;
                  delete alert7;
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

CBuilding* BuildingOfType(CGameMap& map, int32_t typeIndex) {
    for (CMapBuilding* listed : map.buildings) {
        auto* building = dynamic_cast<CBuilding*>(listed);
        if (building != nullptr && building->GetType() != nullptr && building->GetType()->index == typeIndex)
            return building;
    }
    return nullptr;
}

CCharacter* CharacterNamed(CGameMap& map, const char* script) {
    for (CMapCharacter* character : map.characters)
        if (std::string(character->GetScriptName()) == script) return dynamic_cast<CCharacter*>(character);
    return nullptr;
}

void SelectOnly(CGameplayScreen& screen, CWorldObject* object) {
    screen.selection.RemoveAll();
    if (object != nullptr) screen.selection.Add(object);
    screen.RefreshSelectionPanel();
}

std::vector<std::string> CommandNames(const CHudSelectionPanel& panel) {
    std::vector<std::string> names;
    for (CUiElement* element : panel.commandButtons)
        names.push_back(element->GetName() != nullptr ? element->GetName() : "?");
    return names;
}

bool Shown(CGameplayScreen& screen, const char* name) {
    CUiElement* element = screen.FindElement(name);
    return element != nullptr && element->IsVisible();
}

// The trading post selected alone: its commands stand in their slots over the bottom bar, the view gives the
// building panel its height, and a header whose two trades cannot be paid is hidden; the empty selection
// takes it all away again.
TEST(HudPanels, ABuildingSelectedAloneShowsTheCommandsOnOfferInTheirSlots) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CHudSelectionPanel& panel = screen.hud->panel;
                  CBuilding* post = BuildingOfType(*screen.map, kBuildingTypeTradingPost);
                  ASSERT_NE(post, nullptr);
                  // The first tutorial trades nothing; these terms are the test's.
                  LevelInfo& level = *screen.levelInfo;
                  level.foodBuyPrice = 30;
                  level.woodBuyPrice = 40;
                  level.foodBatch = 10;
                  level.woodBatch = 10;
                  CEconomy& economy = *screen.economy;
                  // Food to sell, wood short of a batch, and gold short of either purchase.
                  economy.Add(kGold, std::min<int32_t>(level.foodBuyPrice, level.woodBuyPrice) - 1 -
                                         economy.GetAmount(kGold));
                  economy.Add(kFood, level.foodBatch + 5 - economy.GetAmount(kFood));
                  economy.Add(kWood, level.woodBatch - 1 - economy.GetAmount(kWood));
                  const int32_t viewHeight = screen.viewRect.h;
                  const int32_t cameraMaxY = screen.cameraMaxY;
                  // Nobody works at the post yet: no trade is on offer, and both headers hide.
                  SelectOnly(screen, post);
                  EXPECT_EQ(CommandNames(panel),
                            (std::vector<std::string>{"btn_buy", "btn_sell", "btn_destroy", "btn_cancel"}));
                  EXPECT_FALSE(Shown(screen, "btn_sell"));
                  CCharacter* clerk = CharacterNamed(*screen.map, "cryer");
                  ASSERT_NE(clerk, nullptr);
                  ASSERT_TRUE(clerk->TakeJob(post));
                  SelectOnly(screen, post);
                  ASSERT_EQ(panel.selectedBuilding, post);
                  EXPECT_EQ(panel.selectedCharacter, nullptr);
                  EXPECT_NE(panel.infoPanelPortrait, nullptr);
                  EXPECT_EQ(screen.hud->bar.barMode, CHudBar::kModeAction);
                  EXPECT_EQ(CommandNames(panel),
                            (std::vector<std::string>{"btn_buy", "btn_sell", "btn_sell_food", "btn_destroy",
                                                      "btn_cancel"}));
                  EXPECT_FALSE(Shown(screen, "btn_buy")) << "neither purchase can be paid";
                  EXPECT_TRUE(Shown(screen, "btn_sell"));
                  const int32_t top = screen.GetHudTop();
                  const Rect sellFood = screen.FindElement("btn_sell_food")->GetBounds();
                  EXPECT_EQ(sellFood.x, game.GetHudMetric(kHudCommandSlotX + 4));
                  EXPECT_EQ(sellFood.y, top + game.GetHudMetric(kHudCommandRowY));
                  ASSERT_NE(panel.leftCommandButton, nullptr);
                  ASSERT_NE(panel.rightCommandButton, nullptr);
                  EXPECT_STREQ(panel.leftCommandButton->GetName(), "btn_destroy");
                  EXPECT_EQ(panel.leftCommandButton->GetBounds().y, top + game.GetHudMetric(kHudBuildPanelY));
                  const Rect cancel = panel.rightCommandButton->GetBounds();
                  EXPECT_EQ(cancel.x + cancel.w, game.screenWidth);
                  EXPECT_TRUE(Shown(screen, "btn_bldg_employ")) << "the post has jobs";
                  EXPECT_EQ(screen.viewRect.h, viewHeight - game.GetHudMetric(kHudBuildingPanelHeight));
                  // The camera's lower limit keeps the margin below the map that the level's bounds gave it.
                  EXPECT_EQ(screen.cameraMaxY, cameraMaxY + game.GetHudMetric(kHudBuildingPanelHeight) * 256);
                  EXPECT_LE(screen.cameraY, screen.cameraMaxY);

                  // Enough gold for food only: the buy header comes back with the one trade.
                  economy.Add(kGold, level.foodBuyPrice);
                  panel.RebuildCommandButtons();
                  EXPECT_TRUE(Shown(screen, "btn_buy"));
                  EXPECT_TRUE(Shown(screen, "btn_buy_food"));

                  SelectOnly(screen, nullptr);
                  EXPECT_EQ(panel.selectedBuilding, nullptr);
                  EXPECT_TRUE(panel.commandButtons.count == 0);
                  for (const char* gone : {"btn_destroy", "btn_cancel", "btn_bldg_employ", "btn_sell"})
                      EXPECT_EQ(screen.FindElement(gone), nullptr) << gone;
                  EXPECT_EQ(screen.viewRect.h, viewHeight);
                  EXPECT_EQ(screen.cameraMaxY, cameraMaxY);
                  EXPECT_EQ(screen.hud->bar.barMode, CHudBar::kModeMenu);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

// Demolish stands for pulling down a site as well as a building, never for rubble or another owner's
// building; the building panel names it by the state.
TEST(HudPanels, DemolishIsOfferedForASiteAndABuildingOfThePlayerOnly) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CHudSelectionPanel& panel = screen.hud->panel;
                  CBuilding* office = BuildingOfType(*screen.map, kBuildingTypeSheriffsOffice);
                  ASSERT_NE(office, nullptr);
                  const BuildingCommand* demolish = nullptr;
                  for (const BuildingCommand* command : office->GetType()->commands)
                      if (command->commandId == 1) demolish = command;
                  ASSERT_NE(demolish, nullptr);
                  const int32_t state = office->GetState();
                  const int32_t owner = office->owner;
                  const struct {
                      int32_t state;
                      int32_t owner;
                      bool offered;
                  } cases[] = {{0, 1, true},  {4, 1, true},  {1, 1, true},
                               {3, 1, false}, {0, 2, false}, {4, 0, false}};
                  for (const auto& c : cases) {
                      office->SetState(c.state);
                      office->owner = c.owner;
                      EXPECT_EQ(panel.IsCommandAvailable(office, *demolish), c.offered)
                          << "state " << c.state << ", owner " << c.owner;
                  }
                  office->owner = 1;
                  for (const auto& [siteState, caption] :
                       {std::pair{4, "Cancel Construction"}, std::pair{0, "Demolish Building"}}) {
                      office->SetState(siteState);
                      SelectOnly(screen, office);
                      panel.ShowBuildingPanel();
                      CUiElement* dialog = screen.FindElement("dlg_Sel_Building");
                      ASSERT_NE(dialog, nullptr);
                      bool found = false;
                      for (int32_t i = 1; i <= 7; ++i) {
                          auto* button = dynamic_cast<CUiButton*>(
                              dialog->FindElement(("btn_" + std::to_string(i)).c_str()));
                          if (button != nullptr && button->IsVisible() && button->commandName != nullptr &&
                              std::string(button->commandName) == "btn_destroy") {
                              EXPECT_EQ(std::string(button->caption.CStr()), caption);
                              found = true;
                          }
                      }
                      EXPECT_TRUE(found) << caption;
                      screen.RemoveChild(dialog);
                      delete dialog;
                      panel.openPanel = nullptr;
                  }
                  office->SetState(state);
                  office->owner = owner;
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

// A character selected alone: its name in the panel, its home and job buttons centred on their rows and the
// quit-job button, the job's name beside its button; the character panel offers what applies to it.
TEST(HudPanels, ACharacterSelectedAloneShowsItsNameHomeAndJob) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CHudSelectionPanel& panel = screen.hud->panel;
                  CCharacter* sheriff = CharacterNamed(*screen.map, "sheriff");
                  CBuilding* office = BuildingOfType(*screen.map, kBuildingTypeSheriffsOffice);
                  CBuilding* house = BuildingOfType(*screen.map, kBuildingTypeHouse);
                  ASSERT_NE(sheriff, nullptr);
                  ASSERT_NE(office, nullptr);
                  ASSERT_NE(house, nullptr);
                  sheriff->LeaveJob();
                  sheriff->LeaveHome();
                  SelectOnly(screen, sheriff);
                  ASSERT_EQ(panel.selectedCharacter, sheriff);
                  EXPECT_EQ(screen.FindElement("btn_char_sel_housed"), nullptr);
                  EXPECT_EQ(screen.FindElement("btn_quitjob"), nullptr);
                  EXPECT_EQ(std::string(panel.nameLabel.text.CStr()), sheriff->displayName.CStr());
                  panel.ShowCharacterPanel();
                  EXPECT_FALSE(Shown(screen, "btn_ACh_Work"));
                  EXPECT_FALSE(Shown(screen, "btn_ACh_Special")) << "no job to quit";
                  CUiElement* dialog = screen.FindElement("dlg_Sel_Character");
                  ASSERT_NE(dialog, nullptr);
                  screen.RemoveChild(dialog);
                  delete dialog;
                  panel.openPanel = nullptr;

                  ASSERT_TRUE(sheriff->TakeHome(house));
                  ASSERT_TRUE(sheriff->TakeJob(office));
                  screen.RefreshResidentPanel(sheriff);
                  const int32_t top = screen.GetHudTop();
                  const struct {
                      const char* name;
                      int32_t metricY;
                  } rows[] = {{"btn_char_sel_housed", kHudCharHousedButtonY},
                              {"btn_char_sel_employed", kHudCharEmployedButtonY}};
                  for (const auto& row : rows) {
                      CUiElement* button = screen.FindElement(row.name);
                      ASSERT_NE(button, nullptr) << row.name;
                      const Rect box = button->GetBounds();
                      EXPECT_EQ(box.x + box.w / 2, game.GetHudMetric(kHudCharButtonsX)) << row.name;
                      EXPECT_EQ(box.y + box.h / 2, top + game.GetHudMetric(row.metricY)) << row.name;
                  }
                  CUiElement* quit = screen.FindElement("btn_quitjob");
                  ASSERT_NE(quit, nullptr);
                  EXPECT_EQ(quit->GetBounds().x, game.GetHudMetric(kHudCharActionButtonX));
                  EXPECT_EQ(std::string(panel.jobLabel.text.CStr()), office->GetType()->displayName.CStr());
                  EXPECT_EQ(panel.jobLabel.boxWidth,
                            quit->GetBounds().x - game.GetHudMetric(kHudCharLabelX) - 2);
                  EXPECT_EQ(std::string(panel.homeLabel.text.CStr()), house->GetType()->displayName.CStr());
                  panel.ShowCharacterPanel();
                  EXPECT_TRUE(Shown(screen, "btn_ACh_House"));
                  EXPECT_TRUE(Shown(screen, "btn_ACh_Work"));
                  EXPECT_TRUE(Shown(screen, "btn_ACh_Special"));
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

// A selected settler who becomes a citizen as he moves in loses his settler's pictures: the panel shows the
// citizen's portrait from then on, never the one that went.
TEST(HudPanels, ASelectedCharacterThatChangesTypeShowsItsNewPortrait) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(LevelOpen), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  Vec2 cell{20, 24};
                  ASSERT_TRUE(screen.map->FindFreeHalfCell(cell));
                  SpawnInfo info;
                  info.owner = 1;
                  info.loadSpritesNow = true;
                  auto* settler = dynamic_cast<CCharacter*>(
                      screen.map->SpawnCharacter(HashName("settler_male"), cell.x, cell.y, info));
                  ASSERT_NE(settler, nullptr);
                  SelectOnly(screen, settler);
                  ASSERT_NE(screen.hud->panel.infoPanelPortrait, nullptr);
                  ASSERT_TRUE(settler->ChangeType(HashName("civilian_male")));
                  ASSERT_NE(settler->portrait, nullptr);
                  EXPECT_EQ(screen.hud->panel.selectedCharacter, settler);
                  EXPECT_EQ(screen.hud->panel.infoPanelPortrait, settler->portrait->GetFrame(0));
              }),
              // The panel is drawn again with the new picture.
              WaitFor([frames = 0](CTheGameGame&) mutable { return ++frames > 3; })},
             [](CTheGameGame&, CPlayerHost&) {});
}

// The trading post sells a whole batch or nothing and buys only with the price in hand; each trade is told
// in the feed and the post's commands follow the new stocks.
TEST(HudTrade, ABatchIsSoldOrBoughtWholeAtTheLevelsPrices) {
    MenuPlay play;
    play.Run(
        {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
             CGameplayScreen& screen = *game.gameplay;
             CHud& hud = *screen.hud;
             LevelInfo& level = *screen.levelInfo;
             level.woodBatch = 10;
             level.woodSellPrice = 20;
             level.woodBuyPrice = 35;
             CEconomy& economy = *screen.economy;
             const auto lastLine = [&screen]() {
                 const int32_t count = screen.feed->GetLineCount();
                 return count > 0 ? std::string(screen.feed->lines[count - 1]->text.CStr()) : std::string();
             };
             economy.Add(kWood, 10 - economy.GetAmount(kWood));
             economy.Add(kGold, 5 - economy.GetAmount(kGold));
             hud.SellResource(kWood);
             EXPECT_EQ(economy.GetAmount(kWood), 0) << "exactly one batch in stock is sold";
             EXPECT_EQ(economy.GetAmount(kGold), 25);
             EXPECT_EQ(lastLine(), "Sold 10 Wood for 20 Gold");
             const int32_t lines = screen.feed->GetLineCount();
             hud.SellResource(kWood);
             hud.BuyResource(kWood);
             hud.SellResource(kGold);
             EXPECT_EQ(screen.feed->GetLineCount(), lines) << "short of a batch, of the price, or no trade";
             EXPECT_EQ(economy.GetAmount(kGold), 25);
             economy.Add(kGold, 10);
             hud.BuyResource(kWood);
             EXPECT_EQ(economy.GetAmount(kGold), 0);
             EXPECT_EQ(economy.GetAmount(kWood), 10);
             EXPECT_EQ(lastLine(), "Bought 10 Wood for 35 Gold");
         })},
        [](CTheGameGame&, CPlayerHost&) {});
}

// A bought upgrade stands in its slot as its sold picture and is no longer offered in the building panel;
// a building without a picture selected alone shows nothing and leaves the bar as it was.
TEST(HudPanels, ABoughtUpgradeShowsAsSoldAndAPicturelessBuildingShowsNothing) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CHudSelectionPanel& panel = screen.hud->panel;
                  CBuilding* smithy = BuildingOfType(*screen.map, kBuildingTypeTradingPost);
                  ASSERT_NE(smithy, nullptr);
                  // The post stands in for a blacksmith: the type is what the panel reads.
                  const BuildingType* ownType = smithy->type;
                  smithy->type = game.GetBuildingType(kBuildingTypeBlacksmith);
                  ASSERT_NE(smithy->type, nullptr);
                  ASSERT_TRUE(CharacterNamed(*screen.map, "cryer")->TakeJob(smithy));
                  screen.economy->Add(kGold, 500);
                  screen.combatUpgrade = true;
                  SelectOnly(screen, smithy);
                  EXPECT_EQ(CommandNames(panel),
                            (std::vector<std::string>{"img_upgrade_combat", "btn_upgrade_lumber",
                                                      "btn_destroy", "btn_cancel"}))
                      << "the mining upgrade costs wood, which the town lacks";
                  const Rect sold = screen.FindElement("img_upgrade_combat")->GetBounds();
                  EXPECT_EQ(sold.x, game.GetHudMetric(kHudCommandSlotX + 1));
                  panel.ShowBuildingPanel();
                  CUiElement* dialog = screen.FindElement("dlg_Sel_Building");
                  ASSERT_NE(dialog, nullptr);
                  for (int32_t i = 1; i <= 7; ++i) {
                      auto* button =
                          dynamic_cast<CUiButton*>(dialog->FindElement(("btn_" + std::to_string(i)).c_str()));
                      if (button != nullptr && button->IsVisible() && button->commandName != nullptr) {
                          EXPECT_STRNE(button->commandName, "btn_upgrade_combat");
                      }
                  }
                  screen.RemoveChild(dialog);
                  delete dialog;
                  panel.openPanel = nullptr;
                  SelectOnly(screen, nullptr);
                  smithy->type = ownType;

                  CImageResource* sprites = smithy->sprites;
                  smithy->sprites = nullptr;
                  SelectOnly(screen, smithy);
                  EXPECT_EQ(panel.selectedBuilding, nullptr);
                  EXPECT_EQ(panel.commandButtons.count, 0);
                  EXPECT_EQ(screen.hud->bar.barMode, CHudBar::kModeMenu);
                  smithy->sprites = sprites;
                  SelectOnly(screen, nullptr);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

// While a script moves the camera its sign stands in the middle of the view, and nothing else of the bottom
// HUD's drawing changes.
TEST(HudCameraCursor, AScriptedCameraMoveShowsItsSignInTheMiddleOfTheView) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CSurface& buffer = *game.backBuffer;
                  const auto drawn = [&](bool moving) {
                      buffer.Clear(255, 0, 255);
                      screen.scriptCameraMoving = moving;
                      screen.hud->DrawBottomHud();
                      const uint16_t* pixels = buffer.GetPixels16();
                      return std::vector<uint16_t>(pixels, pixels + buffer.GetWidth() * buffer.GetHeight());
                  };
                  const std::vector<uint16_t> still = drawn(false);
                  const std::vector<uint16_t> moving = drawn(true);
                  screen.scriptCameraMoving = false;
                  CSurface* sign = screen.GetLevelSprites("camera_cursor")->GetFrame(0);
                  ASSERT_NE(sign, nullptr);
                  const Rect& view = screen.viewRect;
                  const Rect box{view.x + (view.w - sign->GetWidth()) / 2,
                                 view.y + (view.h - sign->GetHeight()) / 2, sign->GetWidth(),
                                 sign->GetHeight()};
                  int32_t changed = 0;
                  int32_t outside = 0;
                  for (int32_t y = 0; y < buffer.GetHeight(); ++y) {
                      for (int32_t x = 0; x < buffer.GetWidth(); ++x) {
                          const size_t at = static_cast<size_t>(y * buffer.GetWidth() + x);
                          if (still[at] == moving[at]) continue;
                          ++changed;
                          if (x < box.x || y < box.y || x >= box.x + box.w || y >= box.y + box.h) ++outside;
                      }
                  }
                  EXPECT_GT(changed, box.w * box.h / 4);
                  EXPECT_EQ(outside, 0);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

// The player walks the HUD's focus by keys in the keypad cursor mode: the focus key takes it to next unit,
// the arrows move it over the shown buttons, and the focus key again takes it away.
TEST(HudFocus, TheKeysWalkTheFocusOverTheHudButtons) {
    MenuPlay play;
    const DesktopKey focusKey = DesktopKeyOfChar('1');
    std::vector<int32_t> seen;
    const auto look = [&seen](CTheGameGame& game) {
        seen.push_back(game.gameplay->hud->focus.GetFocusedHudButton());
    };
    // Next unit and next combat form a pair that the arrows walk between, whatever alerts are up.
    play.Run(
        {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), WaitFor(AfterFrames(3)), Look(look),
         Key(focusKey), Look(look), Key(DesktopKey::Right), Look(look), Key(DesktopKey::Left), Look(look),
         Key(DesktopKey::Up), Look(look), Key(DesktopKey::Down), Look(look), Key(focusKey), Look(look)},
        [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(seen,
              (std::vector<int32_t>{-1, CHudFocus::kNextUnit, CHudFocus::kNextCombat, CHudFocus::kNextUnit,
                                    CHudFocus::kNextUnit, CHudFocus::kNextCombat, -1}));
}

// A portrait held under the stylus lights up; let go, or pressed beside it, it does not.
TEST(HudPanels, APortraitHeldUnderTheStylusLightsUp) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  SelectOnly(screen, CharacterNamed(*screen.map, "sheriff"));
                  ASSERT_NE(screen.hud->panel.infoPanelPortrait, nullptr);
                  const int32_t x = game.GetHudMetric(kHudPortraitX) + 10;
                  const int32_t y = screen.GetHudTop() + game.GetHudMetric(kHudPortraitY) + 10;
                  CSurface& buffer = *game.backBuffer;
                  const auto pixelAt = [&](bool pressed, int32_t px) {
                      screen.infoPanelPressed = pressed;
                      screen.lastPointerX = px;
                      screen.lastPointerY = y;
                      screen.hud->DrawBottomHud();
                      return buffer.GetPixels16()[y * buffer.GetWidth() + x];
                  };
                  const uint16_t plain = pixelAt(false, x);
                  EXPECT_NE(pixelAt(true, x), plain);
                  EXPECT_EQ(pixelAt(true, game.screenWidth - 1), plain) << "pressed beside the portrait";
                  screen.infoPanelPressed = false;
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

}  // namespace
