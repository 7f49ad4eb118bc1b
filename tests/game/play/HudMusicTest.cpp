#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/common/ScreenMetrics.h"
#include "game/common/SoundEffectList.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/scenario/LevelTable.h"
#include "game/world/DisasterManager.h"
#include "tests/support/TestGameApplication.h"

namespace {

// A playing screen on a small empty map with its HUD, as the loading steps leave it.
class MusicWorld {
public:
    MusicWorld() {
        ScreenMetrics metrics;
        if (!SetupScreenMetrics(metrics, 240, 320, 0)) return;
        std::memcpy(app.hudMetrics, metrics.hudMetrics, sizeof(metrics.hudMetrics));
        screen = new CGameplayScreen(&app);
        screen->map = new CGameMap(&app, screen);
        screen->disasters = new CDisasterManager(&app);
        screen->levelInfo = CreateLevelInfo(0);
        screen->hud = new CHud(*screen);
        screen->calmMusicTrack = 6;
        ready = screen->map->AllocateCells(6, 4) && screen->map->grid.Create(12, 8) &&
                screen->disasters->StartLevel(0, screen->levelInfo);
    }
    ~MusicWorld() { delete screen; }

    CTestGameApplication app;
    CGameplayScreen* screen = nullptr;
    bool ready = false;
};

// Peace plays the level's calm track; a won fight is saluted once and forgotten; the end of the level keeps
// the calm track whatever the map's state.
TEST(HudMusic, TheStateOfPlayChoosesTheTrack) {
    MusicWorld world;
    ASSERT_TRUE(world.ready);
    CHud& hud = *world.screen->hud;
    hud.ChooseMusic();
    EXPECT_EQ(world.app.playedTracks, (std::vector<int32_t>{6}));
    world.screen->map->combatLevel = 2;
    hud.ChooseMusic();
    hud.ChooseMusic();
    EXPECT_EQ(world.app.playedEffects, (std::vector<int32_t>{kSfxSalute}));
    EXPECT_EQ(world.screen->map->combatLevel, 0);
    world.screen->map->combatLevel = 2;
    hud.endMusic = true;
    hud.ChooseMusic();
    EXPECT_EQ(world.app.playedEffects.size(), 1u) << "no salute once the level has ended";
    EXPECT_EQ(world.app.playedTracks.back(), 6);
}

}  // namespace
