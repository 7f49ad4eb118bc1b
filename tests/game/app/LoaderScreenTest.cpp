/*
 * Runs the loading screen over the shipped packs and checks its steps, progress bar, tips, logos
 * and failures. The fixture starts the game with a fake sound manager and stops before the
 * loader's first step. Tests then advance whole application frames, or update the screen's base
 * class alone when loading must stand still. The last tests compare the loader's names with the
 * front-end catalogue and try the tip index without a game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/ImageResourceList.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiText.h"
#include "game/app/GameOptions.h"
#include "game/app/LoaderScreen.h"
#include "game/app/LoaderTips.h"
#include "game/app/PropImages.h"
#include "game/common/SoundEffectTable.h"
#include "tests/game/app/GameTestSupport.h"
#include "tests/support/TestSound.h"

namespace {

// The game started from the shipped packs, with the loader open and nothing loaded by it yet.
class LoaderFixture {
public:
    // The order matters: the fake sound manager is in place before anything loads, and the tip
    // index is set after the options are loaded but before Startup, because the loader picks its
    // tip as it opens.
    LoaderFixture(int32_t width, int32_t height, uint8_t tipIndex = 0) : game(DV_PACK_DIR, saves) {
        sound = new CTestSound;
        game.soundManager = sound;
        started = game.LoadGlobalOptions();
        game.GetGameOptions()->tipIndex = tipIndex;
        started = started && game.Startup(width, height);
        loader = dynamic_cast<CLoaderScreen*>(game.loader);
    }

    // One frame of the application: its screen switches and the focused screen's update.
    void Frame() { game.Update(); }

    // Frames until the loader has done its last step or the game asks to quit.
    void RunLoader() {
        // The cap keeps a stuck loader from hanging the test. A full run on a 240x320 screen takes
        // 92 frames: one that loads nothing, 90 counted steps and the done step.
        for (int32_t frame = 0; frame < 200 && !loader->done && !game.quitRequested; ++frame)
            Frame();
    }

    // Declared before the game, so the folder exists when the game is built and outlives it when
    // the fixture is destroyed.
    CScratchFolder saves;
    CTestGame game;
    // The same object as game.soundManager, kept under its own type so that tests can read its
    // calls and set its results.
    CTestSound* sound = nullptr;
    bool started = false;
    // Null if start-up left no loader open. It does not follow game.loader, so compare the two
    // before relying on it after a frame that may close the screen.
    CLoaderScreen* loader = nullptr;
};

// A screen size with what the loader should do on it: how many images it preloads, and whether the
// sprite bank holds "dlgTasks" afterwards.
struct LoaderDevice {
    int32_t width;
    int32_t height;
    int32_t preloads;
    bool keepsTasksFrame;
};

class LoaderStepsTest : public testing::TestWithParam<LoaderDevice> {};

TEST_P(LoaderStepsTest, OneStepPerFrameBehindTheBarThenTheStartMenuIsAskedFor) {
    const LoaderDevice& device = GetParam();
    LoaderFixture fixture(device.width, device.height);
    ASSERT_TRUE(fixture.started);
    CLoaderScreen* loader = fixture.loader;
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->progressBar, nullptr);
    CTheGameGame& game = fixture.game;
    EXPECT_FALSE(game.frameLimiter) << "the loader runs as fast as it can";
    ASSERT_EQ(loader->preloadNames.count, device.preloads);
    // Besides one step per preload there are 24 others, so 240x320 gives 66 + 24 = 90 and 240x240
    // gives 91.
    const int32_t steps = device.preloads + 24;
    ASSERT_EQ(loader->StepCount(), steps) << "the bar counts every step but the done step";

    fixture.Frame();
    EXPECT_EQ(loader->step, 0) << "the first frame loads nothing";
    EXPECT_EQ(loader->progressBar->progress, 0);

    std::vector<int32_t> shown;
    // The loop runs one frame more than the bar counts, because the done step is left out of
    // StepCount. After frame n the step counter reads n.
    for (int32_t frame = 1; frame <= steps + 1; ++frame) {
        fixture.Frame();
        ASSERT_EQ(game.loader, loader);
        ASSERT_FALSE(game.quitRequested) << "step " << frame - 1;
        EXPECT_EQ(loader->step, frame);
        shown.push_back(loader->progressBar->progress);
        EXPECT_EQ(loader->done, frame == steps + 1);
    }
    // The bar spreads 254 over the counted steps in whole numbers, so the first of 90 steps shows
    // 254 / 90 = 2. The last 2 units are left for the done step.
    EXPECT_EQ(shown.front(), 254 / steps);
    EXPECT_EQ(shown[steps - 1], 254) << "the last effect";
    EXPECT_EQ(shown.back(), 256) << "the done step fills the bar";

    EXPECT_EQ(game.musicLoaded, 1);
    const std::string music = "loadMusic " + fixture.game.folder + "Sounds\\dustvale.s3m";
    EXPECT_NE(std::find(fixture.sound->calls.begin(), fixture.sound->calls.end(), music),
              fixture.sound->calls.end());
    EXPECT_EQ(game.randomReady, 1);
    for (const PropImage& prop : kPropImages)
        EXPECT_NE(game.spriteBank->Find(prop.name), nullptr) << prop.name;
    for (const char* list : {"terrain_grass", "bld_hud_employ", "map_stage_cc"})
        EXPECT_NE(game.spriteBank->Find(list), nullptr) << list << " comes from the further image lists";
    EXPECT_EQ(game.spriteBank->Find("dlgTasks") != nullptr, device.keepsTasksFrame);
    // Finding the image is not enough: without a reference held by the loader's run, nothing would
    // show that the preload was kept.
    for (const CHeapString* name : loader->preloadNames) {
        const CImageResource* image = game.spriteBank->Find(name->CStr());
        ASSERT_NE(image, nullptr) << name->CStr();
        EXPECT_GE(image->refCount, 1) << name->CStr() << " stays held for the run";
    }
    for (const SoundEffect* effect : game.soundEffects->effects)
        EXPECT_EQ(effect->useCount, 1) << effect->name.CStr();

    // The switch happens one frame after the done step. The local loader pointer must not be used
    // from here on.
    fixture.Frame();
    EXPECT_TRUE(game.frameLimiter) << "the limiter is back on before the switch";
    EXPECT_EQ(game.loader, nullptr) << "event 1001 closed the loader";
}

INSTANTIATE_TEST_SUITE_P(Devices, LoaderStepsTest,
                         testing::Values(LoaderDevice{240, 240, 67, true}, LoaderDevice{240, 320, 66, false},
                                         LoaderDevice{480, 640, 66, false}),
                         [](const testing::TestParamInfo<LoaderDevice>& param) {
                             // Test name suffixes may hold just letters, digits and underscores,
                             // hence "240x320".
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

TEST(LoaderScreen, TheStoredTipIsShownAndTheNextOneStored) {
    struct Case {
        uint8_t stored;
        const char* shown;
        uint8_t next;
    };
    // Index 72 is the last tip, so the next stored index wraps to 0. Index 200 lies outside the
    // table: no tip is shown, and the stored index still returns to 0.
    const Case cases[] = {
        {0, "TIP: Visit Trading Posts to exchange one kind of resource for another.", 1},
        {72, "TIP: Enemy characters show up on your minimap.", 0},
        {200, nullptr, 0},
    };
    for (const Case& c : cases) {
        LoaderFixture fixture(240, 320, c.stored);
        ASSERT_TRUE(fixture.started) << int{c.stored};
        auto* tip = dynamic_cast<CUiText*>(fixture.loader->FindElement("txtTip"));
        ASSERT_NE(tip, nullptr);
        if (c.shown != nullptr) {
            EXPECT_STREQ(tip->caption.CStr(), c.shown);
        } else {
            // A std::string cannot be built from a null pointer, so a null caption is turned into
            // an empty one. Null, empty and all-space captions count alike as no tip.
            const std::string caption = tip->caption.CStr() != nullptr ? tip->caption.CStr() : "";
            EXPECT_EQ(caption.find_first_not_of(' '), std::string::npos) << "index 200 shows no tip";
        }
        // No frame has run yet: the next index is stored as the loader opens, not when it
        // finishes.
        EXPECT_EQ(fixture.game.GetGameOptions()->tipIndex, c.next) << int{c.stored};
    }
}

TEST(LoaderScreen, TheLogosFadeInAndOutOneAfterAnother) {
    LoaderFixture fixture(240, 320);
    ASSERT_TRUE(fixture.started);
    CLoaderScreen* loader = fixture.loader;
    const char* const logos[] = {"imgLogoBrindle_BIG", "imgLogoPelmora_BIG", "img_LogoTorvane_BIG"};
    // 0.2 s in (7 frames), then a second shown; the next pair starts 1.1 s after the one before.
    auto alphaAt = [&](const char* name) {
        // -1 stands for an element that is gone, which differs from 0, one that is present but
        // fully transparent.
        CUiElement* element = loader->FindElement(name);
        return element != nullptr ? element->GetAlpha() : -1;
    };
    for (const char* logo : logos)
        EXPECT_EQ(alphaAt(logo), 0) << logo << " starts unseen";
    // The qualified call goes past the loader's own Update, so the logos animate while no loading
    // step runs. At 7 frames to 0.2 s, 20 frames are about 0.6 s: the first logo is fully shown
    // and the second, due at 1.1 s, has not begun.
    for (int32_t frame = 0; frame < 20; ++frame)
        loader->CGameScreen::Update();
    EXPECT_EQ(alphaAt(logos[0]), CUiElement::kOpaque);
    EXPECT_EQ(alphaAt(logos[1]), 0);
    // Frame 50 is about 1.5 s in, when the first logo has gone, the second is fully shown and the
    // third waits for 2.2 s.
    for (int32_t frame = 20; frame < 50; ++frame)
        loader->CGameScreen::Update();
    EXPECT_EQ(alphaAt(logos[0]), -1) << "faded out after its second and removed";
    EXPECT_EQ(alphaAt(logos[1]), CUiElement::kOpaque);
    EXPECT_EQ(alphaAt(logos[2]), 0);
    for (int32_t frame = 50; frame < 130; ++frame)
        loader->CGameScreen::Update();
    for (const char* logo : logos)
        EXPECT_EQ(alphaAt(logo), -1) << logo;
    EXPECT_NE(loader->FindElement("prg_LOAD_OBJECTS"), nullptr);
}

TEST(LoaderScreen, AFailedStepQuitsWithCode1AndASilentDeviceDoesNot) {
    struct Case {
        const char* what;
        int32_t musicResult;
        bool noSoundDevice;
        const char* removedPreload;
        // -1: the loader finishes.
        int32_t failingStep;
    };
    // Three steps come before the preloads, so a preload's step is 3 plus its place in the list.
    // "bld_hud_employ" is the last of 66, at place 65, and fails in step 68. Music is loaded in
    // step 0.
    const Case cases[] = {
        {"a missing music module", -1, false, nullptr, 0},
        {"a missing preload", 0, false, "terrain_water", 3 + 11},
        {"a missing last preload", 0, false, "bld_hud_employ", 3 + 65},
        {"no sound device", -1, true, nullptr, -1},
    };
    for (const Case& c : cases) {
        LoaderFixture fixture(240, 320);
        ASSERT_TRUE(fixture.started) << c.what;
        fixture.sound->loadMusicResult = c.musicResult;
        if (c.noSoundDevice) {
            // The fake's result was set above while it still existed; after this, fixture.sound
            // points at a deleted object.
            delete fixture.game.soundManager;
            fixture.game.soundManager = nullptr;
        }
        if (c.removedPreload != nullptr) {
            // The entry comes with the image lists of step 1.
            for (int32_t frame = 0; frame < 3; ++frame)
                fixture.Frame();
            // Three frames make two steps, as the first frame loads nothing. The image lists are
            // now in the bank and the preloads have not begun, so this is the time to take an
            // entry out.
            ASSERT_EQ(fixture.loader->step, 2);
            fixture.game.spriteBank->Remove(c.removedPreload);
        }
        fixture.RunLoader();
        // RunLoader stops at the done step, before the frame that would close the screen, so the
        // loader can still be read in every case.
        ASSERT_EQ(fixture.game.loader, fixture.loader) << c.what;
        if (c.failingStep < 0) {
            EXPECT_FALSE(fixture.game.quitRequested) << c.what;
            EXPECT_TRUE(fixture.loader->done) << c.what;
            EXPECT_EQ(fixture.game.musicLoaded, 0) << c.what;
            continue;
        }
        EXPECT_TRUE(fixture.game.IsQuitRequested()) << c.what;
        // The counter has already moved past the step that failed: a failure in step 0 leaves it
        // at 1, one in step 68 at 69.
        EXPECT_EQ(fixture.loader->step, c.failingStep + 1)
            << c.what << ": nothing runs after the failed step";
        EXPECT_FALSE(fixture.loader->done) << c.what;
    }
}

// The data-set tests load what the front-end catalogue names; the loader's names must all be there.
TEST(LoaderScreen, ThePropSheetsAndPreloadsAreThoseOfTheFrontEndCatalogue) {
    std::ifstream in(DV_FRONT_END_FILES);
    ASSERT_TRUE(in.good());
    std::vector<std::string> props;
    std::vector<std::string> sprites;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        // The first word gives the kind. What follows keeps its leading space, which is why the
        // strings compared below start with one.
        words >> kind;
        std::string rest;
        std::getline(words, rest);
        if (kind == "prop") props.push_back(rest);
        // A sprite line ends in one more field, which is cut off at the last space to leave the
        // name.
        if (kind == "sprite") sprites.push_back(rest.substr(0, rest.rfind(' ')));
    }
    ASSERT_EQ(props.size(), static_cast<size_t>(kPropImageCount));
    // Props are compared place by place, so their order in the catalogue must match the table as
    // well. The size check above keeps the index in range.
    for (int32_t i = 0; i < kPropImageCount; ++i) {
        const PropImage& prop = kPropImages[i];
        std::string expected = std::string(" ") + prop.name + " " + prop.file;
        if (prop.alpha != nullptr) expected += std::string(" ") + prop.alpha;
        EXPECT_EQ(props[i], expected) << i;
    }
    // Of the screen sizes tried in the step test, this one has the longest preload list, 67 names.
    LoaderFixture fixture(240, 240);
    ASSERT_TRUE(fixture.started);
    for (const CHeapString* name : fixture.loader->preloadNames)
        EXPECT_NE(std::find(sprites.begin(), sprites.end(), std::string(" ") + name->CStr()), sprites.end())
            << name->CStr();
}

TEST(LoaderTips, EveryIndexHasOneTipAndTheIndexWraps) {
    for (int32_t index = 0; index < kLoaderTipCount; ++index) {
        const char* tip = GetTipText(index);
        ASSERT_NE(tip, nullptr) << index;
        EXPECT_GT(std::string(tip).size(), 6u) << index;
    }
    EXPECT_EQ(GetTipText(-1), nullptr);
    EXPECT_EQ(GetTipText(kLoaderTipCount), nullptr);
    CGameOptions options;
    // Walks over the end of the table: 71 becomes 72, the last tip, and 72 becomes 0. An index
    // already out of range, such as 255, also goes back to 0.
    options.tipIndex = 71;
    AdvanceTipIndex(options);
    EXPECT_EQ(options.tipIndex, 72);
    AdvanceTipIndex(options);
    EXPECT_EQ(options.tipIndex, 0);
    options.tipIndex = 255;
    AdvanceTipIndex(options);
    EXPECT_EQ(options.tipIndex, 0);
}

}  // namespace
