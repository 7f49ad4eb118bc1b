/*
 * Runs the whole start-up of the game over small data sets written to a scratch folder, and once
 * per device over the shipped data. Each test puts a test sound manager in place, loads the global
 * options and then calls Startup, in that order. The error code tells which step ended the
 * start-up, and the members of the game show what the earlier steps had built. The failure cases
 * take one thing away at a time to tie each error code to its step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RecordStoreAccess.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/LanguageManager.h"
#include "game/common/SoundEffectTable.h"
#include "tests/game/app/GameTestSupport.h"
#include "tests/support/TestSound.h"

namespace {

// One screen size with the folders and the pack that belong to it. The display scale is a
// fixed-point factor in 1/256 steps: 102 turns a radius of 100 into 100 * 102 >> 8 = 39, and 205
// turns it into 80.
struct DeviceCase {
    int32_t width;
    int32_t height;
    const char* imageFolder;
    const char* uiFolder;
    const char* devicePack;
    int32_t displayScale;
};

// The start-up data set holds no loader layout, so a start-up that passes every other step ends at the
// loader.
constexpr int32_t kReachedTheLoader = CTheGameGame::kErrorLoader;

class GameStartupTest : public testing::TestWithParam<DeviceCase> {};

TEST_P(GameStartupTest, EveryStepRunsOverTheDataSetOfTheDevice) {
    const DeviceCase& device = GetParam();
    CScratchFolder scratch;
    // The packs must be on disk before the game is created over the same folder and started.
    ASSERT_TRUE(CStartupDataSet(device.imageFolder, device.uiFolder).Write(scratch, device.devicePack));
    CTestGame game(scratch);
    game.soundManager = new CTestSound;
    ASSERT_TRUE(game.LoadGlobalOptions());

    EXPECT_FALSE(game.Startup(device.width, device.height));
    EXPECT_EQ(game.errorCode, kReachedTheLoader);
    EXPECT_TRUE(game.IsQuitRequested());
    // Start-up stops at the loader but leaves the results of the earlier steps in place, so they
    // can be checked one by one. The asserts guard pointers that are read further down.
    ASSERT_NE(game.rotator, nullptr);
    ASSERT_NE(game.mainFont, nullptr);
    ASSERT_NE(game.smallFont, nullptr);
    EXPECT_NE(game.mainFont, game.smallFont);
    EXPECT_NE(game.soundManager, nullptr);
    ASSERT_NE(game.saveStore, nullptr);
    EXPECT_EQ(std::string(game.saveStore->fileName.CStr()), game.folder + "saveresume.dat");
    ASSERT_NE(game.sharedBackground, nullptr);
    EXPECT_EQ(game.sharedBackground->GetWidth(), game.backBuffer->GetWidth());
    EXPECT_EQ(game.sharedBackground->GetHeight(), game.backBuffer->GetHeight());
    // The shared background has the size of the back buffer and no alpha plane.
    EXPECT_EQ(game.sharedBackground->GetAlpha(), nullptr);
    ASSERT_NE(game.spriteBank, nullptr);
    EXPECT_NE(game.spriteBank->Find("cursor"), nullptr);
    ASSERT_NE(game.language, nullptr);
    EXPECT_STREQ(game.language->String(0).CStr(), "Hello");
    EXPECT_STREQ(game.versionText.CStr(), "Version 9");
    EXPECT_STREQ(game.buildDateText.CStr(), "Built today");
    ASSERT_NE(game.soundEffects, nullptr);
    EXPECT_EQ(game.soundEffects->effects.count, kSfxCount);
    EXPECT_EQ(game.metrics.scrollMetrics[kScrollDisplayScale], device.displayScale);

    // Freshly created tables hold the unscaled radii, which serve as the reference for the ones
    // start-up has scaled in the game's own tables.
    COwningArray<BuildingType> buildings;
    CCharacterTypeTable characters;
    ASSERT_TRUE(CreateBuildingTypes(buildings));
    ASSERT_TRUE(CreateCharacterTypes(characters));
    ASSERT_EQ(game.buildingTypes.count, kBuildingTypeCount);
    ASSERT_EQ(game.characterTypes.count, kCharacterTypeCount);
    for (int32_t i = 0; i < kBuildingTypeCount; ++i) {
        // Multiplication comes before the shift, so the product is formed in full and its fraction
        // is dropped only at the end.
        EXPECT_EQ(game.buildingTypes[i]->revealRadius, buildings[i]->revealRadius * device.displayScale >> 8)
            << i;
    }
    for (int32_t i = 0; i < kCharacterTypeCount; ++i) {
        EXPECT_EQ(game.characterTypes[i]->revealRadius,
                  characters[i]->revealRadius * device.displayScale >> 8)
            << i;
    }
}

// The three small screens share one image folder and one device pack and differ in their UI
// folder. The VGA screen has its own of each.
INSTANTIATE_TEST_SUITE_P(Devices, GameStartupTest,
                         testing::Values(DeviceCase{240, 320, "q", "ui_qvga", "_game_qvga.pak", 102},
                                         DeviceCase{240, 240, "q", "ui_240s", "_game_qvga.pak", 102},
                                         DeviceCase{320, 240, "q", "ui_320x240", "_game_qvga.pak", 102},
                                         DeviceCase{480, 640, "v", "ui_vga", "_game_vga.pak", 205}),
                         [](const testing::TestParamInfo<DeviceCase>& param) {
                             // Gives names such as 240x320. Test names may hold only letters,
                             // digits and underscores, and must differ from each other.
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

TEST_P(GameStartupTest, TheShippedDataSetHoldsEverythingStartUpReads) {
    // The data comes from the pack folder, while the scratch folder is passed separately for what
    // the game writes.
    CScratchFolder saves;
    CTestGame game(DV_PACK_DIR, saves);
    game.soundManager = new CTestSound;
    ASSERT_TRUE(game.LoadGlobalOptions());
    EXPECT_TRUE(game.Startup(GetParam().width, GetParam().height));
    EXPECT_EQ(game.errorCode, CApplication::kStartupOk);
    EXPECT_NE(game.loader, nullptr);
    EXPECT_NE(game.smallFont, nullptr);
    EXPECT_GT(game.spriteBank->GetCount(), 0);
}

TEST(GameStartup, EachFailingStepGivesItsError) {
    struct Case {
        const char* what;
        std::vector<std::string> removed;
        bool commonPack;
        bool devicePack;
        int32_t width;
        int32_t code;
    };
    // Each case spoils a single thing. A missing string file is an error of its own, but a missing
    // language list is not: with the strings still there, the start-up goes on to the loader.
    const std::vector<Case> cases = {
        {"an unsupported screen", {}, true, true, 200, CApplication::kErrorScreen},
        {"no common pack", {}, false, true, 240, CApplication::kErrorCommonPack},
        {"no device pack", {}, true, false, 240, CApplication::kErrorDevicePack},
        {"no style sheet", {"ui\\ui_qvga\\dv_styles.txt"}, true, true, 240, CApplication::kErrorStyles},
        {"no main font", {"q\\font_main.jpg"}, true, true, 240, CApplication::kErrorFonts},
        {"no small font", {"q\\font_small.jpg"}, true, true, 240, CApplication::kErrorFonts},
        {"no sprite list", {"ui\\dv_sprites.txt"}, true, true, 240, CTheGameGame::kErrorSpriteLists},
        {"no strings", {"Languages\\ResourceENG.loc"}, true, true, 240, CTheGameGame::kErrorLanguage},
        {"no language list", {"Languages\\LangInfo.def"}, true, true, 240, kReachedTheLoader},
    };
    for (const Case& c : cases) {
        CScratchFolder scratch;
        CStartupDataSet data("q", "ui_qvga");
        for (const std::string& name : c.removed)
            data.Remove(name);
        // Names have to be removed before this call, since it is what writes the packs.
        ASSERT_TRUE(data.Write(scratch, "_game_qvga.pak"));
        // Write creates both packs, so a case that lacks one deletes it afterwards.
        if (!c.commonPack) std::remove(scratch.Path("_game_common.pak").c_str());
        if (!c.devicePack) std::remove(scratch.Path("_game_qvga.pak").c_str());
        CTestGame game(scratch);
        game.soundManager = new CTestSound;
        ASSERT_TRUE(game.LoadGlobalOptions());
        EXPECT_FALSE(game.Startup(c.width, 320)) << c.what;
        EXPECT_EQ(game.errorCode, c.code) << c.what;
        EXPECT_TRUE(game.IsQuitRequested()) << c.what << ": no resume save after a failed start";
    }
}

TEST(GameStartup, WithoutASoundDeviceTheGameStartsSilent) {
    CScratchFolder scratch;
    ASSERT_TRUE(CStartupDataSet("q", "ui_qvga").Write(scratch, "_game_qvga.pak"));
    CTestGame game(scratch);
    auto* sound = new CTestSound;
    // Makes the manager's Init fail. Start-up then carries on without sound and ends at the same
    // loader step as a run with sound.
    sound->initResult = false;
    game.soundManager = sound;
    ASSERT_TRUE(game.LoadGlobalOptions());
    EXPECT_FALSE(game.Startup(240, 320));
    EXPECT_EQ(game.errorCode, kReachedTheLoader);
    EXPECT_EQ(game.soundManager, nullptr);
    ASSERT_NE(game.soundEffects, nullptr);
    // Acquiring still succeeds without a manager, so callers need no special case for a silent
    // game. Playing answers -1, meaning no channel.
    EXPECT_TRUE(game.soundEffects->AcquireByIndex(kSfxNewTask));
    EXPECT_EQ(game.soundEffects->Play(kSfxNewTask), -1);
}

}  // namespace
