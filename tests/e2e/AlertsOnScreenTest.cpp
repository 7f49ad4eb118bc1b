#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/common/HudMetric.h"
#include "game/play/AlertBar.h"
#include "game/play/GameplayScreen.h"
#include "game/play/TextBox.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

struct ScreenSize {
    int32_t width;
    int32_t height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

std::function<bool(CTheGameGame&)> AfterFrames(int32_t frames) {
    auto seen = std::make_shared<int32_t>(0);
    return [seen, frames](CTheGameGame& game) { return LevelOpen(game) && ++*seen > frames; };
}

constexpr uint16_t Rgb565(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A shown alert button as the player sees it: where it stands and whether its badge is what the frame shows
// at its middle.
struct ShownAlert {
    int32_t kind;
    Rect bounds;
    bool badgeShows;
};

class AlertsOnScreen : public testing::TestWithParam<ScreenSize> {};

INSTANTIATE_TEST_SUITE_P(TwoScreens, AlertsOnScreen,
                         testing::Values(ScreenSize{240, 320}, ScreenSize{480, 640}),
                         [](const testing::TestParamInfo<ScreenSize>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// The first tutorial's town has work to offer and a camp with nothing to gather: once their buttons have
// faded in, the drawn frame shows each badge in a centred row at the top of the bottom HUD, none over
// another, and a kind the town does not raise has no button.
TEST_P(AlertsOnScreen, TheTownsAlertsAreDrawnInACentredRowAboveTheBottomBar) {
    MenuPlay play(GetParam().width, GetParam().height);
    play.keptFrames = 1;
    std::vector<ShownAlert> shown;
    std::vector<int32_t> raised;
    int32_t hudTop = 0;
    int32_t centre = 0;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), WaitFor(AfterFrames(45))},
             [&](CTheGameGame& game, CPlayerHost& host) {
                 CGameplayScreen& screen = *game.gameplay;
                 const CHeadlessHost::Frame& frame = host.Frames().back();
                 hudTop = screen.GetHudTop();
                 centre = screen.alertBar->centre;
                 for (int32_t kind = 0; kind < kAlertKindCount; ++kind)
                     if (screen.alertBar->CountAlert(kind) > 0) raised.push_back(kind);
                 for (int32_t i = 0; i < screen.alertBar->buttons.count; ++i) {
                     CUiElement* button = screen.alertBar->buttons[i];
                     const Rect bounds = button->GetBounds();
                     const CImageResource* badge = game.GetImageList()->Find(button->GetName());
                     const CSurface* picture = badge != nullptr ? badge->GetFrame(0) : nullptr;
                     bool matches = false;
                     if (picture != nullptr) {
                         const int32_t cx = picture->GetWidth() / 2;
                         const int32_t cy = picture->GetHeight() / 2;
                         matches = frame.Pixel(bounds.x + cx, bounds.y + cy) ==
                                   picture->GetPixels16()[cy * picture->GetBufferWidth() + cx];
                     }
                     shown.push_back({screen.alertBar->kinds[i], bounds, matches});
                 }
             });
    ASSERT_FALSE(raised.empty()) << "the first tutorial's town raises alerts";
    ASSERT_EQ(shown.size(), raised.size());
    int32_t left = GetParam().width;
    int32_t right = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const ShownAlert& alert = shown[i];
        EXPECT_EQ(alert.kind, raised[i]) << "in kind order";
        EXPECT_TRUE(alert.badgeShows) << "kind " << alert.kind;
        EXPECT_EQ(alert.bounds.y, hudTop);
        EXPECT_GE(alert.bounds.x, 0);
        EXPECT_LE(alert.bounds.x + alert.bounds.w, GetParam().width);
        const int32_t previousRight = i > 0 ? shown[i - 1].bounds.x + shown[i - 1].bounds.w : 0;
        EXPECT_GE(alert.bounds.x, previousRight) << "no overlap";
        left = std::min(left, alert.bounds.x);
        right = std::max(right, alert.bounds.x + alert.bounds.w);
    }
    // Centred: the row's middle is within a button's width of the bar's centre.
    EXPECT_LE(std::abs((left + right) / 2 - centre), shown[0].bounds.w);
}

// Pressing an alert button selects the object that raises it: in the first tutorial, the camp with work to
// offer.
TEST_P(AlertsOnScreen, PressingTheHireAlertSelectsTheBuildingThatHires) {
    MenuPlay play(GetParam().width, GetParam().height);
    int32_t selected = -1;
    bool hires = false;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), WaitFor(AfterFrames(45)),
              Look([](CTheGameGame& game) {
                  // The command the button sends when it is pressed.
                  CGameplayScreen& screen = *game.gameplay;
                  CUiElement* button = screen.alertBar->FindButton(kAlertKindHire);
                  ASSERT_NE(button, nullptr);
                  screen.OnCommand(button, kCommandActivated, button->GetName(), 0, 0);
              }),
              WaitFor(AfterFrames(2))},
             [&](CTheGameGame& game, CPlayerHost&) {
                 CGameplayScreen& screen = *game.gameplay;
                 selected = screen.selection.count;
                 if (selected != 1) return;
                 for (int32_t i = 0; i < screen.alertBar->CountAlert(kAlertKindHire); ++i)
                     hires = hires || screen.alertBar->NextAlertObject(kAlertKindHire) == screen.selection[0];
             });
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(hires) << "the selected object is one that hires";
}

// Paragraphs put in the text box are drawn over the map view: its grey outline, and white text in every
// line's band inside the box.
TEST_P(AlertsOnScreen, TheTextBoxIsDrawnOverTheMapViewWithEveryLineInside) {
    MenuPlay play(GetParam().width, GetParam().height);
    play.keptFrames = 1;
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t lines = 0;
    int32_t lineHeight = 0;
    std::vector<int32_t> whiteInLine;
    std::vector<uint16_t> corners;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), WaitFor(AfterFrames(3)),
              Look([](CTheGameGame& game) {
                  CTextBox& box = *game.gameplay->textBox;
                  box.Clear(true);
                  ASSERT_TRUE(
                      box.AddLine("Welcome to the frontier, partner. Pick a spot by the road and make "
                                  "camp before sundown."));
                  ASSERT_TRUE(box.AddLine("Settlers need homes."));
                  ASSERT_TRUE(box.Layout());
              }),
              WaitFor(AfterFrames(2))},
             [&](CTheGameGame& game, CPlayerHost& host) {
                 CTextBox& box = *game.gameplay->textBox;
                 const CHeadlessHost::Frame& frame = host.Frames().back();
                 box.GetBoxRect(x, y, w, h);
                 // The box stands higher by the top bar's height while the bar is hidden.
                 y -= game.gameplay->HiddenTopBarHeight();
                 lines = box.lineCount;
                 lineHeight = game.GetDefaultFont()->GetLineHeight();
                 corners = {frame.Pixel(x, y), frame.Pixel(x + w - 1, y), frame.Pixel(x, y + h - 1),
                            frame.Pixel(x + w - 1, y + h - 1)};
                 const int32_t inset = game.GetHudMetric(kHudTextBoxInset);
                 const int32_t pitch = (h - inset - lineHeight) / std::max(1, lines - 1);
                 for (int32_t line = 0; line < lines; ++line) {
                     int32_t white = 0;
                     for (int32_t py = y + inset + line * pitch; py < y + inset + line * pitch + lineHeight;
                          ++py)
                         for (int32_t px = x + 1; px < x + w - 1; ++px)
                             white += frame.Pixel(px, py) == 0xFFFF ? 1 : 0;
                     whiteInLine.push_back(white);
                 }
             });
    EXPECT_GE(lines, 3) << "the long paragraph wraps";
    EXPECT_GE(h, lines * lineHeight);
    EXPECT_LT(y + h, GetParam().height / 2) << "near the top of the view";
    // The grey outline under the box's dark fill: the same neutral grey at every corner.
    ASSERT_EQ(corners.size(), 4u);
    for (uint16_t corner : corners) {
        EXPECT_EQ(corner, corners[0]);
        EXPECT_EQ(corner >> 11, corner & 31) << "neutral grey";
        EXPECT_GT(corner & 31, 0) << "not black";
        EXPECT_LT(corner, Rgb565(70, 70, 70) + 1) << "no brighter than the outline's grey";
    }
    for (size_t line = 0; line < whiteInLine.size(); ++line)
        EXPECT_GT(whiteInLine[line], 20) << "line " << line;
}

}  // namespace
