#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/AlertKind.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/GrowingMemoryStream.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/game/world/BusyTown.h"

namespace {

constexpr int32_t kFrames = 3000;
constexpr int32_t kLightningBluff = 10;

std::vector<uint8_t> LevelRecord(CGameplayScreen& screen) {
    CGrowingMemoryStream out;
    if (!out.AllocBuffer(65000) || !screen.SerializeResume(&out, true)) return {};
    return {out.buffer, out.buffer + out.Tell()};
}

struct Played {
    std::vector<uint8_t> atStart;
    std::vector<uint8_t> atEnd;
    int32_t people = 0;
    // Bandits and lawmen that fell in the town's fights.
    int32_t fallen = 0;
};

// How the level is reached: the first tutorial from a new game, any other level started from the start
// menu as the level list starts it.
std::vector<Move> Opening(int32_t level) {
    if (level == 0) return {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro()};
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([level](CTheGameGame& game) {
                game.scenarioSelection.SelectPrimary(level);
                ASSERT_TRUE(game.StartLevel(level));
            }),
            PastTheIntro()};
}

// The level played from its start, the same seed every time; a busy run fills its town first. In a town
// that keeps everyone, nobody leaves it for want of a home or of food.
Played Play(int32_t level, int32_t extraPeople, int32_t extraBuildings, bool keepEveryone) {
    std::srand(20261218);
    MenuPlay play;
    play.timeLimit = 60000 + kFrames * 40;
    play.keptFrames = 1;
    Played played;
    int32_t frames = 0;
    std::vector<Move> moves = Opening(level);
    moves.push_back(Look([&](CTheGameGame& game) {
        CGameMap& map = *game.gameplay->map;
        if (keepEveryone) {
            game.gameplay->DisableAlert(kAlertKindHomeless);
            game.gameplay->DisableAlert(kAlertKindFood);
        }
        EXPECT_EQ(busytown::AddBuildings(&game, map, extraBuildings), extraBuildings);
        EXPECT_EQ(busytown::AddPeople(map, extraPeople), extraPeople);
        played.atStart = LevelRecord(*game.gameplay);
    }));
    moves.push_back(WaitFor([&](CTheGameGame&) { return ++frames >= kFrames; }));
    moves.push_back(Look([&](CTheGameGame& game) {
        played.atEnd = LevelRecord(*game.gameplay);
        played.people = game.gameplay->map->characters.count;
        played.fallen =
            game.gameplay->GetStat(kStatBanditsDefeated) + game.gameplay->GetStat(kStatLawmenLost);
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    return played;
}

}  // namespace

// The same level, seed and input give the same saved level after thousands of frames: the first tutorial
// as it comes and crowded with people (its narrow map has no room for a row of new buildings), and the
// campaign's busiest town, Lightning Bluff grown to eighty buildings and over three hundred people.
TEST(Determinism, TheSameLevelSeedAndInputSaveTheSameBytesAfterThousandsOfFrames) {
    struct Case {
        const char* what;
        int32_t level;
        int32_t people;
        int32_t buildings;
        bool keepEveryone;
    };
    for (const Case c : {Case{"the first tutorial", 0, 0, 0, false}, Case{"a crowded town", 0, 80, 0, false},
                         Case{"the busiest town", kLightningBluff, 300, 60, true}}) {
        const Played first = Play(c.level, c.people, c.buildings, c.keepEveryone);
        const Played second = Play(c.level, c.people, c.buildings, c.keepEveryone);
        ASSERT_FALSE(first.atEnd.empty()) << c.what;
        EXPECT_EQ(first.atStart, second.atStart) << c.what;
        EXPECT_EQ(first.atEnd, second.atEnd) << c.what;
        // The world went on meanwhile: settlers arrived, and in the crowded towns lawmen and bandits fought.
        EXPECT_NE(first.atStart, first.atEnd) << c.what;
        EXPECT_GT(first.people + first.fallen, c.people) << c.what;
    }
}
