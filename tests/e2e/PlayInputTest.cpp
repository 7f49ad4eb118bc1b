#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "engine/ui/UiText.h"
#include "game/app/TheGameGame.h"
#include "game/common/MessageFeed.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/play/GrowingMemoryStream.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

// Slot 2's level record: 3 x slot + kind 1 + 1.
constexpr int32_t kSlot2LevelRecord = 8;

std::vector<Move> IntoTheFirstTutorial() {
    return {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro()};
}

std::vector<Move> Then(std::vector<Move> moves, const std::vector<Move>& more) {
    moves.insert(moves.end(), more.begin(), more.end());
    return moves;
}

CGameplayScreen& Screen(CTheGameGame& game) {
    return *game.gameplay;
}

bool PanelOpen(CTheGameGame& game, const char* name) {
    CGameplayScreen* screen = game.gameplay;
    return screen != nullptr && screen->openPanel != nullptr && screen->openPanel->GetName() != nullptr &&
           std::string(screen->openPanel->GetName()) == name && !screen->openPanel->IsFadingIn();
}

bool NoPanelOpen(CTheGameGame& game) {
    return game.gameplay != nullptr && game.gameplay->openPanel == nullptr && !game.gameplay->IsPopupOpen();
}

std::string LastFeedLine(CTheGameGame& game) {
    CMessageFeed* feed = Screen(game).feed;
    if (feed == nullptr || feed->GetLineCount() == 0) return "";
    return feed->lines[feed->GetLineCount() - 1]->text.CStr() != nullptr
               ? feed->lines[feed->GetLineCount() - 1]->text.CStr()
               : "";
}

std::vector<uint8_t> StoredRecord(CTheGameGame& game, int32_t id) {
    CMemoryStream* record = game.saveStore != nullptr ? game.saveStore->ReadRecord(id) : nullptr;
    if (record == nullptr) return {};
    std::vector<uint8_t> bytes(record->buffer, record->buffer + record->GetSize());
    delete record;
    return bytes;
}

// The running level as the save writes it: the map section, then the play state.
std::vector<uint8_t> LevelBytes(CGameplayScreen& screen) {
    CGrowingMemoryStream out;
    if (!out.AllocBuffer(65000) || !screen.SerializeResume(&out, true)) return {};
    return {out.buffer, out.buffer + out.Tell()};
}

// Holds the key long enough for the cursor to cross the whole map, then looks where the camera stopped.
std::vector<Move> ScrollTo(DesktopKey key, const char* edge, std::function<void(CGameplayScreen&)> check) {
    return {Hold(key, 12000), Look([check](CTheGameGame& game) { check(Screen(game)); }),
            // Held on at the edge, the camera does not move.
            Look([edge](CTheGameGame& game) {
                CGameplayScreen& screen = Screen(game);
                const int32_t x = screen.cameraX;
                const int32_t y = screen.cameraY;
                screen.Update();
                EXPECT_EQ(screen.cameraX, x) << edge;
                EXPECT_EQ(screen.cameraY, y) << edge;
            })};
}

}  // namespace

TEST(PlayInput, TheKeysScrollTheFirstTutorialToEachEdgeAndStopThere) {
    MenuPlay play;
    play.timeLimit = 400000;
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look([](CTheGameGame& game) {
        EXPECT_TRUE(Screen(game).cameraControl.IsCursorMode()) << "play begins with the keypad cursor";
    }));
    moves = Then(moves, ScrollTo(DesktopKey::Right, "right", [](CGameplayScreen& screen) {
                     EXPECT_EQ(screen.cameraX, screen.cameraMaxX);
                     EXPECT_EQ(screen.cameraControl.cursorCellX, 2 * screen.map->columns - 1)
                         << "the cursor rests on the last half-cell";
                 }));
    moves = Then(moves, ScrollTo(DesktopKey::Up, "top", [](CGameplayScreen& screen) {
                     EXPECT_EQ(screen.cameraY, screen.cameraMinY);
                     EXPECT_EQ(screen.cameraControl.cursorCellY, 0);
                 }));
    moves = Then(moves, ScrollTo(DesktopKey::Left, "left", [](CGameplayScreen& screen) {
                     EXPECT_EQ(screen.cameraX, screen.cameraMinX);
                     EXPECT_EQ(screen.cameraControl.cursorCellX, 0);
                 }));
    moves = Then(moves, ScrollTo(DesktopKey::Down, "bottom", [](CGameplayScreen& screen) {
                     EXPECT_EQ(screen.cameraY, screen.cameraMaxY);
                     EXPECT_EQ(screen.cameraControl.cursorCellY, 2 * screen.map->rows - 1);
                 }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

// Holding the stylus in the view's right band scrolls by the sum of the frames' speeds; lifted, the camera
// glides on (the momentum option is on by default) and comes to a stop.
TEST(PlayInput, HoldingTheStylusInTheBorderBandScrollsByTheDistanceItsFramesAddUpTo) {
    MenuPlay play;
    struct Drag {
        int32_t frame = -1;
        int32_t startX = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t movedWhileHeld = 0;
        int32_t lastX = 0;
        std::vector<int32_t> glide;
    };
    auto drag = std::make_shared<Drag>();
    constexpr int32_t kHeldFrames = 12;
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look([drag](CTheGameGame& game) {
        CGameplayScreen& screen = Screen(game);
        // The camera starts where it can still go right.
        screen.SetCamera({screen.cameraMinX, screen.cameraY});
        const Rect& view = screen.viewRect;
        drag->x = view.x + view.w - 2;
        // A row of the band that no HUD element covers.
        for (drag->y = view.y + view.h / 2; drag->y < view.y + view.h - 20; ++drag->y) {
            bool covered = false;
            for (CUiNode* child : screen.children)
                covered = covered || (child->IsVisible() && child->HitTest(drag->x, drag->y));
            if (!covered) break;
        }
    }));
    moves.push_back(Drive([drag](CTheGameGame& game, CPlayerHost& host) {
        CGameplayScreen& screen = Screen(game);
        if (drag->frame < 0) {
            host.MouseDown(drag->x, drag->y);
            drag->frame = 0;
            return false;
        }
        if (drag->frame == 0) drag->startX = screen.cameraX;
        if (++drag->frame <= kHeldFrames) return false;
        drag->movedWhileHeld = screen.cameraX - drag->startX;
        host.MouseUp(drag->x, drag->y);
        return true;
    }));
    moves.push_back(Drive([drag](CTheGameGame& game, CPlayerHost&) {
        CGameplayScreen& screen = Screen(game);
        if (drag->glide.empty()) drag->lastX = screen.cameraX;
        drag->glide.push_back(screen.cameraX - drag->lastX);
        drag->lastX = screen.cameraX;
        return drag->glide.size() > 60;
    }));
    play.Run(moves, [drag](CTheGameGame& game, CPlayerHost&) {
        EXPECT_FALSE(Screen(game).cameraControl.IsCursorMode()) << "the stylus leaves cursor mode";
        // The first frame of the press (5 pixels) came before the counted ones; each of the twelve after it
        // went 0.32 pixels further than the one before.
        const int32_t frames = kHeldFrames;
        EXPECT_EQ(drag->movedWhileHeld, frames * 1280 + 83 * (frames * (frames + 1) / 2))
            << "moved " << drag->movedWhileHeld / 256.0 << " pixels";
        ASSERT_GT(drag->glide.size(), 2u);
        EXPECT_GT(drag->glide[1], 0) << "it glides on after the lift";
        for (size_t i = 2; i < drag->glide.size(); ++i)
            EXPECT_LE(drag->glide[i], drag->glide[i - 1]) << "and slows down, frame " << i;
        EXPECT_EQ(drag->glide.back(), 0) << "and stops";
    });
}

// Pause, save into slot 2, quit to the start menu and load slot 2: the level comes back as it was saved,
// byte for byte, with the camera where it stood.
TEST(PlayInput, ALevelSavedIntoSlot2FromThePauseMenuLoadsBackAsItWas) {
    MenuPlay play;
    auto saved = std::make_shared<std::vector<uint8_t>>();
    auto camera = std::make_shared<Vec2>();
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves = Then(moves, {
                            Hold(DesktopKey::Right, 1500),
                            Key(DesktopKey::F2),
                            WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlg_PAUSEGAME"); }),
                            Look([](CTheGameGame& game) {
                                CGameplayScreen& screen = Screen(game);
                                EXPECT_TRUE(screen.IsPopupOpen());
                                // The world stands still under the pause menu.
                                const std::vector<uint8_t> before = LevelBytes(screen);
                                for (int i = 0; i < 10; ++i)
                                    screen.Update();
                                EXPECT_EQ(LevelBytes(screen), before);
                            }),
                            Tap("btnSaveGame"),
                            WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlg_SAVELOAD"); }),
                            Tap("btnLoad2"),
                            WaitFor(NoPanelOpen),
                            Look([saved, camera](CTheGameGame& game) {
                                EXPECT_EQ(LastFeedLine(game), "Game Saved!");
                                *saved = StoredRecord(game, kSlot2LevelRecord);
                                // The record ends with the camera's two 32-bit coordinates.
                                ASSERT_GE(saved->size(), 8u);
                                std::memcpy(&camera->x, saved->data() + saved->size() - 8, 4);
                                std::memcpy(&camera->y, saved->data() + saved->size() - 4, 4);
                                EXPECT_TRUE(game.HasSaveSlot(2));
                            }),
                            Key(DesktopKey::F2),
                            WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlg_PAUSEGAME"); }),
                            Tap("btnMainMenu"),
                            WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                            Tap("btnLoadGame"),
                            Tap("btnLoad2"),
                            // Looked at in the frame play begins, before the world or the cursor moves.
                            WaitFor([saved, camera](CTheGameGame& game) {
                                if (!LevelOpen(game)) return false;
                                CGameplayScreen& screen = Screen(game);
                                EXPECT_FALSE(saved->empty());
                                EXPECT_EQ(screen.cameraX, camera->x);
                                EXPECT_EQ(screen.cameraY, camera->y);
                                const std::vector<uint8_t> loaded = LevelBytes(screen);
                                size_t at = 0;
                                while (at < loaded.size() && at < saved->size() && loaded[at] == (*saved)[at])
                                    ++at;
                                EXPECT_TRUE(loaded == *saved)
                                    << "the level as it was saved: " << loaded.size() << " bytes against "
                                    << saved->size() << ", first difference at " << at;
                                return true;
                            }),
                        });
    play.Run(moves, [saved](CTheGameGame&, CPlayerHost&) { EXPECT_FALSE(saved->empty()); });
}

// The overwrite question answers no (back to the slots, nothing written) and yes (saved); the demolition
// question answers no (the building stands) and yes (it comes down).
TEST(PlayInput, TheConfirmationDialogsAnswerYesAndNo) {
    MenuPlay play;
    auto building = std::make_shared<CMapBuilding*>(nullptr);
    const auto openSlots = std::vector<Move>{
        Key(DesktopKey::F2), WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlg_PAUSEGAME"); }),
        Tap("btnSaveGame"),  WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlg_SAVELOAD"); }),
        Tap("btnLoad3"),
    };
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves = Then(moves, openSlots);
    moves.push_back(WaitFor(NoPanelOpen));
    moves = Then(moves, openSlots);
    moves =
        Then(moves, {
                        WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlgConfirmOverwrite"); }),
                        Look([](CTheGameGame& game) {
                            EXPECT_EQ(Screen(game).saveSlot, 3);
                            Screen(game).PostMessage("asked");
                        }),
                        Tap("btnNo_Overwrite"),
                        WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlg_SAVELOAD"); }),
                        Look([](CTheGameGame& game) {
                            EXPECT_EQ(LastFeedLine(game), "asked") << "no saves nothing";
                            // The slot that holds a game shows its description instead of its caption.
                            EXPECT_NE(Screen(game).slotLabels[2], nullptr);
                        }),
                        Tap("btnLoad3"),
                        WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlgConfirmOverwrite"); }),
                        Tap("btnYes_Overwrite"),
                        WaitFor(NoPanelOpen),
                        Look([building](CTheGameGame& game) {
                            EXPECT_EQ(LastFeedLine(game), "Game Saved!");
                            CGameplayScreen& screen = Screen(game);
                            for (CMapBuilding* candidate : screen.map->buildings)
                                if (candidate->owner == 1 && candidate->GetState() == kBuildingIntact)
                                    *building = candidate;
                            ASSERT_NE(*building, nullptr);
                            screen.selector.SelectOnly(*building);
                            screen.OnCommand(&screen, 600, "btn_destroy", 0, 0);
                        }),
                        WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlgConfirmDestroy"); }),
                        Tap("btnNo_Destroy"),
                        WaitFor(NoPanelOpen),
                        Look([building](CTheGameGame& game) {
                            EXPECT_EQ((*building)->GetState(), kBuildingIntact) << "no leaves it standing";
                            Screen(game).OnCommand(&Screen(game), 600, "btn_destroy", 0, 0);
                        }),
                        WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlgConfirmDestroy"); }),
                        Tap("btnYes_Destroy"),
                        WaitFor(NoPanelOpen),
                        Look([building](CTheGameGame&) {
                            EXPECT_EQ((*building)->GetState(), kBuildingDestroyed) << "yes pulls it down";
                        }),
                    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

// The window losing the focus pauses a running level behind its pause menu; the back key closes the menu
// and opens it again.
TEST(PlayInput, LosingTheFocusPausesTheLevelAndTheBackKeyTogglesThePauseMenu) {
    MenuPlay play;
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves = Then(moves, {
                            // What the platform does as the window loses the focus (the frame timer then
                            // stops, so the player would see nothing more until the focus came back).
                            Look([](CTheGameGame& game) { game.Pause(); }),
                            WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlg_PAUSEGAME"); }),
                            WindowEvent(HostEventType::FocusGained),
                            Look([](CTheGameGame& game) {
                                EXPECT_TRUE(PanelOpen(game, "dlg_PAUSEGAME")) << "it stays paused";
                                // Losing the focus again over the menu opens no second one.
                                CUiElement* menu = game.gameplay->openPanel;
                                game.Pause();
                                EXPECT_EQ(game.gameplay->openPanel, menu);
                                int32_t menus = 0;
                                for (CUiNode* child : game.gameplay->children) {
                                    auto* element = dynamic_cast<CUiElement*>(child);
                                    if (element != nullptr && element->GetName() != nullptr &&
                                        std::string(element->GetName()) == "dlg_PAUSEGAME")
                                        ++menus;
                                }
                                EXPECT_EQ(menus, 1);
                            }),
                            Key(DesktopKey::Backspace),
                            WaitFor(NoPanelOpen),
                            Key(DesktopKey::Backspace),
                            WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlg_PAUSEGAME"); }),
                            // The right soft key resumes, as the menu's shouldered button.
                            Key(DesktopKey::F2),
                            WaitFor(NoPanelOpen),
                        });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

// A level switch asked for by a command (the lost level's Try Again) is made after the handler returns: the
// handler finishes on a screen that still stands, and the level then starts again on a new one.
TEST(PlayInput, TryAgainRestartsTheLevelAfterItsHandlerHasReturned) {
    MenuPlay play;
    auto before = std::make_shared<CGameplayScreen*>(nullptr);
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves = Then(moves, {
                            Look([before](CTheGameGame& game) {
                                *before = game.gameplay;
                                CGameplayScreen& screen = Screen(game);
                                EXPECT_EQ(screen.OnCommand(&screen, 600, "btnLostResart", 0, 0), 1);
                                EXPECT_EQ(game.gameplay, *before)
                                    << "the screen stands while its handler runs";
                                EXPECT_FALSE(screen.IsLoading());
                            }),
                            // A new screen loads the level again.
                            WaitFor([](CTheGameGame& game) {
                                return game.gameplay != nullptr && game.gameplay->IsLoading();
                            }),
                            WaitFor(LevelOpen),
                            Look([](CTheGameGame& game) { EXPECT_EQ(Screen(game).levelIndex, 0); }),
                        });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

// A lost level puts up its panel with the tasks' message over the standing world; Try Again, tapped, loads
// the level again.
TEST(PlayInput, ALostLevelShowsItsPanelAndTryAgainPlaysItAgain) {
    MenuPlay play;
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves = Then(
        moves,
        {
            Look([](CTheGameGame& game) { Screen(game).ShowLostDialog("The bandits have taken the town."); }),
            WaitFor([](CTheGameGame& game) {
                CUiElement* panel = Screen(game).openPanel;
                return panel != nullptr && !panel->IsFadingIn();
            }),
            Look([](CTheGameGame& game) {
                CGameplayScreen& screen = Screen(game);
                ASSERT_NE(screen.openPanel, nullptr);
                EXPECT_STREQ(screen.openPanel->GetName(), "dlgLost");
                auto* text = dynamic_cast<CUiText*>(screen.openPanel->FindElement("txtLostText"));
                ASSERT_NE(text, nullptr);
                EXPECT_STREQ(text->caption.CStr(), "The bandits have taken the town.");
                EXPECT_TRUE(screen.IsPopupOpen()) << "the world stands while it shows";
            }),
            Tap("btnLostResart"),
            // A new screen loads the level again.
            WaitFor(
                [](CTheGameGame& game) { return game.gameplay != nullptr && game.gameplay->IsLoading(); }),
            WaitFor(LevelOpen),
            Look([](CTheGameGame& game) { EXPECT_EQ(Screen(game).levelIndex, 0); }),
        });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}
