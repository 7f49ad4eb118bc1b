#include "engine/platform/HostSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

TEST(HostSettingsTest, AcceptsOnlyTheSupportedScreens) {
    struct Case {
        const char* text;
        bool accepted;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"240x320", true, 240, 320}, {"240x240", true, 240, 240}, {"320x240", true, 320, 240},
        {"480x640", true, 480, 640}, {"640x480", true, 640, 480}, {"176x220", false, 1, 1},
        {"240x320 ", false, 1, 1},   {"", false, 1, 1},           {"240X320", false, 1, 1},
    };
    for (const Case& c : cases) {
        int32_t width = 1;
        int32_t height = 1;
        EXPECT_EQ(CHostSettings::ParseScreen(c.text, width, height), c.accepted) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(HostSettingsTest, ParsesKeyValueLines) {
    CHostSettings settings;
    const char text[] = "# comment\n  screen =  320x240 \r\nsave_folder=/tmp/saves\nunknown = 1\nscreen = 100x100\n";
    settings.Parse(text, static_cast<int32_t>(std::strlen(text)));
    EXPECT_EQ(settings.screenWidth, 320);
    EXPECT_EQ(settings.screenHeight, 240);
    EXPECT_STREQ(settings.saveFolder.CStr(), "/tmp/saves/");
}

TEST(HostSettingsTest, SkipsOverLongLinesAndRelativeFolders) {
    CHostSettings settings;
    std::string text = "save_folder = relative\nscreen = 480x640" + std::string(2000, ' ') + "\nscreen = 240x240";
    settings.Parse(text.data(), static_cast<int32_t>(text.size()));
    EXPECT_TRUE(settings.saveFolder.IsEmpty());
    EXPECT_EQ(settings.screenWidth, 240);
    EXPECT_EQ(settings.screenHeight, 240);
}

class HostSettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("dv_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config" / "dustvale");
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        unsetenv("DUSTVALE_SCREEN");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void WriteSettings(const char* text) { std::ofstream(root / "config" / "dustvale" / "settings.ini") << text; }

    std::filesystem::path root;
};

TEST_F(HostSettingsFolderTest, DefaultsToTheUserDataFolderAndCreatesIt) {
    CHostSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.screenWidth, 240);
    EXPECT_EQ(settings.screenHeight, 320);
    EXPECT_EQ(std::string(settings.saveFolder.CStr()), (root / "data" / "dustvale").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(root / "data" / "dustvale"));
    EXPECT_EQ(std::string(settings.lockPath.CStr()), (root / "run" / "dustvale.lock").string());
}

TEST_F(HostSettingsFolderTest, ReadsTheFileAndTheEnvironmentOverridesTheScreen) {
    const std::string saves = (root / "my saves").string();
    WriteSettings(("screen = 640x480\nsave_folder = " + saves + "\n").c_str());
    CHostSettings fromFile;
    ASSERT_TRUE(fromFile.Load());
    EXPECT_EQ(fromFile.screenWidth, 640);
    EXPECT_EQ(std::string(fromFile.saveFolder.CStr()), saves + "/");
    EXPECT_TRUE(std::filesystem::is_directory(saves));

    setenv("DUSTVALE_SCREEN", "240x240", 1);
    CHostSettings overridden;
    ASSERT_TRUE(overridden.Load());
    EXPECT_EQ(overridden.screenWidth, 240);
    EXPECT_EQ(overridden.screenHeight, 240);
}

TEST_F(HostSettingsFolderTest, WithoutARuntimeFolderTheLockLivesInTheDataFolder) {
    unsetenv("XDG_RUNTIME_DIR");
    WriteSettings(("save_folder = " + (root / "saves").string()).c_str());
    CHostSettings settings;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(std::string(settings.lockPath.CStr()), (root / "data" / "dustvale" / "dustvale.lock").string());
    EXPECT_TRUE(std::filesystem::is_directory(root / "data" / "dustvale"));
}

TEST_F(HostSettingsFolderTest, FailsWhenTheSaveFolderCannotBeMade) {
    std::ofstream(root / "blocker") << "a file, not a folder";
    WriteSettings(("save_folder = " + (root / "blocker" / "saves").string()).c_str());
    CHostSettings settings;
    EXPECT_FALSE(settings.Load());
    EXPECT_FALSE(settings.failure.IsEmpty());
}

}  // namespace
