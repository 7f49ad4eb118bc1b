/*
 * Drives the start menu, help, about, key choice and scenario map screens of a real game over the
 * shipped packs, then reads back captions, positions, options and pixels. MenuGame starts the game
 * without running the loader's steps. A test opens a screen, sends it commands, keys or taps, and
 * runs frames, because many screen switches take effect in the next update. Each game has its own
 * scratch folder, so a save slot exists just where a test or an opened map wrote it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/RecordStoreAccess.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/ImageListFile.h"
#include "engine/ui/ScrollingLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/app/AboutScreen.h"
#include "game/app/ChooseKeyDialog.h"
#include "game/app/GameOptions.h"
#include "game/app/MapScreen.h"
#include "game/app/SaveSlots.h"
#include "game/app/StartMenuScreen.h"
#include "game/common/AppEvent.h"
#include "game/common/MessageFeed.h"
#include "game/common/MessageFeedLine.h"
#include "game/play/GameplayScreen.h"
#include "tests/game/app/GameTestSupport.h"
#include "tests/support/TestSound.h"

namespace {

// CTestGame puts a backslash after the folder it is given, so slashes at the end are taken off
// first. The check for an empty string must come before back(), which needs at least one
// character.
std::string PackFolder() {
    std::string folder = DV_PACK_DIR;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The game started over the shipped packs, with the start menu open in place of whatever start-up left.
class MenuGame {
public:
    // Starts the game, then clears the quit state, so that later checks of quitRequested tell
    // about the test's own actions and not about start-up.
    explicit MenuGame(int32_t width = 240, int32_t height = 320) {
        game.soundManager = new CTestSound;
        game.LoadGlobalOptions();
        game.Startup(width, height);
        game.quitRequested = false;
        game.quitCode = 0;
        // The loader adds the map's pictures to the sprite bank among its steps, which do not run here.
        CHeapString mapList;
        game.GetUiBaseDirectory(mapList);
        // Text makes a separate copy of the folder, which lives until Format returns; Format
        // writes into the same string that supplies its argument.
        mapList.Format("%smap_sprites.txt", MenuGame::Text(mapList).c_str());
        LoadImageListFile(&game, mapList);
    }

    // Looked up anew at each call, since the menu can be closed and opened again during a test.
    // Null while no start menu is open.
    CStartMenuScreen* Menu() const { return dynamic_cast<CStartMenuScreen*>(game.startMenu); }
    CUiElement* Find(const char* name) const {
        return Menu() != nullptr ? Menu()->FindElement(name) : nullptr;
    }
    // An element that is absent, or is neither a button nor a text, gives "(missing)", so it
    // cannot be mistaken for one whose caption is empty.
    std::string Caption(const char* name) const {
        CUiElement* element = Find(name);
        if (auto* button = dynamic_cast<CUiButton*>(element)) return Text(button->caption);
        if (auto* text = dynamic_cast<CUiText*>(element)) return Text(text->caption);
        return "(missing)";
    }
    // As the menu's buttons tell it.
    void Activate(const char* name) { Menu()->OnCommand(Find(name), 600, name, 0, 0); }
    // A host key, pressed and released, as the platform hands it on.
    void HostKey(int32_t code) {
        // The raw code has to be stored before the events are sent: OnKey receives the translated
        // key, while the key dialog binds the raw one.
        game.lastKey = code;
        game.OnKey(game.TranslateKey(code), true);
        game.OnKey(game.TranslateKey(code), false);
    }
    // Each pass updates before it draws, so a screen switch made in the update is already what
    // gets drawn.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game.Update();
            game.Draw();
        }
    }
    CGameOptions& Options() const { return *game.GetGameOptions(); }
    // Gives an empty string for empty text, whose CStr() may be null and could not be turned into
    // a std::string.
    static std::string Text(const CHeapString& text) { return text.IsEmpty() ? "" : text.CStr(); }

    // Declared before the game, because the game is built from it and must be destroyed while the
    // folder still exists.
    CScratchFolder scratch;
    CTestGame game{PackFolder(), scratch};
};

TEST(StartMenu, OpensOverTheShippedDataOnEveryScreen) {
    const int32_t sizes[][2] = {{240, 320}, {240, 240}, {320, 240}, {480, 640}, {640, 480}};
    for (const auto& size : sizes) {
        MenuGame menu(size[0], size[1]);
        ASSERT_TRUE(menu.game.OpenMainMenu()) << size[0] << "x" << size[1];
        ASSERT_NE(menu.Menu(), nullptr);
        EXPECT_NE(menu.Menu()->feed, nullptr);
        // No resume save: Continue and Load lead nowhere and are not shown.
        ASSERT_NE(menu.Find("btnContinueGame"), nullptr);
        EXPECT_FALSE(menu.Find("btnContinueGame")->visible);
        EXPECT_FALSE(menu.Find("btnLoadGame")->visible);
        EXPECT_TRUE(menu.Find("btnNewGame")->visible);
        menu.Frames(3);
        EXPECT_FALSE(menu.game.quitRequested);
        ASSERT_NE(menu.Find("btnNewGame"), nullptr) << "the main page stays";
    }
}

const int32_t kScreens[][2] = {{240, 320}, {240, 240}, {320, 240}, {480, 640}, {640, 480}};

// Without a resume save the main page's column closes up: the shown buttons take its first places, one step
// apart, from where Continue stands when it shows.
TEST(StartMenu, HiddenContinueAndLoadLeaveNoHolesInTheColumn) {
    for (const auto& size : kScreens) {
        MenuGame menu(size[0], size[1]);
        ASSERT_TRUE(menu.game.OpenMainMenu());
        const char* const shown[] = {"btnNewGame", "btnOptions", "btnHelp", "btnCredits", "btnExit"};
        // Continue is hidden here but still in the page, so its place can serve as the top of the
        // column.
        CUiElement* first = menu.Find("btnContinueGame");
        ASSERT_NE(first, nullptr);
        const int32_t top = first->GetBounds().y;
        // The distance between two neighbouring rows. The third shown button, Help, must then
        // stand at top + 2 * step.
        const int32_t step = menu.Find("btnLoadGame")->placement.y - menu.Find("btnNewGame")->placement.y;
        for (int32_t i = 0; i < 5; ++i) {
            ASSERT_NE(menu.Find(shown[i]), nullptr) << shown[i];
            EXPECT_EQ(menu.Find(shown[i])->GetBounds().y, top + i * step)
                << size[0] << "x" << size[1] << " " << shown[i];
        }
        // Stepping back onto the main page closes it up the same way.
        menu.Activate("btnOptions");
        // Forty frames give the page change time to finish before anything is measured or sent.
        menu.Frames(40);
        // Going back takes two calls here: the back action itself and the command by which the
        // menu hears of it.
        menu.Menu()->RunBackAction();
        menu.Menu()->OnCommand(menu.Menu(), 605, "actionBack", 0, 0);
        menu.Frames(40);
        ASSERT_NE(menu.Find("btnNewGame"), nullptr);
        EXPECT_EQ(menu.Find("btnNewGame")->GetBounds().y, menu.Find("btnContinueGame")->GetBounds().y)
            << size[0] << "x" << size[1];
    }
}

// The help pages' texts, as a player with keys reads them, end above the page's Next and Back.
TEST(Instructions, EveryPageTextEndsAboveItsButtonsOnEveryScreen) {
    for (const auto& size : kScreens) {
        MenuGame menu(size[0], size[1]);
        ASSERT_TRUE(menu.game.OpenInstructions());
        CUiRoot* help = menu.game.instructions;
        ASSERT_NE(help, nullptr);
        for (int32_t page = 1; page <= 6; ++page) {
            const std::string number = std::to_string(page);
            CUiElement* text = help->FindElement(("txtM" + number).c_str());
            // Pages 1 to 5 are measured against their Next button; page 6 is the last and has just
            // Back, so btnPrev6 is used.
            CUiElement* button = help->FindElement(((page < 6 ? "btnNext" : "btnPrev") + number).c_str());
            ASSERT_NE(text, nullptr) << page;
            ASSERT_NE(button, nullptr) << page;
            const Rect box = text->GetBounds();
            // box.y + box.h is the first row below the text, so the strict comparison asks for at
            // least one free row above the button.
            EXPECT_LT(box.y + box.h, button->GetBounds().y) << size[0] << "x" << size[1] << " page " << page;
            // The action names the page left and the page entered, from PAGE_1_2 to PAGE_5_6. The
            // next round needs the new page in place, hence the frames after it.
            if (page < 6) help->RunAction(("PAGE_" + number + "_" + std::to_string(page + 1)).c_str());
            menu.Frames(40);
        }
    }
}

// The help pages' parchment shows its leather band along all four edges of every screen: the picture is the
// screen's own shape, neither cropped nor shifted (a VGA screen on its side takes the landscape picture).
// The pictures are JPEG, so colours match within a margin.
TEST(Instructions, TheParchmentFrameRunsAlongEveryEdge) {
    for (const auto& size : kScreens) {
        MenuGame menu(size[0], size[1]);
        ASSERT_TRUE(menu.game.OpenInstructions());
        // The picture is read from the back buffer, so it has to be drawn first.
        menu.Frames(2);
        const CSurface& screen = *menu.game.backBuffer;
        const int32_t w = screen.GetWidth(), h = screen.GetHeight();
        // Compares two screen points by their largest colour difference. Pixels are 16 bits with 5
        // for red, 6 for green and 5 for blue; multiplying by 8, 4 and 8 brings the differences to
        // a common scale of about 0 to 255.
        auto near = [&screen, w](int32_t x, int32_t y, int32_t bx, int32_t by) {
            const uint16_t a = screen.GetPixels16()[y * w + x], b = screen.GetPixels16()[by * w + bx];
            const int red = std::abs((a >> 11) - (b >> 11)) * 8,
                      green = std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) * 4;
            const int blue = std::abs((a & 31) - (b & 31)) * 8;
            // The margin allows three levels of red or blue, or six of green: red 20 against 23
            // differs by 24 and matches, 20 against 24 differs by 32 and does not.
            return std::max({red, green, blue}) <= 24;
        };
        const std::string where = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        // The point 2 pixels in from the left edge is the reference for the other three edges. The
        // centre must differ from it, or a picture of one flat colour would pass.
        EXPECT_TRUE(near(w - 3, h / 2, 2, h / 2)) << where << " right edge";
        EXPECT_TRUE(near(w / 2, 2, 2, h / 2)) << where << " top edge";
        EXPECT_TRUE(near(w / 2, h - 3, 2, h / 2)) << where << " bottom edge";
        EXPECT_FALSE(near(w / 2, h / 2, 2, h / 2)) << where << " parchment inside";
    }
}

// The about screens' scrolling text ends above the page's Back button on every screen.
TEST(AboutScreen, TextEndsAboveBackOnEveryScreen) {
    for (const auto& size : kScreens) {
        MenuGame menu(size[0], size[1]);
        ASSERT_TRUE(menu.game.OpenMainMenu());
        for (int32_t variant = 0; variant < 3; ++variant) {
            // The about screen before it is still open when the next variant is asked for, so
            // modalChild is read again each round.
            ASSERT_TRUE(menu.Menu()->OpenAbout(variant));
            auto* about = dynamic_cast<CAboutScreen*>(menu.Menu()->modalChild);
            ASSERT_NE(about, nullptr);
            CUiElement* back = about->FindElement("btnInfoEnd");
            ASSERT_NE(back, nullptr);
            // The sum is the first row below the text box, so the box may touch the button but not
            // overlap it.
            EXPECT_LE(about->boxTop + about->boxHeight, back->GetBounds().y)
                << size[0] << "x" << size[1] << " variant " << variant;
        }
    }
}

TEST(StartMenu, LoadPageLabelsTheSavedSlotsAndHidesAnEmptyResumeSlot) {
    for (const bool withResume : {false, true}) {
        MenuGame menu;
        ScenarioSelection selection;
        selection.SelectPrimary(4);
        // The headers are written before the menu opens, because whether Continue shows is settled
        // as the page opens. Slot 0 is the resume slot.
        ASSERT_TRUE(WriteSlotHeader(menu.game, 3, kSlotHoldsLevel, selection));
        if (withResume) {
            ASSERT_TRUE(WriteSlotHeader(menu.game, 0, kSlotHoldsLevel, selection));
        }
        ASSERT_TRUE(menu.game.OpenMainMenu());
        EXPECT_EQ(menu.Find("btnContinueGame")->visible, withResume);
        menu.Activate("btnLoadGame");
        ASSERT_NE(menu.Find("btnLoad0"), nullptr);
        EXPECT_EQ(menu.Find("btnLoad0")->visible, withResume);
        // The labels are counted from 0 and the slots from 1, so slot 3 has its label at index 2.
        // The resume slot has none.
        CScrollingLabel* label = menu.Menu()->slotLabels[2];
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(MenuGame::Text(label->text), MenuGame::Text(menu.game.SlotDescription(3)));
        // The slot's text is in the scrolling label over the button, so the button's own caption
        // stays empty and the text is not drawn twice.
        EXPECT_EQ(menu.Caption("btnLoad3"), "");
        // These are label indices, not slot numbers; index 2 is left out because it holds the one
        // saved slot.
        for (int32_t slot : {0, 1, 3, 4, 5, 6, 7})
            EXPECT_EQ(menu.Menu()->slotLabels[slot], nullptr) << slot;
        // Inside its button, a character's width from either side.
        const Rect box = menu.Find("btnLoad3")->GetBounds();
        EXPECT_GT(label->boxX, box.x);
        // Both margins are equal: a label starting 6 pixels inside a button 200 wide must be 200 -
        // 12 = 188 wide.
        EXPECT_EQ(label->boxWidth, box.w - 2 * (label->boxX - box.x));

        menu.Menu()->OnCommand(menu.Menu(), 605, "actionBack", 0, 0);
        // Leaving the page clears the pointer as well, so the label variable above must not be
        // used after the command.
        EXPECT_EQ(menu.Menu()->slotLabels[2], nullptr);
    }
}

TEST(StartMenu, ControlsPageNamesTheKeysAndDefaultsRestoreThem) {
    MenuGame menu;
    ASSERT_TRUE(menu.game.OpenMainMenu());
    // The codes are set before the page opens, since its captions are made from the options at
    // that time. The index is the game key, and key 8 can hold a second code.
    menu.Options().keyCodes[8] = '1';
    menu.Options().secondKeyCode8 = 'O';
    menu.Options().keyCodes[6] = 'Q';
    menu.Activate("btnOptions");
    menu.Activate("btnControlOptions");
    EXPECT_EQ(menu.Caption("txtControlsBtnCaption1"), "Select Action:");
    EXPECT_EQ(menu.Caption("txtControlsBtnCaption2"), "Control Panel:");
    EXPECT_EQ(menu.Caption("txtControlsBtnCaption3"), "Cancel Selection:");
    EXPECT_EQ(menu.Caption("txtControlsBtnCaption4"), "Activity Menu:");
    EXPECT_EQ(menu.Caption("btnControlsBtn1"), "Soft1");
    // Digits are shown in angle brackets and letters bare. Button 4 belongs to key 6, whose soft
    // key is named after the chosen one.
    EXPECT_EQ(menu.Caption("btnControlsBtn2"), "<1> or O");
    EXPECT_EQ(menu.Caption("btnControlsBtn3"), "<3>");
    EXPECT_EQ(menu.Caption("btnControlsBtn4"), "Q or Soft2");

    // The page stays open: the defaults must change both the options and the captions already on
    // it.
    menu.Activate("btnDefaults");
    // 0 means no chosen code, so the caption falls back to the soft key alone.
    EXPECT_EQ(menu.Options().keyCodes[6], 0);
    EXPECT_EQ(menu.Options().secondKeyCode8, 0);
    EXPECT_EQ(menu.Caption("btnControlsBtn2"), "<1>");
    EXPECT_EQ(menu.Caption("btnControlsBtn4"), "Soft2");
}

TEST(ChooseKey, BindsOnTheReleaseAndTheControlsPageFollows) {
    MenuGame menu;
    ASSERT_TRUE(menu.game.OpenMainMenu());
    menu.Activate("btnOptions");
    menu.Activate("btnControlOptions");
    menu.Activate("btnControlsBtn1");
    auto* dialog = dynamic_cast<CChooseKeyDialog*>(menu.Menu()->modalChild);
    ASSERT_NE(dialog, nullptr);
    // The page's buttons are not numbered like the keys: button 1 stands for key 7, button 2 for
    // key 8, button 3 for key 9 and button 4 for key 6.
    EXPECT_EQ(dialog->gameKey, 7);
    EXPECT_EQ(menu.Menu()->FindModalChild(), dialog);

    // Sent by hand and not through HostKey, so that the state between press and release can be
    // checked.
    menu.game.lastKey = '3';
    menu.game.OnKey(menu.game.TranslateKey('3'), true);
    EXPECT_EQ(menu.Menu()->modalChild, dialog) << "a press is not acted on";
    EXPECT_EQ(menu.Options().keyCodes[7], 0);
    menu.game.OnKey(menu.game.TranslateKey('3'), false);
    // Codes are swapped, so no two keys share one: key 7 had 0 and key 9 had '3', and afterwards
    // it is the other way round.
    EXPECT_EQ(menu.Options().keyCodes[7], '3');
    EXPECT_EQ(menu.Options().keyCodes[9], 0) << "key 9 held 3 and gets key 7's old code";
    EXPECT_EQ(menu.Caption("btnControlsBtn1"), "<3> or Soft1");
    // Key 9 has no soft key to fall back on, so without a code it reads as empty, while key 7
    // shows its new code and Soft1.
    EXPECT_EQ(menu.Caption("btnControlsBtn3"), "<empty>");
    // The binding is made at the release, but the dialog goes away in the next update.
    menu.Frames(1);
    EXPECT_EQ(menu.Menu()->modalChild, nullptr);
    // A successful choice says nothing; the refused ones in the next test leave a message in this
    // feed.
    EXPECT_EQ(menu.Menu()->feed->GetLineCount(), 0);
    EXPECT_FALSE(menu.game.quitRequested);
}

TEST(ChooseKey, RefusedKeysAndTapsCancelWithAMessage) {
    struct Case {
        const char* what;
        int32_t code;
        bool tap;
    };
    // Enter and the left soft key cannot be bound. A tap has no key code, so its 0 is not used.
    const Case cases[] = {{"enter", 13, false}, {"left soft key", 112, false}, {"stylus", 0, true}};
    for (const Case& c : cases) {
        MenuGame menu;
        ASSERT_TRUE(menu.game.OpenMainMenu());
        menu.Activate("btnOptions");
        menu.Activate("btnControlOptions");
        menu.Activate("btnControlsBtn2");
        ASSERT_NE(menu.Menu()->modalChild, nullptr) << c.what;
        if (c.tap) {
            // The last argument is the kind of pointer event: 1 for the stylus going down, 2 for
            // it coming up.
            menu.game.OnPointer(20, 20, 1);
            EXPECT_NE(menu.Menu()->modalChild, nullptr) << c.what << ": the stylus down is not acted on";
            menu.game.OnPointer(20, 20, 2);
        } else {
            menu.HostKey(c.code);
        }
        menu.Frames(1);
        EXPECT_EQ(menu.Menu()->modalChild, nullptr) << c.what;
        // Key 8 still has its default code, so a cancelled dialog changes no binding.
        EXPECT_EQ(menu.Options().keyCodes[8], '1') << c.what;
        EXPECT_GT(menu.Menu()->feed->GetLineCount(), 0) << c.what;
    }
}

TEST(AboutScreen, ScrollsLoopsAndClosesBackToTheMenuPicture) {
    for (const int32_t width : {240, 480}) {
        // The height follows from the width: 240 gives 320 and 480 gives 640.
        MenuGame menu(width, width * 4 / 3);
        ASSERT_TRUE(menu.game.OpenMainMenu());
        menu.Activate("btnCredits");
        for (int variant = 0; variant < CAboutScreen::kVariantCount; ++variant) {
            static const char* const kButtons[] = {"btnBrindle", "btnPelmora", "btnTorvane"};
            // The variant before is not closed first; the button replaces it with the new about
            // screen.
            menu.Activate(kButtons[variant]);
            auto* about = dynamic_cast<CAboutScreen*>(menu.Menu()->modalChild);
            ASSERT_NE(about, nullptr) << variant;
            EXPECT_EQ(about->variant, variant);
            EXPECT_GT(about->text.GetLineCount(), 0);
            // Two pixels a frame on VGA, one on QVGA.
            EXPECT_EQ(about->speed, width == 480 ? 512 : 256);
            const int32_t start = about->position;
            menu.Frames(2);
            // Positions count 256 to the pixel. On VGA two frames add 2 * 512 = 1024, which is
            // four pixels.
            EXPECT_EQ(about->position, start + 2 * about->speed);
            // Past its end the text starts again from below the box.
            about->position = about->endPosition;
            menu.Frames(1);
            // The text restarts exactly at its start position, with nothing added for the frame in
            // which it turned over.
            EXPECT_EQ(about->position, about->startPosition);
        }
        auto* about = menu.Menu()->modalChild;
        about->OnCommand(about, 600, "btnInfoEnd", 0, 0);
        menu.Frames(1);
        EXPECT_EQ(menu.Menu()->modalChild, nullptr);
        EXPECT_FALSE(menu.game.quitRequested);
    }
}

// Copies the pixels, so the result stays as it was when the surface is later filled with another
// picture.
std::vector<uint16_t> Pixels(const CSurface& surface) {
    return std::vector<uint16_t>(surface.GetPixels16(), surface.GetPixels16() + surface.PixelCount());
}

TEST(AboutScreen, ClosingItDecodesTheMenuPictureAgain) {
    MenuGame menu;
    ASSERT_TRUE(menu.game.OpenMainMenu());
    // The menu and the about screens share one background surface, so the menu's picture has to be
    // kept aside now to be compared after the about screen has replaced it.
    const std::vector<uint16_t> menuPicture = Pixels(*menu.game.sharedBackground);
    menu.Activate("btnCredits");
    menu.Activate("btnPelmora");
    ASSERT_NE(menu.Menu()->modalChild, nullptr);
    EXPECT_NE(Pixels(*menu.game.sharedBackground), menuPicture) << "the about screen shows its own picture";
    menu.Menu()->modalChild->OnCommand(nullptr, 600, "btnInfoEnd", 0, 0);
    // An update alone is enough: the picture is decoded again when the screen closes, not when the
    // menu is next drawn.
    menu.game.Update();
    EXPECT_EQ(menu.Menu()->modalChild, nullptr);
    EXPECT_EQ(Pixels(*menu.game.sharedBackground), menuPicture);

    // The back key closes it at once, and the picture comes back all the same.
    menu.Activate("btnTorvane");
    ASSERT_NE(menu.Menu()->modalChild, nullptr);
    // Unlike the button, this needs no update before the result is checked.
    EXPECT_TRUE(menu.game.OnChar(8));
    EXPECT_EQ(menu.Menu()->modalChild, nullptr);
    EXPECT_EQ(Pixels(*menu.game.sharedBackground), menuPicture);
}

TEST(AboutScreen, FadeOverOneLineAtEachEdge) {
    // The factor is the full alpha 255 in 1/256 units, spread over one line height: 255 * 256 / 16
    // = 4080.
    const int32_t factor = CAboutScreen::FadeFactor(16);
    EXPECT_EQ(factor, 4080);
    EXPECT_EQ(CAboutScreen::LineAlpha(100, 100, 200, 16, factor), 0);
    // Eight rows below the top edge give 8 * 4080 / 256 = 127.5, cut to 127. At 150 the same sum
    // is far above 255 and is held there.
    EXPECT_EQ(CAboutScreen::LineAlpha(108, 100, 200, 16, factor), 127);
    EXPECT_EQ(CAboutScreen::LineAlpha(150, 100, 200, 16, factor), 255);
    // Near the bottom the distance to 200 counts: 4 * 4080 / 256 = 63.75, cut to 63.
    EXPECT_EQ(CAboutScreen::LineAlpha(196, 100, 200, 16, factor), 63);
    // A font without a positive line height has no band to fade over.
    for (const int32_t height : {0, -3}) {
        // The factor is 0 where dividing by the height would fail or turn negative, and the line
        // is then drawn fully opaque.
        EXPECT_EQ(CAboutScreen::FadeFactor(height), 0) << height;
        EXPECT_EQ(CAboutScreen::LineAlpha(150, 100, 200, height, 0), 255) << height;
    }
}

TEST(Instructions, ShowsTheKeyPagesAndReturnsToTheMenu) {
    MenuGame menu;
    ASSERT_TRUE(menu.game.OpenInstructions());
    ASSERT_NE(menu.game.instructions, nullptr);
    auto* page = dynamic_cast<CUiText*>(menu.game.instructions->FindElement("txtM1"));
    ASSERT_NE(page, nullptr);
    // rfind with a start of 0 can match at the very beginning and nowhere else, so this tests how
    // the text starts.
    EXPECT_EQ(MenuGame::Text(page->caption).rfind("Controls\n\n", 0), 0u);
    menu.game.instructions->OnCommand(nullptr, 600, "btnDoneLeft", 0, 0);
    menu.Frames(1);
    EXPECT_EQ(menu.game.instructions, nullptr);
    // The start menu was not open before in this test; closing the help opens it.
    EXPECT_NE(menu.Menu(), nullptr);
}

TEST(ScenarioMap, OpensWithItsPicturesSavesTheResumeSlotAndSwapsFocus) {
    MenuGame menu;
    ASSERT_TRUE(menu.game.OpenScenarioMap(10));
    auto* map = dynamic_cast<CMapScreen*>(menu.game.scenarioMap);
    ASSERT_NE(map, nullptr);
    for (CImageResource* picture : map->stagePictures)
        EXPECT_NE(picture, nullptr);
    for (CImageResource* picture : map->markers)
        EXPECT_NE(picture, nullptr);
    EXPECT_TRUE(menu.game.HasSaveSlot(0)) << "opening the map writes the resume slot";
    ASSERT_NE(map->playButton, nullptr);
    ASSERT_NE(map->menuButton, nullptr);
    ASSERT_NE(map->playButton->parent, nullptr);
    ASSERT_NE(map->menuButton->parent, nullptr);
    // Focus is kept by the parent element, so each button is checked through its own parent.
    EXPECT_EQ(map->playButton->parent->GetFocus(), map->playButton);
    // Focus moves on the press: key 2 goes to the menu button and key 1 back to the play button.
    map->OnKey(2, true);
    EXPECT_EQ(map->menuButton->parent->GetFocus(), map->menuButton);
    map->OnKey(2, false);
    map->OnKey(1, true);
    EXPECT_EQ(map->playButton->parent->GetFocus(), map->playButton);
    menu.Frames(2);

    // The map closes in the next update, and its pointer is not valid after that. Continue then
    // shows because opening the map saved the resume slot.
    map->OnCommand(map->menuButton, 600, "btn_mapscreen_menu", 0, 0);
    menu.Frames(1);
    EXPECT_EQ(menu.game.scenarioMap, nullptr);
    ASSERT_NE(menu.Menu(), nullptr);
    EXPECT_TRUE(menu.Find("btnContinueGame")->visible);
}

// The back buffer under one of the map's markers, as the map draws it for a scenario.
std::vector<uint16_t> UnderMarker(int32_t scenario, int32_t marker) {
    // A new game for each sample, so two samples of the same marker differ by nothing but the
    // scenario. If the map does not open the result is empty, which the caller has to check for.
    MenuGame menu;
    if (!menu.game.OpenScenarioMap(scenario)) return {};
    auto* map = static_cast<CMapScreen*>(menu.game.scenarioMap);
    // The marker's picture is loaded even when the scenario does not show it, so its size can be
    // used in both cases.
    const CSurface* picture = map->markers[marker]->GetFrame(0);
    menu.game.Draw();
    const CSurface& buffer = *menu.game.backBuffer;
    std::vector<uint16_t> pixels;
    const UiPoint at = map->markerPositions[marker];
    // The area is cut to the buffer, as a marker may reach over an edge: from y = -5 with a height
    // of 20, rows 0 to 14 are read.
    for (int32_t y = std::max(at.y, 0); y < std::min(at.y + picture->GetHeight(), buffer.GetHeight()); ++y)
        for (int32_t x = std::max(at.x, 0); x < std::min(at.x + picture->GetWidth(), buffer.GetWidth()); ++x)
            pixels.push_back(buffer.GetPixels16()[y * buffer.GetWidth() + x]);
    return pixels;
}

TEST(ScenarioMap, TheLastRegionsMarkersShowByTheirRanges) {
    // Marker 3 shows on scenario 23 and not on 24, marker 4 the other way round, so the pixels
    // beneath each must change between the two. The samples must not be empty, or the comparison
    // would say nothing.
    const std::vector<uint16_t> firstMarkerOn23 = UnderMarker(23, 3);
    ASSERT_FALSE(firstMarkerOn23.empty());
    EXPECT_NE(firstMarkerOn23, UnderMarker(24, 3));
    const std::vector<uint16_t> secondMarkerOn24 = UnderMarker(24, 4);
    ASSERT_FALSE(secondMarkerOn24.empty());
    EXPECT_NE(secondMarkerOn24, UnderMarker(23, 4));
}

TEST(ScenarioMap, ContinueReopensTheMapAndPlayAsksForTheLevel) {
    MenuGame menu;
    ASSERT_TRUE(menu.game.OpenScenarioMap(0));
    menu.game.scenarioMap->OnCommand(nullptr, 600, "btn_mapscreen_menu", 0, 0);
    // The menu takes the map's place in this update; the resume slot was already written when the
    // map opened.
    menu.Frames(1);
    ASSERT_NE(menu.Menu(), nullptr);
    menu.Activate("btnContinueGame");
    menu.Frames(1);
    auto* map = dynamic_cast<CMapScreen*>(menu.game.scenarioMap);
    ASSERT_NE(map, nullptr);
    // Tells a map opened from the resume slot from one opened afresh. The scenario comes back from
    // the slot too.
    EXPECT_TRUE(map->resumed);
    EXPECT_EQ(map->scenario, 0);
    map->OnCommand(map->playButton, 600, "btn_mapscreen_play", 0, 0);
    // The command merely asks for the level; this update opens the gameplay screen and closes the
    // map.
    menu.Frames(1);
    ASSERT_NE(menu.game.gameplay, nullptr) << "Play opens the level";
    EXPECT_EQ(menu.game.gameplay->levelIndex, 0);
    EXPECT_EQ(menu.game.scenarioMap, nullptr);
    EXPECT_FALSE(menu.game.IsQuitRequested());
}

// Kept outside the test because the presenter is a plain function and can carry no state of its
// own. Each test that uses it has to clear it first.
std::vector<std::string> shownBoxes;

void RecordBox(const char* /*caption*/, const char* text) {
    shownBoxes.emplace_back(text);
}

// The fixture's sprite bank lacks the level's pictures and the data set lacks the second tutorial's file, so
// one of the loading steps fails. The reason is said in a message box and in the start menu's own feed,
// which the player sees even where no message box can show.
TEST(LevelLoading, AFailedLoadingStepReturnsToTheStartMenuAndSaysWhy) {
    MenuGame menu;
    shownBoxes.clear();
    // Installed before the level is asked for, so that the box raised by the failing step is
    // recorded and not shown.
    SetMessageBoxPresenter(RecordBox);
    menu.game.OnCommand(nullptr, kEventStartLevel, nullptr, 1, 0);
    // One update opens the gameplay screen, still loading; the failure comes in the frames after
    // it.
    menu.Frames(1);
    CGameplayScreen* screen = menu.game.gameplay;
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsLoading());
    menu.Frames(3);
    // Taken out before the checks below, since a failed ASSERT leaves the test at once and would
    // leave the recorder installed for later tests.
    SetMessageBoxPresenter(nullptr);
    EXPECT_EQ(menu.game.gameplay, nullptr);
    EXPECT_NE(menu.Menu(), nullptr);
    EXPECT_FALSE(menu.game.quitRequested);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_NE(shownBoxes[0].find("level could not be loaded"), std::string::npos) << shownBoxes[0];
    ASSERT_NE(menu.Menu()->feed, nullptr);
    // The feed holds the message broken into lines. Joining them with single spaces gives back the
    // text of the box, so the two can be compared whole.
    std::string feed;
    for (int32_t i = 0; i < menu.Menu()->feed->GetLineCount(); ++i)
        feed += std::string(i > 0 ? " " : "") + menu.Menu()->feed->lines[i]->text.CStr();
    EXPECT_EQ(feed, shownBoxes[0]) << "the menu's feed says it too";
    EXPECT_FALSE(menu.game.HasSaveSlot(0)) << "a level that never loaded is not kept for Continue";
}

}  // namespace
