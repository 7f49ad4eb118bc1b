#include <gtest/gtest.h>

#include <new>
#include <string>

#include "engine/core/AudioDevice.h"
#include "engine/core/PakFile.h"
#include "engine/core/SoundManager.h"
#include "game/common/LanguageManager.h"
#include "game/common/SoundEffectTable.h"
#include "tests/support/TestApplication.h"

namespace {

class CSilentDevice : public CAudioDevice {
public:
    bool Open(int32_t /*rate*/, AudioPullFunction /*pull*/, void* /*context*/) override { return true; }
    void Pause() override {}
    void Resume() override {}
    void Close() override {}
};

// The game as it starts from its own folder: the data files come out of the common pack beside the program.
class CPackedGame : public CTestApplication {
public:
    CPackedGame() {
        std::string folder = DV_PACK_DIR;
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        appDirectory = folder + "\\";
        packsOn = true;
        commonPack = new (std::nothrow) CPakFile(this);
    }
    void GetSoundDirectory(CHeapString& out) override { out = (appDirectory + "Sounds\\").c_str(); }
};

class ShippedDataTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(game.commonPack, nullptr);
        ASSERT_EQ(game.commonPack->Open((game.appDirectory + "_game_common.pak").c_str()), kPakSuccess);
    }
    void TearDown() override { SetAudioDeviceFactory(nullptr); }

    CPackedGame game;
};

TEST_F(ShippedDataTest, TheLanguageFilesGiveLanguage0AndEveryStringTheGameReads) {
    CLanguageManager language(&game);
    ASSERT_TRUE(language.ReadLanguageList("LangInfo.def"));
    ASSERT_EQ(language.Count(), 1);
    EXPECT_STREQ(language.languages[0]->code.CStr(), "ENG");
    ASSERT_TRUE(language.LoadStrings(0));
    // One quote per entry: an entry whose number field was never closed shows a misformed table.
    for (int32_t index = 0; index < language.stringCount; ++index)
        EXPECT_EQ(language.strings[index].id, index);
    // The version and build texts, then the three about screens.
    for (int32_t index = 4; index <= 8; ++index) {
        const CHeapString text = language.String(index);
        ASSERT_FALSE(text.IsEmpty()) << index;
        EXPECT_GT(text.Length(), 1) << index;
    }
}

TEST_F(ShippedDataTest, EveryEffectOfTheTableLoadsFromThePack) {
    SetAudioDeviceFactory([]() -> CAudioDevice* { return new CSilentDevice; });
    auto* manager = new CSoundManager(&game);
    game.soundManager = manager;
    ASSERT_TRUE(manager->Init());
    CSoundEffectTable table(&game);
    ASSERT_TRUE(FillSoundTable(table));
    for (int32_t i = 0; i < kSfxCount; ++i) {
        EXPECT_TRUE(table.AcquireByIndex(i)) << table.effects[i]->fileName.CStr();
    }
}

}  // namespace
