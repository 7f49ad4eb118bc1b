/*
 * Drives the game object through its commands, keys, options, lookups and shutdown without a full
 * start-up. Most tests build a small fixture with default options, a recording sound manager and a
 * save store, send a command or key, and then look at the game's members and the recorded calls.
 * Commands that change screens are only noted when they arrive and carried out by the next Update,
 * so those tests check the state on both sides of that call. The fixture has no data for real
 * screens, which is why a switch often ends in a quit request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecordStoreAccess.h"
#include "engine/ui/ButtonDesc.h"
#include "engine/ui/CheckBoxDesc.h"
#include "engine/ui/TextDesc.h"
#include "engine/ui/TunerDesc.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCheckBox.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTuner.h"
#include "game/app/GameOptions.h"
#include "game/app/StartMenuScreen.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/GameScreen.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/LanguageManager.h"
#include "game/common/SoundEffectTable.h"
#include "game/play/GameplayScreen.h"
#include "tests/game/app/GameTestSupport.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSound.h"

namespace {

using Calls = std::vector<std::string>;

// A game past start-up as far as commands need it: options, a recording sound manager, the effect table and
// the save store.
struct CommandGame {
    CommandGame() {
        game.CreateOptions();
        // The tests count on these defaults: both volumes at 50, sound on, and the key codes
        // bound.
        game.options->Reset();
        sound = new CTestSound;
        game.soundManager = sound;
        game.soundEffects = new CSoundEffectTable(&game);
        // The table is filled but no effect is acquired, so an effect played by a command is
        // recorded as \"play -1 0\".
        FillSoundTable(*game.soundEffects);
        game.saveStore = new CRecordStoreAccess(&game);
        game.saveStore->SetFile(scratch.EnginePath("saveresume.dat").c_str(), nullptr);
    }

    // Declared before the game, which is built from it, so the folder still exists while the game
    // is being destroyed.
    CScratchFolder scratch;
    CTestGame game{scratch};
    CTestSound* sound = nullptr;
};

ScenarioSelection Selection(int32_t primary, int32_t check = ScenarioSelection::kCheckWord) {
    ScenarioSelection selection;
    selection.SelectPrimary(primary);
    // Written last, so that a test can store a selection whose check word is wrong.
    selection.check = check;
    return selection;
}

TEST(GameEvents, SwitchScreensOrQuitWithCodeOne) {
    // A slot header to be written before the command is sent. In whatWasOpen, 1 stands for a level
    // and 2 for the scenario map, and 3 is a value the game does not know.
    struct Header {
        int32_t slot;
        int32_t whatWasOpen;
        int32_t check;
    };
    struct Case {
        const char* what;
        int command;
        const char* name;
        int value;
        std::vector<Header> headers;
        int answer;
        bool quits;
        // Scenario index of the gameplay screen left open, -1 none.
        int32_t gameplayScenario;
    };
    // Load commands count slots from 0 while slot 0 is the one continue reads, so value 3 means
    // slot 4. That is why a header in slot 3 does not help the empty-slot case. The answer is the
    // return value of OnCommand and is 1 even where nothing could be loaded.
    const std::vector<Case> cases = {
        {"start menu", 1001, "", 0, {}, 1, true, -1},
        {"start level", 1004, "", 2, {}, 1, true, -1},
        {"start-level request", 1003, "", 2, {}, 1, true, -1},
        {"scenario map", 1005, "", 0, {}, 1, true, -1},
        {"continue without a resume slot", 1006, "", 0, {}, 1, false, -1},
        {"continue a level", 1006, "", 0, {{0, 1, 40005}}, 1, true, 7},
        {"continue request", 1009, "", 0, {{0, 1, 40005}}, 1, true, 7},
        {"continue request without a slot", 1009, "", 0, {}, 1, false, -1},
        {"load slot 4", 1007, "", 3, {{4, 1, 40005}}, 1, true, 7},
        {"load request of slot 4", 1010, "", 3, {{4, 1, 40005}}, 1, true, 7},
        {"load an empty slot", 1007, "", 3, {{3, 1, 40005}}, 1, false, -1},
        {"a header with a wrong check word", 1010, "", 3, {{4, 1, 40004}}, 1, false, -1},
        {"a header of nothing known", 1006, "", 0, {{0, 3, 40005}}, 1, false, -1},
        {"a header of the scenario map", 1006, "", 0, {{0, 2, 40005}}, 1, true, -1},
        {"help", 600, "btnHelp", 0, {}, 1, true, -1},
        {"new game", 600, "btnNewGame", 0, {}, 1, true, -1},
        {"another button", 600, "btnOther", 0, {}, 1, false, -1},
        {"another slider", 602, "tuner_other", 0, {}, 0, false, -1},
        {"another check box", 604, "chkOther", 1, {}, 1, false, -1},
        {"an unknown event", 1234, "", 0, {}, 0, false, -1},
    };
    for (const Case& c : cases) {
        // A new game for each case, because a pending switch, a quit request or a stored header
        // would spill over into the next one.
        CommandGame fixture;
        CTheGameGame& game = fixture.game;
        for (const Header& header : c.headers) {
            // Each header stores scenario 7, the number expected later in both the gameplay screen
            // and the game's selection.
            ASSERT_TRUE(WriteSlotHeader(game, header.slot, header.whatWasOpen, Selection(7, header.check)))
                << c.what;
        }
        EXPECT_EQ(game.OnCommand(nullptr, c.command, c.name, c.value, 0), c.answer) << c.what;
        EXPECT_FALSE(game.quitRequested) << c.what << ": the switch waits for the frame";
        // The noted switch is carried out here. With no screen data behind it, it ends in a quit
        // request, which separates a switch that was tried from a command that was ignored.
        game.Update();
        EXPECT_EQ(game.quitRequested, c.quits) << c.what;
        EXPECT_EQ(game.IsQuitRequested(), c.quits) << c.what;
        // Fatal on a mismatch, because the lines below read through the pointer.
        ASSERT_EQ(game.gameplay != nullptr, c.gameplayScenario >= 0) << c.what;
        if (game.gameplay != nullptr) {
            EXPECT_EQ(game.gameplay->levelIndex, c.gameplayScenario) << c.what;
            EXPECT_EQ(game.scenarioSelection.primary, 7) << c.what;
        }
    }
}

TEST(GameEvents, NewGameResetsTheSelection) {
    CommandGame fixture;
    // Leaves a side level active, so the checks below show that it was cleared and not just absent
    // from the start.
    fixture.game.scenarioSelection.SelectSecondary(5);
    fixture.game.OnCommand(nullptr, 600, "btnNewGame", 0, 0);
    EXPECT_EQ(fixture.game.scenarioSelection.primary, 0);
    EXPECT_EQ(fixture.game.scenarioSelection.secondary, -1);
    EXPECT_FALSE(fixture.game.scenarioSelection.IsSecondaryActive());
}

// Asks for a switch from inside its own update and touches itself afterwards, which would read freed memory
// if the switch deleted it at once.
class CSwitchingScreen : public CUiRoot {
public:
    CSwitchingScreen(CApplication* app, bool& returnedFlag) : CUiRoot(app), returned(returnedFlag) {}
    void Update() override {
        SendCommand(owner, 1004, "", 0);
        ++updates;
        // Reads a member after the command was sent. The value is true only if the object is still
        // whole and this was its first update.
        returned = updates == 1;
    }

    int32_t updates = 0;
    // Refers to a flag in the test, which can still be read once the screen has been deleted.
    bool& returned;
};

TEST(GameEvents, ASwitchAskedForByAScreenWaitsUntilItsHandlerReturned) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    bool returned = false;
    game.startMenu = new CSwitchingScreen(&game, returned);
    // A single frame does both: it runs the screen's update, which asks for the switch, and then
    // performs the switch.
    game.Update();
    EXPECT_TRUE(returned);
    EXPECT_EQ(game.startMenu, nullptr) << "the switch closed the screen after its update";
    EXPECT_TRUE(game.IsQuitRequested()) << "the fixture's levels cannot start";

    CommandGame keyed;
    ASSERT_TRUE(keyed.game.CreateGameplayScreen());
    // Kept to compare addresses before the next Update. That Update closes the screen, so the
    // pointer must not be followed afterwards.
    CGameplayScreen* screen = keyed.game.gameplay;
    keyed.game.OnCommand(screen, 1004, "", 3, 0);
    EXPECT_EQ(keyed.game.gameplay, screen) << "a request from a key handler waits for the next frame";
    keyed.game.Update();
    EXPECT_EQ(keyed.game.gameplay, nullptr) << "the new level's screen failed and is gone";
    EXPECT_TRUE(keyed.game.IsQuitRequested());
}

TEST(GameOptionsCommands, VolumeSlidersClampAndAnnounceAChange) {
    struct Case {
        const char* name;
        int value;
        bool soundOn;
        int32_t soundVolume;
        int32_t musicVolume;
        bool plays;
    };
    // Volumes are held to 0 to 100, so -5 becomes 0 and 130 becomes 100. The fx slider plays an
    // effect when its volume changed and sound is on, and the music slider plays none.
    const Case cases[] = {
        {"tuner_fx_volume", -5, true, 0, 50, true},     {"tuner_fx_volume", 130, true, 100, 50, true},
        {"tuner_fx_volume", 50, true, 50, 50, false},   {"tuner_fx_volume", 70, false, 70, 50, false},
        {"tuner_music_volume", -5, true, 50, 0, false}, {"tuner_music_volume", 130, true, 50, 100, false},
    };
    for (const Case& c : cases) {
        CommandGame fixture;
        fixture.game.options->soundOn = c.soundOn;
        EXPECT_EQ(fixture.game.OnCommand(nullptr, 602, c.name, c.value, 0), 1);
        EXPECT_EQ(fixture.game.options->soundVolume, c.soundVolume) << c.name << " " << c.value;
        EXPECT_EQ(fixture.game.options->musicVolume, c.musicVolume) << c.name << " " << c.value;
        Calls expected;
        if (c.soundVolume != 50) expected.push_back("soundVolume " + std::to_string(c.soundVolume));
        if (c.musicVolume != 50) expected.push_back("musicVolume " + std::to_string(c.musicVolume));
        // The slider value 50 equals the default. The volume is still passed to the sound manager,
        // but no effect is played.
        if (c.soundVolume == 50 && c.musicVolume == 50) expected.emplace_back("soundVolume 50");
        if (c.plays) expected.emplace_back("play -1 0");
        EXPECT_EQ(fixture.sound->calls, expected) << c.name << " " << c.value;
    }
}

TEST(GameOptionsCommands, CheckBoxesSetTheOptions) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    CGameOptions& options = *game.GetGameOptions();
    // The box says mute while the option says on, so the value is inverted: 1 turns soundOn off
    // and sends enableSound 0.
    game.OnCommand(nullptr, 604, "chkMuteSound", 1, 0);
    EXPECT_FALSE(options.soundOn);
    EXPECT_EQ(fixture.sound->calls, Calls{"enableSound 0"}) << "a muted effect plays no sample";
    fixture.sound->calls.clear();
    game.OnCommand(nullptr, 604, "chkMuteSound", 0, 0);
    EXPECT_TRUE(options.soundOn);
    EXPECT_EQ(fixture.sound->calls, (Calls{"enableSound 1", "play -1 0"}));

    for (const char* name : {"chkScrollMomentum", "chkInstantJump"}) {
        game.OnCommand(nullptr, 604, name, 0, 0);
        // Both options start at 1 and are cleared in turn, so the sum is 1 after the first name
        // and 0 after the second. A box that cleared the wrong option or both at once would break
        // this.
        EXPECT_EQ(options.scrollMomentum + options.instantJump, std::string(name) == "chkInstantJump" ? 0 : 1)
            << name;
    }
    game.OnCommand(nullptr, 604, "chkScrollMomentum", 1, 0);
    game.OnCommand(nullptr, 604, "chkInstantJump", 1, 0);
    EXPECT_EQ(options.scrollMomentum, 1);
    EXPECT_EQ(options.instantJump, 1);
}

TEST(GameOptionsCommands, MusicCheckBoxRestartsTheMenuTrackOnlyOnTheStartMenu) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    // Without loaded music no track is started at all, and the check below would pass for the
    // wrong reason.
    game.musicLoaded = 1;
    game.OnCommand(nullptr, 604, "chkMuteMusic", 0, 0);
    EXPECT_EQ(game.currentTrack, -1) << "no start menu, no menu music";
    // A plain root is enough here, since the check box asks only whether a start menu is open.
    game.startMenu = new CUiRoot(&game);
    game.OnCommand(nullptr, 604, "chkMuteMusic", 0, 0);
    EXPECT_EQ(game.currentTrack, 2);
    game.OnCommand(nullptr, 604, "chkMuteMusic", 1, 0);
    EXPECT_FALSE(game.options->musicOn);
    EXPECT_EQ(game.currentTrack, -1);
    // This recorder lists the enable calls but no track calls, so the start and stop of the menu
    // track are seen through currentTrack alone.
    EXPECT_EQ(fixture.sound->calls, (Calls{"enableMusic 1", "enableMusic 1", "enableMusic 0"}));
}

TEST(GameOptionsCommands, MuteAllPassesEverySettingOnAndRestartsTheMenuMusic) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    game.musicLoaded = 1;
    game.startMenu = new CUiRoot(&game);
    game.OnCommand(nullptr, 604, "chkMuteAll", 1, 0);
    EXPECT_TRUE(game.options->muteAll);
    // Muting everything switches both kinds of sound off but passes the volumes on unchanged at
    // 50.
    EXPECT_EQ(fixture.sound->calls,
              (Calls{"enableSound 0", "soundVolume 50", "enableMusic 0", "musicVolume 50"}));
    EXPECT_EQ(game.currentTrack, -1);
    fixture.sound->calls.clear();
    game.OnCommand(nullptr, 604, "chkMuteAll", 0, 0);
    EXPECT_FALSE(game.options->muteAll);
    // Both enable calls carry 1 again, so muting all had left the separate sound and music options
    // as they were.
    EXPECT_EQ(fixture.sound->calls,
              (Calls{"enableSound 1", "soundVolume 50", "enableMusic 1", "musicVolume 50"}));
    EXPECT_EQ(game.currentTrack, 2);
    // Muting again leaves the track to the sound manager, which silences music once disabled.
    game.SetMuteAll(true);
    EXPECT_EQ(game.currentTrack, 2);
}

// The option controls of a menu page, as the options pages name them; the page deletes them.
struct OptionsPage {
    explicit OptionsPage(CUiRoot* screen) {
        const char* boxes[] = {"chkMuteAll", "chkMuteSound", "chkMuteMusic", "chkScrollMomentum"};
        for (int32_t i = 0; i < 4; ++i) {
            // The index in this list is the index in checkBoxes: 0 mute all, 1 sound, 2 music, 3
            // scroll momentum.
            boxDescs[i].name = boxes[i];
            checkBoxes[i] = new CUiCheckBox(screen, nullptr, &boxDescs[i], &placement);
        }
        fxDesc.name = "tuner_fx_volume";
        musicDesc.name = "tuner_music_volume";
        fx = new CUiTuner(screen, nullptr, &fxDesc, &placement);
        music = new CUiTuner(screen, nullptr, &musicDesc, &placement);
        // A text under a check box's name is not taken for one.
        jumpDesc.name = "chkInstantJump";
        new CUiText(screen, nullptr, &jumpDesc, &placement);
        musicLabelDesc.name = "txtMusicVolume";
        musicLabel = new CUiText(screen, nullptr, &musicLabelDesc, &placement);
    }

    Placement placement;
    CCheckBoxDesc boxDescs[4];
    CTunerDesc fxDesc;
    CTunerDesc musicDesc;
    CTextDesc jumpDesc;
    CTextDesc musicLabelDesc;
    CUiText* musicLabel = nullptr;
    CUiCheckBox* checkBoxes[4] = {};
    CUiTuner* fx = nullptr;
    CUiTuner* music = nullptr;
};

TEST(GameOptionsCommands, OptionControlsFollowTheOptions) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    game.startMenu = new CUiRoot(&game);
    OptionsPage page(game.startMenu);
    // The options are written directly, so the controls stay as they were until the two update
    // calls below.
    game.options->muteAll = true;
    game.options->soundVolume = 35;
    game.options->musicVolume = 80;
    game.GetGameOptions()->scrollMomentum = 1;
    game.UpdateSoundOptionControls();
    game.UpdateGameOptionControls();
    EXPECT_TRUE(page.checkBoxes[0]->checked);
    EXPECT_FALSE(page.checkBoxes[1]->checked);
    EXPECT_FALSE(page.checkBoxes[2]->checked);
    EXPECT_TRUE(page.checkBoxes[3]->checked);
    EXPECT_EQ(page.fx->value, 35);
    EXPECT_EQ(page.fx->step, 5);
    EXPECT_EQ(page.fx->maximum, 100);
    EXPECT_FALSE(page.checkBoxes[2]->IsVisible()) << "no music module, no music controls";
    EXPECT_FALSE(page.music->IsVisible());
    EXPECT_FALSE(page.musicLabel->IsVisible()) << "the label goes with its slider";
    // The hidden music slider is skipped by the refresh and does not take over the 80.
    EXPECT_NE(page.music->value, 80);

    game.musicLoaded = 1;
    // The refresh above hid the slider. It is shown by hand, so the check below proves that a
    // refresh with music loaded leaves it visible and gives it its value.
    page.music->visible = true;
    game.OnCommand(nullptr, 604, "chkMuteSound", 1, 0);
    EXPECT_TRUE(page.checkBoxes[1]->checked) << "the sound check box refreshes the controls";
    EXPECT_EQ(page.music->value, 80);
    EXPECT_TRUE(page.music->IsVisible());

    // However a volume changes (the volume keys set both), the open page's sliders follow it.
    game.SetSoundVolume(70);
    game.SetMusicVolume(15);
    EXPECT_EQ(page.fx->value, 70);
    EXPECT_EQ(page.music->value, 15);
    EXPECT_EQ(game.options->soundVolume, 70);
    // The page is declared after the fixture and so goes first. Closing the screens here deletes
    // the controls while the descriptors they were built from still exist.
    game.CloseAllScreens();
}

TEST(GameKeys, TranslateKeyAnswersTheLowestGameKeyOfACode) {
    CommandGame fixture;
    CGameOptions& options = *fixture.game.GetGameOptions();
    // Two game keys share code 65. The lower one, 3, must win.
    options.keyCodes[3] = 65;
    options.keyCodes[7] = 65;
    options.secondKeyCode8 = 77;
    EXPECT_EQ(fixture.game.TranslateKey(65), 3);
    EXPECT_EQ(fixture.game.TranslateKey(options.keyCodes[9]), 9);
    EXPECT_EQ(fixture.game.TranslateKey(77), 0) << "second codes are the gameplay screen's";
    // 0 is also the answer for no match, so a caller cannot tell an unbound code from game key 0.
    EXPECT_EQ(fixture.game.TranslateKey(0), 0) << "unbound keys match nothing";
    EXPECT_EQ(fixture.game.TranslateKey(1000), 0);
}

TEST(GameKeys, BackKeyGoesToThePlayOrBackToTheStartMenu) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    EXPECT_TRUE(game.OnChar('a'));
    // 8 is the backspace character, which serves as the back key. The answer true means that the
    // game has dealt with the character.
    EXPECT_TRUE(game.OnChar(8));
    EXPECT_FALSE(game.quitRequested) << "nothing open takes the key";
    // Gives the back key a level to go to. The screen must survive the key, since a level that is
    // still loading has no pause dialog to open.
    ASSERT_TRUE(game.CreateGameplayScreen());
    EXPECT_TRUE(game.OnChar(8));
    EXPECT_NE(game.gameplay, nullptr);
    EXPECT_FALSE(game.TogglePauseDialog()) << "a level that is still loading has no pause menu";

    // A second game, because the first one has a gameplay screen open that would receive the key.
    CommandGame reading;
    reading.game.instructions = new CUiRoot(&reading.game);
    EXPECT_TRUE(reading.game.OnChar(8));
    EXPECT_EQ(reading.game.instructions, nullptr);
    EXPECT_TRUE(reading.game.IsQuitRequested())
        << "a failed return to the start menu must not leave a black screen";
}

// Records the back steps the application asks of it.
class CRecordingMenu : public CStartMenuScreen {
public:
    using CStartMenuScreen::CStartMenuScreen;
    // Notes the step without running the real back action.
    void RunBackAction() override { steps.emplace_back("back"); }
    // Passes the command to the general root and skips the start menu's own handler, so the
    // command is recorded but no page is changed by it.
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override {
        steps.push_back(std::to_string(command) + " " + name);
        return CUiRoot::OnCommand(sender, command, name, data, extra);
    }
    Calls steps;
};

TEST(GameKeys, BackKeyOnTheStartMenuClosesADialogOrStepsBack) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    auto* menu = new CRecordingMenu(&game);
    game.startMenu = menu;
    // A sub-page is modal (it takes every tap) but is no dialog: the key steps back from it.
    auto* page = new CUiNode(menu, &game);
    page->SetModal(true);
    EXPECT_TRUE(game.OnChar(8));
    // The back action runs first and the page command follows, so the order of the two entries is
    // part of the check.
    EXPECT_EQ(menu->steps, (Calls{"back", "605 actionBack"}));
    EXPECT_EQ(menu->FindModalChild(), page) << "the recorded switch removes the page, not the key";

    // The about screen sits on the menu as its modal child, as the menu adopts one.
    auto* about = new CGameScreen(&game);
    // Moves the screen from the application to the menu by hand: it is taken off the application
    // first, so that it does not end up as a child of both, and then given its new parent.
    game.RemoveChild(about);
    about->parent = menu;
    ASSERT_TRUE(menu->AddChild(about));
    menu->modalChild = about;
    menu->steps.clear();
    EXPECT_TRUE(game.OnChar(8));
    // The key closed the dialog itself. No back step was recorded, because an open dialog takes
    // the key before the page beneath it.
    EXPECT_EQ(menu->modalChild, nullptr) << "the about screen is gone";
    EXPECT_EQ(menu->children.count, 1) << "only the page is left";
    EXPECT_TRUE(menu->steps.empty());

    // The presence of a button with this name is what tells the main page from a sub-page.
    CButtonDesc exitDesc;
    exitDesc.name = "btnExit";
    Placement placement;
    new CUiButton(menu, nullptr, &exitDesc, &placement);
    // False hands the key back to the caller, and the menu records neither a back action nor a
    // command.
    EXPECT_FALSE(game.OnChar(8)) << "the main page leaves the key to the system";
    EXPECT_TRUE(menu->steps.empty());
    game.CloseAllScreens();
}

TEST(GameRandom, TableDrivenValuesStartAtEntryOne) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    game.InitRandomTable();
    EXPECT_EQ(game.randomReady, 1);
    EXPECT_EQ(game.randomIndex, 0);
    for (int16_t entry : game.randomTable) {
        EXPECT_GE(entry, 0);
        EXPECT_LT(entry, 512);
    }
    // Known entries replace the random ones, so the results below can be worked out by hand.
    game.randomTable[1] = 256;
    game.randomTable[2] = 511;
    game.randomTable[0] = 100;
    game.InitRandomTable();
    EXPECT_EQ(game.randomTable[1], 256) << "the table is filled once";
    // The index moves before the entry is read, so the first value comes from entry 1. The result
    // is entry * range >> 9: 256 * 10 >> 9 = 5.
    EXPECT_EQ(game.Random(10), 5);
    // Entry 2 gives 511 * -3 = -1533. Shifting right by 9 rounds down to -3, where a division by
    // 512 would give -2.
    EXPECT_EQ(game.Random(-3), -3) << "the shift is arithmetic";
    // The next call steps to 127, the last index, and gives 512 * 511 >> 9 = 511. The one after it
    // reads entry 0, which was set to 100.
    game.randomIndex = 126;
    game.randomTable[127] = 511;
    EXPECT_EQ(game.Random(512), 511);
    EXPECT_EQ(game.Random(512), 100) << "index 127 wraps to 0";
}

TEST(GameServices, TheGameAnswersThemAndEveryLookupStaysInsideItsTable) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    CGameServices* services = FindGameServices(&game);
    // The cast gives the address of the services part of the game object, which need not equal the
    // address of the game itself.
    ASSERT_EQ(services, static_cast<CGameServices*>(&game));
    CTestApplication other;
    EXPECT_EQ(FindGameServices(&other), nullptr) << "an application that is not the game's has none";
    EXPECT_EQ(FindGameServices(nullptr), nullptr);

    ASSERT_TRUE(CreateBuildingTypes(game.buildingTypes));
    ASSERT_TRUE(CreateCharacterTypes(game.characterTypes));
    struct Case {
        int32_t index;
        bool building;
        bool character;
    };
    // There are 33 building types and 32 character types, so index 32 is valid for one table and
    // just past the end of the other.
    for (const Case& c : {Case{-1, false, false}, Case{0, true, true}, Case{31, true, true},
                          Case{32, true, false}, Case{33, false, false}}) {
        EXPECT_EQ(services->GetBuildingType(c.index) != nullptr, c.building) << c.index;
        EXPECT_EQ(services->GetCharacterType(c.index) != nullptr, c.character) << c.index;
    }
    EXPECT_EQ(services->GetBuildingType(5), game.buildingTypes[5]);

    game.metrics.hudMetrics[kHudFeedFirstLineGap] = 7;
    EXPECT_EQ(services->GetHudMetric(kHudFeedFirstLineGap), 7);
    // Zero, a negative index and the first index past the end all answer 0.
    for (int32_t index : {0, -1, ScreenMetrics::kHudCount})
        EXPECT_EQ(services->GetHudMetric(index), 0) << index;
    EXPECT_EQ(services->GetScrollMetric(ScreenMetrics::kScrollCount), 0);

    EXPECT_STREQ(services->String(3), " ") << "without the language strings";
    game.language = new CLanguageManager(&game);
    // The text begins with the number of strings. Each entry then has a quote, its number, a bar,
    // its text and a closing bar, so entry 1 is present but empty.
    const char strings[] = "2\n\"0|Wood|\"1||";
    // The length leaves out the terminating zero of the array, which is not part of the file text.
    game.language->ParseStrings(reinterpret_cast<const uint8_t*>(strings), sizeof strings - 1);
    EXPECT_STREQ(services->String(0), "Wood");
    EXPECT_STREQ(services->String(1), "");
    // A number without an entry gives a single space, which keeps it apart from entry 1, whose
    // text really is empty.
    EXPECT_STREQ(services->String(2), " ");
    EXPECT_STREQ(services->String(-1), " ");
}

TEST(GameServices, EffectsOutsideTheTableAndTheViewWithoutAGameplayScreenAreNothing) {
    CommandGame fixture;
    CTheGameGame& game = fixture.game;
    CGameServices& services = game;
    ASSERT_TRUE(game.soundEffects->AcquireByIndex(kSfxPickupGold));
    fixture.sound->calls.clear();
    // The casts give the three values one common type, as the braced list needs. Only the pickup
    // effect, loaded above into slot 0, leaves a call behind.
    for (int32_t effect : {-1, static_cast<int32_t>(kSfxCount), static_cast<int32_t>(kSfxPickupGold)})
        services.PlaySoundEffect(effect);
    EXPECT_EQ(fixture.sound->calls, Calls{"play 0 0"});

    Rect view;
    EXPECT_FALSE(services.GetGameplayView(view));
    EXPECT_EQ(services.GetGameplayScreen(), nullptr);
    game.gameplay = new CGameplayScreen(&game);
    // The arguments are x, y, width and height, so the view starts 20 below the top and is 260
    // high.
    game.gameplay->viewRect.Set(0, 20, 240, 260);
    ASSERT_TRUE(services.GetGameplayView(view));
    EXPECT_EQ(view.y, 20);
    EXPECT_EQ(view.h, 260);
    EXPECT_EQ(services.GetGameplayScreen(), game.gameplay);
}

TEST(GameSlots, SelectionFollowsThePrimaryOrTheActiveSecondaryAndKeepsItsStoredForm) {
    ScenarioSelection selection;
    EXPECT_EQ(selection.ActiveIndex(), 0);
    // With no side level active this writes the primary. The later SetActive(21) follows
    // SelectSecondary and so replaces the side level, leaving the primary at 4.
    selection.SetActive(4);
    EXPECT_EQ(selection.ActiveIndex(), 4);
    EXPECT_EQ(selection.secondary, -1);
    selection.SelectSecondary(20);
    selection.SetActive(21);
    EXPECT_EQ(selection.primary, 4);
    EXPECT_EQ(selection.ActiveIndex(), 21);
    uint8_t bytes[ScenarioSelection::kStoredSize];
    selection.Encode(bytes);
    const uint8_t expected[] = {4, 0, 0, 0, 21, 0, 0, 0, 1, 0, 0, 0, 0x45, 0x9C, 0, 0};
    EXPECT_TRUE(std::equal(bytes, bytes + sizeof bytes, expected));
    ScenarioSelection read;
    read.Decode(bytes);
    EXPECT_EQ(read.ActiveIndex(), 21);
    read.SelectPrimary(9);
    EXPECT_FALSE(read.IsSecondaryActive());
    EXPECT_EQ(read.ActiveIndex(), 9);
    EXPECT_EQ(read.secondary, -1);
    // The ids of slot 3 begin at 10 and rise with the second argument, so 2 gives 12.
    EXPECT_EQ(CTheGameGame::SaveRecordId(3, 0), 10);
    EXPECT_EQ(CTheGameGame::SaveRecordId(3, 2), 12);
}

// Records, when it is deleted, how many building types still exist.
class CTypeReadingScreen : public CUiRoot {
public:
    CTypeReadingScreen(CTheGameGame* game, int32_t& countAtClose) : CUiRoot(game), count(countAtClose) {}
    // Reads the game's table during its own deletion. Had the tables been emptied before the
    // screens closed, the count would come out as 0.
    ~CTypeReadingScreen() override { count = static_cast<CTheGameGame*>(owner)->buildingTypes.count; }
    int32_t& count;
};

TEST(GameShutdown, ScreensCloseBeforeTheTypeTablesGoAndTheOptionsAreSaved) {
    CScratchFolder scratch;
    // -1 can only remain if the screen was never deleted, which keeps that failure apart from a
    // table that was already empty.
    int32_t countAtClose = -1;
    {
        // Lives in an inner block, so the game is destroyed at its closing brace and the checks
        // after it see the finished shutdown.
        auto game = std::make_unique<CTestGame>(scratch);
        ASSERT_TRUE(game->CreateOptions());
        game->options->Reset();
        ASSERT_TRUE(CreateBuildingTypes(game->buildingTypes));
        game->startMenu = new CTypeReadingScreen(game.get(), countAtClose);
    }
    EXPECT_EQ(countAtClose, kBuildingTypeCount);
    // The test never saves the options itself, so a file of the full 216 bytes can only come from
    // the shutdown.
    EXPECT_EQ(ReadWholeFile(scratch.Path("global.opt")).size(), 216u);
}

}  // namespace
