/*
 * Checks how CHostSettings finds its screen size and save folder. ParseScreen and Parse are tested
 * on plain text; Load is tested on real files below a temporary root, with the XDG variables
 * pointing there. Load combines defaults, settings.ini and the screen variable, then creates the
 * save folder and names the lock inside it. Problems that still allow a start go to warnings,
 * while those that make Load return false go to failure.
 */
#include "engine/platform/HostSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// The second field names the configuration folder, the data folder and the lock file; the third is
// the environment variable that overrides the screen.
constexpr ProgramIdentity kTestProgram{"Settings Test", "dv-settings-test", "DV_TEST_SCREEN", nullptr};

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
        // Starting from 1 shows that a refused text leaves both outputs untouched. The match is
        // exact, so a trailing space or a capital X is enough to refuse.
        int32_t width = 1;
        int32_t height = 1;
        EXPECT_EQ(CHostSettings::ParseScreen(c.text, width, height), c.accepted) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(HostSettingsTest, ParsesKeyValueLines) {
    CHostSettings settings;
    // Blanks and the carriage return around a value are trimmed, and an unknown key passes without
    // a warning. The second screen is not supported, so it adds a warning and the earlier 320x240
    // stands. The folder gains a closing slash.
    const char text[] =
        "# comment\n  screen =  320x240 \r\nsave_folder=/tmp/saves\nunknown = 1\nscreen = 100x100\n";
    settings.Parse(text, static_cast<int32_t>(std::strlen(text)));
    EXPECT_EQ(settings.screenWidth, 320);
    EXPECT_EQ(settings.screenHeight, 240);
    EXPECT_STREQ(settings.saveFolder.CStr(), "/tmp/saves/");
    EXPECT_STREQ(
        settings.warnings.CStr(),
        "The screen \"100x100\" of settings.ini is not one of 240x320, 240x240, 320x240, 480x640 and "
        "640x480; the screen stays 320x240.\n");
}

TEST(HostSettingsTest, SkipsOverLongLinesAndRelativeFolders) {
    CHostSettings settings;
    std::string text =
        "save_folder = relative\nscreen = 480x640" + std::string(2000, ' ') + "\nscreen = 240x240";
    settings.Parse(text.data(), static_cast<int32_t>(text.size()));
    EXPECT_TRUE(settings.saveFolder.IsEmpty());
    EXPECT_EQ(settings.screenWidth, 240);
    EXPECT_EQ(settings.screenHeight, 240);
    EXPECT_STREQ(settings.warnings.CStr(),
                 "The save folder \"relative\" of settings.ini is not a full path; it was not used.\n");
}

// Gives each test a folder tree of its own, named after the test and the process. The
// configuration folder is made here but the data folder is not, so tests can tell whether Load
// created it.
class HostSettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() /
            ("dv_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config" / "dv-settings-test");
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        // The environment outlives a test, so an override set by an earlier one would otherwise
        // leak into the next.
        unsetenv("DV_TEST_SCREEN");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void WriteSettings(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it. An earlier file is replaced.
        std::ofstream(root / "config" / "dv-settings-test" / "settings.ini") << text;
    }

    std::filesystem::path root;
};

TEST_F(HostSettingsFolderTest, DefaultsToTheUserDataFolderAndCreatesIt) {
    CHostSettings settings(kTestProgram);
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.screenWidth, 240);
    EXPECT_EQ(settings.screenHeight, 320);
    EXPECT_EQ(std::string(settings.saveFolder.CStr()), (root / "data" / "dv-settings-test").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(root / "data" / "dv-settings-test"));
    EXPECT_TRUE(settings.warnings.IsEmpty());
}

TEST_F(HostSettingsFolderTest, ReadsTheFileAndTheEnvironmentOverridesTheScreen) {
    // The space in the folder name checks that a value runs to the end of its line.
    const std::string saves = (root / "my saves").string();
    WriteSettings("screen = 640x480\nsave_folder = " + saves + "\n");
    CHostSettings fromFile(kTestProgram);
    ASSERT_TRUE(fromFile.Load());
    EXPECT_EQ(fromFile.screenWidth, 640);
    EXPECT_EQ(std::string(fromFile.saveFolder.CStr()), saves + "/");
    EXPECT_TRUE(std::filesystem::is_directory(saves));

    setenv("DV_TEST_SCREEN", "240x240", 1);
    CHostSettings overridden(kTestProgram);
    ASSERT_TRUE(overridden.Load());
    EXPECT_EQ(overridden.screenWidth, 240);
    EXPECT_EQ(overridden.screenHeight, 240);

    // A screen that is not supported falls back to the file's 640x480, not to the default 240x320,
    // and the warning names the variable it came from.
    setenv("DV_TEST_SCREEN", "800x600", 1);
    CHostSettings unsupported(kTestProgram);
    ASSERT_TRUE(unsupported.Load());
    EXPECT_EQ(unsupported.screenWidth, 640) << "the file's screen stands";
    EXPECT_NE(std::string(unsupported.warnings.CStr()).find("\"800x600\" of DV_TEST_SCREEN"),
              std::string::npos);
    EXPECT_NE(std::string(unsupported.warnings.CStr()).find("stays 640x480"), std::string::npos);
}

// Copies with different runtime folders (two logins, say) share one save folder: the lock guards that folder.
TEST_F(HostSettingsFolderTest, TheLockLivesInTheSaveFolderWhateverTheRuntimeFolder) {
    const std::string saves = (root / "saves").string();
    WriteSettings("save_folder = " + saves);
    CHostSettings first(kTestProgram);
    ASSERT_TRUE(first.Load());
    setenv("XDG_RUNTIME_DIR", (root / "other run").c_str(), 1);
    CHostSettings second(kTestProgram);
    ASSERT_TRUE(second.Load());
    // The third copy has no runtime folder at all and must still arrive at the same lock.
    unsetenv("XDG_RUNTIME_DIR");
    CHostSettings third(kTestProgram);
    ASSERT_TRUE(third.Load());
    for (const CHostSettings* settings : {&first, &second, &third}) {
        EXPECT_EQ(std::string(settings->lockPath.CStr()), saves + "/dv-settings-test.lock");
    }
}

// Only lines read whole count: a file over the limit loses the line the limit cuts, not just its end.
TEST_F(HostSettingsFolderTest, ALineCutByTheSizeLimitIsNotApplied) {
    const std::string saves = (root / "saves").string();
    // The limit falls just after "/cut", so the cut line would name a folder of its own.
    const std::string folderLine = "save_folder = " + saves + "/cut-here\n";
    const size_t beforeCut = folderLine.find("-here");
    std::string text = "screen = 320x240\n# ";
    // Fills up with a comment line so that this text plus the first beforeCut characters of
    // folderLine make exactly MaxFileSize. The 1 taken off is the newline added at the end.
    text += std::string(CHostSettings::MaxFileSize - beforeCut - text.size() - 1, '.') + "\n";
    ASSERT_EQ(text.size() + beforeCut, static_cast<size_t>(CHostSettings::MaxFileSize));
    WriteSettings(text + folderLine + "screen = 480x640\n");
    CHostSettings settings(kTestProgram);
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.screenWidth, 320) << "the lines before the cut apply";
    EXPECT_EQ(std::string(settings.saveFolder.CStr()), (root / "data" / "dv-settings-test").string() + "/");
    // Neither the whole name nor the cut one may have led to a folder being made.
    EXPECT_FALSE(std::filesystem::exists(root / "saves"));

    // A file of exactly the limit is read whole, its last line included.
    std::string exact = "save_folder = " + saves + "\n# ";
    // The 17 is the newline plus the 16 characters of "screen = 240x240". No newline ends that
    // last line, yet it counts because the file stops there by itself.
    exact += std::string(CHostSettings::MaxFileSize - exact.size() - 17, '.') + "\nscreen = 240x240";
    ASSERT_EQ(exact.size(), static_cast<size_t>(CHostSettings::MaxFileSize));
    WriteSettings(exact);
    CHostSettings whole(kTestProgram);
    ASSERT_TRUE(whole.Load());
    EXPECT_EQ(whole.screenWidth, 240);
    EXPECT_EQ(whole.screenHeight, 240);
    EXPECT_EQ(std::string(whole.saveFolder.CStr()), saves + "/");
}

// Something other than a file under the settings' name (a pipe no one writes to, a folder) is passed over
// with a word to the player, and the start goes on with the defaults.
TEST_F(HostSettingsFolderTest, OnlyARegularSettingsFileIsRead) {
    const std::filesystem::path path = root / "config" / "dv-settings-test" / "settings.ini";
    for (bool pipe : {true, false}) {
        // Both rounds share one root, so the pipe has to go before a folder can take its name.
        std::filesystem::remove_all(path);
        if (pipe) {
            // Opening a pipe for reading normally blocks until someone opens it for writing, so a
            // plain open here would hang the start.
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        CHostSettings settings(kTestProgram);
        ASSERT_TRUE(settings.Load()) << pipe;
        EXPECT_EQ(settings.screenWidth, 240);
        EXPECT_EQ(settings.screenHeight, 320);
        EXPECT_NE(std::string(settings.warnings.CStr()).find("is not a regular file"), std::string::npos)
            << pipe;
    }
}

TEST_F(HostSettingsFolderTest, FailsWhenTheSaveFolderCannotBeMade) {
    // A regular file in the middle of the path makes creating the folder below it fail, whatever
    // rights the test runs with.
    std::ofstream(root / "blocker") << "a file, not a folder";
    WriteSettings("save_folder = " + (root / "blocker" / "saves").string());
    CHostSettings settings(kTestProgram);
    EXPECT_FALSE(settings.Load());
    EXPECT_FALSE(settings.failure.IsEmpty());
}

// The program separates folders by backslashes inside, so such a folder would be made but never saved to.
TEST_F(HostSettingsFolderTest, RefusesASaveFolderWithABackslash) {
    // On this platform a backslash is an ordinary character in a file name, so the system itself
    // would accept this folder.
    const std::string saves = (root / "my\\saves").string();
    WriteSettings("save_folder = " + saves);
    CHostSettings settings(kTestProgram);
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(std::string(settings.failure.CStr()),
              "The save folder " + saves + "/ cannot be used: its name holds a backslash");
    EXPECT_FALSE(std::filesystem::exists(saves));
    // The refusal comes before any lock is named, so a caller must not go on to use lockPath after
    // a failed Load.
    EXPECT_TRUE(settings.lockPath.IsEmpty());
}

TEST_F(HostSettingsFolderTest, AProgramWithoutAFolderNameLoadsNothing) {
    // Built without a ProgramIdentity, so there is no name for a folder; Load must stop before it
    // creates anything under the data root.
    CHostSettings settings;
    EXPECT_FALSE(settings.Load());
    EXPECT_FALSE(settings.failure.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(root / "data"));
}

}  // namespace
