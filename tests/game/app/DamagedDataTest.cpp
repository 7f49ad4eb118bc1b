#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/AudioDevice.h"
#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "tests/game/app/GameTestSupport.h"

namespace {

class CSilentDevice : public CAudioDevice {
public:
    bool Open(int32_t /*rate*/, AudioPullFunction /*pull*/, void* /*context*/) override { return true; }
    void Pause() override {}
    void Resume() override {}
    void Close() override {}
};

uint32_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at] | (b[at + 1] << 8));
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// Changes one byte in the middle of the entry's data, as a bad sector or a bad copy would.
bool ChangeOneByteOf(std::vector<uint8_t>& pack, const std::string& entry) {
    for (size_t at = 0; at + 30 + entry.size() <= pack.size(); ++at) {
        if (U32(pack, at) != 0x04034B50 || U16(pack, at + 26) != entry.size() ||
            std::string(pack.begin() + static_cast<std::ptrdiff_t>(at + 30),
                        pack.begin() + static_cast<std::ptrdiff_t>(at + 30 + entry.size())) != entry) {
            continue;
        }
        const size_t data = at + 30 + entry.size() + U16(pack, at + 28);
        pack[data + U32(pack, at + 18) / 2] ^= 0x55;
        return true;
    }
    return false;
}

enum class Damage { None, Missing, Empty, CutShort, OneByte };

struct Case {
    const char* what;
    const char* pack;
    Damage damage;
    const char* entry;
    // Part of the message the player is shown; null for a start that must go through.
    const char* message;
};

// The whole program on the headless host over a copy of the shipped packs, one of them damaged: the run must
// end with a failing quit code and say why, in a message box and on standard error.
TEST(DamagedData, APackThatIsMissingOrDamagedEndsTheRunWithItsMessage) {
    const char* common = "_game_common.pak";
    const char* device = "_game_qvga.pak";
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
    SetAudioDeviceFactory([]() -> CAudioDevice* { return new CSilentDevice; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchFolder program;
        CScratchFolder saves;
        for (const char* name : {common, device}) {
            std::vector<uint8_t> bytes = ReadWholeFile(std::string(DV_PACK_DIR) + "/" + name);
            ASSERT_FALSE(bytes.empty());
            if (std::string(name) == c.pack) {
                if (c.damage == Damage::Missing) continue;
                if (c.damage == Damage::Empty) bytes.clear();
                if (c.damage == Damage::CutShort) bytes.resize(bytes.size() / 2);
                if (c.damage == Damage::OneByte) {
                    ASSERT_TRUE(ChangeOneByteOf(bytes, c.entry));
                }
            }
            ASSERT_TRUE(WriteWholeFile(program.Path(name), bytes));
        }
        CHeadlessHost host;
        host.SetTimeLimit(3000);
        CHostSettings settings;
        settings.lockPath = saves.Path("dustvale.lock").c_str();
        settings.saveFolder = (saves.Folder() + "/").c_str();
        auto* game = new CTestGame(program.Folder(), saves);
        testing::internal::CaptureStderr();
        {
            CPlatform platform(host, settings);
            if (platform.Open(game)) platform.RunMessageLoop();
            const int32_t quitCode = game->quitRequested ? game->quitCode : 0;
            delete game;
            platform.Close();
            const std::string errors = testing::internal::GetCapturedStderr();
            if (c.message == nullptr) {
                EXPECT_NE(quitCode, 1);
                EXPECT_TRUE(host.MessageBoxes().empty());
                EXPECT_EQ(errors, "");
                continue;
            }
            EXPECT_EQ(quitCode, 1);
            ASSERT_EQ(host.MessageBoxes().size(), 1u);
            const std::string shown = host.MessageBoxes()[0].text;
            EXPECT_EQ(host.MessageBoxes()[0].caption, "Dustvale");
            EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
            EXPECT_NE(errors.find(shown), std::string::npos) << errors;
        }
    }
    SetAudioDeviceFactory(nullptr);
}

}  // namespace
