#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCheckBox.h"
#include "engine/ui/UiTuner.h"
#include "game/app/GameOptions.h"
#include "game/app/MapScreen.h"
#include "game/app/StartMenuScreen.h"
#include "game/app/TheGameGame.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapCell.h"
#include "game/map/TileCacheEntry.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/play/TutorialPointer.h"
#include "game/world/Character.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {
std::string Caption(CTheGameGame& game, const char* name) {
    auto* button = dynamic_cast<CUiButton*>(game.startMenu->FindElement(name));
    return button != nullptr && !button->caption.IsEmpty() ? button->caption.CStr() : "";
}

TEST(MenuPlay, OptionsChangedOnTheMenuAreKeptForTheNextRun) {
    MenuPlay play;
    play.Run({Tap("btnOptions"), Tap("btnSoundOptions"), Tap("chkMuteSound"), Tap("btnBackSound"),
              Tap("btnGameOptions"), Tap("chkScrollMomentum"), Tap("btnBackGame"), Tap("btnBackOptions")},
             [](CTheGameGame& game, CPlayerHost&) {
                 EXPECT_FALSE(game.GetGameOptions()->soundOn);
                 EXPECT_EQ(game.GetGameOptions()->scrollMomentum, 0);
                 EXPECT_NE(game.startMenu->FindElement("btnExit"), nullptr) << "back on the main page";
             });
    const std::vector<uint8_t> options = play.OptionsFile();
    ASSERT_EQ(options.size(), 216u);
    EXPECT_EQ(options[4], 0) << "effects off";
    EXPECT_EQ(options[196], 0) << "no scroll momentum";

    play.Run({Tap("btnOptions"), Tap("btnSoundOptions")}, [](CTheGameGame& game, CPlayerHost&) {
        EXPECT_FALSE(game.optionsWereReset);
        EXPECT_FALSE(game.GetGameOptions()->soundOn);
        auto* box = dynamic_cast<CUiCheckBox*>(game.startMenu->FindElement("chkMuteSound"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->checked) << "the sound page shows the stored setting";
    });
}

TEST(MenuPlay, AKeyRemappedOnTheControlsPageIsTheGamesKeyFromThenOn) {
    MenuPlay play;
    play.Run({Tap("btnOptions"), Tap("btnControlOptions"), Tap("btnControlsBtn1"), Key(DesktopKeyOfChar('k')),
              Tap("btnControlsBtn3"), Key(DesktopKey::Enter)},
             [](CTheGameGame& game, CPlayerHost&) {
                 EXPECT_EQ(Caption(game, "btnControlsBtn1"), "K or Soft1") << "the soft key still acts";
                 EXPECT_EQ(game.TranslateKey('K'), 7);
                 EXPECT_EQ(Caption(game, "btnControlsBtn3"), "<3>") << "enter may not be bound";
             });
    EXPECT_EQ(play.OptionsFile()[24 + 7 * 4], 'K');

    play.Run({Tap("btnOptions"), Tap("btnControlOptions")}, [](CTheGameGame& game, CPlayerHost&) {
        EXPECT_EQ(game.TranslateKey('K'), 7);
        EXPECT_EQ(Caption(game, "btnControlsBtn1"), "K or Soft1");
    });
}

TEST(MenuPlay, HelpAndTheAboutScreensLeadBackToTheMenu) {
    MenuPlay play;
    play.Run({Tap("btnHelp"), Tap("btnNext1"), Tap("btnNext2"), Key(DesktopKey::Backspace), Tap("btnCredits"),
              Tap("btnTorvane"), Tap("btnInfoEnd"), Tap("btnBrindle"), Key(DesktopKey::Escape)},
             [](CTheGameGame& game, CPlayerHost&) {
                 EXPECT_EQ(game.instructions, nullptr);
                 ASSERT_NE(game.startMenu, nullptr);
                 EXPECT_EQ(static_cast<CStartMenuScreen*>(game.startMenu)->modalChild, nullptr);
                 EXPECT_NE(game.startMenu->FindElement("btnPelmora"), nullptr) << "still on the about page";
                 EXPECT_FALSE(game.quitRequested);
             });
}

TEST(MenuPlay, ANewGameOpensTheMapAndContinueReturnsToItAfterARestart) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_menu"), Tap("btnNewGame")},
             [](CTheGameGame& game, CPlayerHost&) {
                 auto* map = dynamic_cast<CMapScreen*>(game.scenarioMap);
                 ASSERT_NE(map, nullptr);
                 EXPECT_EQ(map->scenario, 0);
                 EXPECT_FALSE(map->resumed);
             });
    EXPECT_EQ(play.exitStatus, CPlatform::ExitQuit) << "the player closed the window";
    // The window was closed on the map, which wrote the resume slot as it opened.
    play.Run({Tap("btnContinueGame")}, [](CTheGameGame& game, CPlayerHost&) {
        auto* map = dynamic_cast<CMapScreen*>(game.scenarioMap);
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->resumed);
        EXPECT_EQ(map->scenario, 0);
    });
    // Play opens the level the map showed.
    play.Run({Tap("btnContinueGame"), Tap("btn_mapscreen_play"), PastTheIntro()},
             [](CTheGameGame& game, CPlayerHost&) {
                 EXPECT_EQ(game.scenarioMap, nullptr);
                 ASSERT_NE(game.gameplay, nullptr);
                 EXPECT_EQ(game.gameplay->levelIndex, 0);
             });
    EXPECT_EQ(play.exitStatus, CPlatform::ExitQuit);
}

TEST(MenuPlay, TheExitButtonEndsTheProgramAsThePlayersQuit) {
    MenuPlay play;
    play.Run({Tap("btnExit")}, [](CTheGameGame& game, CPlayerHost&) {
        EXPECT_TRUE(game.quitRequested);
        EXPECT_EQ(game.quitCode, 2);
    });
    EXPECT_EQ(play.exitStatus, CPlatform::ExitQuit);
}

// The desktop focuses the window as it opens, with no key held: the player's first press acts.
TEST(MenuPlay, TheFirstActionKeyAfterTheStartActs) {
    for (DesktopKey actionKey : {DesktopKey::Enter, DesktopKey::Space}) {
        MenuPlay play;
        play.Run({WindowEvent(HostEventType::FocusGained), Look([](CTheGameGame& game) {
                      ASSERT_NE(game.startMenu, nullptr);
                      CUiElement* focused = game.startMenu->FindElement("btnNewGame");
                      ASSERT_NE(focused, nullptr);
                      EXPECT_TRUE(dynamic_cast<CUiButton*>(focused)->IsInFocusChain());
                  }),
                  Key(actionKey), Look([](CTheGameGame& game) { EXPECT_NE(game.scenarioMap, nullptr); })},
                 [](CTheGameGame&, CPlayerHost&) {});
    }
    // An action key already held as the window came to the front was meant for another window.
    MenuPlay play;
    play.Run({WindowEvent(HostEventType::FocusGained, 1), Key(DesktopKey::Enter),
              Look([](CTheGameGame& game) { EXPECT_NE(game.startMenu, nullptr); }), Key(DesktopKey::Enter),
              Look([](CTheGameGame& game) { EXPECT_NE(game.scenarioMap, nullptr); })},
             [](CTheGameGame&, CPlayerHost&) {});
}

// Which page of the start menu shows, by the button that only that page has.
std::string MenuPage(CTheGameGame& game) {
    if (game.startMenu == nullptr) return "no menu";
    const char* pages[][2] = {{"btnExit", "main"},
                              {"btnSoundOptions", "options"},
                              {"chkMuteSound", "sound"},
                              {"chkScrollMomentum", "game"},
                              {"btnDefaults", "controls"}};
    std::string shown;
    for (const auto& page : pages) {
        CUiElement* element = game.startMenu->FindElement(page[0]);
        if (element == nullptr || !element->IsVisible()) continue;
        shown += shown.empty() ? page[1] : std::string(" and ") + page[1];
    }
    return shown.empty() ? "no page" : shown;
}

Move ExpectPage(const char* page) {
    return Look([page](CTheGameGame& game) { EXPECT_EQ(MenuPage(game), page); });
}

// The system repeats a held key; the game hears one press, however long the key is held.
TEST(MenuPlay, HoldingTheBackKeyStepsBackOnce) {
    MenuPlay play;
    play.Run({Tap("btnOptions"), Tap("btnSoundOptions"), Hold(DesktopKey::Escape, 2000),
              ExpectPage("options"), Hold(DesktopKey::Backspace, 2000), ExpectPage("main")},
             [](CTheGameGame& game, CPlayerHost&) { EXPECT_FALSE(game.quitRequested); });
}

int32_t SliderValue(CTheGameGame& game, const char* name) {
    auto* tuner = dynamic_cast<CUiTuner*>(game.startMenu->FindElement(name));
    return tuner != nullptr ? tuner->value : -1;
}

// The volume keys move the sliders of the open sound page; without a sound device there is no music to set,
// and nothing of its slider shows.
TEST(MenuPlay, TheVolumeKeysMoveTheSoundPagesSliders) {
    MenuPlay play;
    play.Run(
        {Tap("btnOptions"), Tap("btnSoundOptions"), Look([](CTheGameGame& game) {
             EXPECT_EQ(SliderValue(game, "tuner_fx_volume"), 50);
             for (const char* music : {"chkMuteMusic", "tuner_music_volume", "txtMusicVolume"}) {
                 CUiElement* element = game.startMenu->FindElement(music);
                 ASSERT_NE(element, nullptr) << music;
                 EXPECT_FALSE(element->IsVisible()) << music;
             }
         }),
         Type("+"), Look([](CTheGameGame& game) { EXPECT_EQ(SliderValue(game, "tuner_fx_volume"), 55); }),
         Type("--"), Look([](CTheGameGame& game) { EXPECT_EQ(SliderValue(game, "tuner_fx_volume"), 45); })},
        [](CTheGameGame& game, CPlayerHost&) {
            EXPECT_EQ(game.GetSoundVolume(), 45);
            EXPECT_EQ(game.GetMusicVolume(), 45);
        });
}

// A slider that holds the focus shows it: its handle turns to the focused frame, and back when the focus
// moves on.
TEST(MenuPlay, AFocusedSliderShowsItsFocus) {
    auto handleFrame = [](CTheGameGame& game) {
        auto* tuner = dynamic_cast<CUiTuner*>(game.startMenu->FindElement("tuner_fx_volume"));
        return tuner != nullptr ? tuner->GetHandleFrame() : -1;
    };
    std::vector<int32_t> frames;
    std::vector<Move> moves = {Tap("btnOptions"), Tap("btnSoundOptions")};
    for (int step = 0; step < 8; ++step) {
        moves.push_back(Look([&](CTheGameGame& game) { frames.push_back(handleFrame(game)); }));
        moves.push_back(Key(DesktopKey::Down));
    }
    MenuPlay play;
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    std::string seen;
    for (int32_t frame : frames)
        seen += std::to_string(frame);
    const size_t focused = seen.find('1');
    ASSERT_NE(focused, std::string::npos) << "handle frames while walking the page: " << seen;
    EXPECT_EQ(seen[0], '0') << seen;
    EXPECT_NE(seen.find('0', focused), std::string::npos) << "the focus never left the slider: " << seen;
}

struct BackRoute {
    int32_t width;
    int32_t height;
    DesktopKey backKey;
};

class MenuBackKey : public testing::TestWithParam<BackRoute> {};

std::string RouteName(const testing::TestParamInfo<BackRoute>& route) {
    return std::to_string(route.param.width) + "x" + std::to_string(route.param.height) +
           (route.param.backKey == DesktopKey::Escape ? "Escape" : "Backspace");
}

// The back key leaves each options page exactly as its Back button does: one page per press, the same
// picture.
TEST_P(MenuBackKey, StepsBackOnePagePerPressLikeTheBackButtons) {
    const BackRoute route = GetParam();
    MenuPlay play(route.width, route.height);
    std::vector<uint16_t> byButtons;
    play.Run({Tap("btnOptions"), Tap("btnSoundOptions"), Tap("btnBackSound"), Tap("btnGameOptions"),
              Tap("btnBackGame"), Tap("btnBackOptions"), ExpectPage("main")},
             [&](CTheGameGame&, CPlayerHost& host) { byButtons = host.Frames().back().pixels; });
    play.Run({Tap("btnOptions"), Tap("btnSoundOptions"), Key(route.backKey), ExpectPage("options"),
              Tap("btnGameOptions"), Key(route.backKey), ExpectPage("options"), Key(route.backKey),
              ExpectPage("main")},
             [&](CTheGameGame& game, CPlayerHost& host) {
                 EXPECT_FALSE(game.quitRequested);
                 EXPECT_TRUE(host.Frames().back().pixels == byButtons)
                     << "the main page after the back key differs from the one after the Back buttons";
             });
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuBackKey,
    testing::Values(BackRoute{240, 320, DesktopKey::Escape}, BackRoute{240, 320, DesktopKey::Backspace},
                    BackRoute{240, 240, DesktopKey::Escape}, BackRoute{320, 240, DesktopKey::Backspace},
                    BackRoute{480, 640, DesktopKey::Escape}, BackRoute{480, 640, DesktopKey::Backspace},
                    BackRoute{640, 480, DesktopKey::Escape}),
    RouteName);

// The help pages' Done buttons take the soft keys, a tap and the focus, and the action key walks the pages
// forward: after Next the focus stays on the new page's Next.
TEST(MenuPlay, HelpPagesAreLeftByEitherDoneAndWalkedForwardByTheActionKey) {
    struct Case {
        const char* what;
        std::vector<Move> moves;
        bool backOnMenu;
    };
    const Case cases[] = {
        {"left soft key", {Tap("btnHelp"), Key(DesktopKey::F1)}, true},
        {"right soft key", {Tap("btnHelp"), Key(DesktopKey::F2)}, true},
        {"tap on the left Done", {Tap("btnHelp"), Tap("btnDoneLeft")}, true},
        {"tap on the right Done", {Tap("btnHelp"), Tap("btnDoneRight")}, true},
        {"Done reached by the arrows", {Tap("btnHelp"), Key(DesktopKey::Down), Key(DesktopKey::Enter)}, true},
        {"five presses of the action key",
         {Tap("btnHelp"), Key(DesktopKey::Enter), Key(DesktopKey::Enter), Key(DesktopKey::Space),
          Key(DesktopKey::Enter), Key(DesktopKey::Enter)},
         false},
    };
    for (const Case& c : cases) {
        MenuPlay play;
        play.Run(c.moves, [&c](CTheGameGame& game, CPlayerHost&) {
            EXPECT_FALSE(game.quitRequested) << c.what;
            if (c.backOnMenu) {
                EXPECT_EQ(game.instructions, nullptr) << c.what;
                EXPECT_NE(game.startMenu, nullptr) << c.what;
            } else {
                ASSERT_NE(game.instructions, nullptr) << c.what;
                EXPECT_NE(game.instructions->FindElement("dlgPage6"), nullptr)
                    << c.what << ": not on the last page";
            }
        });
    }
}

}  // namespace

namespace {

constexpr uint16_t kLoadingBackground = ((247 >> 3) << 11) | ((231 >> 2) << 5) | (173 >> 3);

// What the player saw of the level's loading and of its first frame of play.
struct LevelWatch {
    std::vector<int32_t> stepsSeen;
    std::vector<uint16_t> progressSeen;
    bool sawFirstFrame = false;
};

// Records each frame's loading step until play begins.
std::function<bool(CTheGameGame&)> WatchLoading(LevelWatch& watch) {
    return [&watch](CTheGameGame& game) {
        CGameplayScreen* screen = game.gameplay;
        if (screen == nullptr) return false;
        if (screen->IsLoading()) {
            watch.stepsSeen.push_back(screen->loadStep);
            return false;
        }
        return true;
    };
}

// The newest frame's pixel at a world point inside the map view.
uint16_t ViewPixel(CPlayerHost& host, const CGameplayScreen& screen, int32_t worldX, int32_t worldY) {
    const CHeadlessHost::Frame& frame = host.Frames().back();
    const Rect& view = screen.viewRect;
    return frame.Pixel(view.x + worldX - screen.cameraX / 256, view.y + worldY - screen.cameraY / 256);
}

bool InView(const CGameplayScreen& screen, int32_t worldX, int32_t worldY) {
    const int32_t x = worldX - screen.cameraX / 256;
    const int32_t y = worldY - screen.cameraY / 256;
    return x >= 0 && y >= 0 && x < screen.viewRect.w && y < screen.viewRect.h;
}

// The building drawn alone with the view's camera, over magenta and over green: where both agree it left an
// opaque pixel of its own. At most `limit` of them, each with its world point and colour.
std::vector<std::pair<Vec2, uint16_t>> BuildingPixels(CTheGameGame& game, const CGameplayScreen& screen,
                                                      CMapBuilding& building, size_t limit) {
    std::vector<std::pair<Vec2, uint16_t>> found;
    const Rect& view = screen.viewRect;
    CSurface overMagenta(&game);
    CSurface overGreen(&game);
    if (!overMagenta.Create(view.w, view.h) || !overGreen.Create(view.w, view.h)) return found;
    overMagenta.Clear(255, 0, 255);
    overGreen.Clear(0, 255, 0);
    for (CSurface* surface : {&overMagenta, &overGreen}) {
        building.ResetDrawnFlag();
        building.Draw(surface, screen.cameraX / 256, screen.cameraY / 256, Rect{0, 0, view.w, view.h});
    }
    const uint16_t* first = overMagenta.GetPixels16();
    const uint16_t* second = overGreen.GetPixels16();
    for (int32_t y = 0; y < view.h && found.size() < limit; y += 3) {
        for (int32_t x = 0; x < view.w && found.size() < limit; x += 3) {
            const int32_t at = y * view.w + x;
            if (first[at] == second[at])
                found.push_back({Vec2{x + screen.cameraX / 256, y + screen.cameraY / 256}, first[at]});
        }
    }
    return found;
}

// Nothing but the ground and the buildings is drawn at the point: no prop stands on or reaches its half-cell,
// and no fog hides it.
bool OnlyBuildingsAt(const CGameMap& map, int32_t worldX, int32_t worldY) {
    const CFogOfWar fog(const_cast<CGameMap*>(&map));
    const int32_t halfX = map.WorldToHalfCell(worldX);
    const int32_t halfY = map.WorldToHalfCell(worldY);
    const int32_t column = map.WorldToCell(worldX);
    const int32_t row = map.WorldToCell(worldY);
    if (fog.IsHidden(halfX, halfY) || map.GetPropAt(column, row) != nullptr) return false;
    const MapCell* cell = map.GetCell(column, row);
    return cell != nullptr && cell->covering.count == 0;
}

}  // namespace

// Within a cell of some building's bounds, where its overlays may be drawn over the ground.
bool NearBuilding(const CGameMap& map, int32_t x, int32_t y) {
    const Rect cell{x - map.cellSize, y - map.cellSize, 3 * map.cellSize, 3 * map.cellSize};
    for (const CMapBuilding* building : map.buildings) {
        const Rect& b = building->bounds;
        const Rect pixels{b.x / 256, b.y / 256, b.w / 256, b.h / 256};
        Rect overlap;
        if (pixels.Intersect(cell, overlap)) return true;
    }
    return false;
}

// Within two cells of a character, whose frame and bubbles may be drawn over the ground.
bool NearCharacter(const CGameMap& map, int32_t x, int32_t y) {
    for (const CMapCharacter* character : map.characters) {
        const int32_t dx = character->CentreX() - (x + map.cellSize / 2);
        const int32_t dy = character->CentreY() - (y + map.cellSize / 2);
        if (std::abs(dx) <= 2 * map.cellSize && std::abs(dy) <= 2 * map.cellSize) return true;
    }
    return false;
}

// A building in view shows on screen as it draws itself, and open ground shows its cell's cached picture.
void CheckTownDrawn(CTheGameGame& game, CPlayerHost& host) {
    CGameplayScreen& screen = *game.gameplay;
    CGameMap& map = *screen.map;
    int32_t buildingPixels = 0;
    for (CMapBuilding* building : map.buildings) {
        for (const auto& [point, colour] : BuildingPixels(game, screen, *building, 40)) {
            if (!InView(screen, point.x, point.y) || !OnlyBuildingsAt(map, point.x, point.y)) continue;
            EXPECT_EQ(ViewPixel(host, screen, point.x, point.y), colour) << building->displayName.CStr();
            ++buildingPixels;
        }
    }
    EXPECT_GT(buildingPixels, 0) << "some building stands in the first view";

    int32_t groundCells = 0;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const int32_t x = column * map.cellSize;
            const int32_t y = row * map.cellSize;
            const MapCell* cell = map.GetCell(column, row);
            if (!InView(screen, x, y) || !InView(screen, x + map.cellSize - 1, y + map.cellSize - 1))
                continue;
            if (cell->image == nullptr || map.GetPropAt(column, row) != nullptr) continue;
            if (NearBuilding(map, x, y) || NearCharacter(map, x, y)) continue;
            // The keypad cursor stands over its half-cell and reaches into the cells around it.
            const CGameplayCamera& cursor = screen.cameraControl;
            if (std::abs(cursor.CursorPixelX() - x) <= map.cellSize &&
                std::abs(cursor.CursorPixelY() - y) <= map.cellSize)
                continue;
            const uint16_t* picture = cell->image->surface->GetPixels16();
            for (int32_t dy = 0; dy < map.cellSize; dy += 5)
                for (int32_t dx = 0; dx < map.cellSize; dx += 5)
                    ASSERT_EQ(ViewPixel(host, screen, x + dx, y + dy), picture[dy * map.cellSize + dx])
                        << "cell " << column << ", " << row;
            EXPECT_NE(ViewPixel(host, screen, x, y), kLoadingBackground);
            ++groundCells;
        }
    }
    EXPECT_GT(groundCells, 10) << "open ground fills much of the view";
}

TEST(LevelPlay, PlayLoadsTheFirstTutorialStepByStepAndDrawsItsTown) {
    MenuPlay play;
    LevelWatch watch;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(WatchLoading(watch)), PastTheIntro(),
              Look([](CTheGameGame&) {})},
             [&watch](CTheGameGame& game, CPlayerHost& host) {
                 CGameplayScreen* screen = game.gameplay;
                 ASSERT_NE(screen, nullptr);
                 ASSERT_FALSE(screen->IsLoading());
                 CGameMap& map = *screen->map;
                 EXPECT_GE(map.columns, 49);
                 EXPECT_GE(map.rows, 14);
                 ASSERT_GT(map.buildings.count, 0);
                 // One step a frame, none skipped, up to the one that starts play.
                 ASSERT_FALSE(watch.stepsSeen.empty());
                 for (size_t i = 1; i < watch.stepsSeen.size(); ++i)
                     EXPECT_EQ(watch.stepsSeen[i], watch.stepsSeen[i - 1] + 1) << "frame " << i;
                 EXPECT_EQ(watch.stepsSeen.back() + 1, map.buildings.count + map.characters.count +
                                                           CGameplayScreen::kStepsBeforeObjects + 1);
                 CheckTownDrawn(game, host);
             });
    EXPECT_EQ(play.exitStatus, CPlatform::ExitQuit);
}

namespace {

std::vector<uint8_t> RecordBytes(CTheGameGame& game, int32_t id) {
    CMemoryStream* record = game.saveStore->ReadRecord(id);
    if (record == nullptr) return {};
    const auto* bytes = static_cast<const uint8_t*>(record->GetBuffer());
    std::vector<uint8_t> copy(bytes, bytes + record->GetSize());
    delete record;
    return copy;
}

constexpr int32_t kResumeLevelRecord = 2;
// Enough markers to carry the record past 65000 bytes, twelve bytes each.
constexpr int32_t kExtraMarkers = 6000;

}  // namespace

// The window is closed during play: the level goes into the resume slot, and Continue brings it back as it
// was, in a record larger than the handheld's fixed buffer held.
TEST(LevelPlay, ALevelLeftIsResumedByContinueAndSavesTheSameBytesAgain) {
    MenuPlay play;
    int32_t markers = 0;
    int32_t buildings = 0;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
                  CGameMap& map = *game.gameplay->map;
                  for (int32_t i = 0; i < kExtraMarkers; ++i)
                      map.AddObjectiveMarker(2, i % map.columns, (i / map.columns) % map.rows, 0, 0);
                  markers = map.markers.count;
                  buildings = map.buildings.count;
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(play.exitStatus, CPlatform::ExitQuit);
    ASSERT_GE(markers, kExtraMarkers);

    std::vector<uint8_t> saved;
    std::vector<uint8_t> savedAgain;
    play.Run({Tap("btnContinueGame"), WaitFor([&](CTheGameGame& game) {
                  if (!LevelOpen(game)) return false;
                  // The first frame of play: nothing has ticked since the record was read.
                  saved = RecordBytes(game, kResumeLevelRecord);
                  EXPECT_TRUE(game.gameplay->SaveResume(0));
                  savedAgain = RecordBytes(game, kResumeLevelRecord);
                  return true;
              })},
             [&](CTheGameGame& game, CPlayerHost&) {
                 CGameplayScreen* screen = game.gameplay;
                 ASSERT_NE(screen, nullptr);
                 EXPECT_TRUE(screen->resuming);
                 EXPECT_EQ(screen->levelIndex, 0);
                 EXPECT_EQ(screen->map->markers.count, markers);
                 EXPECT_EQ(screen->map->buildings.count, buildings);
             });
    EXPECT_GT(saved.size(), 65000u);
    EXPECT_EQ(saved, savedAgain);
}

// A level loaded over itself takes over the pictures it was showing: a mark drawn into a sprite frame, into
// the HUD's bar, into the tutorial pointer's star and into the loading bar's picture before the load is
// still there after it, where a second decode would have wiped it. What the resumed level did not take
// again is unloaded once it plays.
TEST(LevelPlay, ALevelResumedOverItselfKeepsTheSpritesAndHudPicturesItShows) {
    MenuPlay play;
    CImageResource* sheet = nullptr;
    CImageResource* unused = nullptr;
    CImageResource* loadingBar = nullptr;
    uint16_t sheetMark = 0;
    uint16_t barMark = 0;
    uint16_t starMark = 0;
    uint16_t loadingBarMark = 0;
    auto marked = [](CSurface* surface, uint16_t& mark) {
        uint16_t* pixels = surface != nullptr ? surface->GetPixels16() : nullptr;
        if (pixels == nullptr) return false;
        mark = static_cast<uint16_t>(pixels[0] ^ 0x5a5a);
        pixels[0] = mark;
        return true;
    };
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
                  // A sheet of the level's first person, which only the level holds.
                  auto* person = dynamic_cast<CCharacter*>(game.gameplay->map->characters[0]);
                  ASSERT_NE(person, nullptr);
                  for (CImageResource* sprites : person->animSprites)
                      if (sheet == nullptr && sprites != nullptr && marked(sprites->GetFrame(0), sheetMark))
                          sheet = sprites;
                  ASSERT_NE(sheet, nullptr);
                  ASSERT_TRUE(marked(game.gameplay->hud->hudBarPicture, barMark));
                  ASSERT_TRUE(marked(game.gameplay->tutorialPointer->star, starMark));
                  loadingBar = game.spriteBank->Find("progress_full");
                  ASSERT_NE(loadingBar, nullptr);
                  ASSERT_TRUE(marked(loadingBar->GetFrame(0), loadingBarMark));
                  // A set this level never shows, loaded as if a screen before it had.
                  for (CImageResource* entry : game.spriteBank->items)
                      if (unused == nullptr && entry->refCount == 0 && entry->Acquire()) unused = entry;
                  ASSERT_NE(unused, nullptr);
                  ASSERT_TRUE(game.SaveResume());
                  ASSERT_TRUE(game.LoadResume());
                  unused->Release();
                  EXPECT_GT(unused->loadedCount, 0);
              }),
              WaitFor([](CTheGameGame& game) { return LevelOpen(game); }), Look([&](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  EXPECT_TRUE(screen.resuming);
                  ASSERT_NE(sheet->GetFrame(0), nullptr);
                  EXPECT_EQ(sheet->GetFrame(0)->GetPixels16()[0], sheetMark);
                  ASSERT_NE(screen.hud, nullptr);
                  EXPECT_EQ(screen.hud->hudBarPicture->GetPixels16()[0], barMark);
                  ASSERT_NE(screen.tutorialPointer->star, nullptr);
                  EXPECT_EQ(screen.tutorialPointer->star->GetPixels16()[0], starMark);
                  ASSERT_NE(loadingBar->GetFrame(0), nullptr);
                  EXPECT_EQ(loadingBar->GetFrame(0)->GetPixels16()[0], loadingBarMark);
                  EXPECT_EQ(screen.previousPictures.Count(), 0);
                  EXPECT_EQ(unused->loadedCount, 0);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

// The resume slot's header is changed to name another level over the record of the first tutorial: Continue
// tells the player that the saved game is damaged, opens no level, and changes nothing of the slot.
TEST(LevelPlay, ARecordUnderAnotherLevelsHeaderLoadsNothingAndIsLeftAsItIs) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro()},
             [](CTheGameGame&, CPlayerHost&) {});
    {
        CRecordStoreAccess store(nullptr);
        store.SetFile(play.scratch.EnginePath("saveresume.dat").c_str(), nullptr);
        CMemoryStream* header = store.ReadRecord(1);
        ASSERT_NE(header, nullptr);
        ASSERT_GE(header->GetSize(), 8);
        const int32_t otherLevel = 1;
        std::memcpy(header->buffer + 4, &otherLevel, 4);
        header->Seek(0, kSeekEnd);
        const CHeapString name = store.GetRecordName(1);
        ASSERT_TRUE(store.WriteRecord(1, header, name.CStr()));
        delete header;
        // A side level's record beside it, which a campaign level that loads would drop.
        CMemoryStream side;
        ASSERT_TRUE(side.AllocBuffer(4));
        ASSERT_EQ(side.Write("side", 4), 4);
        ASSERT_TRUE(store.WriteRecord(3, &side, "level"));
    }
    const std::vector<uint8_t> before = ReadWholeFile(play.scratch.Path("saveresume.dat"));
    play.Run({Tap("btnContinueGame"), Drive([](CTheGameGame& game, CPlayerHost& host) {
                  return !host.MessageBoxes().empty() && game.gameplay == nullptr &&
                         game.startMenu != nullptr;
              })},
             [](CTheGameGame& game, CPlayerHost& host) {
                 EXPECT_EQ(game.gameplay, nullptr);
                 ASSERT_EQ(host.MessageBoxes().size(), 1u);
                 EXPECT_NE(host.MessageBoxes()[0].text.find("could not be loaded"), std::string::npos)
                     << host.MessageBoxes()[0].text;
             });
    EXPECT_EQ(play.exitStatus, CPlatform::ExitQuit);
    EXPECT_EQ(ReadWholeFile(play.scratch.Path("saveresume.dat")), before);
}
