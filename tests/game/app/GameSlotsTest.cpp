#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GlobalOptions.h"
#include "engine/core/RecordStoreAccess.h"
#include "engine/ui/UiRoot.h"
#include "game/play/GameplayScreen.h"
#include "tests/engine/core/FaultyFiles.h"
#include "tests/game/app/GameTestSupport.h"

namespace {

// The game with nothing but its save store, in a scratch folder.
struct SlotGame {
    SlotGame() {
        game.saveStore = new CRecordStoreAccess(&game);
        game.saveStore->SetFile(scratch.EnginePath("saveresume.dat").c_str(), nullptr);
    }

    std::vector<uint8_t> StoreFile() const { return ReadWholeFile(scratch.Path("saveresume.dat")); }

    CScratchFolder scratch;
    CTestGame game{scratch};
};

ScenarioSelection Level(int32_t index) {
    ScenarioSelection selection;
    selection.SelectPrimary(index);
    return selection;
}

TEST(GameSaveSlots, TheResumeSlotTakesOnlyWhatCanBeSavedWhole) {
    struct Case {
        const char* what;
        bool gameplayOpen;
        bool stillLoading;
        bool saved;
    };
    // A gameplay screen whose level was never read has nothing to write, so it fails to save; the slot must
    // then keep the game it held.
    const Case cases[] = {
        {"nothing open", false, false, true},
        {"a level still loading", true, true, true},
        {"a screen without its level", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotGame fixture;
        CTheGameGame& game = fixture.game;
        ASSERT_TRUE(WriteSlotHeader(game, 0, 1, Level(4)));
        const std::vector<uint8_t> before = fixture.StoreFile();
        if (c.gameplayOpen) {
            ASSERT_TRUE(game.CreateGameplayScreen());
            game.gameplay->loading = c.stillLoading;
        }
        game.scenarioSelection.SelectPrimary(9);
        EXPECT_EQ(game.SaveResume(), c.saved);
        EXPECT_EQ(fixture.StoreFile(), before);
        EXPECT_EQ(game.SaveResumeToSlot(2), c.saved);
        EXPECT_STREQ(game.SlotDescription(2).CStr(), "Empty");
    }
}

TEST(GameSaveSlots, SlotsAreDescribedByTheirHeaders) {
    SlotGame fixture;
    CTheGameGame& game = fixture.game;
    ASSERT_TRUE(WriteSlotHeader(game, 3, 1, Level(4)));
    EXPECT_TRUE(game.HasSaveSlot(3));
    EXPECT_STREQ(game.SlotDescription(3).CStr(), "Level (4\\1\\2008) 3:05pm");
    EXPECT_FALSE(game.HasSaveSlot(4));
    EXPECT_STREQ(game.SlotDescription(4).CStr(), "Empty");
}

// Saving the scenario map writes its slot header; each way the disk can refuse it keeps the old store and
// tells the player, and so does the options file written as the game closes.
TEST(GameSaveSlots, AFailedSaveKeepsTheOldFileAndTellsThePlayer) {
    struct Case {
        const char* what;
        int opensAllowed;
        int writesAllowed;
        bool failFlush;
    };
    const Case cases[] = {
        {"a read-only folder", 1, 1 << 30, false},
        {"a full disk", 1 << 30, 0, false},
        {"an I/O error while flushing", 1 << 30, 1 << 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchFolder scratch;
        std::vector<uint8_t> before;
        CShownMessages shown;
        {
            auto* game = new CTestGame(scratch);
            game->saveStore = new CRecordStoreAccess(game);
            game->saveStore->SetFile(scratch.EnginePath("saveresume.dat").c_str(), nullptr);
            ASSERT_TRUE(game->CreateOptions());
            game->options->Reset();
            ASSERT_TRUE(game->SaveGlobalOptions());
            ASSERT_TRUE(WriteSlotHeader(*game, 0, 1, Level(4)));
            before = ReadWholeFile(scratch.Path("saveresume.dat"));
            game->scenarioSelection.SelectPrimary(9);
            game->scenarioMap = new CUiRoot(game);

            CFaultyFiles files;
            files.opensAllowed = files.opens + c.opensAllowed;
            files.writesAllowed = c.writesAllowed;
            files.failFlush = c.failFlush;
            EXPECT_FALSE(game->SaveResume());
            ASSERT_EQ(shown.texts().size(), 1u);
            EXPECT_EQ(shown.texts()[0], "Could not save the game!");
            // Closing saves the resume slot and the options once more.
            files.opensAllowed = files.opens + c.opensAllowed;
            delete game;
        }
        EXPECT_EQ(ReadWholeFile(scratch.Path("saveresume.dat")), before);
        EXPECT_EQ(shown.texts(),
                  (std::vector<std::string>{"Could not save the game!", "Could not save the game!",
                                            "Could not save the options!"}));
    }
}

}  // namespace
