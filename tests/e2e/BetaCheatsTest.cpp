/*
 * Runs the cheats dialog inside a started level and checks the level's own state after each tap.
 * One test walks the table from Presses through a WaitFor condition that acts as a small state
 * machine: one call opens the dialog, a later one taps, and a later one checks the effect and
 * moves to the next row. Its progress lives in locals that the condition captures by reference, so
 * it carries over between calls. The other test opens the dialog once and compares its check boxes
 * with the screen's switches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiCheckBox.h"
#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/common/MessageFeed.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/play/BetaCheatsDialog.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"

// The cheats dialog over the first tutorial, worked by taps as the player would: each button does its help
// and closes the dialog, each check box sets its switch, and the world waits while the dialog is open.

namespace {

constexpr int kStylusDown = 1;
constexpr int kStylusUp = 2;

// Sends down and up at the element's middle within one call, so no frame runs between them: a box
// at x 10, 40 wide, is tapped at x 30. A missing or hidden element gets no pointer event and gives
// false.
bool TapElement(CTheGameGame& game, CUiRoot& page, const char* name) {
    CUiElement* element = page.FindElement(name);
    if (element == nullptr || !element->IsVisible()) return false;
    const Rect box = element->GetBounds();
    game.OnPointer(box.x + box.w / 2, box.y + box.h / 2, kStylusDown);
    game.OnPointer(box.x + box.w / 2, box.y + box.h / 2, kStylusUp);
    return true;
}

// Joins the feed's lines with spaces so that a message is found wherever it stands in the feed. A
// screen without a feed gives an empty text.
std::string FeedText(const CGameplayScreen& screen) {
    std::string text;
    if (screen.feed == nullptr) return text;
    for (const MessageFeedLine* line : screen.feed->lines)
        text += std::string(line->text.CStr()) + " ";
    return text;
}

// One tap of the dialog: what the level looks like before, and what the tap must have done once the dialog
// has gone.
struct Press {
    const char* element;
    // May be null when the level needs no preparation; after is called unchecked, so a row has to
    // supply it.
    std::function<void(CGameplayScreen&)> before;
    std::function<void(CGameplayScreen&)> after;
    // Check boxes leave the dialog open.
    bool closes = true;
};

bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The rows run in this order in one level, so what one row changes is still there for the next.
std::vector<Press> Presses() {
    return {
        {"btnIncreaseStorage", [](CGameplayScreen& s) { s.economy->caps[kResourceWater] = 40; },
         [](CGameplayScreen& s) {
             EXPECT_EQ(s.economy->GetCap(kResourceWater), 999);
             EXPECT_EQ(s.economy->GetCap(kResourceFood), 999);
             EXPECT_TRUE(Has(FeedText(s), "Increased water and food storage!")) << FeedText(s);
         }},
        // Stocks already full still give the message.
        {"btnIncreaseResources",
         [](CGameplayScreen& s) {
             for (int32_t r = kResourceGold; r <= kResourceWater; ++r)
                 s.economy->amounts[r] = 999;
             // Only gold starts below 999, so its rise shows the tap's effect while the other
             // stocks must stay as they are.
             s.economy->amounts[kResourceGold] = 12;
         },
         [](CGameplayScreen& s) {
             for (int32_t r = kResourceGold; r <= kResourceWater; ++r)
                 EXPECT_EQ(s.economy->GetAmount(r), 999) << r;
             EXPECT_TRUE(Has(FeedText(s), "Increased resource amounts!")) << FeedText(s);
         }},
        // The first tutorial has no disasters.
        {"btnFire", nullptr,
         [](CGameplayScreen& s) {
             EXPECT_TRUE(Has(FeedText(s), "Fire disaster is unavailable in this scenario!")) << FeedText(s);
         }},
        {"btnPlague", nullptr,
         [](CGameplayScreen& s) {
             EXPECT_TRUE(Has(FeedText(s), "Plague disaster is unavailable in this scenario!")) << FeedText(s);
         }},
        // One arrival step: the one the town was waiting for brings a settler.
        {"btnNewSettler",
         [](CGameplayScreen& s) {
             s.economy->caps[kResourcePeople] = 50;
             // One short of the interval, so a single step completes it: an interval of 100 would
             // start from 99.
             s.map->arrivalCounter = s.map->arrivalInterval - 1;
         },
         [](CGameplayScreen& s) { EXPECT_TRUE(Has(FeedText(s), "has arrived in")) << FeedText(s); }},
        {"chkInvinsibleBldgs", nullptr, [](CGameplayScreen& s) { EXPECT_TRUE(s.cheatInvulnerableBuildings); },
         false},
        {"chkDisasters", nullptr, [](CGameplayScreen& s) { EXPECT_FALSE(s.cheatDisasters); }, false},
        {"btnWinLevel", nullptr, [](CGameplayScreen& s) { EXPECT_TRUE(s.levelWon); }},
        {"btnCloseCheats", nullptr, [](CGameplayScreen&) {}},
    };
}

}  // namespace

// A row takes at least three calls of the condition. The check on next after the run catches a run
// that ended before the last row.
TEST(BetaCheats, EachTapOfTheDialogDoesItsHelpOrSetsItsSwitch) {
    const std::vector<Press> presses = Presses();
    size_t next = 0;
    bool pressed = false;
    const MessageFeedLine* clock = nullptr;
    MenuPlay play;
    play.timeLimit = 10 * 60 * 1000;
    play.keptFrames = 2;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), WaitFor([&](CTheGameGame& game) {
                  if (!LevelOpen(game)) return false;
                  CGameplayScreen& screen = *game.gameplay;
                  // Must come before the lookup below, which would read past the table once next
                  // equals its size.
                  if (next == presses.size()) return true;
                  const Press& press = presses[next];
                  SCOPED_TRACE(press.element);
                  if (!pressed) {
                      if (screen.cheatsDialog == nullptr) {
                          EXPECT_TRUE(screen.OpenBetaCheatsDialog());
                          // A fresh line of the feed ages one tick a frame while the world runs.
                          EXPECT_TRUE(screen.feed->Post("Clock"));
                          // The line just posted is the last in the list. It is posted after the
                          // dialog opens, so any ageing would have happened under the dialog.
                          clock = screen.feed->lines.items[screen.feed->lines.count - 1];
                          // Leaves the tap to a later call, so that the age check has time to
                          // catch a world that still runs.
                          return false;
                      }
                      EXPECT_EQ(clock->age, 0) << "the world stood still under the dialog";
                      // Prepared in the same call as the tap, so no frame can alter the values in
                      // between.
                      if (press.before) press.before(screen);
                      EXPECT_TRUE(TapElement(game, *screen.cheatsDialog, press.element));
                      pressed = true;
                      return false;
                  }
                  if (press.closes) {
                      EXPECT_EQ(screen.cheatsDialog, nullptr) << "the dialog went after the frame";
                  } else if (screen.cheatsDialog != nullptr) {
                      // A check box leaves the dialog up, so the test closes it here; the next row
                      // can then open a new one.
                      screen.CloseBetaCheatsDialog();
                  }
                  // While the dialog is still there the row stays current and its check waits for
                  // a later call.
                  if (screen.cheatsDialog != nullptr) return false;
                  press.after(screen);
                  pressed = false;
                  ++next;
                  return false;
              })},
             [&](CTheGameGame&, CPlayerHost&) { EXPECT_EQ(next, presses.size()); });
}

// The check boxes show the switches as the screen holds them when the dialog opens.
TEST(BetaCheats, TheCheckBoxesShowTheScreensSwitches) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  screen.cheatInvulnerableCharacters = true;
                  ASSERT_TRUE(screen.OpenBetaCheatsDialog());
                  // Only the characters switch was set above. Disasters are expected to be on from
                  // the start, which is why one tap in the other test turns them off.
                  const struct {
                      const char* name;
                      bool ticked;
                  } boxes[] = {{"chkUnlockBuildings", false},
                               {"chkInvinsibleBldgs", false},
                               {"chkInvinsibleCharacters", true},
                               {"chkDisasters", true}};
                  for (const auto& box : boxes) {
                      // The cast gives null for a missing element as well as for one that is not a
                      // check box, and the assertion stops before it is dereferenced.
                      auto* element = dynamic_cast<CUiCheckBox*>(screen.cheatsDialog->FindElement(box.name));
                      ASSERT_NE(element, nullptr) << box.name;
                      EXPECT_EQ(element->checked, box.ticked) << box.name;
                  }
                  EXPECT_FALSE(screen.OpenBetaCheatsDialog()) << "one dialog at a time";
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}
