#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "game/app/TheGameGame.h"
#include "game/common/LevelInfo.h"
#include "game/play/GameplayScreen.h"
#include "game/play/GrowingMemoryStream.h"
#include "game/play/Hud.h"
#include "game/play/TaskTextDialog.h"
#include "game/scenario/LevelTable.h"
#include "game/scenario/TaskScript.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

constexpr int32_t kIntroFrames = 60;

std::vector<uint8_t> LevelBytes(CGameplayScreen& screen) {
    CGrowingMemoryStream out;
    if (!out.AllocBuffer(65000) || !screen.SerializeResume(&out, true)) return {};
    return {out.buffer, out.buffer + out.Tell()};
}

std::string IntroOf(int32_t level) {
    LevelInfo* info = CreateLevelInfo(level);
    std::string text = info != nullptr && info->introText != nullptr ? info->introText : "";
    delete info;
    return text;
}

// The text the task text dialog shows, empty while none is open.
std::string ShownText(CTheGameGame& game) {
    auto* dialog =
        game.gameplay != nullptr ? dynamic_cast<CTaskTextDialog*>(game.gameplay->taskTextDialog) : nullptr;
    return dialog != nullptr && !dialog->text.IsEmpty() ? dialog->text.CStr() : "";
}

// True once the level has stood open for this many frames.
std::function<bool(CTheGameGame&)> FramesOpen(int32_t frames) {
    auto seen = std::make_shared<int32_t>(0);
    return [seen, frames](CTheGameGame& game) { return LevelOpen(game) && ++*seen > frames; };
}

std::vector<Move> IntoLevel(int32_t level) {
    if (level == 0) return {Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(LevelOpen)};
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([level](CTheGameGame& game) { ASSERT_TRUE(game.StartLevel(level)); }),
            WaitFor([level](CTheGameGame& game) {
                return LevelOpen(game) && game.gameplay->levelIndex == level;
            })};
}

std::vector<Move> Then(std::vector<Move> moves, const std::vector<Move>& more) {
    moves.insert(moves.end(), more.begin(), more.end());
    return moves;
}

// The world has moved on from the bytes it saved before.
Move WorldMovesOnFrom(std::shared_ptr<std::vector<uint8_t>> before) {
    auto frames = std::make_shared<int32_t>(0);
    return WaitFor([before, frames](CTheGameGame& game) {
        EXPECT_LT(++*frames, kIntroFrames) << "the world stands still after the introduction closed";
        return *frames >= kIntroFrames || LevelBytes(*game.gameplay) != *before;
    });
}

}  // namespace

// A level begun afresh opens on its own story in the task text dialog, and nothing of its world moves until
// the player has closed it.
TEST(LevelIntro, EachLevelBegunAfreshOpensOnItsIntroWhileTheWorldWaits) {
    for (int32_t level : {0, 1, 2, 26}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string intro = IntroOf(level);
        ASSERT_FALSE(intro.empty());
        MenuPlay play;
        auto before = std::make_shared<std::vector<uint8_t>>();
        play.Run(Then(IntoLevel(level),
                      {Look([&, before](CTheGameGame& game) {
                           EXPECT_EQ(ShownText(game), intro);
                           EXPECT_FALSE(game.gameplay->taskText.shown) << "no task asked for it";
                           *before = LevelBytes(*game.gameplay);
                           ASSERT_FALSE(before->empty());
                       }),
                       WaitFor(FramesOpen(kIntroFrames)), Look([&, before](CTheGameGame& game) {
                           EXPECT_EQ(ShownText(game), intro) << "the introduction waits for the player";
                           EXPECT_TRUE(LevelBytes(*game.gameplay) == *before) << "the world ticked under it";
                       }),
                       Tap("btnOk"), WorldMovesOnFrom(before)}),
                 [](CTheGameGame& game, CPlayerHost&) {
                     ASSERT_NE(game.gameplay, nullptr);
                     EXPECT_EQ(game.gameplay->taskTextDialog, nullptr);
                 });
    }
}

// The introduction closes as every task text does: a tap on OK, the right soft key that OK stands for, or
// the action key once an arrow has taken the focus from the frame to OK; none of them reaches the level
// under it, and the focus goes back where it was, not to a HUD button.
TEST(LevelIntro, TheIntroClosesByTapOrKeys) {
    struct Case {
        const char* name;
        std::vector<Move> close;
    };
    const std::vector<Case> cases = {
        {"tap", {Tap("btnOk")}},
        {"right soft key", {Key(DesktopKey::F2)}},
        {"arrow, then action key", {Key(DesktopKey::Down), Key(DesktopKey::Enter)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuPlay play;
        auto before = std::make_shared<std::vector<uint8_t>>();
        std::vector<Move> moves = IntoLevel(0);
        moves.push_back(Look([before](CTheGameGame& game) { *before = LevelBytes(*game.gameplay); }));
        moves = Then(moves, c.close);
        moves.push_back(WorldMovesOnFrom(before));
        play.Run(moves, [](CTheGameGame& game, CPlayerHost&) {
            ASSERT_NE(game.gameplay, nullptr);
            EXPECT_EQ(game.gameplay->taskTextDialog, nullptr);
            EXPECT_EQ(game.gameplay->openPanel, nullptr) << "the pause menu did not open";
            EXPECT_EQ(game.gameplay->selection.count, 0) << "nothing on the map was picked";
            EXPECT_EQ(game.gameplay->hud->focus.GetFocusedHudButton(), -1)
                << "the arrows move the cursor again, not the HUD's focus";
        });
    }
}

// A level brought back from a save goes on where it was left, by Continue and by Load alike.
TEST(LevelIntro, AResumedLevelOpensWithoutItsIntro) {
    struct Case {
        const char* name;
        std::vector<Move> back;
    };
    const std::vector<Case> cases = {
        {"continue", {Tap("btnContinueGame"), WaitFor(LevelOpen)}},
        {"load", {Tap("btnLoadGame"), Tap("btnLoad2"), WaitFor(LevelOpen)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuPlay play;
        // The window closes during play, which leaves the level in the resume slot; slot 2 holds it too.
        play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), WaitFor(FramesOpen(10)),
                  Look([](CTheGameGame& game) { EXPECT_TRUE(game.SaveLevelToSlot(2)); })},
                 [](CTheGameGame&, CPlayerHost&) {});
        auto before = std::make_shared<std::vector<uint8_t>>();
        play.Run(Then(c.back, {Look([before](CTheGameGame& game) {
                                   EXPECT_TRUE(game.gameplay->resuming);
                                   EXPECT_EQ(game.gameplay->taskTextDialog, nullptr);
                                   *before = LevelBytes(*game.gameplay);
                               }),
                               WorldMovesOnFrom(before)}),
                 [](CTheGameGame& game, CPlayerHost&) { ASSERT_NE(game.gameplay, nullptr); });
    }
}

// The first tutorial's story waits behind the introduction and opens its first line once the player has
// closed it; neither takes the other's place.
TEST(LevelIntro, TheTutorialsFirstLineFollowsTheIntro) {
    MenuPlay play;
    play.taskScripts = CampaignTaskScript;
    const std::string intro = IntroOf(0);
    std::string firstLine;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(FramesOpen(kIntroFrames)),
              Look([&](CTheGameGame& game) {
                  EXPECT_EQ(ShownText(game), intro);
                  EXPECT_FALSE(game.gameplay->taskText.shown) << "the lesson has not begun";
              }),
              Tap("btnOk"), WaitFor([](CTheGameGame& game) { return game.gameplay->taskText.shown; }),
              Look([&](CTheGameGame& game) {
                  firstLine = ShownText(game);
                  EXPECT_EQ(firstLine, game.gameplay->taskText.text.CStr());
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_FALSE(firstLine.empty());
    EXPECT_NE(firstLine, intro);
}
