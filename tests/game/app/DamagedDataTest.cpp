/*
 * Runs the game over copies of its data packs with one chosen fault in them, and checks what the
 * player is told. A case names the pack, the kind of damage and the expected message; CopyPacks
 * writes both packs to a scratch folder, and the game then starts from there. Damage met during
 * the start must end the run, while damage to a page opened later must leave the start menu in
 * place.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/AudioDevice.h"
#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "engine/ui/UiRoot.h"
#include "tests/engine/core/FaultyFiles.h"
#include "tests/game/app/GameTestSupport.h"

namespace {

// Opens with success but drops the pull function, so the sound code starts as usual and no samples
// are asked for.
class CSilentDevice : public CAudioDevice {
public:
    bool Open(int32_t /*rate*/, AudioPullFunction /*pull*/, void* /*context*/) override { return true; }
    void Pause() override {}
    void Resume() override {}
    void Close() override {}
};

// Reads two bytes, low byte first: 0x50, 0x4B gives 0x4B50. The caller keeps at + 1 inside the
// vector.
uint32_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at] | (b[at + 1] << 8));
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// Changes one byte in the middle of the entry's data, as a bad sector or a bad copy would.
bool ChangeOneByteOf(std::vector<uint8_t>& pack, const std::string& entry) {
    // Walks the pack byte by byte for a ZIP local file header: the signature, then the name length
    // at 26 and the name itself at 30. The loop bound leaves room for the fixed 30 bytes and the
    // name, so these reads stay inside the pack.
    for (size_t at = 0; at + 30 + entry.size() <= pack.size(); ++at) {
        if (U32(pack, at) != 0x04034B50 || U16(pack, at + 26) != entry.size() ||
            std::string(pack.begin() + static_cast<std::ptrdiff_t>(at + 30),
                        pack.begin() + static_cast<std::ptrdiff_t>(at + 30 + entry.size())) != entry) {
            continue;
        }
        // The data starts after the name and the extra field, whose length is at 28.
        const size_t data = at + 30 + entry.size() + U16(pack, at + 28);
        // The compressed size at 18 gives the middle of the data. XOR with a value other than zero
        // is sure to change the byte, whatever it was.
        pack[data + U32(pack, at + 18) / 2] ^= 0x55;
        return true;
    }
    // An entry that is not found makes CopyPacks fail, so a renamed file stops the test instead of
    // letting it run on undamaged data.
    return false;
}

enum class Damage { None, Missing, Empty, CutShort, OneByte };

// The entry name is read for OneByte damage alone; the other kinds act on the pack as a whole.
struct Case {
    const char* what;
    const char* pack;
    Damage damage;
    const char* entry;
    // Part of the message the player is shown; null for a start that must go through.
    const char* message;
};

const char kCommonPack[] = "_game_common.pak";
const char kDevicePack[] = "_game_qvga.pak";

// The shipped packs of a 240 x 320 screen, with the case's damage done to one of them.
bool CopyPacks(const CScratchFolder& program, const Case& c) {
    for (const char* name : {kCommonPack, kDevicePack}) {
        std::vector<uint8_t> bytes = ReadWholeFile(std::string(DV_PACK_DIR) + "/" + name);
        if (bytes.empty()) return false;
        if (std::string(name) == c.pack) {
            // Skipping the write leaves the file absent, and the copy still counts as done. Empty
            // damage differs: there a file of no bytes is written.
            if (c.damage == Damage::Missing) continue;
            if (c.damage == Damage::Empty) bytes.clear();
            if (c.damage == Damage::CutShort) bytes.resize(bytes.size() / 2);
            if (c.damage == Damage::OneByte && !ChangeOneByteOf(bytes, c.entry)) return false;
        }
        if (!WriteWholeFile(program.Path(name), bytes)) return false;
    }
    return true;
}

// The whole program on the headless host over a copy of the shipped packs, one of them damaged: the run must
// end with a failing quit code and say why, in a message box and on standard error.
TEST(DamagedData, APackThatIsMissingOrDamagedEndsTheRunWithItsMessage) {
    const char* common = kCommonPack;
    const char* device = kDevicePack;
    const char* damagedPack = "a data pack is missing or damaged";
    const Case cases[] = {
        {"nothing damaged", common, Damage::None, "", nullptr},
        {"the common pack missing", common, Damage::Missing, "",
         "the common data pack is missing or damaged"},
        {"the common pack empty", common, Damage::Empty, "", "the common data pack is missing or damaged"},
        {"the common pack cut short", common, Damage::CutShort, "",
         "the common data pack is missing or damaged"},
        {"the device pack missing", device, Damage::Missing, "",
         "the device data pack is missing or damaged"},
        {"the device pack cut short", device, Damage::CutShort, "",
         "the device data pack is missing or damaged"},
        {"the module", common, Damage::OneByte, "Sounds\\dustvale.s3m", damagedPack},
        {"an effect", common, Damage::OneByte, "Sounds\\newtask.ogg", damagedPack},
        {"a terrain sheet", device, Damage::OneByte, "q\\terrain\\terrain_dirt.png", damagedPack},
        {"the sprite list", common, Damage::OneByte, "ui\\dv_sprites.txt",
         "the sprite lists could not be read"},
        {"the language strings", common, Damage::OneByte, "Languages\\ResourceENG.loc",
         "the language strings could not be read"},
        {"the layout", device, Damage::OneByte, "ui\\ui_qvga\\ui_all_p.txt",
         "the loading screen could not be read"},
        {"the style sheet", device, Damage::OneByte, "ui\\ui_qvga\\dv_styles.txt",
         "the style sheet could not be read"},
        {"a font", device, Damage::OneByte, "q\\font_main.fdb", "the fonts could not be read"},
    };
    // Set before a platform opens, so that the runs use the silent device; the last line of the
    // test takes it back.
    SetAudioDeviceFactory([]() -> CAudioDevice* { return new CSilentDevice; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchFolder program;
        CScratchFolder saves;
        ASSERT_TRUE(CopyPacks(program, c));
        CHeadlessHost host;
        // Bounds the run, as the undamaged start meets no failure that would end it.
        host.SetTimeLimit(3000);
        CHostSettings settings;
        settings.lockPath = saves.Path("dustvale.lock").c_str();
        settings.saveFolder = (saves.Folder() + "/").c_str();
        auto* game = new CTestGame(program.Folder(), saves);
        testing::internal::CaptureStderr();
        {
            CPlatform platform(host, settings);
            if (platform.Open(game)) platform.RunMessageLoop();
            // Read before the game is deleted. A run that ends without a quit request counts as 0,
            // which is how the undamaged case can pass.
            const int32_t quitCode = game->quitRequested ? game->quitCode : 0;
            delete game;
            platform.Close();
            // Taken after the platform closes, so output from closing is included, and before the
            // branch, so that the capture has ended on both paths; a second capture cannot start
            // while one is open.
            const std::string errors = testing::internal::GetCapturedStderr();
            if (c.message == nullptr) {
                EXPECT_NE(quitCode, 1);
                EXPECT_TRUE(host.MessageBoxes().empty());
                EXPECT_EQ(errors, "");
                continue;
            }
            EXPECT_EQ(quitCode, 1);
            // An assertion that stops the test, since the next lines index the first box.
            ASSERT_EQ(host.MessageBoxes().size(), 1u);
            const std::string shown = host.MessageBoxes()[0].text;
            EXPECT_EQ(host.MessageBoxes()[0].caption, "Dustvale");
            EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
            // The text of the box must be found in the error output, and a second search from one
            // character further on must fail, which proves it was written once.
            const size_t line = errors.find(shown);
            EXPECT_NE(line, std::string::npos) << errors;
            EXPECT_EQ(errors.find(shown, line + 1), std::string::npos) << "told once: " << errors;
        }
    }
    SetAudioDeviceFactory(nullptr);
}

// The start menu asks for a screen whose layout cannot be read: the menu stays open and says why, and the
// game goes on.
TEST(DamagedData, APageWhoseLayoutIsDamagedLeavesThePlayerOnThePageTheyWereOn) {
    // Joins the damage with the start menu button that asks for the damaged page. The expected
    // message is the name of the layout file.
    struct PageCase {
        Case damage;
        const char* button;
    };
    const PageCase cases[] = {
        {{"the instructions", kDevicePack, Damage::OneByte, "ui\\ui_qvga\\ui_instructions.txt",
          "ui_instructions.txt"},
         "btnHelp"},
        {{"the scenario map", kDevicePack, Damage::OneByte, "ui\\ui_qvga\\map_ui.txt", "map_ui.txt"},
         "btnNewGame"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.damage.what);
        CScratchFolder program;
        CScratchFolder saves;
        ASSERT_TRUE(CopyPacks(program, c.damage));
        CTestGame game(program.Folder(), saves);
        ASSERT_TRUE(game.LoadGlobalOptions());
        // The start has to succeed in spite of the damage, which shows that these layouts are not
        // needed until their page is asked for.
        ASSERT_TRUE(game.Startup(240, 320));
        ASSERT_TRUE(game.OpenMainMenu());
        // Kept to show that the menu is still the same object afterwards, not one closed and built
        // again.
        CUiRoot* menu = game.startMenu;
        CShownMessages shown;
        game.OnCommand(nullptr, 600, c.button, 0, 0);
        game.Update();
        EXPECT_EQ(game.startMenu, menu);
        EXPECT_EQ(game.instructions, nullptr);
        EXPECT_EQ(game.scenarioMap, nullptr);
        EXPECT_FALSE(game.quitRequested);
        ASSERT_EQ(shown.texts().size(), 1u);
        EXPECT_NE(shown.texts()[0].find(c.damage.message), std::string::npos) << shown.texts()[0];
        // A further update must not repeat the failed request or its message.
        game.Update();
        EXPECT_EQ(shown.texts().size(), 1u) << "told once, for the one request";
    }
}

}  // namespace
