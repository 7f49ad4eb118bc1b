#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/play/AlertBar.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "tests/e2e/MenuPlayer.h"

// Who has the arrow keys in play: the keypad cursor while the screen's focus is on no HUD button, else the
// HUD's focus. Whatever comes and goes on the screen must not move them from one to the other.

namespace {

const DesktopKey kFocusKey = DesktopKeyOfChar('1');
// Long enough for the keypad cursor to take a step (it moves on a key held across frames).
constexpr uint32_t kCursorStep = 150;

std::vector<Move> Then(std::vector<Move> moves, const std::vector<Move>& more) {
    moves.insert(moves.end(), more.begin(), more.end());
    return moves;
}

std::function<bool(CTheGameGame&)> AfterFrames(int32_t frames) {
    auto seen = std::make_shared<int32_t>(0);
    return [seen, frames](CTheGameGame& game) { return LevelOpen(game) && ++*seen > frames; };
}

int32_t FocusedHudButton(CTheGameGame& game) {
    return game.gameplay->hud->focus.GetFocusedHudButton();
}

// A player's character the fog does not hide, so that its speech bubble raises the info alert.
CMapCharacter* Speaker(CGameMap& map) {
    for (CMapCharacter* character : map.characters) {
        character->ShowSpeechBubble(false);
        if (character->HasSpeechBubble()) return character;
        character->AnswerSpeechBubble();
    }
    return nullptr;
}

bool InfoAlertShown(CTheGameGame& game) {
    CUiElement* button = game.gameplay->alertBar->FindButton(kAlertKindInfo);
    return button != nullptr && !button->IsFadingIn();
}

// Holds an arrow long enough to step the keypad cursor and, once it has come to rest, looks at where it
// went: a step across and the HUD's focus where it was.
std::vector<Move> ArrowsStepTheCursor(int32_t hudFocus) {
    auto before = std::make_shared<int32_t>(0);
    return {Look([before](CTheGameGame& game) { *before = game.gameplay->cameraControl.cursorCellX; }),
            Hold(DesktopKey::Right, kCursorStep), WaitFor(AfterFrames(15)),
            Look([before, hudFocus](CTheGameGame& game) {
                EXPECT_GT(game.gameplay->cameraControl.cursorCellX, *before) << "the cursor stepped right";
                EXPECT_EQ(FocusedHudButton(game), hudFocus) << "the HUD's focus stayed";
            })};
}

// The focus key walks into the HUD and out again: the arrows are the cursor's.
std::vector<Move> FocusKeyGivesTheKeysToTheMap() {
    return {WaitFor(AfterFrames(3)), Key(kFocusKey),
            Look([](CTheGameGame& game) { EXPECT_EQ(FocusedHudButton(game), CHudFocus::kNextUnit); }),
            Key(kFocusKey), Look([](CTheGameGame& game) {
                EXPECT_EQ(FocusedHudButton(game), -1);
                EXPECT_EQ(game.gameplay->focus, nullptr);
            })};
}

// One arrow a frame towards a button of the HUD's block of four: along the pair and the alert row to
// build, right to tools, then down to task or map.
Move WalkHudFocusTo(int32_t target) {
    return Drive([target](CTheGameGame& game, CPlayerHost& host) {
        const int32_t at = FocusedHudButton(game);
        if (at == target) return true;
        if (at < 0) {
            host.TapKey(kFocusKey);
        } else {
            const bool down = at == CHudFocus::kTools && target == CHudFocus::kMap;
            host.TapKey(down ? DesktopKey::Down : DesktopKey::Right);
        }
        return false;
    });
}

// The action key presses the focused HUD button; its dialog closes on the right soft key.
std::vector<Move> OpenAndCloseByKeys(int32_t hudButton) {
    return {WalkHudFocusTo(hudButton),
            Key(DesktopKey::Enter),
            WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup != nullptr; }),
            WaitFor(AfterFrames(30)),
            Key(DesktopKey::F2),
            WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup == nullptr; })};
}

}  // namespace

// In the first tutorial the player gives the keys to the map; an alert button comes up and goes again, and
// the arrows still step the keypad cursor.
TEST(FocusKeys, AnAlertComingAndGoingLeavesTheArrowsWithTheCursor) {
    MenuPlay play;
    auto speaker = std::make_shared<CMapCharacter*>(nullptr);
    std::vector<Move> moves = {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro()};
    moves = Then(moves, FocusKeyGivesTheKeysToTheMap());
    moves = Then(moves, {Look([speaker](CTheGameGame& game) {
                             ASSERT_EQ(game.gameplay->alertBar->FindButton(kAlertKindInfo), nullptr);
                             *speaker = Speaker(*game.gameplay->map);
                             ASSERT_NE(*speaker, nullptr);
                         }),
                         WaitFor(InfoAlertShown), Look([speaker](CTheGameGame& game) {
                             EXPECT_EQ(FocusedHudButton(game), -1) << "a new button takes no focus";
                             (*speaker)->AnswerSpeechBubble();
                             game.gameplay->RemoveSpeechBubble(*speaker);
                         }),
                         WaitFor([](CTheGameGame& game) {
                             return game.gameplay->alertBar->FindButton(kAlertKindInfo) == nullptr;
                         })});
    moves = Then(moves, ArrowsStepTheCursor(-1));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

// A mini dialog opened and closed by keys leaves the arrows with the HUD button that opened it, and they
// walk on from there.
TEST(FocusKeys, AClosedMiniDialogGivesTheArrowsBackToTheButtonThatOpenedIt) {
    struct Case {
        const char* name;
        int32_t button;
        // An arrow and where it takes the HUD's focus from the button.
        DesktopKey arrow;
        int32_t next;
    };
    const std::vector<Case> cases = {
        {"the mini-map", CHudFocus::kMap, DesktopKey::Left, CHudFocus::kTask},
        {"the buildings list", CHudFocus::kBuild, DesktopKey::Right, CHudFocus::kTools},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuPlay play;
        // The bare map of the tutorial allows no building until the story does.
        std::vector<Move> moves = {
            Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), WaitFor(AfterFrames(3)),
            Look([](CTheGameGame& game) { game.gameplay->levelInfo->lockedBuildingTypes.RemoveAll(); })};
        moves = Then(moves, OpenAndCloseByKeys(c.button));
        moves.push_back(Look([c](CTheGameGame& game) { EXPECT_EQ(FocusedHudButton(game), c.button); }));
        moves.push_back(Key(c.arrow));
        moves.push_back(Look([c](CTheGameGame& game) { EXPECT_EQ(FocusedHudButton(game), c.next); }));
        play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    }
}

// A mouse click on a button of the HUD takes no hold of the arrows: pressed afterwards, they go to the map,
// not to the HUD's focus, and the focus key is not needed to get them back; nor does a dialog the click
// opened hand them to its button when it closes.
TEST(FocusKeys, AClickOnAHudButtonLeavesTheArrowsWithTheCursor) {
    for (const char* button : {"btn_next_unit", "btn_hud_map"}) {
        SCOPED_TRACE(button);
        MenuPlay play;
        std::vector<Move> moves = {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(),
                                   WaitFor(AfterFrames(3)), Tap(button)};
        if (std::string(button) == "btn_hud_map")
            moves = Then(
                moves, {WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup != nullptr; }),
                        WaitFor(AfterFrames(30)), Key(DesktopKey::F2),
                        WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup == nullptr; })});
        // The arrow goes to the map: the cursor steps, or the view scrolls while the stylus had it last.
        auto before = std::make_shared<std::pair<int32_t, int32_t>>();
        moves = Then(moves, {Look([before](CTheGameGame& game) {
                                 EXPECT_EQ(FocusedHudButton(game), -1) << "the click left no HUD focus";
                                 *before = {game.gameplay->cameraControl.cursorCellX, game.gameplay->cameraX};
                             }),
                             Hold(DesktopKey::Right, kCursorStep), WaitFor(AfterFrames(15)),
                             Look([before](CTheGameGame& game) {
                                 EXPECT_EQ(FocusedHudButton(game), -1) << "the arrow walked no HUD focus";
                                 const std::pair<int32_t, int32_t> after{
                                     game.gameplay->cameraControl.cursorCellX, game.gameplay->cameraX};
                                 EXPECT_NE(after, *before) << "the arrow moved the cursor or the view";
                             })});
        play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    }
}
