#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/GrowingMemoryStream.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/game/world/BusyTown.h"

namespace {

constexpr int32_t kFrames = 3000;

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

// The first tutorial from a new game, the same seed every time; a busy run fills its town first.
Played PlayFirstTutorial(int32_t extraPeople, int32_t extraBuildings) {
    std::srand(20261218);
    MenuPlay play;
    play.timeLimit = 60000 + kFrames * 40;
    play.keptFrames = 1;
    Played played;
    int32_t frames = 0;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
                  CGameMap& map = *game.gameplay->map;
                  busytown::AddBuildings(&game, map, extraBuildings);
                  busytown::AddPeople(map, extraPeople);
                  played.atStart = LevelRecord(*game.gameplay);
              }),
              WaitFor([&](CTheGameGame&) { return ++frames >= kFrames; }), Look([&](CTheGameGame& game) {
                  played.atEnd = LevelRecord(*game.gameplay);
                  played.people = game.gameplay->map->characters.count;
                  played.fallen =
                      game.gameplay->GetStat(kStatBanditsDefeated) + game.gameplay->GetStat(kStatLawmenLost);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    return played;
}

}  // namespace

// The same level, seed and input give the same saved level after thousands of frames, for the first
// tutorial as it comes and for its town crowded with people and buildings.
TEST(Determinism, TheSameLevelSeedAndInputSaveTheSameBytesAfterThousandsOfFrames) {
    struct Case {
        const char* what;
        int32_t people;
        int32_t buildings;
    };
    for (const Case c : {Case{"the first tutorial", 0, 0}, Case{"a busy town", 80, 20}}) {
        const Played first = PlayFirstTutorial(c.people, c.buildings);
        const Played second = PlayFirstTutorial(c.people, c.buildings);
        ASSERT_FALSE(first.atEnd.empty()) << c.what;
        EXPECT_EQ(first.atStart, second.atStart) << c.what;
        EXPECT_EQ(first.atEnd, second.atEnd) << c.what;
        // The world went on meanwhile: settlers arrived, and in the crowded town lawmen and bandits fought.
        EXPECT_NE(first.atStart, first.atEnd) << c.what;
        EXPECT_GT(first.people + first.fallen, c.people) << c.what;
    }
}
