#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/common/HudMetric.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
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
// past its right limit.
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
    const CBitmapFont* font = game.GetDefaultFont();
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t textWidth = font->GetTextWidth(texts[i].c_str());
        const int32_t x = std::min(game.GetHudMetric(kHudCounterX + i),
                                   game.GetHudMetric(kHudCounterRight + i) - textWidth);
        font->DrawText(&reference, x, game.GetHudMetric(kHudCounterY), texts[i].c_str(), 0, 0, 0, 0, 255,
                       nullptr);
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

class HudOnScreen : public testing::TestWithParam<ScreenSize> {};

// The counters are read back from the presented frame, at the level's start and after the town's stocks
// changed, against the top bar drawn with the texts the economy gives.
TEST_P(HudOnScreen, TheCountersShowTheTownsStocksAndFollowTheirChanges) {
    MenuPlay play(GetParam().width, GetParam().height);
    play.keptFrames = 2;
    int32_t atStart = -1;
    int32_t afterChange = -1;
    int32_t goldShown = -1;
    play.Run(
        {Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(AfterFrames(3)), Look([](CTheGameGame& game) {
             CEconomy& economy = *game.gameplay->economy;
             // A gold count that runs into the wood counter's space must move left, not overlap.
             economy.Add(kGold, 12345 - economy.GetAmount(kGold));
             economy.Add(kWood, -economy.GetAmount(kWood));
             economy.Add(kFood, -1);
         }),
         WaitFor(AfterFrames(3))},
        [&](CTheGameGame& game, CPlayerHost& host) {
            afterChange = TopBarMismatches(game, host);
            goldShown = game.gameplay->economy->GetAmount(kGold);
        });
    EXPECT_EQ(afterChange, 0) << "pixels of the top bar that differ from the counters' texts";
    EXPECT_EQ(goldShown, 12345);
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(AfterFrames(3))},
             [&](CTheGameGame& game, CPlayerHost& host) { atStart = TopBarMismatches(game, host); });
    EXPECT_EQ(atStart, 0);
}

// The bottom bar starts in its menu mode with the menu button in the bottom right corner; each mode puts up
// its two buttons, the same mode asked again keeps them, a button the layout lacks keeps the old mode, and
// the tools' use bar goes through the bar's mode so that going back to the tool bar rebuilds it.
TEST_P(HudOnScreen, TheBottomBarShowsTheButtonsOfItsMode) {
    MenuPlay play(GetParam().width, GetParam().height);
    const int32_t width = GetParam().width;
    const int32_t height = GetParam().height;
    play.Run(
        {Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(LevelOpen), Look([&](CTheGameGame& game) {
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
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(LevelOpen), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  CHudFocus& focus = screen.hud->focus;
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
                  focus.hudButtons[3] = nullptr;
                  focus.hudButtons[7] = nullptr;
                  screen.RemoveChild(alert3);
                  screen.RemoveChild(alert7);
                  delete alert3;
                  delete alert7;
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

}  // namespace
