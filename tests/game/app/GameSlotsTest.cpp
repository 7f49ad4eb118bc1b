#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RecordStoreAccess.h"
#include "game/play/GameplayScreen.h"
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
    // The gameplay screen cannot write a level yet, so a loaded level fails to save; the slot must then keep
    // the game it held.
    const Case cases[] = {
        {"nothing open", false, false, true},
        {"a level still loading", true, true, true},
        {"a loaded level whose state is not written", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotGame fixture;
        CTheGameGame& game = fixture.game;
        ASSERT_TRUE(WriteSlotHeader(game, 0, 1, Level(4)));
        const std::vector<uint8_t> before = fixture.StoreFile();
        if (c.gameplayOpen) {
            ASSERT_TRUE(game.CreateGameplayScreen());
            game.gameplay->stillLoading = c.stillLoading;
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

}  // namespace
